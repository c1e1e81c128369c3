// The group tree's shape from the [Group] rows, damaged ones included, and
// the edits of the group table, each whole or not at all.

#include "data/group_store.h"
#include "data/search_filter.h"
#include "tests/search/search_fixture.h"
#include "tests/search/search_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace searchtest;

namespace {

// The forest as text: each group "name(children...)", the root's groups in
// [], the stranded ones after "|".
QString Shape(const GroupForest& forest)
{
    // The lambda calls itself, so it has to be a std::function captured by reference; an auto
    // lambda could not name itself. The numbers passed around are indexes into forest.rows, not
    // group ids. The recursion goes as deep as the tree, so this is for small forests.
    std::function<QString(size_t)> node = [&](size_t i) {
        QString s = forest.rows[i].strName;
        if (!forest.children[i].empty()) {
            QStringList parts;
            for (size_t c : forest.children[i])
                parts << node(c);
            s += QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        return s;
    };
    QStringList under, beside;
    for (size_t i : forest.underRoot)
        under << node(i);
    for (size_t i : forest.besideRoot)
        beside << node(i);
    return QLatin1Char('[') + under.join(QLatin1Char(' ')) + QStringLiteral("] | ") + beside.join(QLatin1Char(' '));
}

struct ShapeCase {
    const char* what;
    std::vector<GroupRow> rows;
    const char* shape;
};

// A parent of 0 means the root. Rows are placed in id order, whatever order they come in. A cycle
// is cut at its lowest id, which then stands beside the root with the rest below it: with 6 under
// 7 and 7 under 6, a (6) comes first, b (7) hangs under it, and c keeps its place under b. The ids
// 65537 and 131073 both become 1 when cut to 16 bits, so a narrowed id would mix them up with
// "one".
const ShapeCase kShapes[] = {
    {"siblings in id order", {{3, "c", 0}, {1, "a", 0}, {2, "b", 1}, {4, "d", 1}}, "[a(b d) c] | "},
    {"moved under groups made later, two deep", {{1, "a", 2}, {2, "b", 3}, {3, "c", 0}}, "[c(b(a))] | "},
    {"missing parent", {{1, "a", 0}, {2, "b", 99}, {3, "c", 2}}, "[a] | b(c)"},
    {"under itself", {{1, "a", 1}, {2, "b", 1}}, "[] | a(b)"},
    {"two under each other", {{5, "x", 0}, {6, "a", 7}, {7, "b", 6}, {8, "c", 7}}, "[x] | a(b(c))"},
    {"a cycle entered from below", {{1, "low", 3}, {2, "mid", 1}, {3, "top", 2}, {4, "leaf", 2}},
     "[] | low(mid(top leaf))"},
    {"ids past 16 bits", {{65537, "big", 0}, {1, "one", 0}, {131073, "under big", 65537}},
     "[one big(under big)] | "},
    {"no groups", {}, "[] | "},
};

TEST(GroupShape, EveryGroupHasOnePlace)
{
    for (const ShapeCase& c : kShapes) {
        const GroupForest forest = ArrangeGroups(c.rows);
        EXPECT_EQ(Shape(forest), QString::fromUtf8(c.shape)) << c.what;
    }
}

TEST(GroupShape, ALongChainIsPlacedWithoutRecursion)
{
    // Each group under the one made after it, 100000 deep.
    std::vector<GroupRow> rows;
    const int n = 100000;
    // Row i names i + 1 as its parent and the last row names the root, so each parent comes after
    // its child. Shape is not used on the result, as it would recurse 100000 deep itself.
    for (int i = 1; i <= n; ++i)
        rows.push_back({i, QString::number(i), i == n ? 0 : i + 1});
    const GroupForest forest = ArrangeGroups(rows);
    ASSERT_EQ(forest.underRoot.size(), 1u);
    EXPECT_EQ(forest.rows[forest.underRoot[0]].nGID, n);
    EXPECT_TRUE(forest.besideRoot.empty());
    // Index 0 is id 1, the bottom of the chain, and index 1 is id 2, which holds it.
    EXPECT_EQ(forest.children[0].size(), 0u);
    EXPECT_EQ(forest.children[1].size(), 1u);
}

TEST(GroupFilter, NamesEachGroupOnce)
{
    EXPECT_EQ(BuildGroupFilter({"Sea"}), QStringLiteral("( [GroupName] = 'Sea')"));
    // The quote inside a name is doubled, as SQL needs. Each term brings its own leading space,
    // hence the two after OR.
    EXPECT_EQ(BuildGroupFilter({"Sea", "O'Brien"}), QStringLiteral("( [GroupName] = 'Sea' OR  [GroupName] = 'O''Brien')"));
    EXPECT_EQ(BuildGroupFilter({}), QString());
}

class GroupStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name goes into the catalogue's name, so the tests do not share one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fixture.Open(QStringLiteral("groups_") + QString::fromLatin1(info->name()));
    }
    void TearDown() override { fixture.Close(); }
    void Reopen(const QStringList& statements)
    {
        // The statements run on a connection of their own, so the document lets go of the file
        // first. A failed ASSERT here leaves just this helper, and the calling test goes on.
        fixture.doc.CloseDatabase(FALSE);
        ExecuteOn(fixture.path, statements);
        ASSERT_TRUE(fixture.doc.OpenDatabaseFile(fixture.path));
    }
    QString ShapeNow() { return Shape(ArrangeGroups(store.ReadGroups())); }
    SearchDocTest fixture;
    // Built from fixture.doc, so it must stay declared after fixture. It exists before SetUp opens
    // the catalogue and is kept across Reopen.
    CGroupStore store{fixture.doc};
};

