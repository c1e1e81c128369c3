// The main record view's searches: the search dialog and what it ends
// with, Show All, the group filter chosen in the group tree, and the saved
// queries chosen in the main header. The filter work is the document's
// (data/search_filter.h); this file only starts it and reports.

#include "catalog/main_view.h"

#include "catalog/child_frame.h"
#include "catalog/format_text.h"
#include "catalog/main_header.h"
#include "data/lumarion_doc.h"
#include "data/query_store.h"
#include "data/search_filter.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QComboBox>

void CMainView::RegisterSearchCommands()
{
    OnCommand(ID_RECORD_SEARCH, this, &CMainView::OnRecordSearch);
    OnCommand(ID_RECORD_SHOW_ALL, this, &CMainView::OnShowAll);
    OnCommand(ID_SEARCH_RUN, this, &CMainView::OnSearchRun);
    OnCommand(ID_SEARCH_EDIT_CONDITION, this, &CMainView::OnSearchEditCondition);
    OnCommand(ID_SEARCH_DELETE_CONDITION, this, &CMainView::OnSearchDeleteCondition);
    OnCommand(ID_QUERY_NEW, this, &CMainView::OnQueryNew);
    OnCommand(ID_QUERY_DELETE, this, &CMainView::OnQueryDelete);
    // Their enable rule is the one of every record command
    // (main_view_status.cpp).
}

QString CMainView::BuildWhereClause(const ConditionList& rows) const
{
    return ::BuildWhereClause(rows);
}

BOOL CMainView::ApplySearchFilter(const ConditionList& rows, BOOL bNarrow)
{
    CLumarionDoc* pDoc = GetDocument();
    return pDoc ? ::ApplySearchFilter(*pDoc, rows, bNarrow) : FALSE;
}

void CMainView::SetGroupFilter(const QString& strFilter)
{
    if (CLumarionDoc* pDoc = GetDocument())
        ::SetGroupFilter(*pDoc, strFilter);
}

void CMainView::RunSearchDialog(int nQueryID)
{
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->m_bDatabaseOpen)
        return;
    m_dlgSearch.SetDocument(pDoc);
    m_dlgSearch.m_nQueryID = nQueryID;
    const int nResult = m_dlgSearch.DoModal();
    if (nResult == IDOK)
        ApplySearchFilter(m_dlgSearch.m_wndConditionList, FALSE);
    else if (nResult == int(IDC_SEARCH_WITHIN))
        ApplySearchFilter(m_dlgSearch.m_wndConditionList, TRUE);
}

void CMainView::OnRecordSearch()
{
    RunSearchDialog(-1);
}

void CMainView::OnShowAll()
{
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // The group tree goes back to its root. Choosing it drops every filter
    // and reads the records again, so that read serves; when the root
    // already was chosen (or the tree is not shown) Show All reads them.
    if (!SendMessageTo(CFrameWnd::FromWidget(this), UM_SELECT_ALL_GROUPS))
        ShowAllRecords(*pDoc);
}

long CMainView::SelectedHeaderQuery() const
{
    const auto* pFrame = dynamic_cast<const CChildFrame*>(CFrameWnd::FromWidget(const_cast<CMainView*>(this)));
    const CMainHeader* pHeader = pFrame ? pFrame->GetMainHeader() : nullptr;
    const QComboBox* pCombo = pHeader ? pHeader->GetCombo(IDC_HEADER_QUERY) : nullptr;
    if (!pCombo || pCombo->currentIndex() < 0)
        return -1;
    return long(pCombo->currentData().toLongLong());
}

void CMainView::OnSearchRun()
{
    CLumarionDoc* pDoc = GetDocument();
    const long nID = SelectedHeaderQuery();
    if (!pDoc || !pDoc->m_bDatabaseOpen || nID < 0)
        return;
    LoadedQuery loaded;
    try {
        CQueryStore store(*pDoc);
        loaded = store.LoadQuery(nID);
        CSearchDlg::ReportSkippedRows(store.FindQueryName(nID).value_or(QString()), loaded.nSkipped);
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        return;
    }
    // A query without rows changes nothing; a run never narrows.
    if (!loaded.rows.empty())
        ApplySearchFilter(loaded.rows, FALSE);
}

void CMainView::OnSearchEditCondition()
{
    RunSearchDialog(int(SelectedHeaderQuery()));
}

void CMainView::OnSearchDeleteCondition()
{
    CLumarionDoc* pDoc = GetDocument();
    const long nID = SelectedHeaderQuery();
    auto* pFrame = dynamic_cast<CChildFrame*>(CFrameWnd::FromWidget(this));
    CMainHeader* pHeader = pFrame ? pFrame->GetMainHeader() : nullptr;
    if (!pDoc || !pDoc->m_bDatabaseOpen || nID < 0 || !pHeader)
        return;
    const QString strName = pHeader->GetCombo(IDC_HEADER_QUERY)->currentText();
    if (AfxMessageBox(FormatText(LoadResString(IDS_DELETE_QUERY), {strName}), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    try {
        CQueryStore(*pDoc).DeleteQuery(nID);
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        return;
    }
    pHeader->RemoveQuery(nID);
}

void CMainView::OnQueryNew()
{
    if (m_dlgSearch.isVisible())
        m_dlgSearch.SelectNewQuery();
}

void CMainView::OnQueryDelete()
{
    if (m_dlgSearch.isVisible())
        m_dlgSearch.DeleteQuery();
}
