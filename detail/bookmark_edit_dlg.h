#pragma once
// The bookmark editor ("ﾌﾞｯｸﾏｰｸの編集"), run modally by the detail window:
// the whole bookmark list with a check box per entry (shown in the
// toolbar's list or not), the name of the one selected entry to edit, its
// file path and the time it was added, and a toolbar that deletes the
// selected entries and moves the selected one up or down.
//
// Deleting takes the rows out at once. "閉じる" (OK, also Enter) writes
// the names, the order and the shown flags of every entry, in one
// transaction, and has the toolbar refill its list; Escape writes nothing,
// but the toolbar's list is refilled when entries were deleted, so it never
// offers a bookmark that is gone.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QDialog>

class CCmdUIToolBarCtrl;
class CDetailFrameRelayStatic;
class CDetailToolBarView;
class CLumarionDoc;
class QLabel;
class QLineEdit;
class QListWidget;

class CBookmarkEditDlg : public QDialog, public CWnd {
public:
    explicit CBookmarkEditDlg(QWidget* pParent = nullptr);
    ~CBookmarkEditDlg() override;

    int DoModal();

    void DeleteSelectedBookmarks();
    void MoveSelectedUp();
    void MoveSelectedDown();

    QListWidget* GetList() const { return m_pList; }
    QLineEdit* GetNameEdit() const { return m_pName; }

    BOOL m_bModified = FALSE;
    long m_nSelectedBID = -1;
    CDetailToolBarView* m_pToolBarView = nullptr;

    // "閉じる" (and Enter), and Escape.
    void accept() override;
    void reject() override;

private:
    void OnInitDialog();
    void OnSelChange();
    void OnNameEdited(const QString& strName);
    void ShowEntry(int nRow);
    void ClearEntry();
    // Deletes one bookmark's row and tells the toolbar its record.
    void DeleteBookmark(long nBID);
    void MoveSelected(int nStep);
    CLumarionDoc* Document() const;

    QListWidget* m_pList;
    CDetailFrameRelayStatic* m_pToolHost;
    CCmdUIToolBarCtrl* m_pToolBar;
    QLineEdit* m_pName;
    QLabel* m_pPath;
    QLabel* m_pAdded;
    bool m_bDeleted = false;
};
