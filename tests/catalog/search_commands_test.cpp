// The searches of the main record view in a real catalogue window: Show All
// after a group choice and a search, read once.

#include "tests/catalog/main_view_fixture.h"

#include "catalog/group_tree_ctrl.h"
#include "catalog/group_view.h"
#include "data/record_window.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/search/search_rows.h"

using namespace mvtest;

namespace {

// Counts the re-queries of a document's result, as the detail window hears
// of them.
class RequeryCounter : public CRecordWindow {
public:
    explicit RequeryCounter(CLumarionDoc* pDoc) : m_pDoc(pDoc) { m_pDoc->AddRecordWindow(this); }
    ~RequeryCounter() { m_pDoc->RemoveRecordWindow(this); }
    void OnResultRequeried() override { ++nRequeries; }
    void OnCatalogueClosing() override {}
    int nRequeries = 0;

private:
    CLumarionDoc* m_pDoc;
};

class SearchCommandsTest : public MainViewTest {
protected:
    // Six pictures, record n of size n * 1000; records 1 to 4 in "Trips".
    void OpenTrips()
    {
        std::vector<Rec> records = Pictures(6);
        for (size_t i = 0; i < records.size(); ++i)
            records[i].size = long(i + 1) * 1000;
        const QString path = WriteCatalog(QStringLiteral("trips"), records);
        GroupFirstRecords(path, QStringLiteral("Trips"), 4);
        Open(path);
    }
    CGroupTreeCtrl* Tree() const { return child->GetGroupView()->GetGroupTree(); }
};

TEST_F(SearchCommandsTest, ShowAllReadsTheRecordsOnceWhateverGroupWasChosen)
{
    OpenTrips();
    const ConditionList bigOnes = {searchtest::Row(ITEM_FILE_SIZE, ">=", QStringLiteral("3000"))};
    struct Case {
        const char* name;
        bool bChooseGroup;
        std::vector<long> before; // what the search found
    } const cases[] = {
        {"a group chosen", true, {3, 4}},
        {"the root chosen", false, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bChooseGroup)
            child->SendMessage(UM_SELECT_GROUP, WPARAM(TextParam(QStringLiteral("Trips"))));
        ASSERT_TRUE(view->ApplySearchFilter(bigOnes, FALSE));
        Settle();
        ASSERT_EQ(RowIds(), c.before);

        RequeryCounter counter(doc);
        EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_SHOW_ALL));
        Settle();
        EXPECT_EQ(counter.nRequeries, 1);
        EXPECT_EQ(RowIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Tree()->GetCurrentGroup(), Tree()->GetRootItem());
        EXPECT_TRUE(doc->m_strGroupFilter.isEmpty());
        EXPECT_TRUE(doc->m_strSearchFilter.isEmpty());
        EXPECT_TRUE(doc->m_strLastSearchFilter.isEmpty());
    }
}

} // namespace
