#pragma once
// What the window tests of searches and groups share: a main window that
// records the messages sent to it, and a frame that records what its panes
// tell it and answers their questions.

#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/win_app.h"
#include "platform/msg/wnd.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace searchtest {

// Each recorded message is one text: its name and its parameters.

// Stands in for the main window: records the messages the panes send it.
class RecordingMainWnd : public CWnd {
public:
    RecordingMainWnd();
    ~RecordingMainWnd() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QStringList log;

private:
    CWinApp m_app;
};

// A frame for one pane: records what the pane tells it, answers UM_CONFIRM
// with m_nConfirm and UM_MOVE_RECORDS_TO_GROUP with m_nMoved.
class RecordingFrame : public QWidget, public CFrameWnd {
public:
    RecordingFrame();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QStringList log;
    LRESULT m_nConfirm = 1;
    LRESULT m_nMoved = 1;
    // Runs for every UM_GROUP_SELECTED with its filter (the main view's part).
    std::function<void(const QString&)> onGroupSelected;
};

// Processes events for a moment.
void Settle();

} // namespace searchtest
