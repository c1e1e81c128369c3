// The detail window keeps its record by its id: after a search, a sort and
// a delete in the list it shows the same record on its new row, or closes
// when the record has left the result; it closes, with its question,
// before its catalogue closes or is replaced by another.

#include "app/settings/settings_globals.h"
#include "data/main_set.h"
#include "detail/detail_data_view.h"
#include "detail/general_view.h"
#include "res/strings.h"
#include "tests/detail/detail_fixture.h"

#include <QCoreApplication>
#include <QApplication>
#include <QLineEdit>

#include <functional>

using namespace detailtest;

namespace {

class RecordByIdTest : public DetailTest {
protected:
    // Records 1 .. 4 in rows 0 .. 3, titled "A", "B", "C", "D".
    void OpenFour()
    {
        std::vector<Record> records(4);
        for (int i = 0; i < 4; ++i) {
            records[size_t(i)].path = PicturePath(QStringLiteral("r%1.png").arg(i), 20, 20);
            records[size_t(i)].title = QString(QChar('A' + i));
        }
        OpenCatalog(records);
    }
    void Search(const QString& strFilter)
    {
        hub->Doc()->m_strSearchFilter = strFilter;
        hub->Doc()->Requery(TRUE);
        Settle();
    }
    void EditTitle(const QString& str) { Detail()->GetDataView()->GetGeneralView()->GetTitleEdit()->setText(str); }
};

TEST_F(RecordByIdTest, ASearchKeepsTheRecordOnItsNewRowOrClosesTheWindow)
{
    OpenFour();
    ASSERT_TRUE(Open(2)); // record 3, "C"
    Search(QStringLiteral("[Title] <> 'A'"));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->GetRecord().ID, 3);
    EXPECT_EQ(Detail()->m_nCurrentRow, 1);

    // Navigation goes from the new row.
    Run(ID_RECORD_NEXT);
    EXPECT_EQ(hub->gotoRows.back(), 2);
    EXPECT_EQ(Detail()->GetRecord().ID, 4);

    Search(QStringLiteral("[Title] = 'A'"));
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(RecordByIdTest, AnEmptyResultLeavesNoWindowOfTheRecordShownBefore)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a search that finds nothing", [&] { Search(QStringLiteral("[Title] = 'nothing has this'")); }},
        {"every record deleted in the list",
         [&] {
             for (int i = 0; i < 4; ++i)
                 hub->DeleteRecordAt(0);
             Settle();
         }},
        {"Main emptied behind the list, then read again",
         [&] {
             hub->Doc()->m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM Main"));
             hub->Doc()->Requery(TRUE);
             Settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (hub) {
            hub->close();
            hub = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Settle();
        }
        OpenFour();
        ASSERT_TRUE(Open(0));
        ASSERT_EQ(Detail()->GetRecord().Title, QStringLiteral("A"));
        ui.Clear();

        c.change();
        EXPECT_EQ(Detail(), nullptr);
        EXPECT_EQ(frame.m_pDetailFrame, nullptr);
        // No window of the old record is left on the screen, and none opens
        // on the empty result.
        EXPECT_FALSE(Open(0));
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (auto* pFrame = dynamic_cast<CDetailFrame*>(pWidget))
                EXPECT_FALSE(pFrame->isVisible()) << pFrame->GetRecord().Title.toStdString();
        }
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
}

TEST_F(RecordByIdTest, ASortWithoutTellingTheViewsStillMovesTheRow)
{
    OpenFour();
    ASSERT_TRUE(Open(0)); // record 1, newest
    // The first sort item is the registration date, newest first: turn it.
    SortItem* pFirst = hub->Doc()->m_lstShownItems.front().get();
    pFirst->bAscend = !pFirst->bAscend;
    hub->Doc()->RequeryForSort(nullptr);
    Settle();
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->GetRecord().ID, 1);
    EXPECT_EQ(Detail()->m_nCurrentRow, 3);
}

TEST_F(RecordByIdTest, ADeleteInTheListMovesTheRowOrClosesWithTheEditsReported)
{
    OpenFour();
    ASSERT_TRUE(Open(2)); // record 3
    hub->DeleteRecordAt(0);
    Settle();
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->GetRecord().ID, 3);
    EXPECT_EQ(Detail()->m_nCurrentRow, 1);

    // The shown record deleted in the list: the window goes, and its
    // unsaved edits are reported as lost, not asked about.
    EditTitle(QStringLiteral("never saved"));
    ui.answer = IDOK;
    hub->DeleteRecordAt(1);
    Settle();
    EXPECT_EQ(Detail(), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.first(), LoadResString(IDS_RECORD_GONE));
}

TEST_F(RecordByIdTest, SwitchingCataloguesAsksFirstAndWritesIntoTheFirstOnly)
{
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        std::vector<Record> records(2);
        for (int i = 0; i < 2; ++i) {
            records[size_t(i)].path = PicturePath(QStringLiteral("w%1.png").arg(i), 20, 20);
            records[size_t(i)].title = QStringLiteral("first %1").arg(i);
        }
        const QString first = WriteCatalog(records);
        for (int i = 0; i < 2; ++i)
            records[size_t(i)].title = QStringLiteral("second %1").arg(i);
        const QString second = WriteCatalog(records);
        if (hub) {
            hub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Settle();
        }
        OpenCatalogFile(first);
        ASSERT_TRUE(Open(0));
        EditTitle(QStringLiteral("edited"));

        ui.Clear();
        ui.answer = answer;
        hub->Doc()->CloseDatabaseFile(nullptr);
        Settle();
        EXPECT_EQ(Detail(), nullptr);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes.first(), LoadResString(IDS_SAVE_RECORD_QUESTION));
        ASSERT_TRUE(hub->Doc()->OpenDatabaseFile(second));
        EXPECT_EQ(ReadMainRow(*hub->Doc(), 1).title, QStringLiteral("second 0"));
        hub->Doc()->CloseDatabaseFile(nullptr);
        ASSERT_TRUE(hub->Doc()->OpenDatabaseFile(first));
        EXPECT_EQ(ReadMainRow(*hub->Doc(), 1).title,
                  answer == IDYES ? QStringLiteral("edited") : QStringLiteral("first 0"));
    }
}

TEST_F(RecordByIdTest, ClosingTheCatalogueWindowClosesTheDetailWindowFirst)
{
    OpenFour();
    ASSERT_TRUE(Open(1));
    EditTitle(QStringLiteral("saved on the way out"));
    ui.answer = IDYES;
    const QString path = g_strDatabasePath;
    hub->close();
    hub = nullptr;
    // The catalogue window goes as the program's event loop deletes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_EQ(ui.boxes.size(), 1);
    // Read back from the closed file.
    OpenCatalogFile(path);
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 2).title, QStringLiteral("saved on the way out"));
}

} // namespace
