/*
 * Decorates a frame's popups with toolbar images and key texts just before they open, and hides
 * the images again when the menu closes. LoadToolbar fills the image list and the map from command
 * to image; LoadAccelerators turns an accelerator table into one chain per command, which
 * FormatAccelerator walks. OnInitMenuPopup renews the chains when the table changed, then
 * ConvertMenu applies both to the items and remembers the popup for OnMenuSelect.
 */
#include "platform/cmd/cool_menu.h"

#include "platform/cmd/command_resources.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"

#include <QAction>
#include <QIcon>

#include <algorithm>

namespace {

// Compares field by field because ACCEL has padding after fVirt, whose bytes are not defined.
bool SameEntries(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ACCEL& x, const ACCEL& y) {
        return x.fVirt == y.fVirt && x.key == y.key && x.cmd == y.cmd;
    });
}

} // namespace

CCoolMenuManager::CCoolMenuManager() = default;

CCoolMenuManager::~CCoolMenuManager()
{
    // Unhooks first, so the frame no longer holds a pointer to this object while it is taken
    // apart.
    Install(nullptr);
    Destroy();
}

void CCoolMenuManager::Install(CFrameWnd* pFrame)
{
    if (m_pOwnerFrame)
        m_pOwnerFrame->RemoveMenuHook(this);
    m_pOwnerFrame = pFrame;
    if (m_pOwnerFrame)
        m_pOwnerFrame->AddMenuHook(this);
}

void CCoolMenuManager::LoadToolbars(const UINT* pIDs, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        LoadToolbar(pIDs[i]);
}

BOOL CCoolMenuManager::LoadToolbar(UINT nID)
{
    const ToolbarRes* res = FindToolbarResource(nID);
    if (!res)
        return FALSE;
    const QSize size(res->width, res->height);
    // The first toolbar fixes the image size for all later ones, until Destroy resets it.
    if (!m_sizeImage.isEmpty() && size != m_sizeImage)
        return FALSE;
    // All images first: a toolbar whose images cannot all be read adds none.
    std::vector<QPixmap> images;
    for (const char* path : res->images) {
        QPixmap image(QString::fromUtf8(path));
        if (image.isNull())
            return FALSE;
        images.push_back(image);
    }
    if (m_sizeImage.isEmpty()) {
        m_sizeImage = size;
        m_sizeButton = size + QSize(4, 4);
    }
    int nImage = int(m_imlImages.size());
    m_imlImages.insert(m_imlImages.end(), images.begin(), images.end());
    for (UINT nCmd : res->buttons) {
        if (nCmd == 0)
            continue;
        m_mapCmdToImage.emplace(nCmd, nImage); // a command seen before keeps its image
        // Advances even when emplace kept an older image, since the image list has one entry per
        // non-separator button. With 5 images already loaded, buttons {100, 0, 101} map 100 to 5
        // and 101 to 6.
        ++nImage;
    }
    m_arrToolbarIds.push_back(nID);
    return TRUE;
}

void CCoolMenuManager::Destroy()
{
    m_imlImages.clear();
    m_mapCmdToImage.clear();
    m_sizeImage = QSize();
    m_sizeButton = QSize();
    m_arrToolbarIds.clear();
    // Also forgets which table was loaded, so the next popup with key texts on copies the frame's
    // table again.
    LoadAccelerators(nullptr);
}

void CCoolMenuManager::Refresh()
{
    // A copy, because Destroy empties m_arrToolbarIds and LoadToolbar fills it again.
    const std::vector<UINT> ids = m_arrToolbarIds;
    Destroy();
    for (UINT nID : ids)
        LoadToolbar(nID);
}

void CCoolMenuManager::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (m_bShowAccelText && m_pOwnerFrame) {
        const CAccelTable* pTable = m_pOwnerFrame->GetDefaultAccelerator();
        // The pointer alone is not enough: a table changed in place, or a new one at the same
        // address, compares equal, so the entries are compared too.
        if (pTable != m_hAccelLoaded || (pTable && !SameEntries(pTable->Entries(), m_accelSource)))
            LoadAccelerators(pTable);
    }
    ConvertMenu(pPopupMenu, nIndex, bSysMenu, m_bDrawImages);
}

