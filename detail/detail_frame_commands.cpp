// The detail window's commands: navigation, delete and save, media,
// panes, bookmarks, and the status panes of the record and the result.

#include "detail/detail_frame.h"

#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "detail/bookmark_edit_dlg.h"
#include "detail/bookmark_name.h"
#include "detail/detail_data_view.h"
#include "detail/detail_opener.h"
#include "detail/detail_toolbar_view.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "platform/cmd/command_ui.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <algorithm>

// Binds the window's command ids to their handlers. First and Previous share one update handler,
// Next and Last another, because each pair loses its meaning on the same row. The media commands
// other than saving an image get no update handler here, so their own handlers test the record's
// type.
void CDetailFrame::RegisterCommands()
{
    OnCommand(ID_RECORD_FIRST, this, &CDetailFrame::OnRecordFirst);
    OnCommand(ID_RECORD_PREV, this, &CDetailFrame::OnRecordPrev);
    OnCommand(ID_RECORD_NEXT, this, &CDetailFrame::OnRecordNext);
    OnCommand(ID_RECORD_LAST, this, &CDetailFrame::OnRecordLast);
    OnUpdateCommandUI(ID_RECORD_FIRST, this, &CDetailFrame::OnUpdateRecordFirstPrev);
    OnUpdateCommandUI(ID_RECORD_PREV, this, &CDetailFrame::OnUpdateRecordFirstPrev);
    OnUpdateCommandUI(ID_RECORD_NEXT, this, &CDetailFrame::OnUpdateRecordNextLast);
    OnUpdateCommandUI(ID_RECORD_LAST, this, &CDetailFrame::OnUpdateRecordNextLast);
    OnCommand(ID_RECORD_DELETE_CURRENT, this, &CDetailFrame::OnRecordDeleteCurrent);
    OnCommand(ID_RECORD_SAVE_CURRENT, this, &CDetailFrame::OnRecordSaveCurrent);
    OnUpdateCommandUI(ID_RECORD_SAVE_CURRENT, this, &CDetailFrame::OnUpdateRecordSaveCurrent);

    OnCommand(ID_MEDIA_PLAY, this, &CDetailFrame::OnMediaPlay);
    OnCommand(ID_MEDIA_STOP, this, &CDetailFrame::OnMediaStop);
    OnCommand(ID_MEDIA_PAUSE, this, &CDetailFrame::OnMediaPause);
    OnCommand(ID_MEDIA_PREV, this, &CDetailFrame::OnMediaPrev);
    OnCommand(ID_MEDIA_NEXT, this, &CDetailFrame::OnMediaNext);
    OnCommand(ID_MEDIA_INDEX, this, &CDetailFrame::OnMediaIndex);
    OnCommand(ID_MEDIA_CAPTURE, this, &CDetailFrame::OnMediaCapture);
    OnCommand(ID_IMAGE_SAVE_AS, this, &CDetailFrame::OnImageSaveAs);
    OnUpdateCommandUI(ID_IMAGE_SAVE_AS, this, &CDetailFrame::OnUpdateImageSaveAs);
    OnCommand(ID_DETAIL_CLOSE, this, &CDetailFrame::OnDetailClose);

    OnCommand(ID_VIEW_DETAIL_DATA, this, &CDetailFrame::OnViewDetailData);
    OnCommand(ID_VIEW_DETAIL_COMMENT, this, &CDetailFrame::OnViewDetailComment);
    OnUpdateCommandUI(ID_VIEW_DETAIL_DATA, this, &CDetailFrame::OnUpdateViewDetailData);
    OnUpdateCommandUI(ID_VIEW_DETAIL_COMMENT, this, &CDetailFrame::OnUpdateViewDetailComment);

    OnCommand(ID_BOOKMARK_ADD, this, &CDetailFrame::OnBookmarkAdd);
    OnCommand(ID_BOOKMARK_GOTO, this, &CDetailFrame::OnBookmarkGoto);
    OnCommand(ID_BOOKMARK_EDIT, this, &CDetailFrame::OnBookmarkEdit);
    OnCommand(ID_BOOKMARK_DELETE, this, &CDetailFrame::OnBookmarkDelete);
    OnCommand(ID_BOOKMARK_SETTINGS, this, &CDetailFrame::OnBookmarkSettings);
    OnCommand(ID_BOOKMARKLIST_DELETE, this, &CDetailFrame::OnBookmarkListDelete);
    OnCommand(ID_BOOKMARKLIST_UP, this, &CDetailFrame::OnBookmarkListUp);
    OnCommand(ID_BOOKMARKLIST_DOWN, this, &CDetailFrame::OnBookmarkListDown);

    // One handler serves the three status panes and tells them apart by the id in pCmdUI.
    for (UINT nID : {ID_INDICATOR_STATUS1, ID_INDICATOR_STATUS2, ID_INDICATOR_STATUS3})
        OnUpdateCommandUI(nID, this, &CDetailFrame::OnUpdateIndicator);
}

