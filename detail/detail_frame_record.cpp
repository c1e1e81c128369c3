// The detail window's record: loading it, finding it again after a
// re-query, the bookmarks of a deleted record, and the answers to its
// panes' messages.

#include "detail/detail_frame.h"

#include "data/lumarion_doc.h"
#include "data/record_row.h"
#include "detail/bookmark_store.h"
#include "detail/detail_data_view.h"
#include "detail/detail_multi_view.h"
#include "detail/detail_toolbar_view.h"
#include "detail/operation_view.h"
#include "fileview/paths/volume_paths.h"
#include "media/detail_view.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/core/msgbox.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"
#include "res/strings.h"

namespace {

// Shows the engine's own text. The callers go on afterwards with whatever they had reached when
// the error came.
void ShowEngineError(const CDaoException& e)
{
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

// For record 42 the filter is "[ID] = 42". The id is a number, so it needs no quotes.
QString IdFilter(long lID)
{
    return QStringLiteral("[ID] = %1").arg(lID);
}

} // namespace

QString CDetailFrame::ResolvedPath(const QString& strPath, const QString& strSerial) const
{
    // The main window passes the questions on to the catalogue window.
    CVolumePathResolver resolver(m_pMainFrame);
    return resolver.ResolveVolumePath(strPath, strSerial);
}

// Combines two sources: the join row gives the columns shown, the Main set adds the volume.
// m_record is overwritten in place, so unsaved edits must have been dealt with before the call.
void CDetailFrame::LoadRecord(CJoinQuerySet* pSet, CMainSet* pMainSet)
{
    if (!pSet)
        return;
    // Comes first because the filter on the Main set below needs the new ID.
    FillFromJoinRow(m_record, *pSet);
    // Nothing of the record shown before stays, even when Main has no row
    // for this one.
    m_record.VolumeSerialNo.clear();
    m_record.Reserved1.clear();
    // A record has arrived, so a delete asked for earlier is over. A later loss of this record
    // must be treated as unexpected.
    m_lDeletingID = -1;
    if (!pMainSet)
        return;
    try {
        // A changed filter has no effect until the Requery that follows.
        pMainSet->m_strFilter = IdFilter(m_record.ID);
        pMainSet->Requery();
        // Without a row in Main the volume columns stay empty and the path stays as the join row
        // gave it, unresolved.
        if (pMainSet->IsEOF() || pMainSet->IsBOF())
            return;
        m_record.Reserved1 = pMainSet->m_Reserved1;
        m_record.VolumeSerialNo = pMainSet->m_VolumeSerialNo;
        // The serial number has to be read before this, since the resolver looks for the volume by
        // it.
        m_record.OriginalPath = ResolvedPath(m_record.OriginalPath, m_record.VolumeSerialNo);
        // No record is meant to match -1, the value that also stands for no record in
        // m_lDeletingID. The set is emptied only after its fields were copied, as the re-query
        // takes the row away.
        pMainSet->m_strFilter = QStringLiteral("[ID] = -1");
        pMainSet->Requery();
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        // What was filled before the error stays in m_record; the columns not reached are empty,
        // or, for the path, as in the join row.
        ShowEngineError(e);
    }
}

void CDetailFrame::LoadRecordFromMainSet(CMainSet* pMainSet)
{
    // Works on the row where the set stands now, so the caller must have placed it. Without a row
    // the record is left unchanged.
    if (!pMainSet || pMainSet->IsEOF() || pMainSet->IsBOF())
        return;
    FillFromMainRow(m_record, *pMainSet);
    // The row brought the stored path back, so it has to be resolved again.
    m_record.OriginalPath = ResolvedPath(m_record.OriginalPath, m_record.VolumeSerialNo);
}

// --- the record by its id ----------------------------------------------------

void CDetailFrame::OnResultRequeried()
{
    if (!m_pDocument)
        return;
    // Stays -1 when the set is closed, when the record is not found and when the search fails; all
    // three are handled below as a lost record.
    int nRow = -1;
    if (CJoinQuerySet* pSet = m_pDocument->m_pJoinSet.get(); pSet && pSet->IsOpen()) {
        try {
            nRow = FindRecordRow(*pSet, m_record.ID);
        } catch (const CDaoException& e) {
            ShowEngineError(e);
        }
    }
    if (nRow >= 0) {
        // Only the row number changes, for example from 7 to 3 after a new sort order. The record
        // is not read again, so unsaved edits survive the re-query.
        m_nCurrentRow = nRow;
        return;
    }
    // The record this window asked to delete: the catalogue moves the window
    // to the next record or closes it.
    if (m_record.ID == m_lDeletingID)
        return;
    CloseForGoneRecord();
}

void CDetailFrame::EndDelete()
{
    // Cleared first: with the id still set, OnResultRequeried would take a missing record as
    // expected and leave the window open on it.
    m_lDeletingID = -1;
    OnResultRequeried();
}

void CDetailFrame::CloseForGoneRecord()
{
    CDetailDataView* pData = GetDataView();
    if (pData && pData->m_bModified) {
        // Cleared before the message and the close, so that closing does not offer to save edits
        // into a record that no longer exists.
        pData->m_bModified = FALSE;
        MessageBeep(MB_ICONEXCLAMATION);
        AfxMessageBox(IDS_RECORD_GONE, MB_ICONEXCLAMATION);
    }
    close();
}

void CDetailFrame::OnCatalogueClosing()
{
    // The close asks about unsaved edits and saves them while the catalogue
    // is still open.
    close();
}

// --- a deleted record's bookmarks ------------------------------------------------

LRESULT CDetailFrame::OnRecordDeleted(WPARAM wParam, LPARAM)
{
    if (!m_pDocument)
        return 0;
    // May be null; the bookmarks are then still deleted from the database, and only the combo step
    // is left out.
    CDetailToolBarView* pToolBar = GetToolBarView();
    int nCount = 0;
    try {
        // wParam is the deleted record's id. The callback runs once for each bookmark reported and
        // keeps the toolbar's combo in step; after an error the count returned covers those
        // reported so far.
        DeleteRecordBookmarks(*m_pDocument, long(wParam), [&](long nBID) {
            ++nCount;
            if (pToolBar)
                pToolBar->RemoveBookmarkFromCombo(nBID);
        });
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
    return nCount;
}

LRESULT CDetailFrame::OnGroupChanged(UINT message, WPARAM wParam, LPARAM lParam)
{
    CDetailDataView* pData = GetDataView();
    if (!pData)
        return 0;
    // Copied: the names belong to the sender.
    const QString strFirst = ParamText(LPARAM(wParam));
    const QString strSecond = ParamText(lParam);
    // WindowProc passes on three messages, so the last branch is the rename, with both texts in
    // the order they were sent.
    if (message == UM_GROUP_ADDED)
        pData->AddGroup(strFirst, strSecond);
    else if (message == UM_GROUP_DELETED)
        pData->DeleteGroup(strFirst, strSecond);
    else
        pData->RenameGroup(strFirst, strSecond);
    return 0;
}

// --- messages ----------------------------------------------------------------

LRESULT CDetailFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up for each message and null before the panes exist, so a message that arrives while
    // the window is being built gets an empty answer.
    CDetailView* pDetail = GetDetailView();
    COperationView* pOperation = GetOperationView();
    // The status bar is asked before the table below; when it answers, its result is final.
    if (LRESULT lResult = 0; m_wndStatusBar.AnswerBorrower(message, wParam, lResult))
        return lResult;
    switch (message) {
    case UM_SPLITTER_MOVED:
        return OnSplitterMoved(wParam, lParam);
    case UM_ZOOM_IN_TOOL:
        if (pDetail)
            pDetail->SetRectZoomTool(BOOL(wParam));
        return 0;
    case UM_ZOOM_OUT_TOOL:
        if (pDetail)
            pDetail->SetPointZoomTool(BOOL(wParam));
        return 0;
    case UM_PAN_TOOL:
        if (pDetail)
            pDetail->SetHandTool(BOOL(wParam));
        return 0;
    case UM_ZOOM_TOOLS_OFF:
        if (pDetail)
            pDetail->ClearZoomTool();
        return 0;
    case UM_IS_FIT_LOCKED:
        return pOperation ? pOperation->IsFitLocked() : FALSE;
    case UM_ZOOM_FIT:
        if (pDetail)
            pDetail->ZoomToFit();
        return 0;
    case UM_ZOOM_ACTUAL_SIZE:
        if (pDetail)
            pDetail->ZoomActualSize();
        return 0;
    case UM_ZOOM_TOOL_CANCELLED:
        if (pOperation)
            pOperation->ResetToggles(FALSE);
        return 0;
    case UM_RECORD_DELETED:
        return OnRecordDeleted(wParam, lParam);
    case UM_GROUP_ADDED:
    case UM_GROUP_DELETED:
    case UM_GROUP_RENAMED:
        return OnGroupChanged(message, wParam, lParam);
    case UM_GET_DETAIL_RECORD_ID:
        return m_record.ID;
    case UM_SET_RECORD_MODIFIED:
        if (CDetailDataView* pData = GetDataView())
            pData->m_bModified = wParam ? TRUE : FALSE;
        return 0;
    case UM_GET_COMMENT_VIEW:
        // The pointer travels as a plain number, 0 when the pane does not exist. The receiver must
        // cast it back to exactly this class, since a cast straight to one of its bases could give
        // a wrong address.
        return reinterpret_cast<LRESULT>(GetCommentView());
    case UM_GET_INFO_VIEW:
        return reinterpret_cast<LRESULT>(GetInfoView());
    case UM_GET_DETAIL_VIEW:
        return reinterpret_cast<LRESULT>(pDetail);
    case UM_GET_PANE_STATE:
        // Two flags in one value: bit 16 says the layout is done, bit 0 that the data pane is
        // shown. Both set give 65537; a finished layout with the pane hidden gives 65536.
        return (LRESULT(m_bLayoutDone ? 1 : 0) << 16) | LRESULT(m_bDataPaneShown ? 1 : 0);
    case UM_VIDEO_STOPPED:
    case UM_SOUND_STOPPED:
        // The medium is no longer running, so the button goes back to neither playing nor paused.
        if (pOperation)
            pOperation->SetPauseState(FALSE, FALSE);
        return 0;
    case UM_GET_CURRENT_ROW:
        return m_nCurrentRow;
    case UM_RELOAD_RECORD:
        if (m_pDocument)
            LoadRecordFromMainSet(m_pDocument->m_pMainSet.get());
        return 0;
    case UM_TOGGLE_PANE:
        // 1 is the data pane, 2 the comment pane; other values are ignored.
        if (wParam == 1)
            ToggleDataPane();
        else if (wParam == 2)
            ToggleCommentPane();
        return 0;
    case UM_GET_VOLUME_NAME:
        return TextParam(m_record.Reserved1);
    case UM_GET_VOLUME_SERIAL:
        return TextParam(m_record.VolumeSerialNo);
    case UM_GET_CURRENT_FOLDER:
        return TextParam(m_record.OriginalPath);
    case UM_GET_TAB_SCROLLBAR:
        if (CDetailMultiView* pMulti = GetMultiView())
            return reinterpret_cast<LRESULT>(pMulti->GetTabScrollBar(wParam != 0, reinterpret_cast<QWidget*>(lParam)));
        return 0;
    case UM_GET_DETAIL_RECORD:
        // The address of the member itself. It stays the same for the life of the frame while the
        // contents change with each record, so a pane may keep it.
        return reinterpret_cast<LRESULT>(&m_record);
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}
