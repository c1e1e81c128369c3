// Searches over a real catalogue: each table row is a list of conditions
// as the search dialog stores them and the records the search must find.
// Then the filter strings through searches, narrowings, group choices and
// Show All, and a filter the engine refuses.

#include "data/search_filter.h"
#include "tests/search/search_fixture.h"
#include "tests/search/search_rows.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace searchtest;

namespace {

// Runs condition lists through ApplySearchFilter on a catalogue opened for each test and compares
// ShownIds with the ids expected, first over the whole catalogue and then inside a group. The
// SearchText tests need no catalogue: they check the string BuildWhereClause returns, or that it
// is empty for rows it refuses. The SearchState tests follow the document's m_strSearchFilter,
// m_strLastSearchFilter and m_strGroupFilter through several calls that build on one another: TRUE
// narrows the search in force, FALSE replaces it.
struct SearchCase {
    const char* what;
    ConditionList rows;
    // Compared as a whole list, so the order counts; the ids are written ascending. Record 4 is in
    // none of the lists below, not even those of the Not cases, though Show All shows it.
    QList<long> ids;
};

// GoogleTest finds this by the argument's namespace and uses it to name the case in its messages.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.what;
}

// The brackets hold the two names together. And binds tighter than Or, so without them a search
// joined by And would apply to one of the names alone.
const QString kSeaGroup = QStringLiteral("( [GroupName] = 'Sea' OR  [GroupName] = 'Beach')");

// Records and their values: tests/search/search_fixture.h.
const SearchCase kCases[] = {
    // Text, case ignored.
    {"contains", {Row(ITEM_TITLE, "Contains", "sea")}, {1, 2}},
    {"contains, other case", {Row(ITEM_TITLE, "Contains", "SEA")}, {1, 2}},
    {"equal to", {Row(ITEM_TITLE, "Equal to", "SEASHELL")}, {2}},
    {"equal to, sharp s", {Row(ITEM_TITLE, "Equal to", "straße")}, {7}},
    {"begin with", {Row(ITEM_TITLE, "Begin with", "sea")}, {1, 2}},
    {"end with", {Row(ITEM_TITLE, "End with", "peak")}, {3}},
    {"apostrophe", {Row(ITEM_TITLE, "Contains", "mountain's")}, {3}},
    {"value wildcards pass", {Row(ITEM_ORIGINAL_NAME, "Begin with", "sea*")}, {1, 8}},
    {"not equal to", {Row(ITEM_TITLE, "Not Equal to", "seashell")}, {1, 3, 5, 6, 7, 8}},
    {"not begin with", {Row(ITEM_TITLE, "Not Begin with", "sea")}, {3, 5, 6, 7, 8}},
    {"not end with", {Row(ITEM_TITLE, "Not End with", "breeze")}, {2, 3, 5, 6, 7, 8}},
    {"not contains", {Row(ITEM_TITLE, "Not Contains", "sea")}, {3, 5, 6, 7, 8}},
    {"group name field", {Row(ITEM_GROUP_NAME, "Equal to", "o'brien")}, {3}},
    // Text, case-sensitive: exact code points, the value's wildcards literal.
    {"exact equal", {Exact(ITEM_TITLE, "Equal to", "seashell")}, {2}},
    {"exact equal, other case", {Exact(ITEM_TITLE, "Equal to", "Seashell")}, {}},
    {"exact begin", {Exact(ITEM_TITLE, "Begin with", "Sea")}, {1}},
    {"exact begin, small", {Exact(ITEM_TITLE, "Begin with", "sea")}, {2}},
    {"exact end", {Exact(ITEM_TITLE, "End with", "Peak")}, {3}},
    {"exact end, capitals", {Exact(ITEM_TITLE, "End with", "PEAK")}, {}},
    {"exact end, half-width kana", {Exact(ITEM_TITLE, "End with", "ﾀｶﾅ")}, {5}},
    {"exact contains", {Exact(ITEM_TITLE, "Contains", "ea")}, {1, 2, 3}},
    {"exact contains, capitals", {Exact(ITEM_TITLE, "Contains", "EA")}, {}},
    {"exact wildcards are text", {Exact(ITEM_ORIGINAL_NAME, "Begin with", "sea*")}, {8}},
    {"exact percent and stars", {Exact(ITEM_TITLE, "Contains", "% *off")}, {8}},
    {"exact not equal", {Exact(ITEM_TITLE, "Not Equal to", "Sky")}, {1, 2, 3, 5, 7, 8}},
    {"exact not begin", {Exact(ITEM_TITLE, "Not Begin with", "sea")}, {1, 3, 5, 6, 7, 8}},
    {"exact not end", {Exact(ITEM_TITLE, "Not End with", "Breeze")}, {2, 3, 5, 6, 7, 8}},
    {"exact not contains", {Exact(ITEM_TITLE, "Not Contains", "Sea")}, {2, 3, 5, 6, 7, 8}},
    // Numbers.
    {"number >=", {Row(ITEM_WIDTH, ">=", "640")}, {1, 2, 3, 7, 8}},
    {"number <=", {Row(ITEM_WIDTH, "<=", "640")}, {1, 5, 6, 8}},
    {"number >", {Row(ITEM_WIDTH, ">", "800")}, {3, 7}},
    {"number <", {Row(ITEM_WIDTH, "<", "1")}, {6}},
    {"number not =", {Row(ITEM_WIDTH, "Not =", "640")}, {2, 3, 5, 6, 7}},
    {"number past 31 bits", {Row(ITEM_FILE_SIZE, "=", "4294967295")}, {8}},
    {"number past 32 bits", {Row(ITEM_FILE_SIZE, ">=", "4294967295")}, {7, 8}},
    // Dates: the literal is midnight of the day.
    {"date >=", {Row(ITEM_CREATED_DATE, ">=", "1999/12/31")}, {1, 2, 3, 5, 7}},
    {"date =", {Row(ITEM_CREATED_DATE, "=", "1999/12/31")}, {1}},
    {"date not =", {Row(ITEM_CREATED_DATE, "Not =", "1999/12/31")}, {2, 3, 5, 6, 7, 8}},
    {"date <", {Row(ITEM_CREATED_DATE, "<", "1999/12/31")}, {6, 8}},
    {"date >", {Row(ITEM_CREATED_DATE, ">", "2000/01/01")}, {5, 7}},
    // Conjunctions, read with the engine's precedence.
    {"or", {Row(ITEM_TITLE, "Contains", "sea", "OR"), Row(ITEM_WIDTH, ">=", "1000")}, {1, 2, 3, 7}},
    {"a or b and c",
     {Row(ITEM_TITLE, "Contains", "sea", "OR"), Row(ITEM_WIDTH, ">=", "1000", "AND"),
      Row(ITEM_FIELD1, "Equal to", "b")},
     {1, 2, 7}},
    {"and not", {Row(ITEM_WIDTH, ">=", "640", "AND NOT"), Row(ITEM_TITLE, "Contains", "sea")}, {3, 7, 8}},
    {"or not", {Row(ITEM_FIELD1, "Equal to", "a", "OR NOT"), Row(ITEM_WIDTH, ">=", "640")}, {1, 5, 6}},
    {"a date range", {Row(ITEM_CREATED_DATE, ">=", "1999/12/31", "AND"), Row(ITEM_CREATED_DATE, "<", "2000/01/02")},
     {1, 2, 3}},
};

