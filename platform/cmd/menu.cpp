/*
 * Keeps each menu as a list of items, with nested CMenu objects for popups, and mirrors it into a
 * QMenu on demand. Structural edits change the items first, then Rebuild refills the QMenu if
 * there is one. Commands use the frame's shared actions, whose single text is overwritten with the
 * popup's own when it opens. Opening runs the frame's update handlers and then the hooks; closing
 * an outermost popup tells the frame. A menu bar is filled only by AttachToMenuBar, so top-level
 * items added or removed later need that call again.
 */
#include "platform/cmd/menu.h"

#include "platform/cmd/command_resources.h"
#include "platform/cmd/cool_menu.h"
#include "platform/cmd/frame_wnd.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include <unordered_set>

namespace {

// The addresses are only compared, so IsLive can be asked about a menu that an update handler may
// have deleted.
std::unordered_set<const CMenu*>& LiveMenus()
{
    static std::unordered_set<const CMenu*> menus;
    return menus;
}

} // namespace

CMenu::CMenu()
{
    LiveMenus().insert(this);
}

// Each CMenu deletes its own QMenu, since Qt's addMenu takes no ownership of a menu passed to it.
// Clear destroys the nested popups and their QMenus first.
CMenu::~CMenu()
{
    // A menu deleted while open says nothing more.
    if (m_pQMenu)
        QObject::disconnect(m_pQMenu, nullptr, nullptr, nullptr);
    LiveMenus().erase(this);
    Clear();
    delete m_pQMenu;
}

bool CMenu::IsLive(const CMenu* pMenu)
{
    return LiveMenus().count(pMenu) != 0;
}

// m_pFrame is only compared here, not dereferenced: once the frame is gone the registry no longer
// maps the widget to it and the result is null.
CFrameWnd* CMenu::Frame() const
{
    if (!m_pFrame || !m_frameWidget)
        return nullptr;
    return CFrameWnd::FromWidget(m_frameWidget) == m_pFrame ? m_pFrame : nullptr;
}

void CMenu::Clear()
{
    m_items.clear();
    m_qtActions.clear();
    if (m_pQMenu)
        m_pQMenu->clear();
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // Looked up before Clear, so an unknown resource leaves the present contents in place.
    const MenuRes* res = FindMenuResource(nIDResource);
    if (!res)
        return FALSE;
    Clear();
    for (const MenuPopupRes& popupRes : res->popups) {
        Item item;
        item.id = UINT(-1);
        item.text = QString::fromUtf8(popupRes.title);
        item.popup = std::make_unique<CMenu>();
        item.popup->m_strTitle = item.text;
        item.popup->m_bLoaded = TRUE;
        for (const MenuItemRes& itemRes : popupRes.items) {
            Item sub;
            sub.id = itemRes.id;
            if (itemRes.text)
                sub.text = QString::fromUtf8(itemRes.text);
            item.popup->m_items.push_back(std::move(sub));
        }
        m_items.push_back(std::move(item));
    }
    m_nIDResource = nIDResource;
    m_bLoaded = TRUE;
    Rebuild();
    return TRUE;
}

void CMenu::CreatePopupMenu()
{
    Clear();
    m_bLoaded = TRUE;
}

UINT CMenu::GetMenuItemCount() const
{
    return UINT(m_items.size());
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= int(m_items.size()) || m_items[nPos].popup)
        return UINT(-1);
    return m_items[nPos].id;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (nPos < 0 || nPos >= int(m_items.size()))
        return nullptr;
    return m_items[nPos].popup.get();
}

// Searches depth first in item order and returns the menu that directly holds the match, with nPos
// as the position in that menu. A popup is searched before the items after it. Id 0 finds nothing,
// so separators cannot be addressed by command.
CMenu* CMenu::FindByCommand(UINT nID, int& nPos)
{
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (m_items[i].popup) {
            if (CMenu* found = m_items[i].popup->FindByCommand(nID, nPos))
                return found;
        } else if (m_items[i].id == nID && nID != 0) {
            nPos = i;
            return this;
        }
    }
    return nullptr;
}

