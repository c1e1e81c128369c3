/*
 * Shows drives and their folders as a tree that is read from disk one level at a time. FillDrives
 * adds the drives and caches their volume names and serials for the later lookups. An item that
 * can be opened carries a placeholder child until it is expanded; expanding swaps the placeholder
 * for the real sub-folders, and collapsing throws them away and puts a placeholder back where one
 * is due. Selecting an item stores its path and posts UM_FOLDER_SELECTED to the frame.
 * m_bRefilling keeps the expand and collapse handlers from answering signals they cause
 * themselves.
 */
#include "fileview/drive_view.h"

#include "app/res_images.h"
#include "fileview/paths/drive_list.h"
#include "fileview/paths/mount_table.h"
#include "fileview/paths/path_combo_item.h"
#include "fileview/paths/volume_info.h"
#include "platform/cmd/frame_wnd.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QFile>
#include <QHeaderView>

#include <algorithm>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr int kImageSide = 16;

// Set until a drive tree of this run has opened its first fixed drive.
bool s_bFirstFixedDrivePending = true;

// The text the trees post with UM_FOLDER_SELECTED: one string for all of
// them, kept until the next selection posts again.
QString& PostedFolder()
{
    static QString strFolder;
    return strFolder;
}

QString ChildPath(const QString& strParent, const QString& strName)
{
    // The root already ends in a slash: "/" and "usr" give "/usr", while "/usr" and "lib" give
    // "/usr/lib".
    return strParent.endsWith(QLatin1Char('/')) ? strParent + strName : strParent + QLatin1Char('/') + strName;
}

bool IsFolderEntry(const QString& strDir, const dirent* pEntry)
{
    if (pEntry->d_type == DT_DIR)
        return true;
    // DT_UNKNOWN comes from file systems that do not report a type. stat follows a link, so one
    // whose target is gone fails below and is left out.
    if (pEntry->d_type != DT_UNKNOWN && pEntry->d_type != DT_LNK)
        return false;
    // The type needs a look at the entry itself (a link to a folder counts).
    struct stat st {};
    const QByteArray path = QFile::encodeName(ChildPath(strDir, QFile::decodeName(pEntry->d_name)));
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Calls found(name) for every sub-folder of strDir until it returns false;
// false when the folder cannot be read.
template <class Found>
bool ForEachSubfolder(const QString& strDir, Found found)
{
    DIR* pDir = ::opendir(QFile::encodeName(strDir).constData());
    if (!pDir)
        return false;
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (std::strcmp(pEntry->d_name, ".") == 0 || std::strcmp(pEntry->d_name, "..") == 0)
            continue;
        if (IsFolderEntry(strDir, pEntry) && !found(QFile::decodeName(pEntry->d_name)))
            break;
    }
    ::closedir(pDir);
    // A stop asked for by found still counts as read; only a failed opendir gives false.
    return true;
}

// Removes (and frees) every child of an item.
void RemoveChildren(QTreeWidgetItem* pItem)
{
    for (QTreeWidgetItem* pChild : pItem->takeChildren())
        std::unique_ptr<QTreeWidgetItem>(pChild).reset();
}

int ImageOfType(int nType)
{
    switch (nType) {
    case DRIVE_REMOVABLE: return CDriveView::IMAGE_REMOVABLE;
    case DRIVE_CDROM: return CDriveView::IMAGE_CDROM;
    case DRIVE_RAMDISK: return CDriveView::IMAGE_RAMDISK;
    default: return CDriveView::IMAGE_FIXED;
    }
}

bool IsMedium(int nType)
{
    return nType == DRIVE_REMOVABLE || nType == DRIVE_CDROM;
}

// Children in the order the tree keeps them: by name, case ignored first.
bool SortsBefore(const QString& a, const QString& b)
{
    const int n = a.compare(b, Qt::CaseInsensitive);
    // The second comparison settles names that differ in case only: "Readme" comes before
    // "readme", whatever order the folder was read in.
    return n != 0 ? n < 0 : a < b;
}

} // namespace

CDriveView::CDriveView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(kImageSide, kImageSide));
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QPixmap strip = LoadResBitmap(IDB_PATH_COMBO);
    // Cuts the strip into pieces from the left; a rest narrower than 16 pixels is dropped, so a
    // strip 100 wide gives 6 pictures.
    for (int x = 0; x + kImageSide <= strip.width(); x += kImageSide)
        m_imageList.append(strip.copy(x, 0, kImageSide, strip.height()));

    // itemExpanded comes after the item has opened, so OnItemExpanding can close it again when it
    // finds no sub-folders.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* pItem) { OnItemExpanding(pItem); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* pItem) { OnItemCollapsing(pItem); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { OnSelChanged(); });
}