// GoogleTest makes a new object of this class for each case, so no case sees the filters of
// another.
class Search : public ::testing::TestWithParam<SearchCase> {
protected:
    // The counter gives each catalogue its own name. It is static because a plain member would
    // start at 0 again with each new object. The number follows the order in which the cases run.
    void SetUp() override { fixture.Open(QStringLiteral("search_") + QString::number(counter++)); }
    void TearDown() override { fixture.Close(); }
    static inline int counter = 0;
    SearchDocTest fixture;
};

// Searches twice with the same rows. SetGroupFilter drops the first search, so the second starts
// from the group alone.
TEST_P(Search, FindsTheListedRecords)
{
    const SearchCase& c = GetParam();
    CLumarionDoc& doc = fixture.doc;
    ASSERT_TRUE(ApplySearchFilter(doc, c.rows, FALSE));
    EXPECT_EQ(ShownIds(doc), c.ids) << doc.m_strFilter.toStdString();
    // A filter the engine refuses shows a message box, so an empty list means that it took this
    // one.
    EXPECT_TRUE(fixture.ui.boxes.isEmpty()) << fixture.ui.boxes.join("\n").toStdString();

    // The same search inside the group Sea (with Beach under it) finds
    // those of them that are in the group, whatever Or it holds.
    SetGroupFilter(doc, kSeaGroup);
    ASSERT_TRUE(ApplySearchFilter(doc, c.rows, FALSE));
    QList<long> inGroup;
    for (long id : c.ids) {
        // The records in Sea or Beach. For the case "or", {1, 2, 3, 7} shrinks to {1, 2, 7}:
        // record 3 is wide enough but outside the group, and would come back if the search's Or
        // were joined to the group without brackets.
        if (id == 1 || id == 2 || id == 7 || id == 8)
            inGroup << id;
    }
    EXPECT_EQ(ShownIds(doc), inGroup) << doc.m_strFilter.toStdString();
}

// The cases are numbered by their place in kCases, so a row put in the middle changes the numbers
// of those after it.
INSTANTIATE_TEST_SUITE_P(Conditions, Search, ::testing::ValuesIn(kCases));

