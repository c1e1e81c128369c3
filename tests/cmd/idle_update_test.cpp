// The idle pass: toolbar buttons follow their update handlers after one
// pass, commands nobody handles are greyed, the pass does not run again by
// itself, and embedded toolbars can take part.

#include "tests/cmd/cmd_fixtures.h"

#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/idle_update.h"
#include "platform/cmd/menu.h"
#include "res/command_ids.h"
#include "res/command_resources.h"
#include "res/strings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// A detail-like window: menu 130 and the record toolbar 298.
class RecordFrame : public TestFrame {
public:
    explicit RecordFrame(CommandLog& log) : TestFrame(log, "detail")
    {
        m_menu.LoadMenu(IDR_DETAILFRAME);
        m_menu.AttachToMenuBar(menuBar(), this);
        m_toolBar = addToolBar(QStringLiteral("record"));
        LoadToolBar(m_toolBar, IDR_TOOLBAR_DETAIL_RECORD);
        statusBar();
        Handle(ID_RECORD_FIRST);
        Handle(ID_RECORD_NEXT);
        OnUpdateCommandUI(ID_RECORD_FIRST, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_nRow != 0); });
    }

    QToolButton* Button(UINT nID)
    {
        return qobject_cast<QToolButton*>(m_toolBar->widgetForAction(GetCommandAction(nID)));
    }

    int m_nRow = 1;
    CMenu m_menu;
    QToolBar* m_toolBar = nullptr;
};

TEST(IdleUpdate, DisabledCommandGreysItsButtonAndMenuItemAfterOnePass)
{
    CommandLog log;
    RecordFrame frame(log);
    frame.show();
    ASSERT_TRUE(AfxWaitForIdlePass());

    QToolButton* first = frame.Button(ID_RECORD_FIRST);
    QToolButton* next = frame.Button(ID_RECORD_NEXT);
    QToolButton* save = frame.Button(ID_RECORD_SAVE_CURRENT);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(save->isEnabled()); // nobody handles it
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_EQ(first->toolTip(), U("先頭ﾚｺｰﾄﾞ"));

    frame.m_nRow = 0;
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // The menu item is the same command of the same window.
    QMenu* records = frame.m_menu.GetSubMenu(2)->GetQMenu(&frame);
    ASSERT_TRUE(records->actions().contains(frame.GetCommandAction(ID_RECORD_FIRST)));
    EXPECT_FALSE(frame.GetCommandAction(ID_RECORD_FIRST)->isEnabled());

    // A disabled button cannot be pressed; an enabled one runs its command.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    AfxWaitForIdlePass();
    EXPECT_EQ(log, CommandLog{LogEntry("detail", ID_RECORD_NEXT)});

    frame.m_nRow = 3;
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_TRUE(first->isEnabled());
}

TEST(IdleUpdate, PassRunsOnActivityOnly)
{
    CommandLog log;
    RecordFrame frame(log);
    int nCalls = 0;
    frame.OnUpdateCommandUI(ID_RECORD_NEXT, [&nCalls](CCmdUI* pCmdUI) {
        ++nCalls;
        pCmdUI->Enable(TRUE);
    });
    frame.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    ASSERT_GT(nCalls, 0);

    // With nothing happening, no pass follows (the program does not spin).
    const unsigned long nPasses = AfxIdlePassCount();
    const int nCallsBefore = nCalls;
    QTest::qWait(100);
    EXPECT_LE(AfxIdlePassCount() - nPasses, 1u);
    EXPECT_LE(nCalls - nCallsBefore, 1);

    // A key press is activity.
    QTest::keyClick(frame.m_toolBar, Qt::Key_Shift);
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_GT(nCalls, nCallsBefore);
}

TEST(IdleUpdate, HiddenToolbarsAndMenusAreNotUpdatedIdle)
{
    CommandLog log;
    TestFrame frame(log);
    int nCalls = 0;
    frame.OnUpdateCommandUI(ID_RECORD_SEARCH, [&nCalls](CCmdUI*) { ++nCalls; });
    auto* bar = frame.addToolBar(QStringLiteral("operation"));
    frame.LoadToolBar(bar, IDR_TOOLBAR_OPERATION);
    bar->hide();
    frame.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_EQ(nCalls, 0);
    bar->show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_GT(nCalls, 0);
}

TEST(IdleUpdate, EmbeddedHandlersRunEachPassUntilTheirOwnerGoes)
{
    unsigned long nCalls = 0;
    const unsigned long nStart = AfxIdlePassCount();
    auto* owner = new QObject;
    AfxAddIdleUpdate(owner, [&nCalls] { ++nCalls; });
    ASSERT_TRUE(AfxWaitForIdlePass());
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_GE(nCalls, 2u);
    EXPECT_EQ(nCalls, AfxIdlePassCount() - nStart); // once in every pass
    delete owner;
    const unsigned long nBefore = nCalls;
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_EQ(nCalls, nBefore);
}

TEST(IdleUpdate, ToolbarHoverShowsThePromptAndLeavingTheIdleText)
{
    CommandLog log;
    RecordFrame frame(log);
    frame.show();
    QToolButton* next = frame.Button(ID_RECORD_NEXT);
    ASSERT_NE(next, nullptr);

    // What Qt sends when the pointer enters and leaves a button.
    QStatusTipEvent enter(next->statusTip());
    QApplication::sendEvent(next, &enter);
    EXPECT_EQ(frame.statusBar()->currentMessage(), U("次のﾚｺｰﾄﾞへ移動"));
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(next, &leave);
    EXPECT_EQ(frame.statusBar()->currentMessage(), LoadResString(AFX_IDS_IDLEMESSAGE));
}

} // namespace
