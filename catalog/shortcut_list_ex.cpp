/*
 * Gives the icon list its effect: a click or a drop on an item starts a program from g_lstAppPaths
 * or sends a tool command to the parent frame, depending on the mode. In the applications mode
 * item data is an index into g_lstAppPaths; in the tools mode it can mark the item inactive.
 * OnItemClicked and Drop check the item, then share LaunchApplication, or HasToolTargets followed
 * by RunTool. The selection itself stays with the frame, which is asked by message each time.
 */
#include "catalog/shortcut_list_ex.h"

#include "app/settings/settings_globals.h"
#include "catalog/format_text.h"
#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_plan.h"
#include "fileview/launch/launch_request.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

#include <memory>

SECShortcutListCtrlEx::SECShortcutListCtrlEx(QWidget* parent) : SECShortcutListCtrl(parent)
{
}

CWnd* SECShortcutListCtrlEx::GetParentFrameWnd() const
{
    return CFrameWnd::FromWidget(const_cast<SECShortcutListCtrlEx*>(this));
}

bool SECShortcutListCtrlEx::IsInactiveToolAt(const QPoint& ptClient) const
{
    // Item data means something else in the applications mode, so it is compared with the mark
    // only in this one.
    if (m_nMode != MODE_TOOLS)
        return false;
    const int nItem = HitTest(ptClient);
    return nItem >= 0 && GetItemData(nItem) == kInactiveTool;
}

void SECShortcutListCtrlEx::OnItemClicked(int nItem)
{
    if (m_nMode == MODE_APPLICATIONS) {
        const int nEntry = int(GetItemData(nItem));
        // An item whose data does not fit the list starts nothing.
        if (nEntry < 0 || nEntry >= g_lstAppPaths.size())
            return;
        LaunchApplication(GetItemText(nItem), g_lstAppPaths.at(nEntry), QString(), LAUNCH_KIND_RUN_ITSELF);
        return;
    }
    if (GetItemData(nItem) == kInactiveTool)
        return;
    // The frame's answer decides whether HasToolTargets asks it about records or about files.
    const bool bRecords = SendMessageTo(GetParentFrameWnd(), UM_IS_CATALOGUE_MODE) != 0;
    if (!HasToolTargets(bRecords))
        return;
    ClearHotItem();
    RunTool(nItem);
}

// Asks the frame for a selection and tells the user when there is none, so callers only have to
// stop on false. For files it is the selected count that matters, on a drop as well.
bool SECShortcutListCtrlEx::HasToolTargets(bool bRecords)
{
    CWnd* pFrame = GetParentFrameWnd();
    const bool bHas = bRecords ? !ParamText(SendMessageTo(pFrame, UM_GET_SELECTED_RECORD_PATHS, 1)).isEmpty()
                               : SendMessageTo(pFrame, UM_GET_SELECTED_COUNT) != 0;
    if (bHas)
        return true;
    MessageBeep(MB_OK);
    ClearHotItem();
    AfxMessageBox(LoadResString(bRecords ? IDS_SELECT_RECORDS : IDS_SELECT_FILES), MB_ICONEXCLAMATION);
    return false;
}

void SECShortcutListCtrlEx::RunTool(int nItem)
{
    // The item's position picks the message: item 0 relinks, 1 converts, 2 moves or copies.
    // Inserting or reordering tools in the list needs the same change here.
    static constexpr UINT kToolMessages[] = {UM_TOOL_RELINK, UM_TOOL_CONVERT, UM_TOOL_MOVE_COPY};
    if (nItem < 0 || nItem >= int(std::size(kToolMessages)))
        return;
    SendMessageTo(GetParentFrameWnd(), kToolMessages[nItem]);
}

void SECShortcutListCtrlEx::LaunchApplication(const QString& strName, const QString& strProgram,
                                              const QString& strArguments, int nKind)
{
    // A path that yields no program file ends here with a message naming the item and the path;
    // the frame gets no request.
    if (ProgramFileOf(strProgram).isEmpty()) {
        ClearHotItem();
        MessageBeep(MB_OK);
        AfxMessageBox(FormatText(LoadResString(IDS_APP_PATH_INVALID), {strName, strProgram}), MB_ICONEXCLAMATION);
        return;
    }
    auto pRequest = std::make_unique<LaunchRequest>();
    pRequest->m_strProgram = strProgram;
    pRequest->m_strArguments = strArguments;
    pRequest->m_nItem = -1;
    pRequest->m_nKind = nKind;
    ClearHotItem();
    SendLaunchRequest(GetParentFrameWnd(), std::move(pRequest));
}