// Compares the text to the letter, so a changed space fails here even where the engine would read
// both alike.
TEST(SearchText, KeepsTheFormsOfTheFilterText)
{
    // The forms the filter reader and the group rename rely on.
    EXPECT_EQ(BuildWhereClause({Row(ITEM_TITLE, "Contains", "it's")}),
              QStringLiteral("Ucase([Title]) Like Ucase('*it''s*')"));
    // The two spaces before Not Like belong to the form. The star stands in front only, since the
    // value must come last.
    EXPECT_EQ(BuildWhereClause({Row(ITEM_TITLE, "Not End with", "x")}),
              QStringLiteral("Ucase([Title])  Not Like Ucase('*x')"));
    // Not with "=" turns into <>, and the number follows without a space or quotes.
    EXPECT_EQ(BuildWhereClause({Row(ITEM_WIDTH, "Not =", "640")}), QStringLiteral("[Width] <>640"));
    EXPECT_EQ(BuildWhereClause({Row(ITEM_CREATED_DATE, ">=", "1999/12/31")}),
              QStringLiteral("[CreatedDate] >=#1999/12/31#"));
    // The rows are joined in their order and without brackets, so the engine takes the And first:
    // the title, or both sizes together.
    EXPECT_EQ(BuildWhereClause({Row(ITEM_TITLE, "Equal to", "a", "OR"), Row(ITEM_WIDTH, ">", "1", "AND"),
                                Row(ITEM_HEIGHT, "<", "2")}),
              QStringLiteral("Ucase([Title]) = Ucase('a') OR [Width] >1 AND [Height] <2"));
    // Case-sensitive rows: lengths count characters, not bytes.
    EXPECT_EQ(BuildWhereClause({Exact(ITEM_TITLE, "Begin with", "写真")}),
              QStringLiteral("StrComp(Left([Title], 2), '写真', 0) = 0"));
    // InStr gives a position, or 0 when the text is not found, so Not Contains becomes "= 0". The
    // apostrophe is doubled inside the quotes.
    EXPECT_EQ(BuildWhereClause({Exact(ITEM_TITLE, "Not Contains", "o'k")}),
              QStringLiteral("InStr(1, [Title], 'o''k', 0) = 0"));
}

// The rows break different rules: a value that is no number or no date, or has text after it; an
// operation not offered for its kind; an unknown conjunction, or none between two rows; an unknown
// field. One bad row empties the whole filter, because leaving out just that row would find other
// records than the user asked for.
TEST(SearchText, BuildsNothingFromRowsItCannotTrust)
{
    // Each of these, alone or after a good row, gives no filter at all.
    const ConditionList bad[] = {
        {Row(ITEM_WIDTH, ">=", "640 OR 1=1")},
        {Row(ITEM_WIDTH, "=<", "640")},
        {Row(ITEM_WIDTH, "Not >", "640")},
        {Row(ITEM_CREATED_DATE, ">=", "1999/13/01")},
        {Row(ITEM_CREATED_DATE, ">=", "1999/12/31# OR #2000/01/01")},
        {Row(ITEM_TITLE, "Like", "x")},
        {Row(ITEM_TITLE, "Equal to", "a", "OR 1=1 OR"), Row(ITEM_TITLE, "Equal to", "b")},
        {Row(ITEM_TITLE, "Equal to", "a"), Row(ITEM_TITLE, "Equal to", "b")},
        {Row(20000, "Equal to", "a")},
    };
    for (const ConditionList& rows : bad) {
        EXPECT_EQ(BuildWhereClause(rows), QString()) << rows.front().strOperation.toStdString();
        // The good row ends in AND, so the join is correct and the refusal must come from the bad
        // rows. Without a conjunction this list would be refused for that alone.
        ConditionList afterGood{Row(ITEM_TITLE, "Contains", "x", "AND")};
        afterGood.insert(afterGood.end(), rows.begin(), rows.end());
        EXPECT_EQ(BuildWhereClause(afterGood), QString());
    }
    EXPECT_EQ(BuildWhereClause({}), QString());
}

// Each test starts on a fresh catalogue with no search and no group, and then changes the same
// document step by step.
class SearchState : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fixture.Open(QStringLiteral("state_") + QString::fromLatin1(info->name()));
    }
    void TearDown() override { fixture.Close(); }
    CLumarionDoc& doc = fixture.doc;
    SearchDocTest fixture;
};

