// The record commands of the main record view: they act on the records of
// the current result that the shared selection marks (one byte per row of
// the document's join set).
//
// What holds:
//   - Walks go through the selected rows in ascending order and stop at the
//     first record that fails; the records handled before keep their
//     change. A walk's writes go to the file in one transaction, committed
//     with what succeeded, so a long walk costs one commit and a failure
//     never undoes the records already done.
//   - Deleting shifts every later row up by one, so the k-th deletion of a
//     walk deletes row r - k. Whenever a walk deleted at least one record
//     the result is read again, even after a failure, so no row of the
//     views or of the selection is left pointing at another record; the
//     selected records that were not deleted stay selected.
//   - A record is changed through the document's one-record set, filtered
//     to its [ID]. Engine errors show the engine's own text once.

#include "catalog/main_view.h"

#include "app/player_list_rows.h"
#include "app/settings/settings_globals.h"
#include "catalog/child_frame.h"
#include "catalog/format_text.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "data/record_row.h"
#include "data/record_volume.h"
#include "detail/detail_opener.h"
#include "fileview/launch/launch_arguments.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/msgbox.h"
#include "platform/dao/dao_transaction.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tools/folder_picker.h"
#include "views/lst_view.h"
#include "views/matrix_view.h"
#include "views/row_selection.h"

#include <QDir>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// The rows the shared selection marks, in ascending order; none while no
// row view lives.
std::vector<int> SelectedRows()
{
    const std::shared_ptr<CRowSelection> pSelection = g_pRowSelection.lock();
    return pSelection ? pSelection->GetSelectedRows() : std::vector<int>();
}

void ShowEngineError(const CDaoException& e)
{
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

QString IdFilter(long lID)
{
    return QStringLiteral("[ID] = ") + QString::number(lID);
}

// The writes of one walk, in one transaction that keeps what was written
// before a failure: Commit commits whatever the walk did. A transaction
// that cannot begin or commit is reported, and the walk then writes (or
// has written) record by record.
class CWalkTransaction {
public:
    explicit CWalkTransaction(CLumarionDoc* pDoc)
    {
        if (!pDoc || !pDoc->m_pDatabase)
            return;
        try {
            m_trans.emplace(*pDoc->m_pDatabase);
        } catch (const CDaoException& e) {
            ShowEngineError(e);
        }
    }
    // FALSE when the engine refused the commit: nothing of the walk stays.
    BOOL Commit()
    {
        if (!m_trans)
            return TRUE;
        try {
            m_trans->Commit();
            return TRUE;
        } catch (const CDaoException& e) {
            ShowEngineError(e);
            return FALSE;
        }
    }

private:
    std::optional<CDaoTransaction> m_trans;
};

} // namespace

void CMainView::RegisterRecordCommands()
{
    OnCommand(ID_RECORD_SELECT_ALL, this, &CMainView::OnSelectAll);
    OnCommand(ID_RECORD_DELETE, this, &CMainView::OnRecordDelete);
    OnCommand(ID_VIEW_NO_THUMBNAILS, this, &CMainView::OnViewNoThumbnails);
    OnCommand(ID_VIEW_THUMBNAILS, this, &CMainView::OnViewThumbnails);
}

BOOL CMainView::MoveToRow(int nRow)
{
    CLumarionDoc* pDoc = GetDocument();
    CJoinQuerySet* pSet = pDoc && pDoc->m_pJoinSet ? pDoc->m_pJoinSet.get() : nullptr;
    if (!pSet || !pSet->IsOpen() || nRow < 0)
        return FALSE;
    try {
        pSet->SetAbsolutePosition(nRow);
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return FALSE;
    }
    return !pSet->IsEOF() && !pSet->IsBOF();
}

QString CMainView::ResolvedRecordPath()
{
    CLumarionDoc* pDoc = GetDocument();
    const CJoinQuerySet& set = *pDoc->m_pJoinSet;
    // The set is moved again by nothing below: the path and id are copied.
    const QString strPath = set.m_OriginalPath;
    const long lID = set.m_ID;
    if (!pDoc->m_pMainSet)
        return strPath;
    return ResolveRecordPath(*pDoc->m_pMainSet, CFrameWnd::FromWidget(this), strPath, lID);
}

