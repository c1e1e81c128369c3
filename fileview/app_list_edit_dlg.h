#pragma once
// The application list editor (dialog 1577, "ｱﾌﾟﾘｹｰｼｮﾝﾘｽﾄの編集"): the user
// renames, re-points, adds, removes and reorders the programs of the
// shortcut bar's application list. It works on copies of the two global
// lists (g_lstAppPaths, g_lstAppNames) made when it is constructed; the
// catalogue window copies them back afterwards whenever m_bChanged is set,
// however the dialog was closed (there is no cancel of the edits).
//
// Invariants: m_lstPaths and m_lstNames have equal length and the list box
// shows m_lstNames in order; entry i of one list belongs to entry i of the
// other. The two edits show the selected entry and are read-only without
// one.
//
// The toolbar's buttons (add, remove, up, down) send their commands to the
// main window like any embedded toolbar; the catalogue window that runs the
// editor hands them back as UM_APPLIST_COMMAND.
//
// Controls by object name (res/control_ids.h): edit IDC_APPLIST_NAME,
// edit IDC_APPLIST_PATH, button IDC_APPLIST_BROWSE, list IDC_APPLIST_LIST,
// static IDC_APPLIST_TOOLBAR_HOST holding toolbar IDC_APPLIST_TOOLBAR.
//
// Interface thread only.

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/frame_relay_static.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

class CAppListEditDlg : public QDialog, public CWnd {
public:
    explicit CAppListEditDlg(QWidget* pParent = nullptr);
    ~CAppListEditDlg() override;

    // IDOK (closed with "閉じる" or Escape).
    int DoModal();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    QStringList m_lstPaths;
    QStringList m_lstNames;
    BOOL m_bChanged = FALSE;
    // FALSE while the dialog itself writes into the edits.
    BOOL m_bUserEdit = TRUE;

protected:
    BOOL OnInitDialog();
    // The selected entry into the edits (also the list's selection change).
    void ShowSelection();
    void OnChangeName();
    void OnChangePath();
    void OnBrowse();
    // UM_APPLIST_COMMAND: wParam one of ID_APPLISTDLG_ADD .. ID_APPLISTDLG_DOWN.
    LRESULT OnToolbarCommand(WPARAM wParam, LPARAM lParam);
    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();

    void reject() override;

private:
    int CurSel() const;
    void SetCurSel(int nItem);
    // Entry i moves to nTo in both lists and in the list box.
    void MoveEntry(int i, int nTo);

    CMainFrameRelayStatic m_wndToolBarHost;
    CCmdUIToolBarCtrl m_wndToolBar;
    QLineEdit* m_pNameEdit = nullptr;
    QLineEdit* m_pPathEdit = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QListWidget* m_pList = nullptr;
};
