/*
 * Compares, case-folds, upper-cases, searches and wildcard-matches text held as UTF-8 bytes with a
 * length, mostly without converting it to another string type. Everything that looks at characters
 * goes through one decoder, with shortcuts for bytes below 0x80, so malformed input is split into
 * the same characters by every operation. A LikePattern is compiled once by its constructor into
 * elements plus a shape; Match and MatchUpper then only read that state, taking a fast path for a
 * single literal run and a backtracking matcher otherwise. Folding maps one character to one
 * character, which is what lets texts be walked in step.
 */
#include "platform/dao/jet_text.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>

namespace jet::text {
namespace {

// Evaluated at compile time, so the two tables cost nothing at start-up and do not depend on the C
// locale. Only the 26 letters change: for the upper table 'c' (99) gives 99 - 97 + 65 = 67, 'C'.
constexpr std::array<unsigned char, 128> MakeAsciiTable(bool upper)
{
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 128; ++c) {
        int v = c;
        if (upper && c >= 'a' && c <= 'z')
            v = c - 'a' + 'A';
        if (!upper && c >= 'A' && c <= 'Z')
            v = c - 'A' + 'a';
        t[c] = static_cast<unsigned char>(v);
    }
    return t;
}
constexpr std::array<unsigned char, 128> kLower = MakeAsciiTable(false);
constexpr std::array<unsigned char, 128> kUpper = MakeAsciiTable(true);

// Bytes that are no valid UTF-8 become code points above Unicode, one per
// byte, so that they compare by value and never fold.
constexpr char32_t kInvalidBase = 0x110000;

// Reads one character that starts with a byte of 0x80 or more and advances p past it. The caller
// guarantees p < end. On any malformed sequence exactly one byte is consumed, so decoding resumes
// at the next byte and progress is certain. Example: C3 A9 starts with cp = 3 and ends as (3 << 6)
// | 0x29 = 0xE9, while a lone FF gives 0x1100FF.
char32_t DecodeWide(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p;
    int len;
    char32_t cp;
    char32_t min;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; 80 to BF are
    // continuation bytes and cannot start a character.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2; cp = c & 0x1F; min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3; cp = c & 0x0F; min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4; cp = c & 0x07; min = 0x10000;
    } else {
        ++p;
        return kInvalidBase + c;
    }
    // The sequence is cut off by the end of the text; checking here keeps the loop below from
    // reading past it.
    if (end - p < len) {
        ++p;
        return kInvalidBase + c;
    }
    for (int i = 1; i < len; ++i) {
        const unsigned char b = p[i];
        if ((b & 0xC0) != 0x80) {
            ++p;
            return kInvalidBase + c;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 would give 0, below the minimum 0x800), values above
    // Unicode and surrogates, so a character has just one accepted encoding.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        return kInvalidBase + c;
    }
    p += len;
    return cp;
}

inline char32_t Fold(char32_t cp)
{
    if (cp < 0x80)
        return kLower[cp];
    // Marked invalid bytes lie outside Unicode and must not be handed to QChar.
    if (cp >= kInvalidBase)
        return cp;
    return QChar::toCaseFolded(cp);
}

// The next code point as written; with Upper, as upper-cased one for one
// (texts holding a character that upper-cases to several never get here).
template <bool Upper>
inline char32_t ReadRaw(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return Upper ? kUpper[c] : c;
    }
    const char32_t cp = DecodeWide(p, end);
    return Upper && cp < kInvalidBase ? QChar::toUpper(cp) : cp;
}

// Upper-cases first when asked, then folds, so that dotless i becomes 'I' and then 'i'. ASCII
// needs no separate upper step, since upper-casing and then lower-casing a letter gives the same
// as lower-casing it.
template <bool Upper = false>
inline char32_t ReadFolded(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return kLower[c];
    }
    char32_t cp = DecodeWide(p, end);
    if (Upper && cp < kInvalidBase)
        cp = QChar::toUpper(cp);
    return Fold(cp);
}

