// The main header's entries: databases, saved queries and file-type
// filters, and the database switch.

#include "catalog/main_header.h"

#include "app/settings/settings_globals.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/msgbox.h"
#include "platform/dao/dao_exception.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QComboBox>

#include <algorithm>

namespace {

// What the filter combo offers when the user has no filters of his own.
struct DefaultFilter {
    UINT nName;
    const char* pszPattern;
};
// FillDefaultFilters adds these in this order and chooses the first, so a user without filters of
// his own starts with the picture filter and not with every file.
constexpr DefaultFilter kDefaultFilters[] = {
    {IDS_FILTER_PICTURE, "*.BMP;*.PCD;*.JPG;*.TIF;*.GIF;*.PIC;*.PCT;*.PNG;*.PSD;*.WMF"},
    {IDS_FILTER_SOUND, "*.WAV;*.MID;*.CDA"},
    {IDS_FILTER_VIDEO, "*.AVI;*.MPG;*.MOV"},
    {IDS_FILTER_PROGRAM, "*.EXE;*.LNK"},
    {IDS_FILTER_ALL, "*.*"},
};

// The pattern that stands for every file.
const QString kAllFiles = QStringLiteral("*.*");

// An entry carries two values, and addItem can take only one with the text, so both are set
// afterwards on the last index. An empty strName marks an entry that DeleteSelectedFilter must
// leave alone.
void AddFilterEntry(QComboBox* pCombo, const QString& strText, const QString& strPattern, const QString& strName)
{
    pCombo->addItem(strText);
    const int nIndex = pCombo->count() - 1;
    pCombo->setItemData(nIndex, strPattern, CMainHeader::FilterPatternRole);
    pCombo->setItemData(nIndex, strName, CMainHeader::FilterNameRole);
}

} // namespace

// The path comes first in the parameters but last in the text: the path "C:\Work\a.db" with the
// name "Photos" gives "Photos  -  C:\Work\a.db".
QString CMainHeader::DatabaseEntryText(const QString& strPath, const QString& strLogicalName)
{
    return strLogicalName + QStringLiteral("  -  ") + strPath;
}

// Searches the item data, not the shown text, so an entry is still found after RenameDatabase. The
// comparison is case-sensitive. The -1 can go straight to setCurrentIndex, which then clears the
// selection.
int CMainHeader::FindDatabaseEntry(const QComboBox* pCombo, const QString& strPath)
{
    for (int i = 0; i < pCombo->count(); ++i) {
        if (pCombo->itemData(i, DatabasePathRole).toString() == strPath)
            return i;
    }
    return -1;
}

void CMainHeader::OnInitialUpdate()
{
    for (const QString& strPath : g_lstDatabaseFiles)
        AddDatabase(strPath, g_mapDatabaseNames.value(strPath));
    // Needs the entries added above, since it finds the open catalogue by its path among them.
    SelectOpenDatabase();
    if (g_lstFilterNames.isEmpty())
        FillDefaultFilters();
    else
        FillUserFilters();
    FillQueries();
    SetMode(0);
}

void CMainHeader::SelectOpenDatabase()
{
    const CLumarionDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->m_bDatabaseOpen)
        return;
    const int nIndex = FindDatabaseEntry(m_pDatabaseCombo, g_strDatabasePath);
    m_pDatabaseCombo->setCurrentIndex(nIndex);
    m_pViewerDatabaseCombo->setCurrentIndex(FindDatabaseEntry(m_pViewerDatabaseCombo, g_strDatabasePath));
    // One index serves both combos because AddDatabase and RemoveDatabase change them alike and so
    // keep their entries in the same order.
    m_nCurrentDatabase = nIndex;
}

