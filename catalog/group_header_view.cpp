/*
 * Runs two combos that share one bar, the mode deciding which one shows. The group combo is
 * refilled from the document's recordset on the first update and when a database opens, and is
 * otherwise changed entry by entry. The folder combo is a flat list in which one drive's chain of
 * folders sits right behind that drive; m_nDriveIndex and m_nLastFolderSel point into this list,
 * so code that adds or removes entries has to set them again. Choices made by the user leave as
 * messages to the frame.
 */
#include "catalog/group_header_view.h"

#include "catalog/header_bar_look.h"
#include "data/lumarion_doc.h"
#include "fileview/paths/drive_list.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/msgbox.h"
#include "platform/dao/dao_exception.h"
#include "platform/msg/message_params.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The header lays nothing out below this width.
constexpr int kMinLayoutWidth = 64;
// The folder combo's selection field.
constexpr int kFolderFieldHeight = 14;

// Set until a catalogue window of this run has started its folder combo on
// the first fixed drive.
bool s_bFirstFixedDrivePending = true;

// Compares whole texts, ignoring case; the first of several equal entries wins, and -1 means none.
int FindExact(const QComboBox* pCombo, const QString& strText)
{
    for (int i = 0; i < pCombo->count(); ++i) {
        if (pCombo->itemText(i).compare(strText, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Chooses the first entry that begins with strText; nothing when none does.
void SelectPrefix(QComboBox* pCombo, const QString& strText)
{
    for (int i = 0; i < pCombo->count(); ++i) {
        if (pCombo->itemText(i).startsWith(strText, Qt::CaseInsensitive)) {
            pCombo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

CGroupHeaderView::CGroupHeaderView(QWidget* parent) : QWidget(parent), m_wndPathCombo(this)
{
    setFont(HeaderBarFont());
    m_pGroupLabel = MakeHeaderLabel(this, IDC_GROUP_HEADER_GROUP_LABEL, QStringLiteral("ｸﾞﾙｰﾌﾟ"));
    m_pFolderLabel = MakeHeaderLabel(this, IDC_GROUP_HEADER_FOLDER_LABEL, QStringLiteral("ﾌｫﾙﾀﾞ"));
    m_pGroupCombo = MakeHeaderCombo(this, IDC_GROUP_HEADER_GROUP);
    m_wndPathCombo.setObjectName(ControlName("combo", IDC_GROUP_HEADER_FOLDER));
    m_wndPathCombo.setFixedHeight(kHeaderComboHeight);
    m_wndPathCombo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_wndPathCombo.setMinimumContentsLength(1);
    const int th = QFontMetrics(font()).height();
    // Turns a height in pixels into a number of entries: a text height of 12 gives 14 * 12 + 14 =
    // 182, divided by the item height. At least one entry stays visible.
    m_wndPathCombo.setMaxVisibleItems(std::max(1, (14 * th + 14) / CPathComboBox::kItemHeight));

    // Qt emits activated for the user's choices only, so SelectGroup or SetFolderPath can set an
    // entry without a message going back to the frame.
    connect(m_pGroupCombo, &QComboBox::activated, this, [this] { OnGroupSelEndOk(); });
    connect(&m_wndPathCombo, &QComboBox::activated, this, [this] { OnFolderSelEndOk(); });
    SetMode(0);
}

CGroupHeaderView::~CGroupHeaderView() = default;

// Null when the view has no document or one of another type, which FillGroups checks for.
CLumarionDoc* CGroupHeaderView::GetDocument() const
{
    return dynamic_cast<CLumarionDoc*>(CView::GetDocument());
}

void CGroupHeaderView::ResetFirstFixedDriveChoice()
{
    s_bFirstFixedDrivePending = true;
}

void CGroupHeaderView::OnInitialUpdate()
{
    FillGroups();
    // Filled although the combo is hidden next, because SetFolderPath can only match a folder
    // against drives already listed.
    FillDrives();
    m_wndPathCombo.hide();
    m_pFolderLabel->hide();
}

LRESULT CGroupHeaderView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_DATABASE_CLOSED: return OnDatabaseClosed();
    case UM_DATABASE_OPENED: return OnDatabaseOpened();
    default: return CView::WindowProc(message, wParam, lParam);
    }
}

// Switches visibility only: both combos keep their entries and choices while hidden.
void CGroupHeaderView::SetMode(int nMode)
{
    m_nMode = nMode;
    const bool bCatalogue = nMode == 0;
    m_pGroupCombo->setVisible(bCatalogue);
    m_pGroupLabel->setVisible(bCatalogue);
    m_wndPathCombo.setVisible(!bCatalogue);
    m_pFolderLabel->setVisible(!bCatalogue);
    update();
}

void CGroupHeaderView::OnSize(int cx, int cy)
{
    if (cx < kMinLayoutWidth)
        return;
    const QFontMetrics fm(font());
    const int th = fm.height();
    // Both combos start at this x, measured from the group label, so the left edge stays put when
    // the mode changes. With a label 40 wide and cx = 200, x is 45 and the combo is 200 - 45 - 2 =
    // 153 wide.
    const int x = fm.horizontalAdvance(m_pGroupLabel->text()) + 5;
    m_pGroupLabel->setGeometry(3, (cy - th) / 2, fm.horizontalAdvance(m_pGroupLabel->text()), th);
    m_pGroupCombo->setGeometry(x, (cy - kHeaderComboHeight) / 2, cx - x - 2, kHeaderComboHeight);
    m_pFolderLabel->setGeometry(3, (cy - th) / 2, fm.horizontalAdvance(m_pFolderLabel->text()), th);
    m_wndPathCombo.setGeometry(x, (cy - kFolderFieldHeight) / 2 - 3, cx - x - 2, kHeaderComboHeight);
}

void CGroupHeaderView::resizeEvent(QResizeEvent* event)
{
    OnSize(event->size().width(), event->size().height());
}

void CGroupHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintHeaderBackground(painter, rect());
}

// --- groups ---------------------------------------------------------------

void CGroupHeaderView::FillGroups()
{
    // Cleared before the checks, so without an open group recordset the combo ends up empty,
    // lacking even the entry for all groups.
    m_pGroupCombo->clear();
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->m_groupSet.IsOpen())
        return;
    m_pGroupCombo->addItem(LoadResString(IDS_ALL_GROUPS));
    CGroupSet& set = pDoc->m_groupSet;
    try {
        // The recordset belongs to the document and is used by reference, so this filter and sort
        // order stay on it afterwards.
        set.m_strFilter.clear();
        set.m_strSort = QStringLiteral("[GID]");
        set.Requery();
        while (!set.IsEOF()) {
            m_pGroupCombo->addItem(set.m_GroupName);
            set.MoveNext();
        }
    } catch (const CDaoException& e) {
        // Entries read before the error stay in the combo.
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
    m_pGroupCombo->setCurrentIndex(0);
}

LRESULT CGroupHeaderView::OnDatabaseClosed()
{
    m_pGroupCombo->clear();
    return 0;
}

LRESULT CGroupHeaderView::OnDatabaseOpened()
{
    FillGroups();
    return 0;
}

void CGroupHeaderView::OnGroupSelEndOk()
{
    const QString strName = m_pGroupCombo->currentText();
    SendMessageTo(CFrameWnd::FromWidget(this), UM_SELECT_GROUP, WPARAM(TextParam(strName)), 0);
}

void CGroupHeaderView::SelectGroup(const QString& strName)
{
    const int nIndex = FindExact(m_pGroupCombo, strName);
    if (nIndex >= 0)
        m_pGroupCombo->setCurrentIndex(nIndex);
}

void CGroupHeaderView::AddGroup(const QString& strNew, const QString& strSelected)
{
    // Chosen before the new entry goes in, so the prefix search cannot land on the new name.
    SelectPrefix(m_pGroupCombo, strSelected);
    m_pGroupCombo->addItem(strNew);
}

void CGroupHeaderView::DeleteGroup(const QString& strDeleted, const QString& strSelected)
{
    // Removed before the search below, which could otherwise choose the deleted entry again.
    const int nIndex = FindExact(m_pGroupCombo, strDeleted);
    if (nIndex >= 0)
        m_pGroupCombo->removeItem(nIndex);
    SelectPrefix(m_pGroupCombo, strSelected);
}

void CGroupHeaderView::RenameGroup(const QString& strOld, const QString& strNew)
{
    const int nIndex = FindExact(m_pGroupCombo, strOld);
    if (nIndex < 0)
        return;
    // The entry is replaced, not edited: a renamed entry that was chosen
    // leaves the combo without a choice.
    const bool bWasCurrent = m_pGroupCombo->currentIndex() == nIndex;
    m_pGroupCombo->removeItem(nIndex);
    // Goes back in at the old index, which keeps the order of the list.
    m_pGroupCombo->insertItem(nIndex, strNew);
    if (bWasCurrent)
        m_pGroupCombo->setCurrentIndex(-1);
}

// --- folders --------------------------------------------------------------

void CGroupHeaderView::FillDrives()
{
    m_wndPathCombo.ResetContent();
    m_nDriveIndex = 0;
    m_nLastFolderSel = 0;
    for (const DriveEntry& drive : ListDrives(CMountTable::Current())) {
        auto pItem = std::make_unique<PathComboItem>();
        pItem->m_nKind = drive.nType;
        pItem->m_strPath = drive.strRoot;
        pItem->m_strText = drive.strDisplayName;
        pItem->m_strRoot = drive.strRoot;
        pItem->m_nLevel = 0;
        const int nIndex = m_wndPathCombo.AddItem(std::move(pItem));
        // The first fixed drive uses up the flag. With a removable drive at entry 0 and fixed ones
        // at 1 and 2, the first window starts on 1 and later ones on 0. If no fixed drive is
        // listed, the flag stays set for the next window.
        if (s_bFirstFixedDrivePending && drive.nType == DRIVE_FIXED) {
            s_bFirstFixedDrivePending = false;
            m_nDriveIndex = nIndex;
            m_nLastFolderSel = nIndex;
        }
    }
    m_wndPathCombo.setCurrentIndex(m_wndPathCombo.count() > 0 ? m_nDriveIndex : -1);
}

void CGroupHeaderView::RemoveFolderEntriesAfter(int nIndex)
{
    // Each deletion moves the next entry up to nIndex + 1, so the index stays the same; a drive
    // entry or the end of the list stops the loop.
    for (const PathComboItem* pItem = m_wndPathCombo.GetItem(nIndex + 1);
         pItem && (pItem->m_nKind == PATH_KIND_FOLDER || pItem->m_nKind == PATH_KIND_LAST_FOLDER);
         pItem = m_wndPathCombo.GetItem(nIndex + 1))
        m_wndPathCombo.DeleteItem(nIndex + 1);
}

void CGroupHeaderView::SetFolderPath(const QString& strPath)
{
    m_wndPathCombo.setUpdatesEnabled(false);
    RemoveFolderEntriesAfter(m_nDriveIndex);

    // Only drive entries are left: the folder's drive is the one whose root
    // holds it furthest down.
    QList<QString> roots;
    for (int i = 0; i < m_wndPathCombo.count(); ++i)
        roots.append(m_wndPathCombo.GetItem(i)->m_strPath);
    const QString strFolder = QDir::cleanPath(strPath);
    // The result serves as a combo index too, since roots was filled entry by entry from the
    // combo. For roots "/" and "/mnt/data", the folder "/mnt/data/a/b" gives 1 and the parts "a"
    // and "b".
    const int nDrive = int(FindLongestRoot(strFolder, roots, [](const QString& strRoot) -> const QString& {
        return strRoot;
    }));
    if (nDrive < 0) {
        // No drive holds it: nothing is shown as chosen.
        m_wndPathCombo.setCurrentIndex(-1);
        m_nLastFolderSel = -1;
        m_wndPathCombo.setUpdatesEnabled(true);
        return;
    }
    const QString strRoot = roots[nDrive];
    const QStringList parts = strFolder.mid(strRoot.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    m_nDriveIndex = nDrive;
    QString strLevelPath = strRoot;
    for (int i = 1; i <= parts.size(); ++i) {
        // A root such as "/" already ends in a slash, "/mnt/data" does not.
        if (!strLevelPath.endsWith(QLatin1Char('/')))
            strLevelPath += QLatin1Char('/');
        strLevelPath += parts[i - 1];
        auto pItem = std::make_unique<PathComboItem>();
        pItem->m_nKind = i == parts.size() ? PATH_KIND_LAST_FOLDER : PATH_KIND_FOLDER;
        pItem->m_strRoot = strRoot;
        pItem->m_strPath = strLevelPath;
        pItem->m_strText = parts[i - 1];
        pItem->m_nLevel = i;
        // Level i goes to nDrive + i, so index minus level gives the drive's entry;
        // OnFolderSelEndOk relies on this. In the example "a" becomes entry 2 and "b" entry 3.
        m_wndPathCombo.InsertItem(nDrive + i, std::move(pItem));
    }
    // The drive itself when the folder is its root, else the last folder.
    m_nLastFolderSel = nDrive + int(parts.size());
    m_wndPathCombo.setCurrentIndex(m_nLastFolderSel);
    m_wndPathCombo.setUpdatesEnabled(true);
}

// Cuts the folder chain down to the chosen entry. With the drive at 1 and folders at 2 to 4,
// choosing 3 (level 2) gives 3 - 2 = 1, the current drive, so only 4 goes. Choosing another drive
// at 5 removes 2 to 4, and that drive is then found at 2.
void CGroupHeaderView::OnFolderSelEndOk()
{
    const int nChosen = m_wndPathCombo.currentIndex();
    PathComboItem* pItem = m_wndPathCombo.GetItem(nChosen);
    if (!pItem || nChosen == m_nLastFolderSel)
        return;
    // Folder entries of the chosen entry's own block below it go; a choice
    // in another drive's block takes all folder entries of the current one.
    if (nChosen - pItem->m_nLevel == m_nDriveIndex)
        RemoveFolderEntriesAfter(nChosen);
    else
        RemoveFolderEntriesAfter(m_nDriveIndex);
    // Entries above the chosen one may have gone.
    const int nSel = m_wndPathCombo.FindItem(pItem);
    if (pItem->m_nKind == PATH_KIND_FOLDER) {
        pItem->m_nKind = PATH_KIND_LAST_FOLDER;
        m_wndPathCombo.RefreshItem(nSel);
    }
    m_nDriveIndex = nSel - pItem->m_nLevel;
    m_nLastFolderSel = nSel;
    // Sent last, when both indices match the shortened list again. The item still belongs to the
    // combo.
    SendMessageTo(CFrameWnd::FromWidget(this), UM_FOLDER_COMBO_SELECTED, 0, reinterpret_cast<LPARAM>(pItem));
}