// Zero also stands for no document, no join set and a closed set. A caller that takes the last row
// as count - 1 then gets -1, which matches no row.
int CDetailFrame::GetResultRowCount() const
{
    if (!m_pDocument || !m_pDocument->m_pJoinSet || !m_pDocument->m_pJoinSet->IsOpen())
        return 0;
    return int(m_pDocument->m_pJoinSet->GetRecordCount());
}

// --- navigation ----------------------------------------------------------------

void CDetailFrame::GotoRecord(int nRow)
{
    // m_nCurrentRow is not touched here. The catalogue calls back with the new row, so a move that
    // does not take place leaves the window on its record and row.
    SendMessageTo(GetActiveCatalogFrame(), UM_GOTO_RECORD, WPARAM(nRow), 0);
}

void CDetailFrame::OnRecordFirst()
{
    GotoRecord(0);
}

void CDetailFrame::OnRecordPrev()
{
    // Row 5 gives 4. Row 0 gives 0 again, which equals the current row, so no request goes out and
    // the record is not loaded a second time.
    const int nTarget = std::max(m_nCurrentRow - 1, 0);
    if (nTarget != m_nCurrentRow)
        GotoRecord(nTarget);
}

void CDetailFrame::OnRecordNext()
{
    // With 10 rows, row 3 gives 4, and row 9 gives min(10, 9) = 9, the current row, so nothing is
    // sent. When the result is empty the target is -1, which the second test stops.
    const int nTarget = std::min(m_nCurrentRow + 1, GetResultRowCount() - 1);
    if (nTarget != m_nCurrentRow && nTarget >= 0)
        GotoRecord(nTarget);
}

void CDetailFrame::OnRecordLast()
{
    // Rows count from 0: the last of 10 rows is row 9.
    GotoRecord(GetResultRowCount() - 1);
}

void CDetailFrame::OnUpdateRecordFirstPrev(CCmdUI* pCmdUI)
{
    // Row 0 is the one place where neither First nor Previous has anywhere to go.
    pCmdUI->Enable(m_nCurrentRow != 0);
}

void CDetailFrame::OnUpdateRecordNextLast(CCmdUI* pCmdUI)
{
    // The count is asked again at each update, so the commands follow a result that grew or shrank
    // since the window was opened.
    pCmdUI->Enable(m_nCurrentRow != GetResultRowCount() - 1);
}

// --- delete and save -----------------------------------------------------------

