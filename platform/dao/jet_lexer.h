#pragma once
// Splits a filter or sort text of the catalogue's query language into
// tokens. Literals come out already read: strings without their quotes,
// numbers as values, #date# literals in the stored form
// "YYYY-MM-DD HH:MM:SS".

#include <QString>
#include <variant>
#include <vector>

namespace jet {

enum class TokenKind {
    Name,      // [Bracketed Name]: text is the name
    Word,      // a bare word: keyword, function or field name
    String,    // '...' or "...": text is the value
    Integer,   // number without fraction
    Real,      // number with fraction or exponent
    Date,      // #...#: text is "YYYY-MM-DD HH:MM:SS"
    Operator,  // = <> < > <= >=
    LParen,
    RParen,
    Comma,
    Minus,
    Other,     // any other character: never valid, kept to name it in errors
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    long long integer = 0;
    double real = 0;
    qsizetype pos = 0;   // index of the first character in the source
    qsizetype length = 0;
};

// A text that cannot be split: the message and the index where it went wrong.
struct LexError {
    QString message;
    qsizetype pos = 0;
};

// The tokens of the text, ending with one End token; or the first error.
std::variant<std::vector<Token>, LexError> Tokenize(const QString& source);

} // namespace jet