void SECShortcutListCtrlEx::DragOver(const QPoint& ptScreen)
{
    const QPoint ptClient = viewport()->mapFromGlobal(ptScreen);
    if (IsInactiveToolAt(ptClient))
        return;
    SetHotItem(HitTest(ptClient));
}

BOOL SECShortcutListCtrlEx::DropRecords(const QPoint& ptScreen)
{
    return Drop(ptScreen, true);
}

BOOL SECShortcutListCtrlEx::DropFiles(const QPoint& ptScreen)
{
    return Drop(ptScreen, false);
}

BOOL SECShortcutListCtrlEx::Drop(const QPoint& ptScreen, bool bRecords)
{
    const QPoint ptClient = viewport()->mapFromGlobal(ptScreen);
    // Done before the first return, so the cursor is reset whether or not an item takes the drop.
    viewport()->unsetCursor();
    const int nItem = HitTest(ptClient);
    if (nItem < 0)
        return FALSE;
    CWnd* pFrame = GetParentFrameWnd();

    if (m_nMode == MODE_APPLICATIONS) {
        const int nEntry = int(GetItemData(nItem));
        if (nEntry < 0 || nEntry >= g_lstAppPaths.size())
            return FALSE;
        // Copied at once: the answer is the frame's until its next answer.
        const QString strArguments =
            bRecords ? ParamText(SendMessageTo(pFrame, UM_GET_SELECTED_RECORD_PATHS, 0))
                     : QuoteLaunchArguments(ParamList(SendMessageTo(pFrame, UM_GET_DRAGGED_FILES)));
        // With no paths, or only blanks, the program is started by itself as on a click.
        const bool bAlone = strArguments.trimmed().isEmpty();
        LaunchApplication(GetItemText(nItem), g_lstAppPaths.at(nEntry), bAlone ? QString() : strArguments,
                          bAlone ? LAUNCH_KIND_RUN_ITSELF : LAUNCH_KIND_WITH_FILES);
        return TRUE;
    }
    // The inactive mark is tested first, so such a tool brings up no message about a missing
    // selection.
    if (GetItemData(nItem) == kInactiveTool || !HasToolTargets(bRecords))
        return FALSE;
    ClearHotItem();
    RunTool(nItem);
    return TRUE;
}

void SECShortcutListCtrlEx::mousePressEvent(QMouseEvent* e)
{
    // The base class does not see the press, so it makes an inactive tool neither pressed nor hot.
    if (IsInactiveToolAt(e->position().toPoint()))
        return;
    SECShortcutListCtrl::mousePressEvent(e);
}

void SECShortcutListCtrlEx::mouseMoveEvent(QMouseEvent* e)
{
    if (IsInactiveToolAt(e->position().toPoint())) {
        ClearHotItem();
        return;
    }
    SECShortcutListCtrl::mouseMoveEvent(e);
}

void SECShortcutListCtrlEx::mouseReleaseEvent(QMouseEvent* e)
{
    if (IsInactiveToolAt(e->position().toPoint()))
        return;
    SECShortcutListCtrl::mouseReleaseEvent(e);
}

void SECShortcutListCtrlEx::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (IsInactiveToolAt(e->position().toPoint()))
        return;
    SECShortcutListCtrl::mouseDoubleClickEvent(e);
}

void SECShortcutListCtrlEx::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_nMode != MODE_APPLICATIONS)
        return;
    // This is -1 over empty space, where the menu opens all the same.
    m_nContextItem = HitTest(viewport()->mapFromGlobal(e->globalPos()));
    CMenu menu;
    CMenu* pPopup = menu.LoadMenu(IDR_POPUP_APP_LIST) ? menu.GetSubMenu(0) : nullptr;
    // The main window owns the menu, so that its commands reach the
    // catalogue window through the ordinary routing.
    CFrameWnd* pOwner = CFrameWnd::FromWidget(window());
    if (!pPopup || !pOwner ||
        !pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, e->globalPos().x(), e->globalPos().y(), pOwner))
        MessageBeep(MB_OK);
}