QString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION) {
        if (nIDItem >= m_items.size())
            return {};
        return m_items[nIDItem].text;
    }
    int nPos = -1;
    CMenu* menu = const_cast<CMenu*>(this)->FindByCommand(nIDItem, nPos);
    return menu ? menu->m_items[nPos].text : QString();
}

int CMenu::FindMenuItem(UINT nID) const
{
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (!m_items[i].popup && m_items[i].id == nID)
            return i;
    }
    return -1;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const QString& strText)
{
    // UINT(-1) lies past the last position, so InsertMenu clamps it to the end: with 3 items nPos
    // becomes 3.
    return InsertMenu(UINT(-1), nFlags | MF_BYPOSITION, nIDNewItem, strText);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const QString& strText)
{
    Item item;
    if (!(nFlags & MF_SEPARATOR)) {
        item.id = nIDNewItem;
        item.text = strText;
    }
    CMenu* menu = this;
    int nPos = 0;
    if (nFlags & MF_BYPOSITION) {
        nPos = nPosition >= m_items.size() ? int(m_items.size()) : int(nPosition);
    } else {
        // Here nPosition is a command id, and the new item goes before that command, in whichever
        // nested popup holds it.
        menu = FindByCommand(nPosition, nPos);
        if (!menu)
            return FALSE;
    }
    menu->m_items.insert(menu->m_items.begin() + nPos, std::move(item));
    menu->Rebuild();
    return TRUE;
}

CMenu* CMenu::FindItem(UINT nPosition, UINT nFlags, int& nPos)
{
    if (!(nFlags & MF_BYPOSITION))
        return FindByCommand(nPosition, nPos);
    if (nPosition >= m_items.size())
        return nullptr;
    nPos = int(nPosition);
    return this;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const QString& strText)
{
    int nPos = 0;
    CMenu* menu = FindItem(nPosition, nFlags, nPos);
    if (!menu)
        return FALSE;
    Item& item = menu->m_items[nPos];
    // Destroys a nested popup together with its QMenu, so a pointer to it from GetSubMenu must not
    // be used afterwards.
    item.popup.reset();
    if (nFlags & MF_SEPARATOR) {
        item.id = 0;
        item.text.clear();
    } else {
        item.id = nIDNewItem;
        item.text = strText;
    }
    menu->Rebuild();
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    int nPos = 0;
    CMenu* menu = FindItem(nPosition, nFlags, nPos);
    if (!menu)
        return FALSE;
    menu->m_items.erase(menu->m_items.begin() + nPos);
    menu->Rebuild();
    return TRUE;
}

// Changes the text in place instead of calling Rebuild, which would clear the QMenu while
// OnInitMenuPopup prepares it for opening. A popup also keeps its title in m_strTitle, for a QMenu
// made later.
void CMenu::SetItemText(int nPos, const QString& strText)
{
    if (nPos < 0 || nPos >= int(m_items.size()))
        return;
    m_items[nPos].text = strText;
    if (m_items[nPos].popup) {
        m_items[nPos].popup->m_strTitle = strText;
        if (m_items[nPos].popup->m_pQMenu)
            m_items[nPos].popup->m_pQMenu->setTitle(strText);
    } else if (nPos < int(m_qtActions.size()) && m_qtActions[nPos] && m_items[nPos].id != 0) {
        m_qtActions[nPos]->setText(strText);
    }
}

void CMenu::Rebuild()
{
    if (!m_pQMenu)
        return;
    CFrameWnd* pFrame = Frame();
    m_pQMenu->clear();
    // clear() deletes actions that the QMenu owns, such as separators, so the old pointers are
    // dropped. The new list runs parallel to m_items, with null for a command when there is no
    // frame.
    m_qtActions.assign(m_items.size(), nullptr);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.popup) {
            QMenu* sub = item.popup->GetQMenu(pFrame);
            item.popup->m_bSubMenu = true;
            item.popup->m_nIndexInBar = UINT(i);
            sub->setTitle(item.text);
            m_qtActions[i] = m_pQMenu->addMenu(sub);
        } else if (item.id == 0) {
            m_qtActions[i] = m_pQMenu->addSeparator();
        } else if (pFrame) {
            QAction* action = pFrame->GetCommandAction(item.id);
            action->setText(item.text);
            m_pQMenu->addAction(action);
            m_qtActions[i] = action;
        }
    }
}

