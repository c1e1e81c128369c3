#pragma once
// Text rules of the catalogue engine, working on UTF-8 bytes as SQLite
// hands them over: the case-insensitive compare behind the text collation,
// upper-casing, and the Like pattern matcher.
//
// Case is ignored by simple Unicode case folding, one code point at a time;
// nothing is normalised, so half-width and full-width forms stay different
// characters. ASCII bytes take a fast path that never decodes or allocates.

#include <cstddef>
#include <string>
#include <vector>

namespace jet::text {

// <0, 0 or >0: the two texts compared by their case-folded code points;
// texts that fold alike compare equal.
int CompareUtf8(const unsigned char* a, std::size_t na, const unsigned char* b, std::size_t nb);

// Appends the text with every character case-folded, so that two folded
// texts compared byte by byte (memcmp, shorter first on a tie) are in the
// order CompareUtf8 gives.
void AppendFoldedUtf8(const unsigned char* s, std::size_t n, std::string& out);

// True when every byte is ASCII.
bool IsAscii(const unsigned char* s, std::size_t n);

// True when the character upper-cases to exactly one character, so that
// upper-casing it alone gives what upper-casing the whole text gives.
bool HasSimpleUpper(char32_t cp);

// The text upper-cased by the full Unicode rules (so "ß" gives "SS").
void UpperUtf8(const unsigned char* s, std::size_t n, std::string& out);

// Characters are code points; a byte that is no valid UTF-8 counts as one
// character, as it does in every compare here.
std::size_t CharCount(const unsigned char* s, std::size_t n);

// The byte offset where character k begins; n when the text has no more
// than k characters.
std::size_t CharOffset(const unsigned char* s, std::size_t n, std::size_t k);

// The index of the first character, at character `from` or after, where
// `sub` begins in the text: compared exactly (byte for byte), or ignoring
// case as CompareUtf8 does. -1 when there is none.
long long FindUtf8(const unsigned char* s, std::size_t n, const unsigned char* sub, std::size_t m,
                   std::size_t from, bool ignoreCase);

// A Like pattern, read once and matched against many texts.
class LikePattern {
public:
    LikePattern(const unsigned char* pattern, std::size_t n);

    // Does the text match, ignoring case?
    bool Match(const unsigned char* s, std::size_t n) const;
    // Does the upper-cased text match? Same as Match on the result of
    // UpperUtf8, without building it unless some character of the text
    // upper-cases to several.
    bool MatchUpper(const unsigned char* s, std::size_t n) const;

private:
    enum class Kind : unsigned char { Literal, AnyOne, Digit, Class, AnyRun };
    struct Element {
        Kind kind;
        char32_t cp = 0;       // Literal: the folded code point
        unsigned classIndex = 0;
    };
    struct CharClass {
        bool negated = false;
        std::vector<char32_t> singles;              // folded
        std::vector<std::pair<char32_t, char32_t>> ranges; // as written
    };
    // Patterns that are one literal run with '*' only at its ends get a
    // direct search instead of the general matcher.
    enum class Shape : unsigned char { General, Exact, Prefix, Suffix, Contains, Everything };

    template <bool Upper> bool MatchGeneral(const unsigned char* s, const unsigned char* end) const;
    template <bool Upper> bool MatchLiteralRun(const unsigned char* s, std::size_t n) const;
    bool ClassMatches(const CharClass& cls, char32_t raw) const;

    std::vector<Element> m_elements;
    std::vector<CharClass> m_classes;
    Shape m_shape = Shape::General;
    std::vector<char32_t> m_literal;   // the folded literal run of the direct shapes
    bool m_literalAscii = false;
    bool m_firstHasWideMates = false;  // some non-ASCII character folds to the run's first one
};

} // namespace jet::text
