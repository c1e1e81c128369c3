// The catalogue window's application and tool lists, the commands that edit
// the application list, and the start of external programs.
//
// The global lists g_lstAppPaths and g_lstAppNames are the truth; the
// application list shows them in order, and each item's data is the index
// of its entry. Every change of the globals goes with a change of the items
// that keeps this so.

#include "catalog/child_frame.h"

#include "app/res_images.h"
#include "app/settings/settings_globals.h"
#include "catalog/format_text.h"
#include "catalog/shortcut_bar.h"
#include "data/thumbnail_icons.h"
#include "fileview/app_list_edit_dlg.h"
#include "fileview/launch/launch_plan.h"
#include "fileview/launch/launch_thread.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/shell_assoc.h"
#include "fileview/program_file_dialog.h"
#include "platform/cmd/command_ui.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>

namespace {

constexpr int kIconSide = 32;

// The small arrow that marks a shortcut, in the icon's lower left corner.
QPixmap WithLinkArrow(const QPixmap& icon)
{
    QPixmap marked = icon.isNull() ? QPixmap(kIconSide, kIconSide) : icon.scaled(kIconSide, kIconSide);
    if (icon.isNull())
        marked.fill(Qt::transparent);
    QPainter painter(&marked);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box(0, kIconSide - 12, 11, 11);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QPen arrow(Qt::black, 1.6);
    painter.setPen(arrow);
    painter.drawLine(QPointF(3, kIconSide - 3), QPointF(8, kIconSide - 8));
    painter.drawLine(QPointF(8, kIconSide - 8), QPointF(4.5, kIconSide - 8));
    painter.drawLine(QPointF(8, kIconSide - 8), QPointF(8, kIconSide - 4.5));
    return marked;
}

// A desktop entry's icon value: an icon file or a themed name.
QIcon IconFromName(const QString& strIcon)
{
    if (strIcon.isEmpty())
        return QIcon();
    if (QFileInfo(strIcon).isAbsolute())
        return QFileInfo(strIcon).isFile() ? QIcon(strIcon) : QIcon();
    return QIcon::hasThemeIcon(strIcon) ? QIcon::fromTheme(strIcon) : QIcon();
}

// An icon's picture at the list's size; none when the icon names no file
// that can be read (cut short, or too large to decode).
QPixmap IconPixmap(const QIcon& icon)
{
    return icon.isNull() ? QPixmap() : icon.pixmap(QSize(kIconSide, kIconSide), 1.0);
}

QPixmap PixmapOf(const ThumbnailIcon& icon)
{
    const QPixmap pixmap = IconPixmap(icon.icon);
    return pixmap.isNull() ? LoadThumbnailFallbackIcon(icon.nFallbackId) : pixmap;
}

} // namespace

void CChildFrame::RegisterApplicationCommands()
{
    OnCommand(ID_APPLIST_ADD, this, &CChildFrame::OnAddApplication);
    OnCommand(ID_APPLIST_DELETE, this, &CChildFrame::OnDeleteApplication);
    OnCommand(ID_APPLIST_EDIT, this, &CChildFrame::OnEditApplicationList);
    OnUpdateCommandUI(ID_APPLIST_DELETE, this, &CChildFrame::OnUpdateDeleteApplication);
}

void CChildFrame::CreateApplicationList()
{
    m_wndAppList.setParent(m_pShortcutBar);
    m_wndAppList.setObjectName(ControlName("list", IDC_APPLICATION_LIST));
    m_wndAppList.m_nMode = SECShortcutListCtrlEx::MODE_APPLICATIONS;
    RebuildApplicationList();
}

void CChildFrame::CreateToolList()
{
    m_wndToolList.setParent(m_pShortcutBar);
    m_wndToolList.setObjectName(ControlName("list", IDC_TOOL_LIST));
    m_wndToolList.m_nMode = SECShortcutListCtrlEx::MODE_TOOLS;
    const QPixmap strip = LoadResBitmap(IDB_TOOL_LIST);
    QList<QPixmap> images;
    for (int x = 0; x + kIconSide <= strip.width(); x += kIconSide)
        images.append(strip.copy(x, 0, kIconSide, kIconSide));
    m_wndToolList.SetImageList(images);
    for (UINT nID : {IDS_TOOL_MOVE_COPY, IDS_TOOL_CONVERT, IDS_TOOL_RELINK})
        m_wndToolList.SetItemData(m_wndToolList.InsertItem(0, LoadResString(nID), 0), 0);
}