// ---- Select all.

void CMainView::OnSelectAll()
{
    const std::shared_ptr<CRowSelection> pSelection = g_pRowSelection.lock();
    if (!pSelection)
        return;
    pSelection->SelectAll();
    if (m_bFileViewer)
        return;
    SendMessageTo(CFrameWnd::FromWidget(this), UM_SHOW_RECORD_INFO, 0, 1);
    RepaintFromTop();
}

void CMainView::RepaintFromTop()
{
    CRowView* pView = GetVisibleRecordView();
    if (!pView)
        return;
    // Every row is drawn whole: the rows that come into view were never
    // drawn selected.
    pView->SetSelectionRepaint(FALSE);
    pView->ScrollBodyTo(pView->GetScrollPosition().x(), 0);
    if (pView == m_pListView)
        m_pListView->m_nActiveRow = 0;
    else if (pView == m_pMatrixView)
        m_pMatrixView->SetActiveCell(0);
    pView->viewport()->repaint(pView->GetBodyRect());
}

// ---- Deleting.

BOOL CMainView::DeleteRecord(int nRow)
{
    if (!MoveToRow(nRow))
        return FALSE;
    CJoinQuerySet& set = *GetDocument()->m_pJoinSet;
    const long lID = set.m_ID;
    try {
        set.Delete();
        if (set.GetRecordCount() > 0)
            set.MoveFirst();
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return FALSE;
    }
    // The record's bookmarks go with it, in whichever window keeps them;
    // its file stays where it is.
    CFrameWnd* pFrame = CFrameWnd::FromWidget(this);
    SendMessageTo(pFrame ? pFrame->GetParentFrame() : nullptr, UM_RECORD_DELETED, WPARAM(lID), 0);
    return TRUE;
}

void CMainView::OnRecordDelete()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(IDS_NO_RECORDS_TO_DELETE, MB_ICONEXCLAMATION);
        return;
    }
    const QString strQuestion =
        LoadResString(IDS_DELETE_RECORDS_QUESTION).replace(QLatin1String("%d"), QString::number(rows.size()));
    if (AfxMessageBox(strQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc)
        return;

    int nDeleted = 0;
    size_t nFailedAt = rows.size();
    BOOL bCommitted = TRUE;
    QSet<long> keptIDs;
    {
        CWalkTransaction trans(pDoc);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!DeleteRecord(rows[i] - nDeleted)) {
                MessageBeep(MB_SIMPLEBEEP);
                nFailedAt = i;
                break;
            }
            ++nDeleted;
        }
        // The records the walk did not delete, found by their rows in the
        // result as it stands now (each shifted by the deletions before).
        for (size_t i = nFailedAt; i < rows.size(); ++i) {
            if (MoveToRow(rows[i] - nDeleted))
                keptIDs.insert(pDoc->m_pJoinSet->m_ID);
        }
        bCommitted = trans.Commit();
    }
    if (nDeleted == 0 && bCommitted)
        return;
    pDoc->Requery(TRUE);
    if (keptIDs.isEmpty())
        return;
    // The selection stays on the records that are still there.
    std::vector<int> keptRows;
    try {
        keptRows = FindRecordRows(*pDoc->m_pJoinSet, keptIDs);
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
    if (const std::shared_ptr<CRowSelection> pSelection = g_pRowSelection.lock()) {
        for (int nRow : keptRows)
            pSelection->Select(nRow, TRUE);
    }
    if (CRowView* pView = GetVisibleRecordView()) {
        pView->RedrawAll();
        pView->NotifySelectionChanged();
    }
}

int CMainView::FindDetailDeletingRow(int nRow)
{
    const long lID = DetailDeletingRecordID(GetMainFrame());
    CLumarionDoc* pDoc = GetDocument();
    CJoinQuerySet* pSet = pDoc ? pDoc->m_pJoinSet.get() : nullptr;
    if (lID < 0 || !pSet)
        return -1;
    if (nRow >= 0 && MoveToRow(nRow) && pSet->m_ID == lID)
        return nRow;
    try {
        return FindRecordRow(*pSet, lID);
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return -1;
    }
}