// Also takes the values that stand for invalid bytes: these come out as four bytes beyond the
// Unicode range, for instance 0x1100FF as F4 90 83 BF, and so stay distinct from the encoding of
// any real character.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// True when no character of the text upper-cases to several characters.
bool TextHasSimpleUpper(const unsigned char* p, std::size_t n)
{
    const unsigned char* end = p + n;
    while (p < end) {
        // Skips eight bytes at once when none has its high bit set. Copying into w avoids an
        // unaligned read. p sits on a character start here, because the steps below move by whole
        // characters.
        if (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (!(w & 0x8080808080808080ULL)) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const char32_t cp = DecodeWide(p, end);
        if (cp < kInvalidBase && !HasSimpleUpper(cp))
            return false;
    }
    return true;
}

// ASCII characters that some non-ASCII character folds to (the Kelvin sign
// folds to 'k', the long s to 's', the dotless i upper-cases to 'I'): a
// search for them must look at wide characters too.
const std::array<bool, 128>& AsciiWithWideMates()
{
    // Built on first use by walking all of Unicode once, then kept for the life of the program.
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> t{};
        for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
            // Surrogates are no characters, so the walk jumps from D800 straight to E000.
            if (cp == 0xD800)
                cp = 0xE000;
            const char32_t f = QChar::toCaseFolded(cp);
            if (f < 0x80)
                t[f] = true;
            const char32_t fu = Fold(QChar::toUpper(cp)); // dotless i upper-cases to I
            if (fu < 0x80)
                t[fu] = true;
        }
        return t;
    }();
    return table;
}

int CompareFolded(const unsigned char* a, const unsigned char* ae,
                  const unsigned char* b, const unsigned char* be)
{
    while (a < ae && b < be) {
        const char32_t x = ReadFolded(a, ae);
        const char32_t y = ReadFolded(b, be);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One text has run out: equal if both have, otherwise the shorter one sorts first.
    return int(a < ae) - int(b < be);
}

inline void SkipChar(const unsigned char*& p, const unsigned char* end)
{
    if (*p < 0x80)
        ++p;
    else
        DecodeWide(p, end);
}

// Does `sub` follow at p, ignoring case?
bool FoldedAt(const unsigned char* p, const unsigned char* end, const unsigned char* sub,
              const unsigned char* subEnd)
{
    while (sub < subEnd) {
        // The end test must come first, as the readers dereference p without checking. An empty
        // sub matches everywhere, even at the end.
        if (p == end || ReadFolded(p, end) != ReadFolded(sub, subEnd))
            return false;
    }
    return true;
}

// Does the literal run follow at p? Advances p past it.
template <bool Upper>
inline bool LiteralAt(const unsigned char*& p, const unsigned char* end,
                      const char32_t* lit, std::size_t m)
{
    // On a mismatch p is left somewhere inside the run, so a caller that wants to try again has to
    // pass a copy.
    for (std::size_t k = 0; k < m; ++k) {
        if (p == end || ReadFolded<Upper>(p, end) != lit[k])
            return false;
    }
    return true;
}

} // namespace

// A character wrongly listed here costs only speed; one wrongly left out would be upper-cased one
// for one and lose part of its result.
bool HasSimpleUpper(char32_t cp)
{
    // The characters whose upper case is more than one character: sharp s,
    // a few Latin letters with marks, Greek with breathing or iota
    // subscript, Armenian and Latin ligatures. The Greek block is taken
    // whole; its other letters merely take the slower way.
    return !(cp == 0xDF || cp == 0x149 || cp == 0x1F0 || cp == 0x390 || cp == 0x3B0 || cp == 0x587
             || (cp >= 0x1E96 && cp <= 0x1E9A) || (cp >= 0x1F50 && cp <= 0x1FFF)
             || (cp >= 0xFB00 && cp <= 0xFB17));
}

// Orders by folded code point. The fast loop handles ASCII byte by byte and gives up at the first
// wide byte in either text.
int CompareUtf8(const unsigned char* a, std::size_t na, const unsigned char* b, std::size_t nb)
{
    const std::size_t n = na < nb ? na : nb;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = a[i];
        const unsigned char y = b[i];
        // All earlier bytes were ASCII in both texts, so i is a character start in each and
        // decoding can begin here. The prefix already compared equal, so it need not be read
        // again. 'k' against the Kelvin sign also comes this way and compares equal.
        if ((x | y) & 0x80)
            return CompareFolded(a + i, a + na, b + i, b + nb);
        if (x != y) {
            const int d = int(kLower[x]) - int(kLower[y]);
            if (d != 0)
                return d;
        }
    }
    return int(na > nb) - int(na < nb);
}