TEST_F(GroupStoreTest, ADamagedFileLosesNoGroup)
{
    // Ids from 10 up stay clear of the four groups the catalogue starts with. The rows hold a
    // two-group cycle, a parent that does not exist with a group below it, and a group that is its
    // own parent.
    Reopen({
        "INSERT INTO \"Group\" (GID, GroupName, ParentID) VALUES (10, 'Loop A', 11), (11, 'Loop B', 10),"
        " (12, 'Orphan', 500), (13, 'Below orphan', 12), (14, 'Self', 14)",
    });
    EXPECT_EQ(ShapeNow(),
              QStringLiteral("[Sea(Beach) Sky O'Brien] | Loop A(Loop B) Orphan(Below orphan) Self"));
}

TEST_F(GroupStoreTest, EditsReachTheTable)
{
    const long long nGID = store.AddGroup("Sunsets", store.FindGroupID("Sky"));
    EXPECT_EQ(nGID, 5);
    EXPECT_EQ(ShapeNow(), QStringLiteral("[Sea(Beach) Sky(Sunsets) O'Brien] | "));
    // Names are found whatever their case, and quotes stay inside the value.
    EXPECT_TRUE(store.GroupExists("sunsets"));
    EXPECT_EQ(store.FindGroupID("o'brien"), 4);
    // A miss gives -1 and not 0, because 0 as a parent means the root.
    EXPECT_EQ(store.FindGroupIDExact("o'brien"), -1);
    EXPECT_EQ(store.FindGroupIDExact("O'Brien"), 4);

    // Sunsets comes along without an edit of its own, since its parent is still Sky.
    EXPECT_TRUE(store.MoveGroup("Sky", store.FindGroupID("Beach")));
    EXPECT_EQ(ShapeNow(), QStringLiteral("[Sea(Beach(Sky(Sunsets))) O'Brien] | "));
    // Deleting moves the sub-groups up one level.
    EXPECT_TRUE(store.DeleteGroup("Beach"));
    EXPECT_EQ(ShapeNow(), QStringLiteral("[Sea(Sky(Sunsets)) O'Brien] | "));
    EXPECT_TRUE(store.RenameGroup("O'Brien", "O'Neil"));
    EXPECT_EQ(ShapeNow(), QStringLiteral("[Sea(Sky(Sunsets)) O'Neil] | "));
    // An unknown name is answered with false; a write the file refuses throws instead, as the next
    // test shows.
    EXPECT_FALSE(store.DeleteGroup("Nowhere"));
    EXPECT_FALSE(store.RenameGroup("Nowhere", "x"));
    // The document's group set is shared, and a filter left on it would hide groups from a later
    // read through it.
    EXPECT_TRUE(fixture.doc.m_groupSet.m_strFilter.isEmpty());
}