CDriveView::~CDriveView()
{
    m_caches.clear();
}

void CDriveView::ResetFirstFixedDriveChoice()
{
    s_bFirstFixedDrivePending = true;
}

void CDriveView::FillDrives()
{
    const CMountTable table = CMountTable::Current();
    const QList<DriveEntry> drives = ListDrives(table);
    for (const DriveEntry& drive : drives)
        AddDrive(drive.strRoot, drive.nType, drive.strDisplayName);

    // The caches keep the order of the mount table.
    m_caches.clear();
    for (const MountEntry& mount : table.Entries()) {
        const auto it = std::find_if(drives.begin(), drives.end(),
                                     [&mount](const DriveEntry& d) { return d.strRoot == mount.strMountPoint; });
        // A mount point can occur more than once in the table; the entry FindMount returns for it
        // is the one cached. The test compares addresses, so both sides have to come from this
        // same table object.
        if (it == drives.end() || table.FindMount(mount.strMountPoint) != &mount)
            continue;
        const QString strCode = GetDriveCode(mount);
        DriveCache cache{it->strRoot, it->nType == DRIVE_CDROM ? QString() : it->strVolumeName, QString()};
        // For media the serial is formed from the code and 0, without a call to ReadVolumeTexts.
        cache.strVolumeSerial = IsMedium(it->nType) ? FormatVolumeSerial(strCode, 0)
                                                    : ReadVolumeTexts(it->strRoot, strCode).strSerial;
        m_caches.append(cache);
    }

    if (!s_bFirstFixedDrivePending)
        return;
    // Index i serves both drives and the top-level items, which holds only if the tree was empty
    // when FillDrives began.
    for (int i = 0; i < drives.size(); ++i) {
        if (drives[i].nType != DRIVE_FIXED)
            continue;
        // Lowered only once a fixed drive is found, so a list without one leaves the choice to the
        // next fill.
        s_bFirstFixedDrivePending = false;
        QTreeWidgetItem* pItem = topLevelItem(i);
        setCurrentItem(pItem);
        pItem->setExpanded(true);
        break;
    }
}

void CDriveView::AddDrive(const QString& strRoot, int nType, const QString& strDisplayName)
{
    auto* pItem = new QTreeWidgetItem(this, QStringList{strDisplayName});
    // value gives an empty picture for an index the strip does not have, where at would be out of
    // range.
    pItem->setIcon(0, m_imageList.value(ImageOfType(nType)));
    pItem->setData(0, PathRole, strRoot);
    // Media are never read: they always look openable.
    if (IsMedium(nType))
        AddPlaceholder(pItem);
    else
        AddPlaceholderIfSubfolders(pItem, strRoot);
}

void CDriveView::AddPlaceholder(QTreeWidgetItem* pItem)
{
    auto* pPlaceholder = new QTreeWidgetItem(pItem);
    pPlaceholder->setData(0, PlaceholderRole, true);
    pPlaceholder->setIcon(0, m_imageList.value(IMAGE_FOLDER));
    // Without flags the user cannot select the placeholder; it is there only to give its parent an
    // expand mark.
    pPlaceholder->setFlags(Qt::NoItemFlags);
}

bool CDriveView::AddPlaceholderIfSubfolders(QTreeWidgetItem* pItem, const QString& strPath)
{
    bool bFound = false;
    // Returning false ends the walk at the first sub-folder, since one is enough to earn the mark.
    ForEachSubfolder(strPath, [&bFound](const QString&) {
        bFound = true;
        return false;
    });
    if (bFound)
        AddPlaceholder(pItem);
    return bFound;
}

QTreeWidgetItem* CDriveView::AddFolder(QTreeWidgetItem* pParent, const QString& strName)
{
    // Created without a parent, because a parent given here would append the item at the end;
    // insertChild below hands it over at its sorted place.
    auto* pItem = new QTreeWidgetItem(QStringList{strName});
    pItem->setData(0, PathRole, ChildPath(GetItemPath(pParent), strName));
    QIcon icon(m_imageList.value(IMAGE_FOLDER));
    icon.addPixmap(m_imageList.value(IMAGE_OPEN_FOLDER), QIcon::Selected);
    pItem->setIcon(0, icon);
    int nAt = 0;
    while (nAt < pParent->childCount() && SortsBefore(pParent->child(nAt)->text(0), strName))
        ++nAt;
    pParent->insertChild(nAt, pItem);
    return pItem;
}

QString CDriveView::GetItemPath(const QTreeWidgetItem* pItem)
{
    return pItem ? pItem->data(0, PathRole).toString() : QString();
}