// Appends to out and keeps what it already holds. Two texts that CompareUtf8 finds equal give the
// same bytes.
void AppendFoldedUtf8(const unsigned char* s, std::size_t n, std::string& out)
{
    // Folding never lengthens ASCII; the common all-ASCII text is written in
    // place without a per-character append.
    const std::size_t start = out.size();
    out.resize(start + n);
    std::size_t i = 0;
    for (; i < n && s[i] < 0x80; ++i)
        out[start + i] = char(kLower[s[i]]);
    if (i == n)
        return;
    // Cut back to the ASCII prefix already written; the rest is appended because folding can
    // change the byte length, as with the Kelvin sign, three bytes that become the single byte
    // 'k'.
    out.resize(start + i);
    for (const unsigned char *p = s + i, *end = s + n; p < end;) {
        if (*p < 0x80)
            out += char(kLower[*p++]);
        else
            AppendUtf8(out, ReadFolded(p, end));
    }
}

std::size_t CharCount(const unsigned char* s, std::size_t n)
{
    std::size_t count = 0;
    for (const unsigned char *p = s, *end = s + n; p < end; ++count)
        SkipChar(p, end);
    return count;
}

// Turns a character index into a byte offset. A k beyond the last character gives n, so the result
// can be used as a pointer offset.
std::size_t CharOffset(const unsigned char* s, std::size_t n, std::size_t k)
{
    const unsigned char* p = s;
    const unsigned char* end = s + n;
    for (; k > 0 && p < end; --k)
        SkipChar(p, end);
    return std::size_t(p - s);
}

// Both from and the result count characters from zero, not bytes; -1 means not found. Candidates
// are tried only at character starts, so a match cannot begin in the middle of a wide character.
long long FindUtf8(const unsigned char* s, std::size_t n, const unsigned char* sub, std::size_t m,
                   std::size_t from, bool ignoreCase)
{
    const unsigned char* end = s + n;
    const unsigned char* p = s + CharOffset(s, n, from);
    for (std::size_t index = from;; ++index) {
        const bool found = ignoreCase ? FoldedAt(p, end, sub, sub + m)
                                      : std::size_t(end - p) >= m && std::memcmp(p, sub, m) == 0;
        if (found)
            return (long long)index;
        // Tested after the comparison, so that an empty sub can still match at the very end.
        if (p == end)
            return -1;
        SkipChar(p, end);
    }
}

bool IsAscii(const unsigned char* s, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i) {
        if (s[i] & 0x80)
            return false;
    }
    return true;
}

// Replaces the content of out, unlike AppendFoldedUtf8. Three ways, cheapest first: the table for
// ASCII, one-for-one mapping, and Qt's full mapping when a character may become several, such as
// sharp s becoming SS.
void UpperUtf8(const unsigned char* s, std::size_t n, std::string& out)
{
    if (IsAscii(s, n)) {
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<char>(kUpper[s[i]]);
        return;
    }
    if (TextHasSimpleUpper(s, n)) {
        out.clear();
        for (const unsigned char *p = s, *end = s + n; p < end;) {
            const unsigned char* start = p;
            const char32_t cp = ReadRaw<true>(p, end);
            // An invalid byte is copied through unchanged rather than encoded from its marker
            // value.
            if (cp >= kInvalidBase)
                out.append(reinterpret_cast<const char*>(start), std::size_t(p - start));
            else
                AppendUtf8(out, cp);
        }
        return;
    }
    const QByteArray upper =
        QString::fromUtf8(reinterpret_cast<const char*>(s), qsizetype(n)).toUpper().toUtf8();
    out.assign(upper.constData(), std::size_t(upper.size()));
}