BOOL CMainView::DeleteRecordAt(int nRow)
{
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    BOOL bDeleted = FALSE;
    {
        // The record and its bookmarks go together.
        CWalkTransaction trans(pDoc);
        bDeleted = DeleteRecord(nRow);
        if (!trans.Commit())
            bDeleted = FALSE;
    }
    if (bDeleted)
        pDoc->Requery(TRUE);
    else
        MessageBeep(MB_SIMPLEBEEP);
    return bDeleted;
}

// ---- Moving to a group.

BOOL CMainView::SetGroupOfSelected(long nGID)
{
    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->m_pMainSet)
        return FALSE;
    CMainSet& main = *pDoc->m_pMainSet;
    BOOL bAll = TRUE;
    std::vector<long> moved;
    {
        CWalkTransaction trans(pDoc);
        for (int nRow : SelectedRows()) {
            if (!MoveToRow(nRow)) {
                bAll = FALSE;
                break;
            }
            const long lID = pDoc->m_pJoinSet->m_ID;
            try {
                main.m_strFilter = IdFilter(lID);
                main.Requery();
                if (main.IsEOF()) {
                    bAll = FALSE;
                    break;
                }
                main.Edit();
                main.m_GroupID = nGID;
                main.Update();
            } catch (const CDaoException& e) {
                ShowEngineError(e);
                bAll = FALSE;
                break;
            }
            moved.push_back(lID);
        }
        if (!trans.Commit()) {
            // Nothing of the walk stands: the views show the file as it is.
            pDoc->Requery(TRUE);
            return FALSE;
        }
    }
    if (bAll) {
        pDoc->Requery(TRUE);
        return TRUE;
    }
    // The records moved before the failure keep their new group, and the
    // views show it until the records are read again.
    for (long lID : moved)
        pDoc->m_mapRecordGroup.insert(lID, nGID);
    if (CRowView* pView = GetVisibleRecordView())
        pView->RedrawAll();
    return FALSE;
}

// ---- The list's thumbnail column.

void CMainView::OnViewNoThumbnails()
{
    if (m_pListView)
        m_pListView->OnHideThumbnailColumn();
}

void CMainView::OnViewThumbnails()
{
    if (m_pListView)
        m_pListView->OnShowThumbnailColumn();
}

// ---- Sounds for the player.

long CMainView::AddSoundRecordsToList(QTreeWidget* pList, BOOL bAll)
{
    if (m_bFileViewer)
        return AddFileSoundsToList(pList, bAll);
    CLumarionDoc* pDoc = GetDocument();
    if (!pList || !pDoc || !pDoc->m_pJoinSet || !pDoc->m_pJoinSet->IsOpen())
        return 0;
    long nSeconds = 0;
    int nAdded = 0;
    if (bAll) {
        const int nRows = int(pDoc->m_pJoinSet->GetRecordCount());
        for (int nRow = 0; nRow < nRows; ++nRow)
            nAdded += AddSoundRecord(nRow, pList, nSeconds) ? 1 : 0;
    } else {
        for (int nRow : SelectedRows())
            nAdded += AddSoundRecord(nRow, pList, nSeconds) ? 1 : 0;
    }
    if (nAdded == 0)
        MessageBeep(MB_SIMPLEBEEP);
    return nSeconds;
}

BOOL CMainView::AddSoundRecord(int nRow, QTreeWidget* pList, long& nSeconds)
{
    if (!MoveToRow(nRow))
        return FALSE;
    const CJoinQuerySet& set = *GetDocument()->m_pJoinSet;
    if (set.m_Type != RECTYPE_SOUND)
        return FALSE;
    PlayerListEntry entry;
    entry.strName = set.m_OriginalName;
    entry.nSize = set.m_FileSize;
    entry.nPlayTimeMs = set.m_PlayTime;
    entry.strExtension = set.m_Extention;
    entry.strPath = ResolvedRecordPath();
    if (g_bCheckSame && IsPathInPlayerList(pList, entry.strPath))
        return FALSE;
    nSeconds += AppendPlayerListRow(pList, entry);
    return TRUE;
}