void CDetailFrame::OnRecordDeleteCurrent()
{
    if (AfxMessageBox(IDS_DELETE_RECORD_QUESTION, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Worked out before the delete, while the row still counts in the result. The catalogue gets
    // it with the message, together with the row itself.
    const WPARAM nKind = DeletedRowKindOf(m_nCurrentRow, GetResultRowCount());
    // The record's unsaved edits go with it, without a question.
    if (CDetailDataView* pData = GetDataView())
        pData->m_bModified = FALSE;
    // Must be set before the request goes out. The re-query that follows the delete no longer
    // finds this record, and OnResultRequeried would close the window if the id did not mark the
    // loss as expected. LoadRecord and EndDelete set it back to -1.
    m_lDeletingID = m_record.ID;
    // Posted, not sent: this handler has returned before the catalogue deletes the record and
    // loads another one into the window or closes it.
    PostMessageTo(GetActiveCatalogFrame(), UM_DELETE_DETAIL_RECORD, nKind, LPARAM(m_nCurrentRow));
}

void CDetailFrame::OnRecordSaveCurrent()
{
    // The modified flag is cleared by a save that wrote the record; a
    // failed one leaves it, and the edits, for the next attempt.
    if (CDetailDataView* pData = GetDataView())
        pData->SaveRecord();
}

void CDetailFrame::OnUpdateRecordSaveCurrent(CCmdUI* pCmdUI)
{
    // Null before the panes exist, which keeps the command disabled. The flag can be raised from
    // outside by UM_SET_RECORD_MODIFIED.
    CDetailDataView* pData = GetDataView();
    pCmdUI->Enable(pData && pData->m_bModified);
}

// --- media -------------------------------------------------------------------

void CDetailFrame::UpdatePauseState()
{
    // The button's state is read back from the media view instead of being derived from the
    // command given, so a play or pause that had no effect does not show on the button. For
    // records that are neither video nor sound the button is left as it is.
    CDetailView* pView = GetDetailView();
    COperationView* pOperation = GetOperationView();
    if (!pView || !pOperation)
        return;
    if (m_record.Type == RECTYPE_VIDEO)
        pOperation->SetPauseState(pView->IsVideoPlaying(), pView->IsVideoPaused());
    else if (m_record.Type == RECTYPE_SOUND)
        pOperation->SetPauseState(pView->IsSoundPlaying(), pView->IsSoundPaused());
}

void CDetailFrame::OnMediaPlay()
{
    // The record's type chooses the player. For other types nothing is started; stop, pause and
    // the two steps below follow the same pattern.
    CDetailView* pView = GetDetailView();
    if (!pView)
        return;
    if (m_record.Type == RECTYPE_VIDEO)
        pView->PlayVideo();
    else if (m_record.Type == RECTYPE_SOUND)
        pView->PlaySound();
    // Comes after the call to the view, since it shows what the view reports now.
    UpdatePauseState();
}

void CDetailFrame::OnMediaStop()
{
    CDetailView* pView = GetDetailView();
    if (!pView)
        return;
    if (m_record.Type == RECTYPE_VIDEO)
        pView->StopVideo();
    else if (m_record.Type == RECTYPE_SOUND)
        pView->StopSound();
    UpdatePauseState();
}

void CDetailFrame::OnMediaPause()
{
    CDetailView* pView = GetDetailView();
    if (!pView)
        return;
    if (m_record.Type == RECTYPE_VIDEO)
        pView->PauseVideo();
    else if (m_record.Type == RECTYPE_SOUND)
        pView->PauseSound();
    // What a pause does to a medium that is already paused or stopped is up to the view; the
    // button copies the outcome.
    UpdatePauseState();
}

void CDetailFrame::OnMediaPrev()
{
    CDetailView* pView = GetDetailView();
    if (!pView)
        return;
    if (m_record.Type == RECTYPE_VIDEO)
        pView->StepBackVideo();
    else if (m_record.Type == RECTYPE_SOUND)
        pView->StepBackSound();
}

void CDetailFrame::OnMediaNext()
{
    CDetailView* pView = GetDetailView();
    if (!pView)
        return;
    if (m_record.Type == RECTYPE_VIDEO)
        pView->StepForwardVideo();
    else if (m_record.Type == RECTYPE_SOUND)
        pView->StepForwardSound();
}

void CDetailFrame::OnMediaIndex()
{
    // The type is tested when the command arrives, because the command is not disabled for other
    // records. Anything but a video is ignored, here and in OnMediaCapture.
    if (CDetailView* pView = GetDetailView(); pView && m_record.Type == RECTYPE_VIDEO)
        pView->CaptureVideoFrame();
}

void CDetailFrame::OnMediaCapture()
{
    if (CDetailView* pView = GetDetailView(); pView && m_record.Type == RECTYPE_VIDEO)
        pView->SaveVideoFrameAs();
}

void CDetailFrame::OnImageSaveAs()
{
    if (CDetailView* pView = GetDetailView())
        pView->SaveImageAs();
}

void CDetailFrame::OnUpdateImageSaveAs(CCmdUI* pCmdUI)
{
    // OnImageSaveAs does not look at the type itself and relies on this.
    pCmdUI->Enable(m_record.Type == RECTYPE_IMAGE);
}

void CDetailFrame::OnDetailClose()
{
    // Tells the closing code that the user asked, so that a failed save keeps the window open.
    // close() delivers its event before it returns, so the flag covers the whole question. It must
    // be lowered afterwards: the window may have stayed open, and a later close by the program
    // would otherwise count as the user's.
    m_bUserClose = true;
    close();
    m_bUserClose = false;
}

// --- panes ---------------------------------------------------------------------

void CDetailFrame::OnViewDetailData()
{
    ToggleDataPane();
}

void CDetailFrame::OnViewDetailComment()
{
    ToggleCommentPane();
}

void CDetailFrame::OnUpdateViewDetailData(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bDataPaneShown ? 1 : 0);
}

void CDetailFrame::OnUpdateViewDetailComment(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bCommentPaneShown ? 1 : 0);
}