TEST_F(GroupStoreTest, AFailedEditChangesNothing)
{
    // The file refuses to move Beach and to rename Sky, as a full disk would
    // part-way through a delete of Sea.
    Reopen({
        "CREATE TRIGGER refuse_move BEFORE UPDATE OF ParentID ON \"Group\" WHEN OLD.GroupName = 'Beach'"
        " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER refuse_rename BEFORE UPDATE OF GroupName ON \"Group\" WHEN OLD.GroupName = 'Sky'"
        " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
    });
    const QString before = ShapeNow();
    // Deleting Sea has to move Beach up to the root, which the trigger refuses. RAISE(ABORT)
    // undoes just the statement that hit it, so anything the delete wrote earlier goes away only
    // with a rollback.
    EXPECT_THROW(store.DeleteGroup("Sea"), CDaoException);
    EXPECT_EQ(ShapeNow(), before);
    EXPECT_THROW(store.RenameGroup("Sky", "Heaven"), CDaoException);
    EXPECT_THROW(store.MoveGroup("Beach", 0), CDaoException);
    EXPECT_EQ(ShapeNow(), before);
    // The filter must be cleared on the way out of an exception too.
    EXPECT_TRUE(fixture.doc.m_groupSet.m_strFilter.isEmpty());
    // The set reads the table as it is.
    EXPECT_EQ(store.FindGroupID("Sea"), 1);
}

TEST_F(GroupStoreTest, ARenameLeavesASearchForTheSameTextAlone)
{
    CLumarionDoc& doc = fixture.doc;
    // A search on another field for the group's name, no group chosen.
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_FIELD1, "Equal to", "Sky", "OR"),
                                        Exact(ITEM_FIELD1, "Equal to", "Sky")}, FALSE));
    EXPECT_EQ(ShownIds(doc), (QList<long>{3}));
    // This text holds 'Sky' as a value of Field1, the same text as the group's name, so a plain
    // replace of the value would change it.
    const QString search = doc.m_strSearchFilter;
    ASSERT_TRUE(store.RenameGroup("Sky", "Heaven"));
    doc.ReplaceFilterValue("Sky", "Heaven");
    EXPECT_EQ(doc.m_strSearchFilter, search);
    EXPECT_EQ(ShownIds(doc), (QList<long>{3}));

    // Inside the group, the group's own term follows the new name.
    SetGroupFilter(doc, BuildGroupFilter({"Heaven"}));
    ASSERT_TRUE(ApplySearchFilter(doc, {Row(ITEM_FIELD1, "Equal to", "Sky", "OR"),
                                        Row(ITEM_TITLE, "Contains", "ｶﾀ")}, FALSE));
    // Record 3, found by the first search, is missing here because the group filter narrows the
    // result.
    EXPECT_EQ(ShownIds(doc), (QList<long>{5}));
    const QString inGroup = doc.m_strSearchFilter;
    // The name goes back to Sky, which the search also looks for, so the two can be told apart by
    // their field alone.
    ASSERT_TRUE(store.RenameGroup("Heaven", "Sky"));
    doc.ReplaceFilterValue("Heaven", "Sky");
    EXPECT_EQ(doc.m_strGroupFilter, QStringLiteral("( [GroupName] = 'Sky')"));
    EXPECT_EQ(doc.m_strSearchFilter, inGroup);
    EXPECT_EQ(ShownIds(doc), (QList<long>{5}));
}

} // namespace
