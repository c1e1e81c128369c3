/*
 * Turns the whole text into a token list in one left-to-right pass, before any parsing starts. The
 * first character of a token picks the branch that reads it, the branch moves the index past what
 * it took, and the end of the loop derives the length from that move. A malformed bracket, string,
 * date or number ends the pass with a LexError at the token's start, while an unknown character
 * becomes an Other token for the parser to refuse. ReadDate checks calendar and clock, and reports
 * a refusal as an empty string.
 */
#include "platform/dao/jet_lexer.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace jet {
namespace {

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool IsDigit(QChar c)
{
    // ASCII digits only, so a digit of another script never starts a number.
    return c >= u'0' && c <= u'9';
}

// A #date# literal's inside to the stored form, or an empty string.
// Accepted: yyyy/mm/dd, yyyy-mm-dd, m/d/yyyy, each optionally followed by a
// time h:mm or h:mm:ss, 24-hour or with AM/PM.
QString ReadDate(const QString& inside)
{
    // Groups 1, 3 and 4 hold year, month and day when the year leads; 5, 7 and 8 hold month, day
    // and year otherwise. The back-references \2 and \6 demand the same separator twice, so
    // 2024-01/05 is refused.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(?:(\\d{4})([/-])(\\d{1,2})\\2(\\d{1,2})|(\\d{1,2})([/-])(\\d{1,2})\\6(\\d{4}))"
        "(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(inside);
    if (!m.hasMatch())
        return {};
    const bool yearFirst = m.capturedLength(1) > 0;
    const int year = m.captured(yearFirst ? 1 : 8).toInt();
    const int month = m.captured(yearFirst ? 3 : 5).toInt();
    const int day = m.captured(yearFirst ? 4 : 7).toInt();
    const QDate date(year, month, day);
    // The pattern only counts digits; this refuses days such as 2023-02-30.
    if (!date.isValid())
        return {};

    int hour = 0, minute = 0, second = 0;
    if (m.capturedLength(9) > 0) {
        hour = m.captured(9).toInt();
        minute = m.captured(10).toInt();
        second = m.capturedLength(11) > 0 ? m.captured(11).toInt() : 0;
        const QString half = m.captured(12).toUpper();
        if (!half.isEmpty()) {
            // With AM or PM the hour must be on the 12-hour clock: 12 AM becomes 0, 12 PM stays
            // 12, 1 PM becomes 13, and 13 PM is refused.
            if (hour < 1 || hour > 12)
                return {};
            if (half == u"AM")
                hour = hour == 12 ? 0 : hour;
            else
                hour = hour == 12 ? 12 : hour + 12;
        }
        if (!QTime::isValid(hour, minute, second))
            return {};
    }
    // Fixed widths with leading zeros make stored dates sort as text in time order.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(year, 4, 10, QChar(u'0'))
        .arg(month, 2, 10, QChar(u'0'))
        .arg(day, 2, 10, QChar(u'0'))
        .arg(hour, 2, 10, QChar(u'0'))
        .arg(minute, 2, 10, QChar(u'0'))
        .arg(second, 2, 10, QChar(u'0'));
}

} // namespace

