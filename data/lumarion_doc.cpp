#include "data/lumarion_doc.h"

#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "data/field_items.h"
#include "data/filter_text.h"
#include "data/result_view.h"
#include "platform/core/msgbox.h"
#include "platform/dao/dao_transaction.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QFileInfo>

#include <algorithm>
#include <QRegularExpression>

namespace {

// Moving to the last row and back makes the record count known.
void MoveLastAndFirst(CDaoRecordset& set)
{
    if (!set.IsEOF() && !set.IsBOF()) {
        set.MoveLast();
        set.MoveFirst();
    }
}

// A stored column width in pixels, held to what a window can show: 0 up to
// the largest extent of a window. A damaged catalogue's width past it (or
// the sum of a few such) would overflow the coordinates the views lay their
// columns out in.
int StoredColumnWidth(long nWidth)
{
    constexpr long kMaxColumnWidth = 32767;
    return int(std::clamp(nWidth, 0L, kMaxColumnWidth));
}

void ShowEngineError(const CDaoException& e)
{
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

// Why a catalogue did not open. A file that cannot be written is not one of
// an unknown format: the user is told what stands in the way.
void ShowOpenError(const CDaoException& e)
{
    MessageBeep(MB_SIMPLEBEEP);
    const long nCode = e.m_pErrorInfo->m_lErrorCode;
    if (nCode == DAO_ERR_FILE_READ_ONLY || nCode == DAO_ERR_FOLDER_READ_ONLY) {
        const UINT nText = nCode == DAO_ERR_FILE_READ_ONLY ? IDS_DATABASE_READ_ONLY : IDS_DATABASE_FOLDER_READ_ONLY;
        AfxMessageBox(LoadResString(nText).replace(QLatin1String("%s"), g_strDatabasePath), MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(LoadResString(IDS_UNKNOWN_FORMAT) + QStringLiteral("\n\nCause:\n") +
                      e.m_pErrorInfo->m_strDescription,
                  MB_OK);
}

} // namespace

CLumarionDoc::CLumarionDoc() = default;

CLumarionDoc::~CLumarionDoc()
{
    CloseDatabase(FALSE);
}

QList<CDaoRecordset*> CLumarionDoc::EmbeddedSets()
{
    return {&m_groupSet,   &m_maxIDSet,     &m_profileSet,    &m_sortSet,    &m_subBinarySet,
            &m_mainAllSet, &m_thumbItemSet, &m_querySet,      &m_queryItemSet, &m_queryIDSet,
            &m_bookmarkSet, &m_defaultSet,  &m_versionSet};
}

BOOL CLumarionDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // A missing catalogue leaves the window empty and says nothing.
    if (DatabaseFileExists() && !OpenDatabase()) {
        CloseDatabase(FALSE);
        m_bDatabaseOpen = FALSE;
    }
    m_bFirstOpenDone = TRUE;
    return TRUE;
}

void CLumarionDoc::DeleteContents()
{
    CloseDatabase(TRUE);
}

void CLumarionDoc::OnCloseDocument()
{
    CDocument::OnCloseDocument();
}

BOOL CLumarionDoc::DatabaseFileExists()
{
    return !g_strDatabasePath.isEmpty() && QFileInfo::exists(g_strDatabasePath);
}

BOOL CLumarionDoc::OpenDatabase()
{
    m_strSort.clear();
    m_strFilter.clear();
    m_strSearchFilter.clear();
    m_strLastSearchFilter.clear();
    m_strGroupFilter.clear();
    RememberAppliedFilters();

    try {
        m_pDatabase = std::make_unique<CDaoDatabase>();
        m_pDatabase->Open(g_strDatabasePath, TRUE, FALSE, QString());

        OpenEmptyMainSet();

        for (CDaoRecordset* pSet : EmbeddedSets()) {
            pSet->m_pDatabase = m_pDatabase.get();
            pSet->m_strFilter.clear();
            pSet->m_strSort.clear();
        }
        m_groupSet.Open();
        m_maxIDSet.Open();
        m_profileSet.Open();
        m_sortSet.m_strSort = QStringLiteral("[Sequence]");
        m_sortSet.Open();
        m_subBinarySet.Open();
        m_versionSet.Open();
        m_thumbItemSet.m_strSort = QStringLiteral("[Sequence]");
        m_thumbItemSet.Open();

        // Without its profile row or its list columns the catalogue cannot
        // be shown: the user hears why, as for any file that is no
        // catalogue.
        if (m_profileSet.IsEOF() || m_sortSet.IsBOF())
            throw CDaoException(DAO_ERR_NOT_A_DATABASE,
                                QStringLiteral("The catalogue has no profile row or no list column rows."));
        if (!LoadProfileAndItems())
            return FALSE;
        BuildSort();

        OpenJoinSet(QString(), m_strSort);

        m_mainAllSet.Open();
        MoveLastAndFirst(m_mainAllSet);

        m_querySet.m_strSort = QStringLiteral("[ID] DESC");
        m_querySet.Open();
        m_queryItemSet.m_strFilter = QStringLiteral("[QueryID] = -1");
        m_queryItemSet.Open();
        m_queryIDSet.Open();
        m_bookmarkSet.m_strSort = QStringLiteral("[Sequence]");
        m_bookmarkSet.Open();
        m_defaultSet.Open();
    } catch (const CDaoException& e) {
        if (m_bFirstOpenDone)
            ShowOpenError(e);
        e.Delete();
        CloseDatabase(FALSE);
        m_bDatabaseOpen = FALSE;
        return FALSE;
    }
    m_bDatabaseOpen = TRUE;
    return TRUE;
}

BOOL CLumarionDoc::LoadProfile()
{
    if (m_profileSet.IsEOF() || m_sortSet.IsBOF())
        return FALSE;
    m_profileSet.MoveFirst();
    m_bListThumb = m_profileSet.m_IsListThumb ? 1 : 0;
    m_nNoFieldWidth = StoredColumnWidth(m_profileSet.m_NoFieldWidth);
    m_bRelatedApp = m_profileSet.m_IsRelatedApp;
    m_bQueryAutoSave = m_profileSet.m_IsQueryAutoSave;
    m_nStartScreen = int(m_profileSet.m_StartScreen);
    m_nIndexSizeSmall = int(m_profileSet.m_IndexSizeSmall);
    m_nIndexSizeMiddle = int(m_profileSet.m_IndexSizeMiddle);
    m_nIndexSizeLarge = int(m_profileSet.m_IndexSizeLarge);
    m_nThumbnailQuality = int(m_profileSet.m_ThumbnailQuality);
    m_nThumbnailLabelLimit = int(m_profileSet.m_ThumbnailLabelLimit);
    m_nPCDResolution = int(m_profileSet.m_PCDResolution);
    return TRUE;
}

BOOL CLumarionDoc::LoadProfileAndItems()
{
    try {
        if (!LoadProfile())
            return FALSE;

        DeleteSortItems();
        m_sortSet.MoveFirst();
        while (!m_sortSet.IsEOF()) {
            auto pItem = std::make_unique<SortItem>();
            pItem->nItemID = m_sortSet.m_ItemID;
            pItem->strItemName = m_sortSet.m_ItemName;
            pItem->bAscend = m_sortSet.m_IsAscend;
            pItem->nRowWidth = StoredColumnWidth(m_sortSet.m_RowWidth);
            pItem->crItemColor = COLORREF(m_sortSet.m_ItemColor);
            (m_sortSet.m_IsShow ? m_lstShownItems : m_lstHiddenItems).push_back(std::move(pItem));
            m_sortSet.MoveNext();
        }
        m_sortSet.MoveFirst();

        ReadThumbItems();
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        ShowEngineError(e);
        return FALSE;
    }
    return TRUE;
}

BOOL CLumarionDoc::ReloadThumbItems()
{
    try {
        if (m_profileSet.IsEOF() || m_sortSet.IsBOF())
            return FALSE;
        ReadThumbItems();
        m_profileSet.MoveFirst();
        m_bRelatedApp = m_profileSet.m_IsRelatedApp;
        m_nThumbnailLabelLimit = int(m_profileSet.m_ThumbnailLabelLimit);
        m_nPCDResolution = int(m_profileSet.m_PCDResolution);
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        ShowEngineError(e);
        return FALSE;
    }
    return TRUE;
}

void CLumarionDoc::ReadThumbItems()
{
    m_lstThumbItems.clear();
    if (m_thumbItemSet.IsEOF() || m_thumbItemSet.IsBOF())
        return;
    // A card gives each caption item a line of its own, so a field read
    // twice, or an id that names no field, has nothing to show: such rows
    // (a table edited by hand may hold any number) are left out here, once,
    // and the table itself stays as it is. Once every field is held the
    // rows left can only be such rows.
    m_thumbItemSet.MoveFirst();
    while (!m_thumbItemSet.IsEOF() && m_lstThumbItems.size() < ITEM_COUNT) {
        const long nItemID = m_thumbItemSet.m_ItemID;
        if (IsFieldItem(nItemID) && !m_lstThumbItems.contains(nItemID))
            m_lstThumbItems.append(nItemID);
        m_thumbItemSet.MoveNext();
    }
    m_thumbItemSet.MoveFirst();
}

void CLumarionDoc::BuildSort()
{
    const int nLevel = m_versionSet.IsOpen() ? int(m_versionSet.m_Third) : 2;
    QStringList terms;
    for (const auto& pItem : m_lstShownItems) {
        if (pItem->nItemID == ITEM_COMMENT)
            continue;
        if (pItem->nItemID == ITEM_VOLUME_NAME && nLevel == 0)
            continue;
        const QString strColumn = FieldItemColumn(pItem->nItemID);
        if (strColumn.isEmpty())
            continue;
        QString term = QLatin1Char('[') + strColumn + QLatin1Char(']');
        if (!pItem->bAscend)
            term += QLatin1String(" DESC");
        terms << term;
    }
    m_strSort = terms.join(QLatin1String(", "));
}

void CLumarionDoc::BuildFilter()
{
    m_strFilter = m_strSearchFilter;
    if (!m_strGroupFilter.isEmpty()) {
        // The search stays inside the group whatever Or it holds.
        if (m_strFilter.isEmpty())
            m_strFilter = m_strGroupFilter;
        else
            m_strFilter = QLatin1Char('(') + m_strFilter + QLatin1String(") AND ") + m_strGroupFilter;
    }
}

void CLumarionDoc::ShowRecordInfoCleared()
{
    SendMessageTo(GetActiveCatalogFrame(), UM_SHOW_RECORD_INFO, 0, 1);
}

void CLumarionDoc::ResetRowViews()
{
    for (CView* pView : GetViews()) {
        if (auto* pRowView = dynamic_cast<CResultView*>(pView))
            pRowView->ResetRows();
    }
}

void CLumarionDoc::RememberAppliedFilters()
{
    m_strAppliedSearchFilter = m_strSearchFilter;
    m_strAppliedLastSearchFilter = m_strLastSearchFilter;
    m_strAppliedGroupFilter = m_strGroupFilter;
}

void CLumarionDoc::Requery(BOOL bNotifyViews)
{
    BuildSort();
    BuildFilter();
    ShowRecordInfoCleared();
    CWaitCursor wait;
    // The group changes shown since the last re-query belong to the old
    // result, whatever comes of this one.
    m_mapRecordGroup.clear();
    if (m_pJoinSet && m_pJoinSet->IsOpen())
        RequeryJoinSet();
    if (bNotifyViews)
        ResetRowViews();
    // A window that keeps a record by its id finds it again whether or not
    // the views were told (a sort re-queries without telling them).
    NotifyRecordWindows(&CRecordWindow::OnResultRequeried);
    wait.Restore();
}

void CLumarionDoc::RequerySets()
{
    m_pJoinSet->Requery();
    MoveLastAndFirst(*m_pJoinSet);
    m_mainAllSet.Requery();
    MoveLastAndFirst(m_mainAllSet);
}

void CLumarionDoc::RequeryJoinSet()
{
    m_pJoinSet->m_strSort = m_strSort;
    m_pJoinSet->m_strFilter = m_strFilter;
    try {
        RequerySets();
        RememberAppliedFilters();
        return;
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
    // The engine refused the new filter: go back to the strings it last
    // accepted, so the result and the strings agree again.
    m_strSearchFilter = m_strAppliedSearchFilter;
    m_strLastSearchFilter = m_strAppliedLastSearchFilter;
    m_strGroupFilter = m_strAppliedGroupFilter;
    BuildFilter();
    m_pJoinSet->m_strFilter = m_strFilter;
    try {
        RequerySets();
    } catch (const CDaoException&) {
        // The user was told once, above. The set still holds the rows of an
        // older result, which nothing can now be trusted to match: the views
        // get none until the next successful open of the set.
        m_pJoinSet->Close();
    }
}

void CLumarionDoc::RequeryForSort(CView* /*pSender*/)
{
    Requery(FALSE);
}

void CLumarionDoc::DeleteSortItems()
{
    m_lstShownItems.clear();
    m_lstHiddenItems.clear();
}

void CLumarionDoc::SaveProfileAndItems()
{
    // A failure part-way leaves the stored profile and layout as they were.
    CDaoTransaction trans(*m_pDatabase);
    m_profileSet.MoveFirst();
    m_profileSet.Edit();
    m_profileSet.m_IsListThumb = m_bListThumb;
    m_profileSet.m_NoFieldWidth = m_nNoFieldWidth;
    m_profileSet.m_IsRelatedApp = m_bRelatedApp;
    m_profileSet.m_PCDResolution = m_nPCDResolution;
    m_profileSet.m_StartScreen = m_nStartScreen;
    m_profileSet.m_IndexSizeSmall = m_nIndexSizeSmall;
    m_profileSet.m_IndexSizeMiddle = m_nIndexSizeMiddle;
    m_profileSet.m_IndexSizeLarge = m_nIndexSizeLarge;
    m_profileSet.m_IsQueryAutoSave = m_bQueryAutoSave;
    m_profileSet.Update();

    // Each Sort row keeps its Sequence and receives the next item in list
    // order: the stored order becomes the display order.
    m_sortSet.MoveFirst();
    for (const SortItemList* pList : {&m_lstShownItems, &m_lstHiddenItems}) {
        const BOOL bShow = pList == &m_lstShownItems;
        for (const auto& pItem : *pList) {
            m_sortSet.Edit();
            m_sortSet.m_ItemID = pItem->nItemID;
            m_sortSet.m_ItemName = pItem->strItemName;
            m_sortSet.m_IsAscend = pItem->bAscend;
            m_sortSet.m_RowWidth = pItem->nRowWidth;
            m_sortSet.m_ItemColor = long(pItem->crItemColor);
            m_sortSet.m_IsShow = bShow;
            m_sortSet.Update();
            m_sortSet.MoveNext();
        }
    }
    trans.Commit();
}

void CLumarionDoc::CloseDatabase(BOOL bSave)
{
    // A window showing a record saves its edits into this catalogue while
    // it is still open, and closes, before anything else goes.
    if (m_bDatabaseOpen)
        NotifyRecordWindows(&CRecordWindow::OnCatalogueClosing);

    if (bSave && m_bDatabaseOpen) {
        try {
            SaveProfileAndItems();
        } catch (const CDaoException& e) {
            ShowEngineError(e);
        }
    }

    // Closing a set or the database only lets go of the file: it cannot fail.
    m_pMainSet.reset();
    for (CDaoRecordset* pSet : EmbeddedSets()) {
        if (pSet->IsOpen())
            pSet->Close();
    }
    m_pJoinSet.reset();
    m_pDatabase.reset();

    DeleteSortItems();
    m_lstThumbItems.clear();
    m_mapRecordGroup.clear();
    m_thumbnailCache.Clear();

    for (CView* pView : GetViews()) {
        if (auto* pRowView = dynamic_cast<CResultView*>(pView))
            pRowView->ResetContents();
    }
    m_bDatabaseOpen = FALSE;
}

void CLumarionDoc::OpenEmptyMainSet()
{
    m_pMainSet.reset();
    m_pMainSet = std::make_unique<CMainSet>(m_pDatabase.get());
    m_pMainSet->m_strFilter = QStringLiteral("[ID] = -1");
    m_pMainSet->Open();
    MoveLastAndFirst(*m_pMainSet);
}

void CLumarionDoc::OpenJoinSet(const QString& strFilter, const QString& strSort)
{
    m_pJoinSet.reset();
    m_pJoinSet = std::make_unique<CJoinQuerySet>(m_pDatabase.get(), int(m_versionSet.m_Third));
    m_pJoinSet->m_strFilter = strFilter;
    m_pJoinSet->m_strSort = strSort;
    m_pJoinSet->Open();
    MoveLastAndFirst(*m_pJoinSet);
}

BOOL CLumarionDoc::ReopenMainSet()
{
    try {
        OpenEmptyMainSet();
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return FALSE;
    }
    return TRUE;
}

BOOL CLumarionDoc::ReopenMainAndJoinSets()
{
    if (!ReopenMainSet())
        return FALSE;
    try {
        OpenJoinSet(QStringLiteral("[ID] = -1"), QString());
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return FALSE;
    }
    return TRUE;
}

BOOL CLumarionDoc::ReplaceQuotedValue(QString& strFilter, const QString& strOld, const QString& strNew)
{
    if (strFilter.isEmpty() || strOld.isEmpty() || strNew.isEmpty())
        return FALSE;
    // Only group-name terms name the group; a search for the same text in
    // another field keeps its value. A quote right after the literal would
    // make it part of a longer value, so that is no match.
    const QRegularExpression term(QStringLiteral("(\\[GroupName\\]\\s*=\\s*)") +
                                  QRegularExpression::escape(QuotedLiteral(strOld)) +
                                  QStringLiteral("(?!')"));
    QString replaced = strFilter;
    replaced.replace(term, QStringLiteral("\\1") + QString(QuotedLiteral(strNew)).replace(
                                                         QLatin1Char('\\'), QLatin1String("\\\\")));
    if (replaced == strFilter)
        return FALSE;
    strFilter = replaced;
    return TRUE;
}

void CLumarionDoc::ReplaceFilterValue(const QString& strOld, const QString& strNew)
{
    if (m_strGroupFilter.isEmpty() && m_strSearchFilter.isEmpty() && m_strLastSearchFilter.isEmpty())
        return;
    BOOL bChanged = ReplaceQuotedValue(m_strGroupFilter, strOld, strNew);
    bChanged |= ReplaceQuotedValue(m_strSearchFilter, strOld, strNew);
    bChanged |= ReplaceQuotedValue(m_strLastSearchFilter, strOld, strNew);
    if (bChanged)
        Requery(TRUE);
}

void CLumarionDoc::MoveColumnInOtherViews(CView* pSender, int nFrom, int nTo)
{
    for (CView* pView : GetViews()) {
        if (pView == pSender)
            continue;
        if (auto* pRowView = dynamic_cast<CResultView*>(pView))
            pRowView->MoveColumn(nFrom, nTo);
    }
}

void CLumarionDoc::AddRecordWindow(CRecordWindow* pWindow)
{
    if (pWindow && std::find(m_lstRecordWindows.begin(), m_lstRecordWindows.end(), pWindow) == m_lstRecordWindows.end())
        m_lstRecordWindows.push_back(pWindow);
}

void CLumarionDoc::RemoveRecordWindow(CRecordWindow* pWindow)
{
    std::erase(m_lstRecordWindows, pWindow);
}

void CLumarionDoc::NotifyRecordWindows(void (CRecordWindow::*pfnNotify)())
{
    const std::vector<CRecordWindow*> lstWindows = m_lstRecordWindows;
    for (CRecordWindow* pWindow : lstWindows) {
        // Only those still registered: an earlier one may have taken a
        // later one with it.
        if (std::find(m_lstRecordWindows.begin(), m_lstRecordWindows.end(), pWindow) != m_lstRecordWindows.end())
            (pWindow->*pfnNotify)();
    }
}

void CLumarionDoc::CloseDatabaseFile(CView* /*pSender*/)
{
    if (!m_bDatabaseOpen)
        return;
    ShowRecordInfoCleared();
    DeleteContents();
    for (CView* pView : GetViews()) {
        if (auto* pRowView = dynamic_cast<CResultView*>(pView)) {
            pRowView->ResetRows();
            pView->SendMessage(UM_DATABASE_CLOSED, 0, 0);
            pView->RedrawAll();
        } else {
            pView->SendMessage(UM_DATABASE_CLOSED, 0, 0);
        }
    }
}

BOOL CLumarionDoc::OpenDatabaseFile(const QString& strPath)
{
    g_strDatabasePath = strPath;
    if (!DatabaseFileExists()) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(LoadResString(IDS_DATABASE_NOT_FOUND).replace(QLatin1String("%s"), strPath),
                      MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!OpenDatabase()) {
        CloseDatabase(FALSE);
        m_bDatabaseOpen = FALSE;
        return FALSE;
    }
    for (CView* pView : GetViews()) {
        pView->SendMessage(UM_DATABASE_OPENED, 0, 0);
        if (dynamic_cast<CResultView*>(pView))
            pView->RedrawAll();
    }
    return TRUE;
}

void CLumarionDoc::OnDatabaseClose()
{
    CloseDatabaseFile(nullptr);
}
