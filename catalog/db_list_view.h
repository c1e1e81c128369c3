#pragma once
// The "Database" list of the catalogue window's shortcut bar: one large
// icon per registered catalogue database, labelled with its logical name
// (the path is the row's second column, which the icon view does not show).
// One click on a row closes the open catalogue and opens that one. The row
// of the open catalogue carries the drop highlight. The list's context menu
// (popup 237) makes a new catalogue from the template, registers an
// existing file, renames a logical name and unregisters a database.
//
// The list keeps the registration globals (g_lstDatabaseFiles,
// g_mapDatabaseNames, g_nCurrentDatabaseItem, g_nNewDatabaseNo) in step and
// tells its frame of every change (UM_DATABASE_REGISTERED,
// UM_DATABASE_UNREGISTERED, UM_DATABASE_RENAMED).
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QBasicTimer>
#include <QListWidget>
#include <QPixmap>
#include <QString>

class CCmdUI;
class CLumarionDoc;

class CDBListView : public QListWidget, public CView {
public:
    // Item roles: the path (the row's second column) and the drop highlight.
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int DropHighlightRole = Qt::UserRole + 1;

    explicit CDBListView(QWidget* parent = nullptr);
    ~CDBListView() override;

    CLumarionDoc* GetDocument() const;

    // Fills the rows from the registered databases and marks the open one.
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The commands of the context menu (also reached through the frame).
    void OnNewDatabase();
    void OnOpenDatabase();
    void OnRenameDatabase();
    void OnUnregisterDatabase();
    void OnUpdateRename(CCmdUI* pCmdUI);
    void OnUpdateUnregister(CCmdUI* pCmdUI);

    // Registers the path under the logical name at the head of the list,
    // adds its row and opens it. FALSE when it could not be opened (the
    // registration stays) or was refused.
    BOOL RegisterDatabase(const QString& strPath, const QString& strLogicalName);
    // Writes a new empty catalogue at the path. FALSE (with the message
    // shown) when the path is a registered catalogue or the file cannot be
    // written.
    BOOL CreateDatabaseFile(const QString& strPath);
    BOOL IsDatabaseRegistered(const QString& strPath) const;
    // Position of the path in g_lstDatabaseFiles, -1 when absent.
    int FindPathNode(const QString& strPath) const;
    // Closes the open catalogue before it is unregistered.
    void CloseCurrent();

    // Row contents and states.
    QString GetRowName(int nRow) const;
    QString GetRowPath(int nRow) const;
    bool IsRowDropHighlighted(int nRow) const;
    bool IsRowSelected(int nRow) const;

    BOOL m_bBusy = FALSE;  // the view itself is changing row states
    UINT m_nTimer = 1000;  // 1 while the failed-selection timer runs
    int m_nHitItem = -1;   // row under the last right click, -1 for none

protected:
    void OnItemChanged();
    void OnTimer();
    LRESULT OnDatabaseClosed();
    LRESULT OnDatabaseOpened();
    void OnRButtonDown(const QPoint& ptClient);

    void mousePressEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Clears the drop highlight and the selection of every row.
    void ClearRowStates();
    void SetDropHighlight(int nRow, bool bOn);
    void AppendRow(const QString& strLogicalName, const QString& strPath);
    // The catalogue window (or whatever frame holds the list).
    CWnd* GetParentFrameWnd() const;
    // Folder a file dialog starts in: that of the current catalogue.
    QString DialogFolder() const;

    QPixmap m_imageList;
    QBasicTimer m_timer;
};
