// The text collation and the Like matcher, called directly and through
// SQL on a connection that has them installed.

#include "filter_table.h"

#include "platform/dao/jet_text.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

const CompareCase kCompares[] = {
    {"abc", "ABC", 0},
    {"abc", "abd", -1},
    {"ab", "ABC", -1},
    {"a", "B", -1},          // byte order would put "B" first
    {"Z", "a", 1},
    {"", "a", -1},
    {"", "", 0},
    {"Ärger", "äRGER", 0},
    {"ΣΊΣΥΦΟΣ", "σίσυφος", 0}, // final sigma folds like sigma
    {"Straße", "STRASSE", 1}, // one character never becomes two
    {"ＡＢＣ", "ａｂｃ", 0},   // full-width letters have case too
    {"ＡＢＣ", "ABC", 1},      // but are not the narrow ones
    {"ｶﾀｶﾅ", "カタカナ", 1},   // half-width katakana stays itself
    {"\u212A", "k", 0},       // the Kelvin sign folds to k
    {"ka", "\u212Ab", -1},
    {"seaé", "SEAÉ", 0},
    {"abcé", "abd", -1},
};

TEST(TextCollation, CompareText)
{
    for (const CompareCase& c : kCompares) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(Sign(jet::CompareText(a, b)), c.sign) << c.a << " | " << c.b;
        EXPECT_EQ(Sign(jet::CompareText(b, a)), -c.sign) << c.b << " | " << c.a;
    }
}

TEST(TextCollation, NocaseOnTheConnectionIsOurs)
{
    FilterTable table;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(table.Db(), "SELECT (?1 COLLATE NOCASE = ?2), (?1 COLLATE NOCASE < ?2)",
                                 -1, &st, nullptr), SQLITE_OK);
    for (const CompareCase& c : kCompares) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, c.a, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, c.b, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), c.sign == 0 ? 1 : 0) << c.a << " | " << c.b;
        EXPECT_EQ(sqlite3_column_int(st, 1), c.sign < 0 ? 1 : 0) << c.a << " | " << c.b;
    }
    sqlite3_finalize(st);
}

struct LikeCase {
    const char* text;
    const char* pattern;
    bool match;
};

const LikeCase kLikes[] = {
    {"abc", "ABC", true},
    {"abc", "ab", false},
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"a1c", "a#c", true},
    {"abc", "a#c", false},
    {"b", "[a-c]", true},
    {"B", "[a-c]", true},
    {"d", "[a-c]", false},
    {"d", "[!a-c]", true},
    {"B", "[!a-c]", false},
    {"x", "[xyz]", true},
    {"a[b", "a[b", true},     // a '[' without ']' is itself
    {"a[b", "a[*", true},
    {"ab", "a[*", false},
    {"a*b", "a[*]b", true},   // wildcards in brackets are plain
    {"axb", "a[*]b", false},
    {"a?b", "a[?]b", true},
    {"a#b", "a[#]b", true},
    {"a-b", "a[-]b", true},
    {"ab", "a[]b", true},     // "[]" stands for nothing
    {"", "*", true},
    {"", "", true},
    {"x", "", false},
    {"abc", "*c", true},
    {"abc", "*b", false},
    {"abc", "a*", true},
    {"abc", "b*", false},
    {"abc", "*B*", true},
    {"abc", "*d*", false},
    {"abc", "*abcd*", false},
    {"abcabc", "*bc*bc", true},
    {"mississippi", "*sip*", true},
    {"mississippi", "m*iss*ppi", true},
    {"mississippi", "m*x*i", false},
    {"mississippi", "*s?p*", true},
    {"Ｓｅａ", "ｓｅａ", true},
    {"Ｓｅａ", "sea", false},
    {"ｶﾀｶﾅ", "カタカナ", false},
    {"写真1.jpg", "写真#.JPG", true},
    {"写真1.jpg", "*真*", true},
    {"写真1.jpg", "*.JPG", true},
    {"\u212A", "k", true},
    {"x\u212Ay", "*K*", true},
    {"éclair", "É*", true},
    {"naïve", "*Ï*", true},
    {"naïve", "*Ï", false},
    {"Straße", "*SS*", false},
};

