/*
 * Turns the window messages of searches and groups into lines of text that a test can compare.
 * Both windows pass each message through Describe first, and an empty text means it is not
 * recorded: the main window then drops it, while the frame hands it to CFrameWnd. Settle lets
 * queued events arrive before a test looks at a log.
 */
#include "tests/search/gui_fixture.h"

#include "platform/msg/message_params.h"
#include "res/messages.h"

#include <QApplication>

namespace searchtest {

namespace {

// Text can travel in either parameter, so wParam is cast before ParamText reads it. A rename
// carries the new name in wParam and the old one in lParam.
QString Describe(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_QUERY_ADDED: return QStringLiteral("query added %1 %2").arg(wParam).arg(ParamText(lParam));
    case UM_SEARCH_ID_NOTIFY: return QStringLiteral("query deleted %1").arg(wParam);
    case UM_GROUP_ADDED:
        return QStringLiteral("group added %1 under %2").arg(ParamText(LPARAM(wParam)), ParamText(lParam));
    case UM_GROUP_DELETED:
        return QStringLiteral("group deleted %1, now %2").arg(ParamText(LPARAM(wParam)), ParamText(lParam));
    case UM_GROUP_RENAMED:
        return QStringLiteral("group renamed %1 to %2").arg(ParamText(lParam), ParamText(LPARAM(wParam)));
    case UM_GROUP_SELECTED:
        return QStringLiteral("selected %1: %2").arg(ParamText(lParam), ParamText(LPARAM(wParam)));
    case UM_CONFIRM: return QStringLiteral("confirm %1").arg(ParamText(LPARAM(wParam)));
    case UM_MOVE_RECORDS_TO_GROUP: return QStringLiteral("move records to %1").arg(wParam);
    case UM_TOGGLE_PANE: return QStringLiteral("toggle pane %1").arg(wParam);
    case UM_SET_VIEWER_MODE: return QStringLiteral("viewer mode %1").arg(lParam);
    default: return {};
    }
}

} // namespace

RecordingMainWnd::RecordingMainWnd()
{
    m_app.m_pMainWnd = this;
}

RecordingMainWnd::~RecordingMainWnd()
{
    // Runs before m_app is destroyed, so the app never points at a window that is gone.
    m_app.m_pMainWnd = nullptr;
}

LRESULT RecordingMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const QString text = Describe(message, wParam, lParam);
    if (!text.isEmpty())
        log << text;
    return 0;
}

// QWidget is the first base, so it is already built when CFrameWnd receives this.
RecordingFrame::RecordingFrame() : CFrameWnd(this)
{
    resize(260, 420);
}

LRESULT RecordingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const QString text = Describe(message, wParam, lParam);
    if (text.isEmpty())
        return CFrameWnd::WindowProc(message, wParam, lParam);
    log << text;
    // Called after logging, so whatever the callback causes is recorded behind the selection.
    if (message == UM_GROUP_SELECTED && onGroupSelected)
        onGroupSelected(ParamText(LPARAM(wParam)));
    if (message == UM_CONFIRM)
        return m_nConfirm;
    if (message == UM_MOVE_RECORDS_TO_GROUP)
        return m_nMoved;
    return 0;
}

void Settle()
{
    // Handling an event can post another, hence several passes; the fixed count keeps the wait
    // bounded.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace searchtest
