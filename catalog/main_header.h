#pragma once
// The bar above the main record view. In catalogue mode it chooses the
// catalogue database (combo 1001) and the saved query (combo 1002, with the
// search bar's run, edit and delete buttons); in file-viewer mode the
// database (combo 1003, the same entries as 1001), the file-type filter
// (combo 1129, with the filter bar's edit and delete buttons) and offers
// the add-selected-files button. The label "ﾃﾞｰﾀﾍﾞｰｽ" shows in both modes.
//
// Entries keep what they stand for as item data, compared exactly:
//   database entries  "name  -  path", the path (DatabasePathRole);
//   query entries     the query's name, its [ID] (Qt::UserRole);
//   filter entries    "name (pattern)" for the user's filters (the name in
//                     FilterNameRole), "name(pattern)" for the five shown
//                     when the user has none (no name); the pattern in
//                     FilterPatternRole.
// m_nCurrentDatabase is the index of the open catalogue's entry (-1 when
// none is open), in step with the entries as they come and go.
//
// Choosing another database closes the open one and opens the chosen one
// through the document; the views hear of both (UM_DATABASE_CLOSED,
// UM_DATABASE_OPENED), and this header follows them: the query combo is
// emptied and refilled, the database combos deselected and reselected. A
// catalogue that does not open leaves both database combos without a
// selection.
//
// Interface thread only.

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/frame_relay_static.h"
#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QString>
#include <QWidget>

class CLumarionDoc;
class QComboBox;
class QLabel;

class CMainHeader : public QWidget, public CView {
public:
    static constexpr int DatabasePathRole = Qt::UserRole;
    static constexpr int FilterPatternRole = Qt::UserRole;
    static constexpr int FilterNameRole = Qt::UserRole + 1;

    explicit CMainHeader(QWidget* parent = nullptr);
    ~CMainHeader() override;

    CLumarionDoc* GetDocument() const;

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 1 file-viewer mode, 0 catalogue mode.
    void SetMode(int nMode);
    int GetMode() const { return m_bCatalogueMode ? 0 : 1; }

    // The chosen file-type filter's patterns in parentheses, upper-cased
    // ("(*.JPG;*.BMP)"); "" for every file ("*.*") or no choice. Kept in
    // m_strFilterPattern until the next call.
    const QString& GetFilterPattern();
    // The combo shows the user's filters again, the first one chosen; the
    // frame hears of the change.
    void RefillFilters();
    // Deletes the chosen user filter (ID_FILTER_DELETE): from the combo and
    // from the user's filters, and tells the frame. A beep when nothing is
    // chosen; nothing at all for the five entries shown when the user has
    // no filters of his own.
    void DeleteSelectedFilter();

    // A new saved query at the top of the query combo, chosen.
    void AddQuery(long nID, const QString& strName);
    // The query's entry goes; the first remaining entry is chosen.
    void RemoveQuery(long nID);
    // A newly registered database at the end of both database combos.
    void AddDatabase(const QString& strPath, const QString& strLogicalName);
    // An unregistered database's entry goes from both database combos.
    void RemoveDatabase(const QString& strPath, const QString& strLogicalName);
    // The database's entries show its new logical name in their places.
    void RenameDatabase(const QString& strPath, const QString& strNewName, const QString& strOldName);

    QComboBox* GetCombo(UINT nID) const;
    int GetCurrentDatabase() const { return m_nCurrentDatabase; }

protected:
    int OnCreate();
    void OnSize(int cx, int cy);
    LRESULT OnDatabaseClosed();
    LRESULT OnDatabaseOpened();
    // A database chosen in pCombo (1001 or 1003); pOther is the other one.
    void OnDatabaseSelEndOk(QComboBox* pCombo, QComboBox* pOther);
    void OnFilterSelEndOk();

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Steps shared by the first update and a newly opened catalogue: the
    // open catalogue's entry chosen in both database combos, the saved
    // queries listed.
    void SelectOpenDatabase();
    void FillQueries();
    // The filter combo with the five entries for users without filters of
    // their own, or with the user's filters; the first one chosen.
    void FillDefaultFilters();
    void FillUserFilters();
    // The entry of the path in a database combo, -1 when none.
    static int FindDatabaseEntry(const QComboBox* pCombo, const QString& strPath);
    static QString DatabaseEntryText(const QString& strPath, const QString& strLogicalName);
    void NotifyFilterChanged();

    CMainFrameRelayStatic m_wndSearchBarHost;
    CCmdUIToolBarCtrl m_wndSearchBar;
    CMainFrameRelayStatic m_wndAddBarHost;
    CCmdUIToolBarCtrl m_wndAddBar;
    CMainFrameRelayStatic m_wndFilterBarHost;
    CCmdUIToolBarCtrl m_wndFilterBar;
    int m_nCurrentDatabase = -1;
    BOOL m_bCatalogueMode = TRUE;
    QString m_strFilterPattern;

    QComboBox* m_pDatabaseCombo = nullptr;       // 1001
    QComboBox* m_pQueryCombo = nullptr;          // 1002
    QComboBox* m_pViewerDatabaseCombo = nullptr; // 1003
    QComboBox* m_pFilterCombo = nullptr;         // 1129
    QLabel* m_pDatabaseLabel = nullptr;          // 1038
    QLabel* m_pQueryLabel = nullptr;             // 1037
    QLabel* m_pFilterLabel = nullptr;            // 1039
};
