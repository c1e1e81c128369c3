// The main window as the post office of the private messages: who receives
// each relayed message, with what, and what the sender gets back.

#include "app/main_frame.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/mainframe/mainframe_fixtures.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <gtest/gtest.h>

using namespace mainframetest;

namespace {

// Two different non-zero values, so a relay that drops, swaps or zeroes a parameter fails the
// comparison.
constexpr WPARAM kWParam = 0x1234;
constexpr LPARAM kLParam = 0x5678;

LRESULT CatalogAnswer(UINT message)
{
    // The offset tells the two windows apart and keeps answers non-zero: message 0xC00 gives
    // 0x10C00 here and 0x20C00 from DetailAnswer.
    return 0x10000 + LRESULT(message);
}
LRESULT DetailAnswer(UINT message)
{
    return 0x20000 + LRESULT(message);
}

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
        frame.show();
        QApplication::processEvents();
    }

    // Both stand-ins answer every relayed message with their own value.
    void MakeWindows(bool bCatalog, bool bDetail)
    {
        if (bCatalog) {
            // The main window's MDI area owns this window, so the fixture only watches it through
            // a QPointer.
            catalog = AddCatalogWindow(frame, log);
            for (UINT m = 0xC00; m <= 0xC7F; ++m)
                catalog->answers[m] = CatalogAnswer(m);
        }
        if (bDetail) {
            detail = std::make_unique<FakeDetailFrame>(log, &frame);
            for (UINT m = 0xC00; m <= 0xC7F; ++m)
                detail->answers[m] = DetailAnswer(m);
            // The main window gets a borrowed pointer while the fixture keeps ownership. Pointer
            // and flag are set together because a detail window counts as open only with both.
            frame.m_pDetailFrame = detail.get();
            frame.m_bDetailOpen = TRUE;
        }
    }

    CMainFrame frame;
    MessageLog log;
    // Turns null by itself when the window is deleted, which lets the table test check it before
    // deleting.
    QPointer<FakeCatalogFrame> catalog;
    std::unique_ptr<FakeDetailFrame> detail;
};

struct RelayCase {
    const char* name;
    UINT message;
    bool bCatalog;            // a catalogue window is open
    bool bDetail;             // a detail window is open
    std::vector<std::string> receivers; // in order
    const char* answerFrom;   // "catalog", "detail" or "zero"
};

const RelayCase kRelayCases[] = {
    {"query added", UM_QUERY_ADDED, true, false, {"catalog"}, "zero"},
    {"query deleted", UM_SEARCH_ID_NOTIFY, true, false, {"catalog"}, "zero"},
    {"labels changed", UM_LABELS_CHANGED, true, true, {"catalog"}, "zero"},
    {"settings modified", UM_SETTINGS_MODIFIED, true, false, {"catalog"}, "zero"},
    {"find volume drive", UM_FIND_VOLUME_DRIVE, true, true, {"catalog"}, "catalog"},
    {"volume serial", UM_GET_VOLUME_SERIAL, true, false, {"catalog"}, "catalog"},
    {"record deleted, no detail window", UM_RECORD_DELETED, true, false, {"catalog"}, "catalog"},
    {"record deleted, detail window open", UM_RECORD_DELETED, true, true, {"detail"}, "detail"},
    {"group added, detail window open", UM_GROUP_ADDED, true, true, {"detail", "catalog"}, "zero"},
    {"group deleted, detail window open", UM_GROUP_DELETED, true, true, {"detail", "catalog"}, "zero"},
    {"group renamed, detail window open", UM_GROUP_RENAMED, true, true, {"detail", "catalog"}, "zero"},
    {"group added, no detail window", UM_GROUP_ADDED, true, false, {"catalog"}, "zero"},
    // Without a catalogue window the relays send nothing and answer 0.
    {"query added, no catalogue", UM_QUERY_ADDED, false, false, {}, "zero"},
    {"find volume drive, no catalogue", UM_FIND_VOLUME_DRIVE, false, true, {}, "zero"},
    {"volume serial, no catalogue", UM_GET_VOLUME_SERIAL, false, false, {}, "zero"},
    {"record deleted, no catalogue", UM_RECORD_DELETED, false, false, {}, "zero"},
    {"record deleted, detail only", UM_RECORD_DELETED, false, true, {"detail"}, "detail"},
    {"group renamed, detail only", UM_GROUP_RENAMED, false, true, {"detail"}, "zero"},
};

