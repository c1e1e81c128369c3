#pragma once
// Small windows for the command-layer tests: a frame, an MDI frame with a
// child frame, views and an application object, each recording the
// commands that reach it.

#include "tests/support/command_log.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/docview/docview.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QWidget>

#include <string>
#include <vector>

class TestView : public QWidget, public CView {
public:
    TestView(CommandLog& log, const char* name, QWidget* parent = nullptr)
        : QWidget(parent), m_log(log), m_name(name)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry(m_name, nID)); });
    }

private:
    CommandLog& m_log;
    const char* m_name;
};

// A text pane with its own accelerator table, as the comment panes have.
class TestTextPane : public QPlainTextEdit, public CView {
public:
    TestTextPane(CommandLog& log, QWidget* parent = nullptr) : QPlainTextEdit(parent), m_log(log) {}
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry("pane", nID)); });
    }

    CAccelTable m_accel;

private:
    CommandLog& m_log;
};

class TestFrame : public QMainWindow, public CFrameWnd {
public:
    TestFrame(CommandLog& log, const char* name = "frame") : CFrameWnd(this), m_log(log), m_name(name) {}
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry(m_name, nID)); });
    }

private:
    CommandLog& m_log;
    const char* m_name;
};

class TestMDIFrame : public QMainWindow, public CMDIFrameWnd {
public:
    explicit TestMDIFrame(CommandLog& log) : CMDIFrameWnd(this), m_log(log) {}
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry("main", nID)); });
    }

private:
    CommandLog& m_log;
};

// A catalogue-like child frame: a chosen view gets every command first.
class TestChildFrame : public QMdiSubWindow, public CFrameWnd {
public:
    explicit TestChildFrame(CommandLog& log) : CFrameWnd(this), m_log(log) {}
    void Handle(UINT nID)
    {
        OnCommand(nID, [this, nID] { m_log.push_back(LogEntry("child", nID)); });
    }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override
    {
        if (m_pFirstView && m_pFirstView->OnCmdMsg(nID, nCode, pCmdUI))
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
    }

    CView* m_pFirstView = nullptr;

private:
    CommandLog& m_log;
};