// ---- Paths of the selected records.

QStringList CMainView::GetSelectedPathList()
{
    QStringList lstPaths;
    for (int nRow : SelectedRows()) {
        if (!MoveToRow(nRow))
            continue;
        const QString strPath = ResolvedRecordPath();
        if (!strPath.isEmpty())
            lstPaths.append(strPath);
    }
    return lstPaths;
}

QString CMainView::GetSelectedPaths(BOOL bOnlyAsk)
{
    const std::shared_ptr<CRowSelection> pSelection = g_pRowSelection.lock();
    if (!pSelection || pSelection->GetSelectedCount() == 0)
        return QString();
    if (bOnlyAsk)
        return QStringLiteral("OK");
    // Each path one shell word, so that it reaches a program as one
    // argument whatever it holds.
    const QStringList lstPaths = GetSelectedPathList();
    return lstPaths.isEmpty() ? QString() : QLatin1Char(' ') + QuoteLaunchArguments(lstPaths);
}

BOOL CMainView::AddRowFilePath(int nRow, QStringList& lstPaths)
{
    if (!MoveToRow(nRow))
        return FALSE;
    lstPaths.append(ResolvedRecordPath());
    return TRUE;
}

// ---- Relinking.

BOOL CMainView::RelinkSelectedFiles()
{
    QString strFolder;
    if (BrowseForFolder(this, QDir::rootPath(), strFolder, LoadResString(IDS_RELINK_FOLDER_TITLE)) != IDOK)
        return FALSE;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return FALSE;
    const QString strFormat =
        LoadResString(IDS_RELINK_QUESTION).replace(QLatin1String("%d"), QString::number(rows.size()));
    if (AfxMessageBox(FormatText(strFormat, {strFolder}), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return FALSE;
    CLumarionDoc* pDoc = GetDocument();
    {
        CWalkTransaction trans(pDoc);
        for (int nRow : rows) {
            if (!RelinkRecord(nRow, strFolder)) {
                MessageBeep(MB_SIMPLEBEEP);
                trans.Commit();
                return FALSE;
            }
        }
        if (!trans.Commit())
            return FALSE;
    }
    // The new paths are read again only when the list shows them.
    const bool bPathShown = std::any_of(pDoc->m_lstShownItems.begin(), pDoc->m_lstShownItems.end(),
                                        [](const auto& pItem) { return pItem->nItemID == ITEM_ORIGINAL_PATH; });
    if (bPathShown)
        pDoc->Requery(TRUE);
    return TRUE;
}

BOOL CMainView::RelinkRecord(int nRow, const QString& strFolder)
{
    if (!MoveToRow(nRow))
        return FALSE;
    CLumarionDoc* pDoc = GetDocument();
    auto* pFrame = dynamic_cast<CChildFrame*>(CFrameWnd::FromWidget(this));
    if (!pDoc->m_pMainSet || !pFrame)
        return FALSE;
    const QString strPath =
        (strFolder.endsWith(QLatin1Char('/')) ? strFolder : strFolder + QLatin1Char('/')) +
        pDoc->m_pJoinSet->m_OriginalName;
    const long lID = pDoc->m_pJoinSet->m_ID;
    const QString strVolumeName = pFrame->GetPathVolumeName(strPath);
    const QString strVolumeSerial = pFrame->GetPathVolumeSerial(strPath);

    CMainSet& main = *pDoc->m_pMainSet;
    const QString strSavedFilter = main.m_strFilter;
    try {
        main.m_strFilter = IdFilter(lID);
        main.Requery();
        if (main.IsEOF()) {
            main.m_strFilter = strSavedFilter;
            main.Requery();
            return FALSE;
        }
        main.Edit();
        main.m_OriginalPath = strPath;
        main.m_Reserved1 = strVolumeName;
        main.m_VolumeSerialNo = strVolumeSerial;
        main.Update();
        main.m_strFilter = strSavedFilter;
        main.Requery();
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        main.m_strFilter = strSavedFilter;
        return FALSE;
    }
    return TRUE;
}
