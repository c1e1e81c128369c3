/*
 * Shows a row of the current result in the single detail window a main frame keeps, either by
 * moving the open window or by building a new one. OpenDetailWindow chooses by the main frame's
 * m_bDetailOpen and m_pDetailFrame, which OpenNewWindow sets once the window is shown and
 * CloseDetailWindow clears. Both ways place the document's shared join set on the row first and
 * read the record from there, and both place it again before later steps that rely on it.
 */
#include "detail/detail_opener.h"

#include "app/main_frame.h"
#include "app/settings/settings_globals.h"
#include "app/window_placement.h"
#include "data/lumarion_doc.h"
#include "detail/detail_data_view.h"
#include "detail/detail_frame.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"

#include <QScreen>

namespace {

// The size a new window gets when the settings hold no placement.
constexpr QSize kDefaultSize(760, 560);

// Moves the join set to row nRow; FALSE when the row lies outside it.
BOOL MoveToRow(CJoinQuerySet* pSet, int nRow)
{
    if (!pSet || !pSet->IsOpen() || nRow < 0)
        return FALSE;
    try {
        pSet->SetAbsolutePosition(nRow);
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        return FALSE;
    }
    // The move counts only when it leaves the set on a row; a database error has shown its text
    // and returned FALSE before this.
    return !pSet->IsEOF() && !pSet->IsBOF();
}

CDetailFrame* OpenFrame(CMainFrame* pMainFrame)
{
    if (!pMainFrame->m_bDetailOpen)
        return nullptr;
    return dynamic_cast<CDetailFrame*>(pMainFrame->m_pDetailFrame);
}

BOOL MoveOpenWindow(CDetailFrame* pFrame, CLumarionDoc* pDoc, int nRow)
{
    CDetailDataView* pData = pFrame->GetDataView();
    if (pData && !pData->SaveModified())
        return FALSE;
    CJoinQuerySet* pSet = pDoc->m_pJoinSet.get();
    if (!MoveToRow(pSet, nRow))
        return FALSE;
    // Copied while the set stands on nRow, because UpdatePages may move it before the media view
    // needs these values.
    const int nType = int(pSet->m_Type);
    const int nHeight = int(pSet->m_Height);
    if (COperationView* pOperation = pFrame->GetOperationView()) {
        pOperation->ResetToggles(TRUE);
        pOperation->SetMode(UINT(nType));
    }
    pFrame->LoadRecord(pSet, pDoc->m_pMainSet.get());
    pFrame->m_nCurrentRow = nRow;
    if (pData)
        pData->UpdatePages();
    if (CDetailView* pView = pFrame->GetDetailView()) {
        // The pages may have read other rows meanwhile.
        if (MoveToRow(pSet, nRow)) {
            pView->SetRecordInfo(pSet);
            pView->Refresh(nType, nHeight);
        }
    }
    if (pFrame->isMinimized()) {
        // showNormal would lose the maximised state the window had before it was minimised, so the
        // flag decides.
        if (pFrame->m_bMaximized)
            pFrame->showMaximized();
        else
            pFrame->showNormal();
    }
    return TRUE;
}

BOOL OpenNewWindow(CMainFrame* pMainFrame, CLumarionDoc* pDoc, int nRow)
{
    CJoinQuerySet* pSet = pDoc->m_pJoinSet.get();
    if (!MoveToRow(pSet, nRow))
        return FALSE;
    // The pointer owns the frame until release(): a failed LoadFrame or a failed second move
    // destroys the unfinished window and leaves the main frame's members as they were.
    auto pFrame = std::make_unique<CDetailFrame>();
    if (!pFrame->LoadFrame(IDR_DETAILFRAME, pMainFrame, pDoc))
        return FALSE;
    pFrame->m_nCurrentRow = nRow;
    pFrame->LoadRecord(pSet, pDoc->m_pMainSet.get());
    if (COperationView* pOperation = pFrame->GetOperationView())
        pOperation->SetMode(UINT(pSet->m_Type));
    // Back to the row before InitialUpdateFrame, in case loading the record or setting up the
    // panes moved the shared set.
    if (!MoveToRow(pSet, nRow))
        return FALSE;
    pFrame->resize(kDefaultSize);
    pFrame->InitialUpdateFrame();

    // The window deletes itself when it closes.
    CDetailFrame* pShown = pFrame.release();
    const QRect rcSaved(g_ptDetailTopLeft, g_sizeDetail);
    if (g_bDetailZoomed) {
        pShown->showMaximized();
        pShown->m_bMaximized = TRUE;
    } else {
        // The stored size is the outer one, as the window stored it.
        if (g_ptDetailTopLeft != QPoint(-1, -1) && PlacementFitsScreens(rcSaved))
            ShowAtPlacement(*pShown, rcSaved);
        else
            pShown->showNormal();
        pShown->m_bMaximized = FALSE;
    }
    pMainFrame->m_bDetailOpen = TRUE;
    pMainFrame->m_pDetailFrame = pShown;
    return TRUE;
}

} // namespace

BOOL OpenDetailWindow(CMainFrame* pMainFrame, CLumarionDoc* pDoc, int nRow)
{
    if (!pMainFrame || !pDoc || !pDoc->m_bDatabaseOpen)
        return FALSE;
    if (CDetailFrame* pFrame = OpenFrame(pMainFrame))
        return MoveOpenWindow(pFrame, pDoc, nRow);
    return OpenNewWindow(pMainFrame, pDoc, nRow);
}

DeletedRowKind DeletedRowKindOf(int nRow, int nCount)
{
    // Tested first, since a sole row is also the last one. In a result of five rows, row 4 is the
    // last and row 2 an other row.
    if (nCount == 1 && nRow == 0)
        return DELETED_ONLY_ROW;
    if (nRow == nCount - 1)
        return DELETED_LAST_ROW;
    return DELETED_OTHER_ROW;
}

long DetailDeletingRecordID(CMainFrame* pMainFrame)
{
    const CDetailFrame* pFrame = pMainFrame ? OpenFrame(pMainFrame) : nullptr;
    return pFrame ? pFrame->GetDeletingRecordID() : -1;
}

void EndDetailDelete(CMainFrame* pMainFrame)
{
    if (CDetailFrame* pFrame = pMainFrame ? OpenFrame(pMainFrame) : nullptr)
        pFrame->EndDelete();
}

void CloseDetailWindow(CMainFrame* pMainFrame)
{
    if (!pMainFrame || !pMainFrame->m_bDetailOpen)
        return;
    if (CFrameWnd* pFrame = pMainFrame->m_pDetailFrame) {
        if (QWidget* pWidget = pFrame->GetFrameWidget())
            pWidget->close();
    }
    pMainFrame->m_pDetailFrame = nullptr;
    pMainFrame->m_bDetailOpen = FALSE;
}