TEST_F(RelayTest, EachRelayReachesItsReceiversWithItsParametersAndAnswers)
{
    for (const RelayCase& c : kRelayCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // One main window serves all rows, so windows left from the previous row must go first or
        // they would receive this row's message too.
        if (catalog) {
            delete catalog.data();
            QApplication::processEvents();
        }
        frame.m_pDetailFrame = nullptr;
        frame.m_bDetailOpen = FALSE;
        detail.reset();
        MakeWindows(c.bCatalog, c.bDetail);

        const LRESULT answer = frame.SendMessage(c.message, kWParam, kLParam);

        std::vector<std::string> receivers;
        for (const Received& r : log) {
            receivers.push_back(r.who);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(r.wParam, kWParam);
            EXPECT_EQ(r.lParam, kLParam);
        }
        // Compares count and order as well as names: a group message with both windows open must
        // give exactly "detail", "catalog".
        EXPECT_EQ(receivers, c.receivers);
        const std::string from = c.answerFrom;
        // For a deleted record with the detail window open, this expects 0x20000 plus the message
        // number, although the catalogue window has an answer ready too.
        const LRESULT expected = from == "catalog" ? CatalogAnswer(c.message)
                                 : from == "detail" ? DetailAnswer(c.message)
                                                    : 0;
        EXPECT_EQ(answer, expected);
    }
}

TEST_F(RelayTest, DetailWindowCountsAsOpenOnlyWithBothItsFlagAndItsPointer)
{
    MakeWindows(true, true);
    // The pointer is still set here, so the catalogue's answer shows that the flag alone can close
    // the route to the detail window.
    frame.m_bDetailOpen = FALSE;
    EXPECT_EQ(frame.SendMessage(UM_RECORD_DELETED, 7, 0), CatalogAnswer(UM_RECORD_DELETED));
    frame.m_bDetailOpen = TRUE;
    frame.m_pDetailFrame = nullptr;
    // A group message normally reaches both windows. With the pointer null it adds one log entry,
    // which with the earlier send makes the two checked below.
    frame.SendMessage(UM_GROUP_ADDED, 0, 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "catalog");
    EXPECT_EQ(log[1].who, "catalog");
}

TEST_F(RelayTest, SubItemCommandsBecomeMessagesToTheCatalogueWindow)
{
    MakeWindows(true, false);
    const std::pair<UINT, UINT> commands[] = {
        {ID_SUBITEM_REMOVE, UM_SUBITEM_REMOVE},
        {ID_SUBITEM_UP, UM_SUBITEM_MOVE_UP},
        {ID_SUBITEM_DOWN, UM_SUBITEM_MOVE_DOWN},
    };
    for (const auto& [nCommand, nMessage] : commands) {
        // Emptied for each command, so the size check proves that one command sends exactly one
        // message.
        log.clear();
        EXPECT_TRUE(frame.ExecuteCommand(nCommand));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].who, "catalog");
        EXPECT_EQ(log[0].message, nMessage);
        EXPECT_EQ(log[0].wParam, 0u);
        EXPECT_EQ(log[0].lParam, 0);
    }
}

TEST_F(RelayTest, ProgressControlIsTheStatusBarsHiddenControl)
{
    // The answer is the control's address packed into an LRESULT. It points at a member of the
    // status bar, so a borrower must not delete it.
    auto* pProgress = reinterpret_cast<CProgressCtrl*>(frame.SendMessage(UM_GET_PROGRESS_CTRL));
    ASSERT_EQ(pProgress, &frame.m_wndStatusBar.m_wndProgress);
    EXPECT_EQ(pProgress->parentWidget(), &frame.m_wndStatusBar);
    EXPECT_FALSE(pProgress->isVisible());
    // QRect built from two points includes both corners: 259 - 120 + 1 gives a width of 140, and
    // 17 - 3 + 1 a height of 15.
    EXPECT_EQ(pProgress->geometry(), QRect(QPoint(120, 3), QPoint(259, 17)));
    // The borrower shows, ranges, steps and hides it.
    pProgress->show();
    // Two steps of 1 within 0..4 must leave the position at 2.
    pProgress->SetRange32(0, 4);
    pProgress->SetStep(1);
    pProgress->StepIt();
    pProgress->StepIt();
    EXPECT_EQ(pProgress->GetPos(), 2);
    EXPECT_TRUE(pProgress->isVisible());
    pProgress->hide();
}

TEST_F(RelayTest, StatusTextGoesToTheMessagePane)
{
    // Half-width and full-width characters together check that the text reaches pane 0 unaltered,
    // not just its ASCII part.
    const QString text = QStringLiteral("ｻﾑﾈｰﾙ読み込み中 12/40");
    EXPECT_EQ(frame.SendMessage(UM_SET_STATUS_TEXT, WPARAM(TextParam(text))), 0);
    EXPECT_EQ(frame.m_wndStatusBar.GetPaneText(0), text);
    // The other panes are untouched.
    for (int i = 1; i < frame.m_wndStatusBar.GetCount(); ++i)
        EXPECT_NE(frame.m_wndStatusBar.GetPaneText(i), text);
}

} // namespace