void CDriveView::OnItemExpanding(QTreeWidgetItem* pItem)
{
    if (m_bRefilling)
        return;
    m_bRefilling = true;
    RemoveChildren(pItem);
    const bool bDrive = pItem->parent() == nullptr;
    const QString strPath = GetItemPath(pItem);
    QStringList names;
    const bool bRead = ForEachSubfolder(strPath, [&names](const QString& strName) {
        names.append(strName);
        return true;
    });
    std::sort(names.begin(), names.end(), SortsBefore);
    // Each new folder is probed one level down to see whether it can be opened. Deeper levels wait
    // for their own expansion, so a link that leads back up the tree causes no endless walk.
    for (const QString& strName : names)
        AddPlaceholderIfSubfolders(AddFolder(pItem, strName), ChildPath(strPath, strName));
    if (names.isEmpty()) {
        // Refused: a drive keeps its openable mark (a medium may come), a
        // folder without sub-folders loses it.
        if (!bRead && bDrive)
            AddPlaceholder(pItem);
        // This emits itemCollapsed, which OnItemCollapsing ignores because m_bRefilling is still
        // set.
        pItem->setExpanded(false);
    }
    m_bRefilling = false;
}

void CDriveView::OnItemCollapsing(QTreeWidgetItem* pItem)
{
    if (m_bRefilling)
        return;
    m_bRefilling = true;
    // Takes the selection out of the branch before its items are deleted, so the current item is
    // not one of them. The collapsed folder thereby becomes the selected one.
    setCurrentItem(pItem);
    RemoveChildren(pItem);
    // A drive gets its mark back without being read; a folder is probed again, so its mark follows
    // what is on disk now.
    if (pItem->parent() == nullptr)
        AddPlaceholder(pItem);
    else
        AddPlaceholderIfSubfolders(pItem, GetItemPath(pItem));
    m_bRefilling = false;
}

void CDriveView::OnSelChanged()
{
    QTreeWidgetItem* pItem = currentItem();
    if (!pItem || pItem->data(0, PlaceholderRole).toBool())
        return;
    OnFolderSelected(GetItemPath(pItem));
}

void CDriveView::OnFolderSelected(const QString& strPath)
{
    PostedFolder() = strPath;
    // Stored before the post, so the member already names the new folder when the message is
    // handled.
    m_strCurrentFolder = strPath;
    PostMessageTo(CFrameWnd::FromWidget(this), UM_FOLDER_SELECTED, 0, TextParam(PostedFolder()));
}

void CDriveView::SelectPathItem(const PathComboItem* pEntry)
{
    if (!pEntry)
        return;
    setFocus();
    QTreeWidgetItem* pTarget = nullptr;
    if (pEntry->m_nLevel > 0) {
        // The entry is taken to be on the path of the current item, so the target is found by
        // climbing. With the current item at depth 3 and a level of 1 the loop takes two steps up;
        // a level at or below the current depth leaves the item where it is.
        pTarget = currentItem();
        int nDepth = 0;
        for (const QTreeWidgetItem* p = pTarget; p && p->parent(); p = p->parent())
            ++nDepth;
        for (int i = pEntry->m_nLevel; pTarget && i < nDepth; ++i)
            pTarget = pTarget->parent();
    } else {
        // Level 0 stands for a drive, which need not be the current one, so it is looked up by its
        // root.
        for (int i = 0; i < topLevelItemCount() && !pTarget; ++i) {
            if (GetItemPath(topLevelItem(i)) == pEntry->m_strRoot)
                pTarget = topLevelItem(i);
        }
    }
    if (!pTarget)
        return;
    setCurrentItem(pTarget);
    scrollToItem(pTarget);
}

QString CDriveView::FindDriveByVolumeSerial(const QString& strSerial) const
{
    // The first match in mount table order wins. The answer reflects the last FillDrives, not the
    // volumes as they are now.
    for (const DriveCache& cache : m_caches) {
        if (cache.strVolumeSerial == strSerial)
            return cache.strRoot;
    }
    return QString();
}

// An empty result can mean an unknown root as well as a CD-ROM drive, whose name FillDrives leaves
// empty.
QString CDriveView::GetVolumeName(const QString& strRoot) const
{
    for (const DriveCache& cache : m_caches) {
        if (cache.strRoot == strRoot)
            return cache.strVolumeName;
    }
    return QString();
}

QString CDriveView::GetVolumeSerial(const QString& strRoot) const
{
    for (const DriveCache& cache : m_caches) {
        // The root has to match exactly as the drive list spelled it; a path further down the
        // drive finds nothing.
        if (cache.strRoot == strRoot)
            return cache.strVolumeSerial;
    }
    return QString();
}
