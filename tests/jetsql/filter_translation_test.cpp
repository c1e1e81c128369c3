// Filters the program writes, and the language's corners, run against a
// real table: each text must find exactly the listed rows.

#include "filter_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

struct FilterCase {
    const char* filter;
    std::vector<int> ids;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.filter;
}

// Rows of the table (see filter_table.cpp):
//   1 "Sea Breeze"      sea_01.JPG  a        640   1999-12-31 00:00:00  True
//   2 "seashell"        Shell.jpg   b        800   1999-12-31 12:30:00  False
//   3 "Mountain's Peak" peak7.png   O'Brien  1024  2000-01-01 00:00:00  True
//   4 NULL              IMG_2023.bmp NULL    NULL  NULL                 NULL
//   5 "ｶﾀｶﾅ"            写真1.jpg   旅行     320   2001-06-15 08:05:09  False
//   6 "カタカナ"        ＡＢＣ.jpg  c        640   1998-03-03 00:00:00  True
//   7 "Ｓｅａ"          abc[1].gif  a        0     1999-12-30 23:59:59  False
//   8 "Straße"          x-ray.TIF   b        -5    2010-10-10 10:10:10  True
// and Label, a text column without a collation: 1 "jpeg", 2 "ÄPFEL".
const FilterCase kCases[] = {
    // The search dialog's text conditions.
    {"Ucase([Title]) Like Ucase('*sea*')", {1, 2}},
    {"Ucase([Title]) Like Ucase('*mountain''s*')", {3}},
    {"Ucase([OriginalName]) Like Ucase('sea*')", {1}},
    {"Ucase([OriginalName])  Not Like Ucase('*.jpg')", {3, 4, 7, 8}},
    {"[OriginalName]  Not Like '*.jpg'", {3, 4, 7, 8}},
    {"Ucase([Title]) = Ucase('seashell')", {2}},
    {"Ucase([Title]) <> Ucase('seashell')", {1, 3, 5, 6, 7, 8}},
    {"Ucase([Title]) = Ucase('straße')", {8}},
    {"Ucase([Title]) Like 'STRASSE'", {8}},
    {"Ucase([OriginalName]) Like Ucase('写真#*')", {5}},
    // Group filters, alone and after a search.
    {"( [GroupName] = 'a' OR  [GroupName] = 'b')", {1, 2, 7, 8}},
    {"( [GroupName] = 'O''Brien')", {3}},
    {"Ucase([Title]) Like Ucase('*sea*') AND ( [GroupName] = 'a' OR  [GroupName] = 'b')", {1, 2}},
    // Number and date conditions: no blank before the value.
    {"[Width] <>640", {2, 3, 5, 7, 8}},
    {"[Width] =-5", {8}},
    {"[Width] >=640 AND [Width] <=800", {1, 2, 6}},
    {"[Width] >= -5 And [Width] < 1", {7, 8}},
    {"[Width] > 639.5 AND [Width] < 640.5", {1, 6}},
    {"[CreatedDate] >=#1999/12/31#", {1, 2, 3, 5, 8}},
    {"[CreatedDate] =#1999/12/31#", {1}},
    {"[CreatedDate] <>#1999/12/31#", {2, 3, 5, 6, 7, 8}},
    {"[CreatedDate] >=#1999/12/31# AND [CreatedDate] <#2000/01/01#", {1, 2}},
    {"[CreatedDate] = #1999-12-31 12:30#", {2}},
    {"[CreatedDate] = #12/31/1999 12:30:00 PM#", {2}},
    {"[CreatedDate] = #12/31/1999 12:00 AM#", {1}},
    {"[CreatedDate] < #6/15/2001 8:05:10#", {1, 2, 3, 5, 6, 7}},
    // Precedence: comparisons, then Not, then And, then Or.
    {"[GroupName] = 'a' Or [GroupName] = 'b' And [Flag] = True", {1, 7, 8}},
    {"([GroupName] = 'a' Or [GroupName] = 'b') And [Flag] = True", {1, 8}},
    {"Not [GroupName] = 'a' And [Flag] = True", {3, 6, 8}},
    {"[Flag] = True AND NOT [GroupName] = 'b' OR [Width] = 0", {1, 3, 6, 7}},
    {"[Width] >=640 AND Ucase([Title]) Like Ucase('*sea*') OR [Width] <0", {1, 2, 8}},
    {"Not ([Flag] = True Or [Width] = 0)", {2, 5}},
    {"Not Not [Flag] = False", {2, 5, 7}},
    // Like wildcards.
    {"[OriginalName] Like 'peak#.png'", {3}},
    {"[OriginalName] Like 'IMG_####.BMP'", {4}},
    {"[OriginalName] Like 'x?ray.tif'", {8}},
    {"[OriginalName] Like '[a-c]*'", {7}},
    {"Ucase([OriginalName]) Like '[a-c]*'", {7}},
    {"[OriginalName] Like '[!a-s]*'", {5, 6, 8}},
    {"[OriginalName] Like 'abc[1*'", {7}},
    {"[OriginalName] Like '*[[]1]*'", {7}},
    {"[OriginalName] Like 'ａｂｃ*'", {6}},
    {"[Title] Like [Title]", {1, 2, 3, 5, 6, 7, 8}},
    // Case is ignored, width and kana are not.
    {"[Title] = 'SEASHELL'", {2}},
    {"[GroupName] <> 'A'", {2, 3, 5, 6, 8}},
    {"[Title] = 'ｶﾀｶﾅ'", {5}},
    {"[Title] = 'ｓｅａ'", {7}},
    {"[Title] = 'sea'", {}},
    {"[Title] = 'STRASSE'", {}},
    {"[Label] = 'JPEG'", {1}},
    {"[Label] = 'äpfel'", {2}},
    {"[Label] < 'K'", {1}},
    // Exact comparisons, as case-sensitive search rows write them: Equal
    // to, Begin with, End with, Contains and their negations.
    {"StrComp([Title], 'seashell', 0) = 0", {2}},
    {"StrComp([Title], 'Seashell', 0) = 0", {}},
    {"StrComp([Title], 'seashell', 0) <> 0", {1, 3, 5, 6, 7, 8}},
    {"StrComp([Title], 'Ｓｅａ', 0) = 0", {7}},
    {"StrComp([Title], 'ｓｅａ', 0) = 0", {}},
    {"StrComp(Left([Title], 3), 'Sea', 0) = 0", {1}},
    {"StrComp(Left([Title], 3), 'sea', 0) = 0", {2}},
    {"StrComp(Left([Title], 3), 'Sea', 0) <> 0", {2, 3, 5, 6, 7, 8}},
    {"StrComp(Left([Title], 2), 'カタ', 0) = 0", {6}},
    {"StrComp(Left([Title], 0), '', 0) = 0", {1, 2, 3, 5, 6, 7, 8}},
    {"StrComp(Left([Title], 99), 'seashell', 0) = 0", {2}},
    {"StrComp(Right([Title], 4), 'Peak', 0) = 0", {3}},
    {"StrComp(Right([Title], 4), 'PEAK', 0) = 0", {}},
    {"StrComp(Right([OriginalName], 6), '真1.jpg', 0) = 0", {5}},
    {"StrComp(Right([Title], 4), 'Peak', 0) <> 0", {1, 2, 5, 6, 7, 8}},
    {"InStr(1, [Title], 'ea', 0) > 0", {1, 2, 3}},
    {"InStr(1, [Title], 'EA', 0) > 0", {}},
    {"InStr(1, [Title], 'ß', 0) > 0", {8}},
    {"InStr(1, [Title], 'SS', 0) > 0", {}},
    {"InStr(1, [Title], 'Sea', 0) = 0", {2, 3, 5, 6, 7, 8}},
    {"StrComp(Left([Title], 3), 'sea', 0) = 0 OR NOT InStr(1, [OriginalName], 'jpg', 0) > 0", {1, 2, 3, 4, 7, 8}},
    {"StrComp(Ucase([Title]), 'STRASSE', 0) = 0", {8}},
    {"StrComp([Width], '640', 0) = 0", {1, 6}},
    // Exact order: capitals before small letters. Without the compare
    // argument, or with 1, case is ignored.
    {"StrComp([Title], 'a', 0) < 0", {1, 3, 8}},
    {"StrComp([Title], 'a') < 0", {}},
    {"StrComp([Title], 'SEASHELL') = 0", {2}},
    {"StrComp([Title], 'Seashell', 1) = 0", {2}},
    // Positions and lengths count characters, from 1.
    {"InStr(1, [OriginalName], '.', 0) = 4", {5, 6}},
    {"InStr(3, [Title], 'a', 0) = 3", {1, 2}},
    {"InStr([Title], 'SEA') = 1", {1, 2}},
    {"InStr(1, [Title], 'SEA', 1) = 1", {1, 2}},
    {"Len([Title]) = 4", {5, 6}},
    {"Len([Title]) = 6", {8}},
    {"Len([Title]) Is Null", {4}},
    // Null and Boolean values.
    {"[Title] Is Null", {4}},
    {"[Title] Is Not Null", {1, 2, 3, 5, 6, 7, 8}},
    {"[Title] = Null", {}},
    {"[Title] Like '*'", {1, 2, 3, 5, 6, 7, 8}},
    {"[Title] Not Like '*'", {}},
    {"[Flag] = False", {2, 5, 7}},
    {"[Flag]", {1, 3, 6, 8}},
    {"Not [Flag]", {2, 5, 7}},
    // Quotes and bare names.
    {"[Title] = \"Mountain's Peak\"", {3}},
    {"[GroupName] = \"O'Brien\"", {3}},
    {"[Title] = 'x'' OR ''1''=''1'", {}},
    {"Width > 700 and flag = true", {3}},
    {"[ID] = 3", {3}},
    {"", {1, 2, 3, 4, 5, 6, 7, 8}},
};