// The calls depend on their order, each narrowing what the one before found: {1, 2, 3, 7}, then
// {2, 3, 7}, then {2, 3}.
TEST_F(SearchState, NarrowingKeepsWhatWasFoundBefore)
{
    // With no search in force a narrowing is a plain search.
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_TITLE, "Contains", "sea", "OR"), Row(ITEM_WIDTH, ">", "1000")},
                                  TRUE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2, 3, 7}));
    // The narrowing's own Or stays inside it.
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_FIELD1, "Equal to", "b", "OR"), Row(ITEM_FIELD1, "Equal to", "Sky")},
                                  TRUE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{2, 3, 7}));
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_WIDTH, "<", "2000")}, TRUE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{2, 3}));
    // After a search that worked, both strings are the same.
    EXPECT_EQ(doc.m_strLastSearchFilter, doc.m_strSearchFilter);
    // A plain search starts again.
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_WIDTH, "<", "2000")}, FALSE));
    // Records 1, 5, 6 and 8 are back, though the narrowings had left them out.
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2, 3, 5, 6, 8}));
}

TEST_F(SearchState, SearchesAndNarrowingsStayInsideTheGroup)
{
    SetGroupFilter(doc, kSeaGroup);
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2, 7, 8}));
    // An Or that reaches records of other groups.
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_TITLE, "Contains", "sea", "OR"), Row(ITEM_WIDTH, ">=", "1000")},
                                  FALSE));
    // Record 3 fits the second condition but lies outside the group, so it must not appear.
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2, 7}));
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_FIELD1, "Equal to", "b", "OR"), Row(ITEM_FIELD1, "Equal to", "Sky")},
                                  TRUE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{2, 7}));
    // Searching leaves the group's string as it was set; the two are kept apart and joined for the
    // query.
    EXPECT_EQ(doc.m_strGroupFilter, kSeaGroup);

    // Another group drops the search.
    SetGroupFilter(doc, QStringLiteral("( [GroupName] = 'Sky')"));
    EXPECT_EQ(ShownIds(doc), (QList<long>{5}));
    // Both strings must go. One left over would let the next narrowing join itself to a search of
    // the old group.
    EXPECT_TRUE(doc.m_strSearchFilter.isEmpty());
    EXPECT_TRUE(doc.m_strLastSearchFilter.isEmpty());
}

// Sets a group and a search first, so that Show All has both to drop.
TEST_F(SearchState, ShowAllDropsSearchAndGroup)
{
    SetGroupFilter(doc, kSeaGroup);
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_WIDTH, ">=", "700")}, FALSE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{2, 7}));
    ShowAllRecords(doc);
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(doc.m_strSearchFilter.isEmpty() && doc.m_strLastSearchFilter.isEmpty() &&
                doc.m_strGroupFilter.isEmpty());
    // A search after Show All covers the whole catalogue, and a narrowing
    // narrows only it.
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_WIDTH, ">=", "700")}, FALSE));
    // Record 3 was missing from the same search above, so its return shows that the group is gone.
    EXPECT_EQ(ShownIds(doc), (QList<long>{2, 3, 7}));
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_FIELD1, "Equal to", "Sky")}, TRUE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{3}));
}

// Tries an empty list as a narrowing and a bad value as a plain search. Both return false before
// the strings or the shown records are touched.
TEST_F(SearchState, RowsThatGiveNoFilterChangeNothing)
{
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_WIDTH, ">=", "700")}, FALSE));
    const QString before = doc.m_strSearchFilter;
    EXPECT_FALSE(ApplySearchFilter(doc, {}, TRUE));
    EXPECT_FALSE(ApplySearchFilter(doc, {Row(ITEM_WIDTH, ">=", "x")}, FALSE));
    EXPECT_EQ(doc.m_strSearchFilter, before);
    EXPECT_EQ(ShownIds(doc), (QList<long>{2, 3, 7}));
}

TEST_F(SearchState, ARefusedFilterLeavesTheSearchAndASortStillWorks)
{
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_TITLE, "Contains", "sea")}, FALSE));
    const QString search = doc.m_strSearchFilter;
    fixture.ui.Clear();
    // A column that does not exist makes the engine refuse the query. A group that worked would
    // have dropped the search, so here the old strings must be put back.
    SetGroupFilter(doc, QStringLiteral("[NoSuchColumn] = 'x'"));
    ASSERT_EQ(fixture.ui.boxes.size(), 1);
    // The strings in force before, and their records.
    EXPECT_EQ(doc.m_strSearchFilter, search);
    EXPECT_EQ(doc.m_strLastSearchFilter, search);
    // No group was set before, so empty is the value to return to.
    EXPECT_TRUE(doc.m_strGroupFilter.isEmpty());
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2}));

    // A sort re-queries with them, silently.
    doc.m_lstShownItems.front()->bAscend = !doc.m_lstShownItems.front()->bAscend;
    doc.RequeryForSort(nullptr);
    // Still the one box from the refusal: the sort has not sent the refused group filter to the
    // engine again.
    EXPECT_EQ(fixture.ui.boxes.size(), 1);
    EXPECT_EQ(ShownIds(doc), (QList<long>{1, 2}));
}

} // namespace