// --- bookmarks -----------------------------------------------------------------

void CDetailFrame::OnBookmarkAdd()
{
    // The path handed over is the one held in m_record, which loading resolves for the current
    // drive when the Main set has the record. The name is built from the record as the
    // g_nDefaultBookmark setting says.
    if (CDetailToolBarView* pToolBar = GetToolBarView())
        pToolBar->AddBookmark(DefaultBookmarkName(m_record, g_nDefaultBookmark), m_record.ID, m_record.OriginalPath);
}

void CDetailFrame::OnBookmarkGoto()
{
    if (CDetailToolBarView* pToolBar = GetToolBarView())
        pToolBar->GotoSelectedBookmark();
}

void CDetailFrame::OnBookmarkEdit()
{
    CDetailToolBarView* pToolBar = GetToolBarView();
    // Without bookmarks no dialog opens.
    if (!pToolBar || !pToolBar->HasBookmarks())
        return;
    CBookmarkEditDlg dlg(this);
    dlg.m_pToolBarView = pToolBar;
    dlg.m_nSelectedBID = pToolBar->GetSelectedBookmarkID();
    // The dialog lives on this stack frame, so the pointer is valid only while DoModal runs. The
    // three list commands below reach the dialog through it, and it has to be null again before
    // the function returns.
    m_pBookmarkDlg = &dlg;
    dlg.DoModal();
    m_pBookmarkDlg = nullptr;
}

void CDetailFrame::OnBookmarkDelete()
{
    if (CDetailToolBarView* pToolBar = GetToolBarView())
        pToolBar->DeleteSelectedBookmark();
}

void CDetailFrame::OnBookmarkSettings()
{
    // The settings are opened by the catalogue window; this window only passes the request on.
    SendMessageTo(GetActiveCatalogFrame(), UM_OPEN_SETTINGS, 0, 0);
}

void CDetailFrame::OnBookmarkListDelete()
{
    // Null unless OnBookmarkEdit is inside DoModal, so the list commands do nothing when no dialog
    // is open.
    if (m_pBookmarkDlg)
        m_pBookmarkDlg->DeleteSelectedBookmarks();
}

void CDetailFrame::OnBookmarkListUp()
{
    if (m_pBookmarkDlg)
        m_pBookmarkDlg->MoveSelectedUp();
}

void CDetailFrame::OnBookmarkListDown()
{
    if (m_pBookmarkDlg)
        m_pBookmarkDlg->MoveSelectedDown();
}

// --- status panes ----------------------------------------------------------------

void CDetailFrame::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    CLumarionDoc* pDoc = m_pDocument;
    // All three panes are emptied, so no numbers of a closed database stay in the bar.
    if (!pDoc || !pDoc->m_bDatabaseOpen) {
        pCmdUI->SetText(QString());
        return;
    }
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_STATUS1:
        // Rows count from 0 but are shown from 1: row 0 reads 1, and -1, no row, reads 0.
        pCmdUI->SetText(LoadResString(IDS_CURRENT_RECORD).replace(QLatin1String("%d"), QString::number(m_nCurrentRow + 1)));
        break;
    case ID_INDICATOR_STATUS2:
        pCmdUI->SetText(LoadResString(IDS_SHOWN_RECORD_COUNT).replace(QLatin1String("%d"),
                                                                      QString::number(GetResultRowCount())));
        break;
    case ID_INDICATOR_STATUS3: {
        // A different set from the one behind the second pane, which counts the current result.
        // While it is closed the pane shows 0.
        const long nAll = pDoc->m_mainAllSet.IsOpen() ? pDoc->m_mainAllSet.GetRecordCount() : 0;
        pCmdUI->SetText(LoadResString(IDS_ALL_RECORD_COUNT).replace(QLatin1String("%d"), QString::number(nAll)));
        break;
    }
    default:
        break;
    }
}

void CDetailFrame::OnIdleUpdateCmdUI()
{
    CFrameWnd::OnIdleUpdateCmdUI();
    // The base class has done its updates by now; only the status panes are skipped while the
    // window is hidden, as it is from LoadFrame until the opener shows it.
    if (!isVisible())
        return;
    m_wndStatusBar.UpdatePanesFrom(this, 1, 3);
}
