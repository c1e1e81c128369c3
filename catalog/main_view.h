#pragma once
// The main record view: the record list, the thumbnail matrix and, in
// file-viewer mode, the file list. It sees every command of the catalogue
// window first. Its contents come with the view's own work; for now it
// keeps the viewer mode, and runs the searches, the saved queries and the
// group filter (main_view_search.cpp).

#include "catalog/search_dlg.h"
#include "platform/docview/docview.h"

#include <QWidget>

class CCmdUI;
class CLumarionDoc;

class CMainView : public QWidget, public CView {
public:
    explicit CMainView(QWidget* parent = nullptr);

    CLumarionDoc* GetDocument() const;

    // 1 file-viewer mode, 0 catalogue mode.
    void SetViewerMode(int nMode) { m_nViewerMode = nMode; }
    int GetViewerMode() const { return m_nViewerMode; }

    // While a modal window is up over the records (the file selection
    // dialog, a confirmation box), the record views are frozen: they keep
    // drawing what they showed when frozen. Freezes nest.
    void FreezeViews() { ++m_nFrozen; }
    void UnfreezeViews()
    {
        if (m_nFrozen > 0)
            --m_nFrozen;
    }
    BOOL IsFrozen() const { return m_nFrozen > 0; }

    // Searches and the group filter.
    void OnRecordSearch();
    BOOL ApplySearchFilter(const ConditionList& rows, BOOL bNarrow);
    QString BuildWhereClause(const ConditionList& rows) const;
    // The group tree chose a group (UM_GROUP_SELECTED through the frame).
    void SetGroupFilter(const QString& strFilter);
    void OnShowAll();

    // Saved queries: run, edit and delete the one chosen in the main
    // header; the search dialog's new and delete buttons.
    void OnSearchRun();
    void OnSearchEditCondition();
    void OnSearchDeleteCondition();
    void OnQueryNew();
    void OnQueryDelete();

    // TRUE while the file viewer is shown instead of the records.
    BOOL m_bFileViewer = FALSE;

    CSearchDlg m_dlgSearch;

private:
    void RegisterSearchCommands();
    void OnUpdateDatabaseOpen(CCmdUI* pCmdUI);
    // Runs the search dialog and applies what it ended with.
    void RunSearchDialog(int nQueryID);
    // The item data of the query chosen in the main header, -1 when none.
    long SelectedHeaderQuery() const;

    int m_nViewerMode = 0;
    int m_nFrozen = 0;
};