TEST(LikeMatcher, LikeMatch)
{
    for (const LikeCase& c : kLikes) {
        EXPECT_EQ(jet::LikeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " Like " << c.pattern;
    }
}

TEST(LikeMatcher, SqlFunctions)
{
    FilterTable table;
    sqlite3* db = table.Db();
    // One statement, a new pattern bound each time: the pattern read for
    // one binding must not be used for the next.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT JETLIKE(?, ?)", -1, &st, nullptr), SQLITE_OK);
    for (const LikeCase& c : kLikes) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, c.text, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, c.pattern, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), c.match ? 1 : 0) << c.text << " Like " << c.pattern;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(table.Scalar("SELECT JETLIKE(NULL, '*')"), "NULL");
    EXPECT_EQ(table.Scalar("SELECT JETLIKE('a', NULL)"), "NULL");
    EXPECT_EQ(table.Scalar("SELECT JETULIKE(NULL, '*')"), "NULL");
    EXPECT_EQ(table.Scalar("SELECT JETLIKE(640, '6#0')"), "1");
    EXPECT_EQ(table.Scalar("SELECT JETULIKE('straße', 'STRASSE')"), "1");
    EXPECT_EQ(table.Scalar("SELECT JETUCASE('straße')"), "STRASSE");
    EXPECT_EQ(table.Scalar("SELECT JETUCASE('ａｂｃ ｶﾀｶﾅ x')"), "ＡＢＣ ｶﾀｶﾅ X");
    EXPECT_EQ(table.Scalar("SELECT JETUCASE(640)"), "640");
    EXPECT_EQ(table.Scalar("SELECT JETUCASE(NULL)"), "NULL");
}

// Ucase works one character at a time wherever a character upper-cases to
// exactly one: that must hold for every character not on the short list.
TEST(LikeMatcher, OneForOneUpperCaseHoldsOutsideTheList)
{
    int listed = 0;
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        if (!jet::text::HasSimpleUpper(cp)) {
            ++listed;
            continue;
        }
        const QString one = QString::fromUcs4(&cp, 1);
        const char32_t simple = QChar::toUpper(cp);
        ASSERT_EQ(one.toUpper(), QString::fromUcs4(&simple, 1)) << "U+" << std::hex << unsigned(cp);
    }
    EXPECT_GT(listed, 0);
}

TEST(LikeMatcher, UcaseThenLikeEqualsLikeOnTheUpperCasedText)
{
    // Pairs where upper-casing first changes the answer, through the fast
    // way (one character at a time) and the slow one (the whole text).
    const struct {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"straße", "STRASSE", true},  // ß becomes two letters
        {"ﬁle", "FILE", true},        // so does the ligature
        {"ıx", "I*", true},           // dotless i upper-cases to I
        {"xyzı", "*i", true},
        {"ſeal", "S*", true},
        {"abc", "[A-C]*", true},
        {"写真", "写*", true},
        {"ｶﾀｶﾅ", "カ*", false},
        {"ＡＢＣ", "ａｂｃ", true},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        const std::string pattern = c.pattern;
        const jet::text::LikePattern compiled(reinterpret_cast<const unsigned char*>(pattern.data()), pattern.size());
        EXPECT_EQ(compiled.MatchUpper(reinterpret_cast<const unsigned char*>(text.data()), text.size()), c.match)
            << c.text << " upper Like " << c.pattern;
        const QString upper = QString::fromUtf8(c.text).toUpper();
        EXPECT_EQ(jet::LikeMatch(upper, QString::fromUtf8(c.pattern)), c.match) << c.text;
    }
}

} // namespace