// Compiles the pattern into elements, then looks for the simple shapes that need no backtracking.
// Literals are stored folded so that matching folds only the text.
LikePattern::LikePattern(const unsigned char* pattern, std::size_t n)
{
    // The pattern as code points first: brackets are looked for by character.
    std::vector<char32_t> cps;
    for (const unsigned char *p = pattern, *end = pattern + n; p < end;)
        cps.push_back(ReadRaw<false>(p, end));

    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == '*') {
            // Adjacent stars are merged into one, so "**" has a single element and the shape test
            // below need look only at the two ends.
            if (m_elements.empty() || m_elements.back().kind != Kind::AnyRun)
                m_elements.push_back({Kind::AnyRun});
        } else if (c == '?') {
            m_elements.push_back({Kind::AnyOne});
        } else if (c == '#') {
            m_elements.push_back({Kind::Digit});
        } else if (c == '[') {
            std::size_t close = i + 1;
            while (close < cps.size() && cps[close] != ']')
                ++close;
            if (close == cps.size()) {
                // No closing bracket: the '[' stands for itself.
                m_elements.push_back({Kind::Literal, '['});
                continue;
            }
            std::size_t j = i + 1;
            // Moves the outer loop to the closing bracket, so that its ++i continues just after
            // it, also on the early continue.
            i = close;
            if (j == close)
                continue; // "[]" matches the empty text: nothing to add
            CharClass cls;
            // A '!' negates only when something follows it: "[!]" is a class holding the character
            // '!'.
            if (cps[j] == '!' && j + 1 < close) {
                cls.negated = true;
                ++j;
            }
            while (j < close) {
                // A dash forms a range only with a character on both sides inside the brackets. In
                // "[a-z]" j is 1 and close is 4, so 3 < 4 holds; in "[a-]" close is 3, and both
                // 'a' and '-' become singles. Range ends are kept unfolded because ClassMatches
                // needs them as written.
                if (j + 2 < close && cps[j + 1] == '-') {
                    cls.ranges.emplace_back(cps[j], cps[j + 2]);
                    j += 3;
                } else {
                    cls.singles.push_back(Fold(cps[j]));
                    ++j;
                }
            }
            m_elements.push_back({Kind::Class, 0, unsigned(m_classes.size())});
            m_classes.push_back(std::move(cls));
        } else {
            m_elements.push_back({Kind::Literal, Fold(c)});
        }
    }

    // One literal run, with '*' at neither, one or both ends?
    std::size_t first = 0;
    std::size_t last = m_elements.size();
    const bool leadingRun = first < last && m_elements[first].kind == Kind::AnyRun;
    if (leadingRun)
        ++first;
    // The first < last test keeps a lone '*' from being counted as both the leading and the
    // trailing run.
    const bool trailingRun = first < last && m_elements[last - 1].kind == Kind::AnyRun;
    if (trailingRun)
        --last;
    for (std::size_t k = first; k < last; ++k) {
        if (m_elements[k].kind != Kind::Literal)
            return; // General
        m_literal.push_back(m_elements[k].cp);
    }
    // Without literals, a star matches everything, while the empty pattern stays Exact and matches
    // only the empty text.
    if (m_literal.empty()) {
        m_shape = (leadingRun || trailingRun) ? Shape::Everything : Shape::Exact;
        return;
    }
    m_shape = leadingRun ? (trailingRun ? Shape::Contains : Shape::Suffix)
                         : (trailingRun ? Shape::Prefix : Shape::Exact);
    m_literalAscii = true;
    for (char32_t c : m_literal)
        m_literalAscii = m_literalAscii && c < 0x80;
    // Lets the Contains search skip wide characters unless one could fold or upper-case to the
    // first literal.
    m_firstHasWideMates = m_literal[0] < 0x80 && AsciiWithWideMates()[m_literal[0]];
}

// Takes the unfolded character because ranges are tested both ways. With [A-Z], 'q' fails as
// written but passes as q within a-z; with [Z-a], '_' passes only as written, since the folded
// range z-a is empty. Singles are compared folded.
bool LikePattern::ClassMatches(const CharClass& cls, char32_t raw) const
{
    const char32_t folded = Fold(raw);
    bool in = false;
    for (char32_t c : cls.singles)
        in = in || c == folded;
    for (const auto& [lo, hi] : cls.ranges) {
        in = in || (lo <= raw && raw <= hi);
        const char32_t flo = Fold(lo);
        const char32_t fhi = Fold(hi);
        in = in || (flo <= folded && folded <= fhi);
    }
    // Flips the result for a negated class.
    return in != cls.negated;
}

