#pragma once
// Menus made from menu resources.
//
// A CMenu is either a menu bar (the result of LoadMenu: its items are the
// popups) or a popup (its items are commands, separators and, in general,
// further popups). A popup keeps each item's id and its own text; the
// QAction behind an item is its frame's action for that id
// (CFrameWnd::GetCommandAction), so menu items, toolbar buttons and keys of
// one frame share their enabled and checked state. Several menus of a frame
// may hold the same command with different texts: each popup writes its
// texts into the actions just before it opens.
//
// Opening a popup of a frame (menu bar or TrackPopupMenu) runs, in order:
//   1. the frame's OnInitMenuPopup (its own changes of the popup, then the
//      update handlers of the items, which may also set texts);
//   2. the popup hooks of the frame (CCoolMenuManager: key texts from the
//      accelerator table, item images).
// When the whole menu closes, the hooks hear of it too, and status pane 0
// returns to the idle prompt.
//
// Key texts after a "\t" in resource texts are not keys: they are replaced
// by texts generated from the frame's accelerator table (CCoolMenuManager);
// a frame without a manager shows the resource text as it is.

#include "platform/core/wintypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CFrameWnd;
class CWnd;
class QAction;
class QMenu;
class QMenuBar;

// nFlags of the item functions.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
// nFlags of TrackPopupMenu (alignment and button flags are accepted; the
// menu opens with its top-left corner at the point).
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // The menu resource nIDResource (128, 129, 130, 236, ...) with its
    // popups and items. FALSE when the resource does not exist.
    BOOL LoadMenu(UINT nIDResource);
    // An empty popup.
    void CreatePopupMenu();
    BOOL IsLoaded() const { return m_bLoaded; }
    UINT GetResourceID() const { return m_nIDResource; }

    UINT GetMenuItemCount() const;
    // The item's command id: 0 for a separator, (UINT)-1 for a popup or a
    // position outside the menu.
    UINT GetMenuItemID(int nPos) const;
    // The popup at nPos; null when that item is no popup. Owned by this menu.
    CMenu* GetSubMenu(int nPos) const;
    // The item's own text (by command id or by position); "" when not found.
    QString GetMenuString(UINT nIDItem, UINT nFlags) const;
    // Position of the first item with command id nID, -1 when none.
    int FindMenuItem(UINT nID) const;

    // Item changes, as the item functions of the window system: MF_STRING
    // items with an id and a text, or MF_SEPARATOR; nPosition is a position
    // (MF_BYPOSITION; InsertMenu at (UINT)-1 appends) or a command id
    // (MF_BYCOMMAND, searched in the popups too). FALSE when not found.
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const QString& strText = {});
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem = 0, const QString& strText = {});
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem = 0, const QString& strText = {});
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // The text this popup gives the item at nPos when it opens; for the
    // update handlers and the popup hooks.
    void SetItemText(int nPos, const QString& strText);

    // Shows this popup as a context menu at the screen point (x, y), owned
    // by pWnd, which must be a frame: its actions, update handlers and popup
    // hooks serve the menu and the chosen command is posted to it. Returns
    // when the menu has closed; FALSE when it could not be shown (no frame,
    // no items).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);

    // The Qt menu bar of a frame: this menu bar's popups (once per frame;
    // making it again for another bar is allowed). The frame's popups then
    // run the opening steps above.
    void AttachToMenuBar(QMenuBar* pMenuBar, CFrameWnd* pFrame);
    // This popup as a Qt menu of pFrame (made on first use).
    QMenu* GetQMenu(CFrameWnd* pFrame);

    // The popup's title in its menu bar (for popups of a menu bar).
    const QString& GetTitle() const { return m_strTitle; }

private:
    struct Item {
        UINT id = 0;           // 0 for a separator
        QString text;          // the text the item shows, keys included
        std::unique_ptr<CMenu> popup;
    };
    friend class CCoolMenuManager;
    friend class CFrameWnd;

    void Clear();
    void Rebuild(); // puts the items into the Qt menu again
    void OnAboutToShow();
    void OnAboutToHide();
    // The menu that holds the item with command id nID (this one or a
    // popup inside), and the item's position there.
    CMenu* FindByCommand(UINT nID, int& nPos);
    // The menu holding an existing item named by position or by command,
    // and its position there; null when there is none.
    CMenu* FindItem(UINT nPosition, UINT nFlags, int& nPos);
    static bool IsLive(const CMenu* pMenu);
    // m_pFrame while it is alive, else null.
    CFrameWnd* Frame() const;

    std::vector<Item> m_items;
    QString m_strTitle;
    UINT m_nIDResource = 0;
    BOOL m_bLoaded = FALSE;
    CFrameWnd* m_pFrame = nullptr;         // the frame whose actions the Qt menu holds
    QPointer<QWidget> m_frameWidget;       // its window, to tell whether it still lives
    UINT m_nIndexInBar = 0;                // the popup's position in its menu bar
    bool m_bSubMenu = false;               // opened from another popup, not on its own
    QMenu* m_pQMenu = nullptr;             // owned by this menu
    std::vector<QAction*> m_qtActions;     // what the Qt menu holds, by item position
};
