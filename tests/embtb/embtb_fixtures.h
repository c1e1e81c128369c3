#pragma once
// Small windows for the embedded-toolbar tests: an application object, a
// main window and a detail window (frames on QMainWindow) that record the
// commands reaching them, and a dialog that embeds a toolbar in a relay
// static as the program's dialogs do.

#include "tests/support/command_log.h"
#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/detail_frame_owner.h"
#include "app/frame_relay_static.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/winstyles.h"

#include <QColor>
#include <QDialog>
#include <QMainWindow>
#include <QPainter>
#include <gtest/gtest.h>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>

#include <string>
#include <vector>

class TestFrame : public QMainWindow, public CFrameWnd {
public:
    TestFrame(CommandLog& log, const char* name) : CFrameWnd(this), m_log(log), m_name(name)
    {
        statusBar();
    }
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry(m_name, nID)); });
    }
    // Every message that reaches the frame, before the frame answers it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back({message, wParam, lParam});
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> m_messages;

private:
    CommandLog& m_log;
    const char* m_name;
};

// The main window knows the detail window while one is open.
class TestMainFrame : public TestFrame, public CDetailFrameOwner {
public:
    explicit TestMainFrame(CommandLog& log) : TestFrame(log, "main") {}
    CFrameWnd* GetDetailFrameWnd() const override { return m_pDetailFrame; }

    CFrameWnd* m_pDetailFrame = nullptr;
};

// n images of 16 x 15 side by side, image i in colour i of the list.
inline QPixmap MakeStrip(const std::vector<QColor>& colours)
{
    QPixmap strip(16 * int(colours.size()), 15);
    strip.fill(Qt::transparent);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        QPixmap image(16, 15);
        image.fill(colours[i]);
        QPainter(&strip).drawPixmap(int(i) * 16, 0, image);
    }
    return strip;
}

inline TBBUTTON Button(int iBitmap, UINT nID, BYTE fsState = TBSTATE_ENABLED, BYTE fsStyle = TBSTYLE_BUTTON)
{
    TBBUTTON button;
    button.iBitmap = iBitmap;
    button.idCommand = int(nID);
    button.fsState = fsState;
    button.fsStyle = fsStyle;
    return button;
}

inline TBBUTTON Separator()
{
    TBBUTTON button;
    button.fsStyle = TBSTYLE_SEP;
    return button;
}

// A dialog with a toolbar in a relay static, built as the program's
// dialogs build theirs: static first, then the toolbar as its child, the
// bitmap size, the bitmap, the buttons.
template <class Relay>
class ToolbarDialog : public QDialog {
public:
    ToolbarDialog(QWidget* parent, const std::vector<TBBUTTON>& buttons,
                  DWORD dwToolbarStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | TBSTYLE_FLAT)
        : QDialog(parent)
    {
        resize(320, 120);
        m_wndToolHost.Create(WS_CHILD | WS_VISIBLE, QRect(10, 10, 240, 30), this, 1070);
        m_wndToolBar.Create(dwToolbarStyle, QRect(), &m_wndToolHost, 101);
        m_wndToolBar.SetBitmapSize(QSize(16, 15));
        m_wndToolBar.AddBitmap(6, MakeStrip({Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta}));
        m_wndToolBar.AddButtons(int(buttons.size()), buttons.data());
    }

    QToolButton* ButtonWidget(int nIndex)
    {
        return qobject_cast<QToolButton*>(m_wndToolBar.GetButtonWidget(nIndex));
    }

    Relay m_wndToolHost;
    CCmdUIToolBarCtrl m_wndToolBar;
};

// The program as the embedded toolbars meet it: the application object with
// its main window shown, and a detail window that stays hidden.
class EmbeddedToolbarTest : public ::testing::Test {
protected:
    EmbeddedToolbarTest() : m_app(m_log), m_main(m_log), m_detail(m_log, "detail")
    {
        m_app.m_pMainWnd = &m_main;
        m_main.resize(400, 300);
        m_main.show();
    }

    CommandLog m_log;
    TestApp m_app;
    TestMainFrame m_main;
    TestFrame m_detail;
};