QMenu* CMenu::GetQMenu(CFrameWnd* pFrame)
{
    if (!m_pQMenu) {
        m_pQMenu = new QMenu;
        m_pQMenu->setTitle(m_strTitle);
        QObject::connect(m_pQMenu, &QMenu::aboutToShow, [this] { OnAboutToShow(); });
        QObject::connect(m_pQMenu, &QMenu::aboutToHide, [this] { OnAboutToHide(); });
    }
    // Compared before m_pFrame is overwritten. A fresh QMenu for 4 items has 0 actions, so the
    // sizes differ and it is filled; with the same frame and equal sizes the menu is returned as
    // it is.
    const bool bNewFrame = pFrame != Frame();
    m_pFrame = pFrame;
    m_frameWidget = pFrame ? pFrame->GetFrameWidget() : nullptr;
    if (bNewFrame || m_qtActions.size() != m_items.size())
        Rebuild();
    return m_pQMenu;
}

void CMenu::AttachToMenuBar(QMenuBar* pMenuBar, CFrameWnd* pFrame)
{
    if (!pMenuBar)
        return;
    pMenuBar->clear();
    m_pFrame = pFrame;
    m_frameWidget = pFrame ? pFrame->GetFrameWidget() : nullptr;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.popup) {
            QMenu* menu = item.popup->GetQMenu(pFrame);
            // A popup on the bar is an outermost one, so its hiding counts as the whole menu
            // closing. Popups nested in it were marked by Rebuild and stay silent.
            item.popup->m_bSubMenu = false;
            item.popup->m_nIndexInBar = UINT(i);
            menu->setTitle(item.text);
            pMenuBar->addMenu(menu);
        } else if (item.id == 0) {
            pMenuBar->addSeparator();
        } else if (pFrame) {
            QAction* action = pFrame->GetCommandAction(item.id);
            action->setText(item.text);
            pMenuBar->addAction(action);
        }
    }
}

void CMenu::OnAboutToShow()
{
    CFrameWnd* pFrame = Frame();
    if (!pFrame)
        return;
    const UINT nIndex = m_nIndexInBar;
    pFrame->OnInitMenuPopup(this, nIndex, FALSE);
    // An update handler may have deleted this menu or its frame. IsLive comes first because it
    // needs only the address, while Frame() reads members.
    if (!IsLive(this) || Frame() != pFrame)
        return;
    const std::vector<CCoolMenuManager*> hooks = pFrame->MenuHooks();
    for (CCoolMenuManager* pHook : hooks)
        pHook->OnInitMenuPopup(this, nIndex, FALSE);
    // The texts of this popup into the shared actions.
    for (std::size_t i = 0; i < m_items.size() && i < m_qtActions.size(); ++i) {
        if (!m_items[i].popup && m_items[i].id != 0 && m_qtActions[i])
            m_qtActions[i]->setText(m_items[i].text);
    }
}

void CMenu::OnAboutToHide()
{
    if (m_bSubMenu)
        return;
    if (CFrameWnd* pFrame = Frame())
        pFrame->OnMenuClosed();
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* pWnd)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
    if (!pFrame || m_items.empty())
        return FALSE;
    QMenu* menu = GetQMenu(pFrame);
    // The menu may be a nested popup marked by Rebuild. Shown by itself it is the outermost one,
    // so OnAboutToHide has to report its closing.
    m_bSubMenu = false;
    m_nIndexInBar = 0;
    menu->exec(QPoint(x, y));
    return TRUE;
}
