// Tooltips of embedded buttons come from the frame they are relayed to (the
// text after the line break of the command's string-table entry); the
// status prompt is the text before it. Pictures come from bitmap strips or
// the program's toolbar resources.

#include "tests/embtb/embtb_fixtures.h"

#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"
#include "res/command_resources.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

class EmbeddedToolbarTips : public EmbeddedToolbarTest {};

TEST_F(EmbeddedToolbarTips, TooltipIsTheTextAfterTheLineBreak)
{
    ToolbarDialog<CMainFrameRelayStatic> dialog(&m_main, {
                                                             Button(0, ID_RECORD_SEARCH),
                                                             Separator(),
                                                             Button(1, ID_BOOKMARK_ADD),
                                                             Button(2, ID_APPLIST_ADD),
                                                             Button(3, ID_SUBITEM_UP),
                                                         });
    const struct {
        int nIndex;
        const char* tip;
    } cases[] = {
        {0, "検索"},
        {1, ""},           // a separator has none
        {2, "ﾌﾞｯｸﾏｰｸ追加"},
        {3, ""},           // an entry without a line break has no tooltip part
        {4, ""},           // no string at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialog.m_wndToolBar.GetToolTipText(c.nIndex), U(c.tip)) << "button " << c.nIndex;

    // The request went to the main window as a notification.
    bool bSeen = false;
    for (const auto& m : m_main.m_messages)
        bSeen = bSeen || (m.message == WM_NOTIFY && m.wParam == 101);
    EXPECT_TRUE(bSeen);
}

TEST_F(EmbeddedToolbarTips, RestingOnAButtonShowsItsTooltip)
{
    ToolbarDialog<CMainFrameRelayStatic> dialog(&m_main, {Button(0, ID_RECORD_SEARCH), Button(1, ID_SUBITEM_UP)});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QToolButton* search = dialog.ButtonWidget(0);
    QToolButton* up = dialog.ButtonWidget(1);
    auto rest = [](QToolButton* button) {
        const QPoint centre = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        QApplication::sendEvent(button, &help);
    };

    // A command without a tooltip shows none.
    rest(up);
    EXPECT_FALSE(QToolTip::isVisible());
    rest(search);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), U("検索"));
    // Moving on to it takes the previous tip away.
    rest(up);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 30000));
}

TEST_F(EmbeddedToolbarTips, NoTooltipWithoutTheStyleOrWithoutADetailWindow)
{
    ToolbarDialog<CMainFrameRelayStatic> plain(&m_main, {Button(0, ID_RECORD_SEARCH)},
                                               WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | TBSTYLE_FLAT);
    EXPECT_TRUE(plain.m_wndToolBar.GetToolTipText(0).isEmpty());

    ToolbarDialog<CDetailFrameRelayStatic> bookmarks(&m_main, {Button(0, ID_BOOKMARK_EDIT)});
    EXPECT_TRUE(bookmarks.m_wndToolBar.GetToolTipText(0).isEmpty());
    m_main.m_pDetailFrame = &m_detail;
    EXPECT_EQ(bookmarks.m_wndToolBar.GetToolTipText(0), U("ﾌﾞｯｸﾏｰｸ編集"));
    m_main.m_pDetailFrame = nullptr;
}

TEST_F(EmbeddedToolbarTips, APaneToolbarShowsThePromptInItsFramesStatusBar)
{
    // A toolbar in a pane of the main window (as the header bar's).
    auto* pane = new QWidget(&m_main);
    m_main.setCentralWidget(pane);
    CMainFrameRelayStatic host(pane);
    host.Create(WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 26), pane, 104);
    CCmdUIToolBarCtrl bar;
    bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NODIVIDER, QRect(), &host, 101);
    ASSERT_TRUE(bar.LoadToolBar(IDR_TOOLBAR_OPERATION));
    QWidget* search = bar.GetButtonWidget(bar.CommandToIndex(ID_RECORD_SEARCH));
    ASSERT_NE(search, nullptr);

    QStatusTipEvent enter(search->statusTip());
    QApplication::sendEvent(search, &enter);
    EXPECT_EQ(m_main.statusBar()->currentMessage(), U("ﾚｺｰﾄﾞの検索"));
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(search, &leave);
    EXPECT_EQ(m_main.statusBar()->currentMessage(), U("ﾚﾃﾞｨ"));

    // Without CCS_NORESIZE the toolbar lies along the top of its static.
    EXPECT_EQ(bar.geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar.width(), host.width());
}

TEST_F(EmbeddedToolbarTips, PicturesComeFromTheStripOrTheToolbarResource)
{
    // A strip of two 16 x 15 images: red, then the light grey that means
    // "background".
    QPixmap strip(32, 15);
    strip.fill(QColor(192, 192, 192));
    {
        QPainter painter(&strip);
        painter.fillRect(0, 0, 16, 15, Qt::red);
        painter.fillRect(16, 0, 8, 15, Qt::blue);
    }
    ASSERT_FALSE(strip.hasAlphaChannel());
    CCmdUIToolBarCtrl bar;
    bar.SetBitmapSize(QSize(16, 15));
    EXPECT_EQ(bar.AddBitmap(2, strip), 0);
    EXPECT_EQ(bar.AddBitmap(1, 999999u), -1); // no such bitmap
    const TBBUTTON buttons[] = {Button(1, ID_RECORD_SEARCH), Button(0, ID_RECORD_SHOW_ALL)};
    ASSERT_TRUE(bar.AddButtons(2, buttons));
    auto image = [&bar](int nIndex) {
        return qobject_cast<QToolButton*>(bar.GetButtonWidget(nIndex))->icon().pixmap(QSize(16, 15)).toImage();
    };
    const QImage second = image(0); // picture 1
    const QImage first = image(1);  // picture 0
    EXPECT_EQ(first.pixelColor(8, 7), QColor(Qt::red));
    EXPECT_EQ(second.pixelColor(2, 7), QColor(Qt::blue));
    EXPECT_EQ(second.pixelColor(12, 7).alpha(), 0); // grey shows the background

    // The program's toolbar resources: one button per entry, pictures in order.
    CCmdUIToolBarCtrl resBar;
    ASSERT_TRUE(resBar.LoadToolBar(IDR_TOOLBAR_DETAIL_FILE));
    const ToolbarRes* res = FindToolbarResource(IDR_TOOLBAR_DETAIL_FILE);
    ASSERT_EQ(resBar.GetButtonCount(), int(res->buttons.size()));
    for (int i = 0; i < resBar.GetButtonCount(); ++i) {
        const UINT nID = res->buttons[std::size_t(i)];
        TBBUTTON button;
        ASSERT_TRUE(resBar.CToolBarCtrl::GetButton(i, &button));
        EXPECT_EQ(UINT(button.idCommand), nID);
        EXPECT_EQ((button.fsStyle & TBSTYLE_SEP) != 0, nID == 0);
        if (nID != 0) {
            EXPECT_EQ(button.fsState, TBSTATE_ENABLED);
            EXPECT_FALSE(qobject_cast<QToolButton*>(resBar.GetButtonWidget(i))->icon().isNull());
        }
    }
    EXPECT_FALSE(resBar.LoadToolBar(4711));
}

} // namespace