class FilterTranslation : public SharedFilterTable<::testing::TestWithParam<FilterCase>> {};

TEST_P(FilterTranslation, FindsTheListedRows)
{
    const FilterCase& c = GetParam();
    const QString filter = QString::fromUtf8(c.filter);
    EXPECT_EQ(s_table->Find(filter), c.ids) << c.filter;

    // No value is ever written into the SQL text itself.
    const jet::TranslatedSql t = jet::TranslateFilter(filter, s_table->Columns());
    EXPECT_EQ(t.sql.find('\''), std::string::npos) << t.sql;
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterTranslation, ::testing::ValuesIn(kCases));

TEST(FilterTranslationShape, LiteralsBecomeParametersInOrder)
{
    FilterTable table;
    const jet::TranslatedSql t = jet::TranslateFilter(
        QStringLiteral("Ucase([Title]) Like Ucase('*o''b*') And [Width] >=-640 Or [CreatedDate] < #1/2/2003#"),
        table.Columns());
    ASSERT_EQ(t.params.size(), 3u);
    EXPECT_EQ(std::get<QString>(t.params[0]), QStringLiteral("*O'B*"));
    EXPECT_EQ(std::get<long long>(t.params[1]), -640);
    EXPECT_EQ(std::get<QString>(t.params[2]), QStringLiteral("2003-01-02 00:00:00"));
    EXPECT_EQ(std::count(t.sql.begin(), t.sql.end(), '?'), 3);
}

TEST(FilterTranslationShape, NamesAreQuotedAsTheTableSpellsThem)
{
    const jet::ColumnResolver columns = [](const QString& name) {
        return name.compare(QStringLiteral("odd\"name"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("Odd\"Name") : QString();
    };
    const jet::TranslatedSql t = jet::TranslateFilter(QStringLiteral("[ODD\"NAME] Is Null"), columns);
    EXPECT_EQ(t.sql, "\"Odd\"\"Name\" IS NULL");
    EXPECT_TRUE(t.params.empty());
}

} // namespace