// Greedy matching that remembers only the last '*'. For "a*b?" on "aXbbc", the star first stops
// before "bb", which fits "b?" but leaves 'c' over; it then takes one more character and "bc" fits
// up to the end. Earlier stars never need revisiting, so the work is bounded by text length times
// pattern length and no recursion is needed.
template <bool Upper>
bool LikePattern::MatchGeneral(const unsigned char* s, const unsigned char* end) const
{
    const std::size_t n = m_elements.size();
    std::size_t pi = 0;
    const unsigned char* sp = s;
    constexpr std::size_t kNone = std::size_t(-1);
    std::size_t starPi = kNone;      // element after the last '*' met
    const unsigned char* starSp = s; // where that '*' run currently ends in the text
    for (;;) {
        if (pi < n && m_elements[pi].kind == Kind::AnyRun) {
            starPi = ++pi;
            starSp = sp;
            continue;
        }
        // Stars were stepped over above, so a trailing '*' is already accounted for. Elements
        // still left mean failure: giving a star more text would leave even less for them.
        if (sp == end)
            return pi == n;
        if (pi < n) {
            const unsigned char* q = sp;
            const char32_t raw = ReadRaw<Upper>(q, end);
            const Element& e = m_elements[pi];
            bool ok = false;
            switch (e.kind) {
            case Kind::Literal: ok = Fold(raw) == e.cp; break;
            case Kind::AnyOne: ok = true; break;
            case Kind::Digit: ok = raw >= '0' && raw <= '9'; break;
            case Kind::Class: ok = ClassMatches(m_classes[e.classIndex], raw); break;
            case Kind::AnyRun: break;
            }
            if (ok) {
                sp = q;
                ++pi;
                continue;
            }
        }
        // Mismatch, or text left over: let the last '*' take one more character.
        if (starPi == kNone)
            return false;
        // starSp is never beyond sp, and sp is before the end here, so there is a character to
        // read. Each retry moves it forward, which guarantees that the loop ends.
        ReadRaw<Upper>(starSp, end);
        sp = starSp;
        pi = starPi;
    }
}

// Handles the shapes that reduce to one literal run. Text is folded as it is read and compared
// with the stored code points, so no copy is made.
template <bool Upper>
bool LikePattern::MatchLiteralRun(const unsigned char* s, std::size_t n) const
{
    const unsigned char* end = s + n;
    const char32_t* lit = m_literal.data();
    const std::size_t m = m_literal.size();
    switch (m_shape) {
    case Shape::Exact: {
        const unsigned char* p = s;
        return LiteralAt<Upper>(p, end, lit, m) && p == end;
    }
    case Shape::Prefix: {
        const unsigned char* p = s;
        return LiteralAt<Upper>(p, end, lit, m);
    }
    case Shape::Suffix: {
        // Step back over m characters, then compare forwards.
        const unsigned char* p = end;
        for (std::size_t k = 0; k < m; ++k) {
            if (p == s)
                return false;
            --p;
            // Steps over at most three continuation bytes, the most a UTF-8 character has. For "é"
            // (C3 A9) it goes from A9 back to C3 and stops there.
            for (int back = 0; back < 3 && p > s && (*p & 0xC0) == 0x80; ++back)
                --p;
        }
        // The final p == end confirms that the characters read forwards cover exactly the tail of
        // the text.
        return LiteralAt<Upper>(p, end, lit, m) && p == end;
    }
    case Shape::Contains: {
        const char32_t first = lit[0];
        const bool wideStarts = first >= 0x80 || m_firstHasWideMates;
        // Each character takes at least one byte, so with fewer than m bytes left no match is
        // possible.
        for (const unsigned char* p = s; std::size_t(end - p) >= m; ++p) {
            const unsigned char c = *p;
            // Cheap filter on the first byte before the full comparison. An ASCII byte must fold
            // to the first literal; continuation bytes are passed over; a wide start is tried only
            // if it could match.
            if (c < 0x80 ? kLower[c] != first : (c < 0xC0 || !wideStarts))
                continue;
            const unsigned char* q = p;
            if (LiteralAt<Upper>(q, end, lit, m))
                return true;
        }
        return false;
    }
    case Shape::Everything:
        return true;
    case Shape::General:
        break;
    }
    return MatchGeneral<Upper>(s, end);
}

bool LikePattern::Match(const unsigned char* s, std::size_t n) const
{
    if (m_shape != Shape::General)
        return MatchLiteralRun<false>(s, n);
    return MatchGeneral<false>(s, s + n);
}

// Gives the result of matching against the upper-cased text. Normally each character is
// upper-cased while reading, without allocating.
bool LikePattern::MatchUpper(const unsigned char* s, std::size_t n) const
{
    if (TextHasSimpleUpper(s, n)) {
        if (m_shape != Shape::General)
            return MatchLiteralRun<true>(s, n);
        return MatchGeneral<true>(s, s + n);
    }
    std::string upper;
    UpperUtf8(s, n, upper);
    return Match(reinterpret_cast<const unsigned char*>(upper.data()), upper.size());
}

} // namespace jet::text
