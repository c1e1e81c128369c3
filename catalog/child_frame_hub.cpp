// The catalogue window as the hub between its panes: the requests of one
// pane that another pane answers, forwarded through the pane getters.
// Every handler relies on the panes existing, which they do from the
// window's creation on; the folder of the file viewer is ignored before.

#include "catalog/child_frame.h"

#include "catalog/group_header_view.h"
#include "catalog/group_view.h"
#include "catalog/main_header.h"
#include "catalog/main_sub_view.h"
#include "catalog/main_view.h"
#include "catalog/settings_sheet_link.h"
#include "data/video_facts.h"
#include "fileview/file_view.h"
#include "data/lumarion_doc.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"

// Turns window messages into direct calls on the panes: each handler unpacks its parameters, with
// ParamText where they carry text, and passes them to the pane concerned. Notifications such as a
// new group or a renamed database go to the headers or views that display them and answer 0.
// Requests for a text or a list put the result in a member of the window first and return it from
// there, so the next request of the same kind replaces the earlier answer. Most handlers use the
// pane getters without a null check.
LRESULT CChildFrame::OnFolderSelected(WPARAM, LPARAM lParam)
{
    if (!m_bPanesCreated)
        return 0;
    GetMainView()->SetViewerFolder(ParamText(lParam));
    GetGroupHeaderView()->SetFolderPath(ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnGetFileFilter(WPARAM, LPARAM)
{
    m_strFileFilter = GetMainHeader()->GetFilterPattern();
    return TextParam(m_strFileFilter);
}

LRESULT CChildFrame::OnFolderComboSelected(WPARAM, LPARAM lParam)
{
    GetGroupView()->SelectPathItem(reinterpret_cast<const PathComboItem*>(lParam));
    return 0;
}

LRESULT CChildFrame::OnQueryAdded(WPARAM wParam, LPARAM lParam)
{
    GetMainHeader()->AddQuery(long(wParam), ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnSearchIdNotify(WPARAM wParam, LPARAM)
{
    GetMainHeader()->RemoveQuery(long(wParam));
    return 0;
}

LRESULT CChildFrame::OnGroupSelected(WPARAM wParam, LPARAM lParam)
{
    // The two parameters are separate texts: wParam carries the filter for the main view, lParam
    // the group the header selects.
    GetMainView()->SetGroupFilter(ParamText(LPARAM(wParam)));
    GetGroupHeaderView()->SelectGroup(ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnSelectAllGroups(WPARAM, LPARAM)
{
    // The result must reach the sender: RunRegistration reads all records itself when
    // UM_SELECT_ALL_GROUPS answers 0.
    return GetGroupView()->SelectAllGroups();
}

LRESULT CChildFrame::OnGroupAdded(WPARAM wParam, LPARAM lParam)
{
    GetGroupHeaderView()->AddGroup(ParamText(LPARAM(wParam)), ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnGroupDeleted(WPARAM wParam, LPARAM lParam)
{
    GetGroupHeaderView()->DeleteGroup(ParamText(LPARAM(wParam)), ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnGroupRenamed(WPARAM wParam, LPARAM lParam)
{
    // The message carries the new name first, while both calls below take the old one first. With
    // wParam "Trips" and lParam "Travel", the header gets RenameGroup("Travel", "Trips").
    const QString strNew = ParamText(LPARAM(wParam));
    const QString strOld = ParamText(lParam);
    GetGroupHeaderView()->RenameGroup(strOld, strNew);
    // Without a document the header is still renamed; only the filter replacement is left out.
    if (m_pDocument)
        m_pDocument->ReplaceFilterValue(strOld, strNew);
    return 0;
}

LRESULT CChildFrame::OnSelectGroup(WPARAM wParam, LPARAM)
{
    GetGroupView()->SelectGroupByName(ParamText(LPARAM(wParam)));
    return 0;
}

LRESULT CChildFrame::OnDatabaseRegistered(WPARAM wParam, LPARAM lParam)
{
    GetMainHeader()->AddDatabase(ParamText(LPARAM(wParam)), ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnDatabaseUnregistered(WPARAM wParam, LPARAM lParam)
{
    GetMainHeader()->RemoveDatabase(ParamText(LPARAM(wParam)), ParamText(lParam));
    return 0;
}

LRESULT CChildFrame::OnDatabaseRenamed(WPARAM wParam, LPARAM)
{
    const auto* pInfo = reinterpret_cast<const DBRenameInfo*>(wParam);
    // A null block is ignored, and the answer is 0 either way.
    if (pInfo)
        GetMainHeader()->RenameDatabase(pInfo->m_strPath, pInfo->m_strNewName, pInfo->m_strOldName);
    return 0;
}

void CChildFrame::OnFilterDelete()
{
    GetMainHeader()->DeleteSelectedFilter();
}

LRESULT CChildFrame::OnShowFileInfo(WPARAM wParam, LPARAM lParam)
{
    // The block is taken out of the sender's holder at once: from here on
    // it is the sub view's, whatever happens.
    std::unique_ptr<SelectedFileInfo> pInfo;
    if (auto* pHolder = reinterpret_cast<std::unique_ptr<SelectedFileInfo>*>(wParam))
        pInfo = std::move(*pHolder);
    // An lParam of 1 discards the block only after it was taken, so the sender's holder ends up
    // empty in this case too and the sub view is given null.
    if (lParam == 1)
        pInfo.reset();
    GetMainSubView()->ShowFileInVisibleTab(std::move(pInfo));
    return 0;
}

LRESULT CChildFrame::OnGetCurrentFolder(WPARAM, LPARAM)
{
    m_strCurrentFolder = GetGroupView()->GetCurrentFolder();
    return TextParam(m_strCurrentFolder);
}

int CChildFrame::GetViewerSelection(QStringList* pList) const
{
    const CMainView* pMainView = GetMainView();
    // Without a main view or file view the answer is 0 and pList stays as the caller passed it.
    CFileView* pFileView = pMainView ? pMainView->m_pFileView : nullptr;
    // The rows' own folder: the drive tree may already name a folder whose
    // listing waits for the one shown to stop.
    return pFileView ? pFileView->GetSelectedPaths(pList) : 0;
}

LRESULT CChildFrame::OnGetDraggedFiles(WPARAM, LPARAM)
{
    // Cleared first because GetViewerSelection may leave the list untouched; otherwise the paths
    // of an earlier drag would be answered again.
    m_lstDraggedFiles.clear();
    GetViewerSelection(&m_lstDraggedFiles);
    return ListParam(m_lstDraggedFiles);
}

LRESULT CChildFrame::OnGetVideoInfo(WPARAM wParam, LPARAM)
{
    // The answer is inverted: 0 when ReadVideoRequest returns true, 1 when it returns false.
    return ReadVideoRequest(&m_wndVideo, reinterpret_cast<VideoInfoRequest*>(wParam)) ? 0 : 1;
}

LRESULT CChildFrame::OnFindVolumeDrive(WPARAM wParam, LPARAM)
{
    m_strVolumeDrive = GetGroupView()->FindDriveByVolumeSerial(ParamText(LPARAM(wParam)));
    return TextParam(m_strVolumeDrive);
}

LRESULT CChildFrame::OnGetVolumeSerial(WPARAM wParam, LPARAM)
{
    m_strVolumeSerial = GetGroupView()->GetDriveVolumeSerial(ParamText(LPARAM(wParam)));
    return TextParam(m_strVolumeSerial);
}

LRESULT CChildFrame::OnSubitemMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number is forwarded unchanged, so one handler can serve several messages;
    // without a settings sheet the answer is 0.
    return m_pSettingsSheet ? SendMessageTo(m_pSettingsSheet->GetWnd(), message, wParam, lParam) : 0;
}

LRESULT CChildFrame::OnSetProgressDialog(WPARAM wParam, LPARAM)
{
    // The pointer is borrowed, and OnRegisterFile casts it to reach the dialog. It has to be set
    // to null before the dialog is destroyed, as RunRegistration does for its own.
    m_pProgressDlg = reinterpret_cast<CWnd*>(wParam);
    return 0;
}
