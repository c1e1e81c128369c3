#pragma once
// The search dialog: a list of conditions, each on one catalogue field,
// joined by AND, OR, AND NOT or OR NOT, put together with the three
// condition panels and the field tree, and saved as named queries.
//
// It ends with IDOK (search), IDC_SEARCH_WITHIN (narrow the records shown)
// or IDCANCEL. On both searches the rows are copied into
// m_wndConditionList, which outlives every run: the filter is built from
// it, and Cancel leaves it as the last search left it. Every ending stores
// the auto-save check in the catalogue's profile.
//
// One function (UpdateButtons) decides every button's state, after each
// action, each change a panel reports and each change of the query name.
//
// The saved queries (search_dlg_queries.cpp): list 1032 starts with the
// new-query entry (data 0), then the catalogue's queries, newest first,
// their ids as data. m_nQueryID, set before each run, is the query to edit
// (-1 for a new one).
//
// Interface thread only.

#include "data/condition_row.h"
#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/frame_relay_static.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QDialog>
#include <QString>
#include <optional>

class CConditionPanel;
class CDateConditionPanel;
class CLumarionDoc;
class CNumConditionPanel;
class CTextConditionPanel;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

class CSearchDlg : public QDialog, public CWnd {
public:
    explicit CSearchDlg(QWidget* pParent = nullptr);
    ~CSearchDlg() override;

    // The catalogue searched; set by the owner before each run.
    void SetDocument(CLumarionDoc* pDoc) { m_pDoc = pDoc; }
    // IDOK, IDC_SEARCH_WITHIN or IDCANCEL.
    int DoModal();

    static int GetConditionType(long nItemID) { return ::GetConditionType(nItemID); }

    // Saved queries.
    void FillQueryList();
    void OnQueryListSelChange();
    void SaveQuery();
    long GetNextQueryID();
    void SelectNewQuery();
    void DeleteQuery();
    // Tells the user once that rows of a saved query were left out.
    static void ReportSkippedRows(const QString& strName, int nSkipped);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CTextConditionPanel* m_pTextPanel = nullptr;
    CNumConditionPanel* m_pNumPanel = nullptr;
    CDateConditionPanel* m_pDatePanel = nullptr;
    QTreeWidget* m_wndList = nullptr; // 1149
    int m_nConjunction = -1;
    // The conditions of the last search: kept for the program's life.
    ConditionList m_wndConditionList;
    CMainFrameRelayStatic m_wndToolbarHost;
    CCmdUIToolBarCtrl m_wndToolbar;
    int m_nQueryID = -1;

    // The rows of list 1149, in order.
    ConditionList GetListRows() const;
    // Control by id: the field tree, tab, buttons, radios, query list ...
    QWidget* GetControl(UINT nID) const;
    CConditionPanel* GetVisiblePanel() const;

    void done(int nResult) override;
    void reject() override;

protected:
    BOOL OnInitDialog();
    void OnOK();
    void OnSearchWithin();
    void OnCancel();
    void UpdateButtons();

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnDeleteAll();
    void OnConjunction(int nConjunction);
    void OnListSelChanged();
    void OnTabChanged(int nTab);
    void OnTreeSelChanged();

    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void FillFieldTree();
    void ShowPanel(ConditionType nType);
    // Selects the field's item in the tree as the caret item, scrolled in.
    void SelectTreeField(long nItemID);
    // The row the visible panel describes; nothing (after a beep) when its
    // value does not read.
    std::optional<ConditionRow> BuildRowFromPanel();
    bool IsDuplicate(const ConditionRow& row) const;
    void SetListRow(QTreeWidgetItem* pItem, const ConditionRow& row);
    ConditionRow ListRow(const QTreeWidgetItem* pItem) const;
    void AppendListRow(const ConditionRow& row);
    // The rows of a saved query into the list (emptied first).
    void LoadQueryRows(long nQueryID);
    // An empty list and the name of the query the next save makes.
    void StartNewQuery();
    // Both searches: the rows kept, the flag stored.
    void EndWithSearch(int nResult);
    void StoreAutoSave();

    CLumarionDoc* m_pDoc = nullptr;
    QTreeWidget* m_pFieldTree = nullptr;  // 1017
    QTabBar* m_pKindTab = nullptr;        // 1187
    QButtonGroup* m_pConjunctions = nullptr;
    QListWidget* m_pQueryList = nullptr;  // 1032
    QLineEdit* m_pQueryName = nullptr;    // 1018
    QCheckBox* m_pAutoSave = nullptr;     // 1019
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pUpdate = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pDeleteAll = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pWithin = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pHelp = nullptr;
    // Set while one control is brought in step with another.
    bool m_bSyncing = false;
    bool m_bEnded = false;
};