std::variant<std::vector<Token>, LexError> Tokenize(const QString& s)
{
    std::vector<Token> tokens;
    const qsizetype n = s.size();
    tokens.reserve(std::size_t(n / 6 + 2)); // filters written by the program average a token per 6-10 characters
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'[') {
            // The first ']' closes the name, so a name cannot contain one.
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0)
                return LexError{QStringLiteral("unclosed '['"), i};
            t.kind = TokenKind::Name;
            t.text = s.mid(i + 1, close - i - 1);
            if (t.text.trimmed().isEmpty())
                return LexError{QStringLiteral("empty field name '[]'"), i};
            i = close + 1;
        } else if (c == u'\'' || c == u'"') {
            t.kind = TokenKind::String;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                // Only the quote that opened the string can end it; the other kind is plain text.
                // 'it''s' reads as it's.
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) { // doubled quote: one quote
                        t.text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                t.text += s[j];
                ++j;
            }
            if (!closed)
                return LexError{QStringLiteral("unclosed string"), i};
            i = j;
        } else if (c == u'#') {
            const qsizetype close = s.indexOf(u'#', i + 1);
            if (close < 0)
                return LexError{QStringLiteral("unclosed date '#'"), i};
            t.kind = TokenKind::Date;
            t.text = ReadDate(s.mid(i + 1, close - i - 1));
            if (t.text.isEmpty())
                return LexError{QStringLiteral("invalid date '%1'").arg(s.mid(i, close - i + 1)), i};
            i = close + 1;
        } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(s[i + 1]))) {
            qsizetype j = i;
            bool real = false;
            while (j < n && IsDigit(s[j]))
                ++j;
            // A point belongs to the number only when a digit follows: ".5" is one Real, but "5."
            // gives Integer 5 and then Other.
            if (j + 1 < n && s[j] == u'.' && IsDigit(s[j + 1])) {
                real = true;
                ++j;
                while (j < n && IsDigit(s[j]))
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                // Looks ahead with k and commits j only once an exponent digit is found, so "2e"
                // stays Integer 2 followed by the word e.
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && IsDigit(s[k])) {
                    real = true;
                    j = k;
                    while (j < n && IsDigit(s[j]))
                        ++j;
                }
            }
            const QString digits = s.mid(i, j - i);
            bool ok = false;
            if (!real) {
                t.integer = digits.toLongLong(&ok);
                t.kind = TokenKind::Integer;
            }
            // Also reached for every real, since ok is still false then. 9223372036854775808 does
            // not fit a long long and becomes a Real; 1e999 overflows a double too and is an
            // error.
            if (!ok) { // with a fraction, or too large for an integer
                t.real = digits.toDouble(&ok);
                t.kind = TokenKind::Real;
                if (!ok)
                    return LexError{QStringLiteral("invalid number '%1'").arg(digits), i};
            }
            i = j;
        } else if (IsWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && IsWordPart(s[j]))
                ++j;
            t.kind = TokenKind::Word;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == u'=') {
            t.kind = TokenKind::Operator;
            t.text = QStringLiteral("=");
            ++i;
        } else if (c == u'<' || c == u'>') {
            t.kind = TokenKind::Operator;
            t.text = c;
            ++i;
            // Joins <=, >= and <> only when the characters touch; "> =" stays two operators.
            if (i < n && (s[i] == u'=' || (c == u'<' && s[i] == u'>'))) {
                t.text += s[i];
                ++i;
            }
        } else if (c == u'(') {
            t.kind = TokenKind::LParen;
            ++i;
        } else if (c == u')') {
            t.kind = TokenKind::RParen;
            ++i;
        } else if (c == u',') {
            t.kind = TokenKind::Comma;
            ++i;
        } else if (c == u'-') {
            // The sign is never part of the number here; the parser joins Minus with the number
            // after it.
            t.kind = TokenKind::Minus;
            ++i;
        } else {
            t.kind = TokenKind::Other;
            ++i;
            // Takes both halves of a surrogate pair, so an error message quotes the whole
            // character.
            if (c.isHighSurrogate() && i < n && s[i].isLowSurrogate())
                ++i;
        }
        // Length in the source, not of t.text: 'it''s' has length 7 but a text of 4. The parser
        // cuts its error quotes from the source with it.
        t.length = i - t.pos;
        tokens.push_back(std::move(t));
    }
    // The parser peeks without a bounds check and never steps past End, so this token must close
    // every list. Its position n places "end of text" errors just after the last character.
    Token end;
    end.kind = TokenKind::End;
    end.pos = n;
    tokens.push_back(end);
    return tokens;
}

} // namespace jet
