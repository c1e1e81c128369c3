// The catalogue window's answers that the main record view gives: the
// requests of the list, the matrix, the file list, the detail window, the
// group tree, the shortcut bar's lists and the sound player; and the
// bookmarks of a deleted record.

#include "catalog/child_frame.h"

#include "catalog/group_view.h"
#include "catalog/main_view.h"
#include "data/lumarion_doc.h"
#include "detail/bookmark_store.h"
#include "detail/detail_opener.h"
#include "platform/core/msgbox.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"

#include <QTreeWidget>

BOOL CChildFrame::OnRecordMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    CMainView* pMainView = GetMainView();
    if (!pMainView)
        return FALSE;
    lResult = 0;
    switch (message) {
    case UM_OPEN_DETAIL:
        pMainView->OpenDetail(int(lParam));
        return TRUE;
    case UM_GOTO_RECORD:
        if (pMainView->OpenDetail(int(wParam)))
            pMainView->SetFocusRecord(int(wParam));
        return TRUE;
    case UM_DELETE_DETAIL_RECORD:
        OnDeleteDetailRecord(wParam, int(lParam));
        return TRUE;
    case UM_RECORD_DELETED:
        lResult = DeleteBookmarksOf(long(wParam));
        return TRUE;
    case UM_REQUEST_SELECTION:
        pMainView->ReportSelection();
        return TRUE;
    case UM_CONFIRM:
        lResult = Confirm(ParamText(LPARAM(wParam)));
        return TRUE;
    case UM_MOVE_RECORDS_TO_GROUP:
        lResult = pMainView->SetGroupOfSelected(long(wParam));
        return TRUE;
    case UM_ADD_SOUNDS_TO_PLAYER:
        lResult = pMainView->AddSoundRecordsToList(reinterpret_cast<QTreeWidget*>(wParam), lParam ? TRUE : FALSE);
        return TRUE;
    case UM_GET_SELECTED_RECORD_PATHS:
        m_strSelectedPaths = pMainView->GetSelectedPaths(wParam ? TRUE : FALSE);
        lResult = TextParam(m_strSelectedPaths);
        return TRUE;
    case UM_FILE_FILTER_CHANGED:
        // The current folder is listed again with the new filter.
        pMainView->SetViewerFolder(GetGroupView()->GetCurrentFolder());
        return TRUE;
    case UM_GET_SELECTED_COUNT:
        lResult = pMainView->GetFileViewSelectedCount();
        return TRUE;
    case UM_TOOL_RELINK:
        pMainView->RelinkSelectedFiles();
        return TRUE;
    case UM_LABELS_CHANGED:
        pMainView->RefreshViews(wParam ? TRUE : FALSE, lParam ? TRUE : FALSE);
        return TRUE;
    case UM_SETTINGS_MODIFIED:
        pMainView->ApplyMatrixSettings(int(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void CChildFrame::OnDeleteDetailRecord(WPARAM nKind, int nRow)
{
    CMainView* pMainView = GetMainView();
    // The records may have been read again since the window asked: its
    // record goes by its [ID], from the row it stands in now, and the kind
    // of row is that row's. A record that has left the result is not
    // deleted, nor is the record that took its row.
    nRow = pMainView->FindDetailDeletingRow(nRow);
    if (nRow >= 0 && nKind <= DELETED_OTHER_ROW && m_pDocument && m_pDocument->m_pJoinSet)
        nKind = DeletedRowKindOf(nRow, int(m_pDocument->m_pJoinSet->GetRecordCount()));
    // A record that could not be deleted is still the detail window's: it
    // stays on it while the record is in the result.
    const BOOL bDeleted = pMainView->DeleteRecordAt(nRow);
    pMainView->repaint();
    if (!bDeleted) {
        pMainView->EndDetailDelete();
        return;
    }
    int nTarget = nRow;
    switch (nKind) {
    case DELETED_ONLY_ROW:
        pMainView->CloseDetail();
        // No row is left to show: the target lies outside the result.
        nTarget = -1;
        break;
    case DELETED_LAST_ROW:
        nTarget = nRow - 1;
        break;
    case DELETED_OTHER_ROW:
        // The next record moved into the deleted one's row.
        break;
    default:
        return;
    }
    pMainView->SetFocusRecord(nTarget);
    pMainView->OpenDetail(nTarget);
}

LRESULT CChildFrame::DeleteBookmarksOf(long lRecordID)
{
    if (!m_pDocument)
        return 0;
    // Counted one by one: a failure part-way still tells how many went.
    int nCount = 0;
    try {
        DeleteRecordBookmarks(*m_pDocument, lRecordID, [&nCount](long) { ++nCount; });
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
    return nCount;
}

LRESULT CChildFrame::Confirm(const QString& strQuestion)
{
    CMainView* pMainView = GetMainView();
    pMainView->FreezeViews();
    const int nAnswer = AfxMessageBox(strQuestion, MB_OKCANCEL | MB_ICONQUESTION);
    repaint();
    pMainView->UnfreezeViews();
    return nAnswer == IDOK ? 1 : 0;
}