void CCoolMenuManager::LoadAccelerators(const CAccelTable* pAccel)
{
    m_pAccelCopy.clear();
    m_accelSource.clear();
    m_mapCmdToAccel.clear();
    m_hAccelLoaded = pAccel;
    if (!pAccel || pAccel->IsEmpty())
        return;
    m_accelSource = pAccel->Entries();
    m_pAccelCopy = m_accelSource;
    for (int i = 0; i < int(m_pAccelCopy.size()); ++i) {
        const UINT nCmd = m_pAccelCopy[i].cmd;
        auto it = m_mapCmdToAccel.find(nCmd);
        // Commands 7, 9, 7 get the distances 0, 0, 2, and the map ends with 7 at index 2. A later
        // entry is at least 1 away from its predecessor, so 0 can mark the end of a chain.
        const int nDistance = it == m_mapCmdToAccel.end() ? 0 : i - it->second;
        m_mapCmdToAccel[nCmd] = i;
        m_pAccelCopy[i].cmd = WORD(nDistance);
    }
}

BOOL CCoolMenuManager::FormatAccelerator(QString& strText, UINT nID) const
{
    const qsizetype tab = strText.indexOf(QLatin1Char('\t'));
    // Cutting the old keys first lets the same item be formatted at every opening without keys
    // piling up.
    if (tab > 0)
        strText.truncate(tab);
    auto it = m_mapCmdToAccel.find(nID);
    if (it == m_mapCmdToAccel.end())
        return FALSE;
    int i = it->second;
    bool bFirst = true;
    for (;;) {
        const ACCEL& entry = m_pAccelCopy[i];
        strText += bFirst ? QStringLiteral("\t") : QStringLiteral(", ");
        bFirst = false;
        strText += AccelEntryText(entry);
        if (entry.cmd == 0)
            break;
        // Here cmd is a distance, not a command id. In the example above, command 7 starts at
        // index 2, steps back 2 to index 0 and stops there.
        i -= entry.cmd;
    }
    return TRUE;
}

void CCoolMenuManager::ConvertMenu(CMenu* pPopupMenu, UINT, BOOL bSysMenu, BOOL bConvert)
{
    if (!pPopupMenu)
        return;
    const bool bAccelText = m_bShowAccelText && !m_pAccelCopy.empty();
    const int nCount = int(pPopupMenu->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = pPopupMenu->GetMenuItemID(i);
        if (nID == 0 || nID == UINT(-1))
            continue; // separators and popups carry no command
        if (bSysMenu && nID >= 0xF000)
            continue;
        QAction* action = i < int(pPopupMenu->m_qtActions.size()) ? pPopupMenu->m_qtActions[i] : nullptr;
        QString text = pPopupMenu->GetMenuString(UINT(i), MF_BYPOSITION);
        // With a copy loaded, even a command without entries loses the key text it had; without
        // one, the item's text is kept as it is.
        if (bAccelText)
            FormatAccelerator(text, nID);
        pPopupMenu->SetItemText(i, text);
        if (!action)
            continue;
        if (bConvert) {
            const int nImage = GetImageIndex(nID);
            if (nImage >= 0) {
                action->setIcon(QIcon(GetImage(nImage)));
                action->setIconVisibleInMenu(true);
            } else {
                action->setIconVisibleInMenu(false);
            }
        } else {
            // The icon is only hidden, not removed from the action.
            action->setIconVisibleInMenu(false);
        }
    }
    auto it = std::find(m_lstConvertedMenus.begin(), m_lstConvertedMenus.end(), pPopupMenu);
    // Listed once however often it opens. The restoring call passes bConvert FALSE and adds
    // nothing, so the loop in OnMenuSelect ends.
    if (bConvert && it == m_lstConvertedMenus.end())
        m_lstConvertedMenus.push_back(pPopupMenu);
}

void CCoolMenuManager::OnMenuSelect(UINT, UINT nFlags, CMenu* pMenu)
{
    if (nFlags != 0xFFFF || pMenu)
        return;
    while (!m_lstConvertedMenus.empty()) {
        CMenu* pMenu = m_lstConvertedMenus.front();
        m_lstConvertedMenus.erase(m_lstConvertedMenus.begin());
        // A popup may have been destroyed since it was converted, so the stored pointer is checked
        // before it is used.
        if (CMenu::IsLive(pMenu))
            ConvertMenu(pMenu, 0, FALSE, FALSE);
    }
}

int CCoolMenuManager::GetImageIndex(UINT nID) const
{
    auto it = m_mapCmdToImage.find(nID);
    return it == m_mapCmdToImage.end() ? -1 : it->second;
}

QPixmap CCoolMenuManager::GetImage(int nIndex) const
{
    // An index out of range, including the -1 of GetImageIndex, gives a null pixmap.
    if (nIndex < 0 || nIndex >= int(m_imlImages.size()))
        return {};
    return m_imlImages[nIndex];
}