void CChildFrame::RebuildApplicationList()
{
    m_wndAppList.DeleteAllItems();
    m_wndAppList.RemoveAllImages();
    // Walking backwards and inserting at the front leaves item k for entry k.
    const int nEntries = int(std::min(g_lstAppPaths.size(), g_lstAppNames.size()));
    for (int i = nEntries - 1; i >= 0; --i) {
        const QString& strPath = g_lstAppPaths.at(i);
        const QPixmap icon = ProgramFileOf(strPath).isEmpty() ? LoadThumbnailFallbackIcon(IDI_THUMB_NOT_ICON_FILE)
                                                              : GetApplicationIcon(strPath);
        const int nImage = m_wndAppList.AddImage(icon);
        m_wndAppList.SetItemData(m_wndAppList.InsertItem(0, g_lstAppNames.at(i), nImage), i);
    }
}

QPixmap CChildFrame::GetApplicationIcon(const QString& strPath) const
{
    // "%SystemRoot%" means nothing here; a name without a folder is the
    // program found through PATH.
    const QString strFile = ProgramFileOf(strPath);
    const QString strExt = GetExtension(strFile, FALSE).toUpper();
    if (strExt == QLatin1String("LNK") || strExt == QLatin1String("DESKTOP"))
        return WithLinkArrow(PixmapOf(FindThumbnailIcon(strFile, 0, TRUE)));

    for (const QString& strIcon : {FindProgramIconName(strFile), QFileInfo(strFile).completeBaseName()}) {
        const QPixmap pixmap = IconPixmap(IconFromName(strIcon));
        if (!pixmap.isNull())
            return pixmap;
    }
    return PixmapOf(FindThumbnailIcon(strFile.isEmpty() ? strPath : strFile, 0, TRUE));
}

void CChildFrame::StoreApplicationList(const QStringList& lstPaths, const QStringList& lstNames)
{
    g_lstAppPaths = lstPaths;
    g_lstAppNames = lstNames;
}

void CChildFrame::OnAddApplication()
{
    QString strPath;
    if (!ChooseProgramFile(window(), &strPath))
        return;
    g_lstAppPaths.append(strPath);
    g_lstAppNames.append(ApplicationTitle(strPath));
    const int nImage = m_wndAppList.AddImage(GetApplicationIcon(strPath));
    const int nItem = m_wndAppList.InsertItem(m_wndAppList.GetItemCount(), g_lstAppNames.last(), nImage);
    m_wndAppList.SetItemData(nItem, g_lstAppPaths.size() - 1);
}

void CChildFrame::OnDeleteApplication()
{
    const int nItem = m_wndAppList.m_nContextItem;
    if (nItem < 0 || nItem >= m_wndAppList.GetItemCount())
        return;
    const int nEntry = int(m_wndAppList.GetItemData(nItem));
    if (AfxMessageBox(FormatText(LoadResString(IDS_APP_DELETE_QUESTION), {m_wndAppList.GetItemText(nItem)}),
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    if (nEntry >= 0 && nEntry < g_lstAppPaths.size() && nEntry < g_lstAppNames.size()) {
        g_lstAppPaths.removeAt(nEntry);
        g_lstAppNames.removeAt(nEntry);
    }
    m_wndAppList.DeleteItem(nItem);
    m_wndAppList.m_nContextItem = -1;
    // Every later entry moved up one place: its item follows it.
    for (int i = 0; i < m_wndAppList.GetItemCount(); ++i) {
        if (m_wndAppList.GetItemData(i) > nEntry)
            m_wndAppList.SetItemData(i, m_wndAppList.GetItemData(i) - 1);
    }
}

void CChildFrame::OnUpdateDeleteApplication(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndAppList.m_nContextItem != -1);
}

void CChildFrame::OnEditApplicationList()
{
    CAppListEditDlg dlg(window());
    m_pAppListDlg = &dlg;
    dlg.DoModal();
    m_pAppListDlg = nullptr;
    if (dlg.m_bChanged) {
        StoreApplicationList(dlg.m_lstPaths, dlg.m_lstNames);
        RebuildApplicationList();
    }
}

LRESULT CChildFrame::OnLaunchRequest(WPARAM, LPARAM lParam)
{
    auto* pHolder = reinterpret_cast<std::unique_ptr<LaunchRequest>*>(lParam);
    if (!pHolder || !*pHolder)
        return 0;
    (*pHolder)->m_pFrame = this;
    StartLaunchThread(std::move(*pHolder));
    return 0;
}

LRESULT CChildFrame::OnLaunchFinished(WPARAM, LPARAM)
{
    return 0;
}