void CMainHeader::FillQueries()
{
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // Cleared before the set is tested, so that a closed or empty set leaves no queries of an
    // earlier catalogue in the list.
    m_pQueryCombo->clear();
    CQuerySet& set = pDoc->m_querySet;
    // BOF and EOF together mean a set without records, on which MoveFirst would throw.
    if (!set.IsOpen() || (set.IsBOF() && set.IsEOF()))
        return;
    try {
        set.MoveFirst();
        while (!set.IsEOF()) {
            m_pQueryCombo->addItem(set.m_QueryName, qlonglong(set.m_ID));
            set.MoveNext();
        }
        // The set belongs to the document, so it is put back on its first record instead of being
        // left past the end.
        set.MoveFirst();
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
    // Also reached after an exception: queries read before it stay listed and the first is chosen,
    // or none if there are none.
    m_pQueryCombo->setCurrentIndex(m_pQueryCombo->count() > 0 ? 0 : -1);
}

void CMainHeader::FillDefaultFilters()
{
    m_pFilterCombo->clear();
    for (const DefaultFilter& filter : kDefaultFilters) {
        const QString strName = LoadResString(filter.nName);
        const QString strPattern = QString::fromUtf8(filter.pszPattern);
        AddFilterEntry(m_pFilterCombo, strName + QLatin1Char('(') + strPattern + QLatin1Char(')'), strPattern,
                       QString());
    }
    m_pFilterCombo->setCurrentIndex(0);
}

void CMainHeader::FillUserFilters()
{
    m_pFilterCombo->clear();
    for (const QString& strName : g_lstFilterNames) {
        // A name without an entry in the map gives an empty pattern, which GetFilterPattern treats
        // like every file.
        const QString strPattern = g_mapFilters.value(strName);
        AddFilterEntry(m_pFilterCombo, strName + QStringLiteral(" (") + strPattern + QLatin1Char(')'), strPattern,
                       strName);
    }
    m_pFilterCombo->setCurrentIndex(m_pFilterCombo->count() > 0 ? 0 : -1);
}

LRESULT CMainHeader::OnDatabaseClosed()
{
    m_pQueryCombo->clear();
    m_pDatabaseCombo->setCurrentIndex(-1);
    m_pViewerDatabaseCombo->setCurrentIndex(-1);
    m_nCurrentDatabase = -1;
    return 0;
}

LRESULT CMainHeader::OnDatabaseOpened()
{
    SelectOpenDatabase();
    FillQueries();
    return 0;
}

// Switches the open catalogue to the one chosen in pCombo. Choosing the entry that is already open
// does nothing. With entry 0 open and entry 2 chosen, both combos lose their selection on closing,
// and SelectOpenDatabase sets them to 2 once the new catalogue is open.
void CMainHeader::OnDatabaseSelEndOk(QComboBox* pCombo, QComboBox* pOther)
{
    const int nSel = pCombo->currentIndex();
    if (nSel < 0 || nSel == m_nCurrentDatabase)
        return;
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const QString strPath = pCombo->itemData(nSel, DatabasePathRole).toString();
    pDoc->CloseDatabaseFile(this);
    m_pQueryCombo->clear();
    // Must come before the open: pOther then has a selection afterwards only if the opening gave
    // it one.
    pOther->setCurrentIndex(-1);
    if (!pDoc->OpenDatabaseFile(strPath))
        pCombo->setCurrentIndex(-1);
    // Read from pOther because the opening sets it through SelectOpenDatabase: 2 after entry 2 was
    // opened, still -1 after a failure.
    m_nCurrentDatabase = pOther->currentIndex();
}

void CMainHeader::AddQuery(long nID, const QString& strName)
{
    // The ID is stored as qlonglong, the type RemoveQuery searches with. Inserting above the
    // chosen entry would leave that entry chosen, hence the explicit selection of 0.
    m_pQueryCombo->insertItem(0, strName, qlonglong(nID));
    m_pQueryCombo->setCurrentIndex(0);
}

void CMainHeader::RemoveQuery(long nID)
{
    // An ID that is not listed changes nothing, not even the selection.
    const int nIndex = m_pQueryCombo->findData(qlonglong(nID));
    if (nIndex < 0)
        return;
    m_pQueryCombo->removeItem(nIndex);
    if (m_pQueryCombo->count() > 0)
        m_pQueryCombo->setCurrentIndex(0);
}

void CMainHeader::AddDatabase(const QString& strPath, const QString& strLogicalName)
{
    // Both combos get the entry at the same position, which lets m_nCurrentDatabase count for
    // either.
    for (QComboBox* pCombo : {m_pDatabaseCombo, m_pViewerDatabaseCombo}) {
        pCombo->addItem(DatabaseEntryText(strPath, strLogicalName));
        pCombo->setItemData(pCombo->count() - 1, strPath, DatabasePathRole);
    }
}

void CMainHeader::RemoveDatabase(const QString& strPath, const QString&)
{
    for (QComboBox* pCombo : {m_pDatabaseCombo, m_pViewerDatabaseCombo}) {
        const int nIndex = FindDatabaseEntry(pCombo, strPath);
        if (nIndex >= 0)
            pCombo->removeItem(nIndex);
    }
    // The open catalogue's entry may have moved up.
    const CLumarionDoc* pDoc = GetDocument();
    // With entry 3 open, removing entry 1 makes this 2. A stale 3 would make OnDatabaseSelEndOk
    // take the database now at 3 for the open one and ignore its choice.
    m_nCurrentDatabase = pDoc && pDoc->m_bDatabaseOpen ? FindDatabaseEntry(m_pDatabaseCombo, g_strDatabasePath) : -1;
}

// Changes the text alone. Path, position and selection stay, so m_nCurrentDatabase needs no
// update.
void CMainHeader::RenameDatabase(const QString& strPath, const QString& strNewName, const QString&)
{
    for (QComboBox* pCombo : {m_pDatabaseCombo, m_pViewerDatabaseCombo}) {
        const int nIndex = FindDatabaseEntry(pCombo, strPath);
        if (nIndex >= 0)
            pCombo->setItemText(nIndex, DatabaseEntryText(strPath, strNewName));
    }
}

const QString& CMainHeader::GetFilterPattern()
{
    const int nSel = m_pFilterCombo->currentIndex();
    const QString strPattern =
        nSel < 0 ? QString() : m_pFilterCombo->itemData(nSel, FilterPatternRole).toString().toUpper();
    // Only the exact pattern "*.*" counts as every file; a list that merely contains it, such as
    // "*.*;*.JPG", is returned in parentheses like any other.
    if (strPattern.isEmpty() || strPattern == kAllFiles)
        m_strFilterPattern.clear();
    else
        m_strFilterPattern = QLatin1Char('(') + strPattern + QLatin1Char(')');
    return m_strFilterPattern;
}

void CMainHeader::OnFilterSelEndOk()
{
    NotifyFilterChanged();
}

// Callers change the combo first, so a GetFilterPattern call made in answer to the message already
// gets the new choice.
void CMainHeader::NotifyFilterChanged()
{
    SendMessageTo(CFrameWnd::FromWidget(this), UM_FILE_FILTER_CHANGED);
}

void CMainHeader::RefillFilters()
{
    FillUserFilters();
    NotifyFilterChanged();
}

void CMainHeader::DeleteSelectedFilter()
{
    const int nSel = m_pFilterCombo->currentIndex();
    if (m_pFilterCombo->count() == 0 || nSel < 0) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    // Only the user's own filters can go; the five shown when he has none
    // are no filters of his.
    const QString strName = m_pFilterCombo->itemData(nSel, FilterNameRole).toString();
    if (strName.isEmpty() || !g_lstFilterNames.contains(strName))
        return;
    m_pFilterCombo->removeItem(nSel);
    // The choice stays at the same position or moves to the new last entry: deleting entry 2 of
    // three gives min(2, 1) = 1, deleting the only one gives min(0, -1) = -1, no selection.
    m_pFilterCombo->setCurrentIndex(std::min(nSel, m_pFilterCombo->count() - 1));
    // List and map go together, since FillUserFilters takes names from the one and looks up
    // patterns in the other.
    g_lstFilterNames.removeOne(strName);
    g_mapFilters.remove(strName);
    NotifyFilterChanged();
}
