// The search dialog's saved queries: the list of them, loading one into
// the condition list, saving the list under a name, and deleting.

#include "catalog/search_dlg.h"

#include "catalog/format_text.h"
#include "data/lumarion_doc.h"
#include "data/query_store.h"
#include "platform/cmd/win_app.h"
#include "platform/core/msgbox.h"
#include "platform/dao/jet_sql.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

constexpr int kQueryIDRole = Qt::UserRole;

// No entry gives 0, the same as the new-query entry, so callers treat "nothing current" as "no
// saved query".
long EntryID(const QListWidgetItem* pEntry)
{
    return pEntry ? long(pEntry->data(kQueryIDRole).toLongLong()) : 0;
}

void ShowDatabaseError(const CDaoException& e, bool bBeep)
{
    if (bBeep)
        MessageBeep(MB_SIMPLEBEEP);
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

} // namespace

// Returns -1 both without a catalogue and after a database error; the error has then already been
// shown.
long CSearchDlg::GetNextQueryID()
{
    if (!m_pDoc)
        return -1;
    try {
        return CQueryStore(*m_pDoc).GetNextQueryID();
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, false);
        return -1;
    }
}

// The name is only a proposal, made by putting the number in place of %d: 7 gives a name with 7 in
// it, and a failed lookup leaves -1. Callers refresh the buttons afterwards, because textChanged
// is not emitted when the name stays the same.
void CSearchDlg::StartNewQuery()
{
    m_wndList->clear();
    long nNext = -1;
    if (m_pDoc) {
        try {
            nNext = CQueryStore(*m_pDoc).PeekNextQueryID();
        } catch (const CDaoException& e) {
            ShowDatabaseError(e, false);
        }
    }
    m_pQueryName->setText(LoadResString(IDS_QUERY_NAME).replace(QLatin1String("%d"), QString::number(nNext)));
}

void CSearchDlg::FillQueryList()
{
    // Without the block, setCurrentItem below would run OnQueryListSelChange and load the query a
    // second time.
    const QSignalBlocker block(m_pQueryList);
    m_pQueryList->clear();
    auto* pNew = new QListWidgetItem(LoadResString(IDS_NEW_QUERY), m_pQueryList);
    pNew->setData(kQueryIDRole, 0);
    QListWidgetItem* pEdited = nullptr;
    if (m_pDoc && m_pDoc->m_bDatabaseOpen) {
        try {
            for (const SavedQueryName& query : CQueryStore(*m_pDoc).ListQueries()) {
                auto* pEntry = new QListWidgetItem(query.strName, m_pQueryList);
                pEntry->setData(kQueryIDRole, qlonglong(query.nID));
                if (query.nID == m_nQueryID)
                    pEdited = pEntry;
            }
        } catch (const CDaoException& e) {
            ShowDatabaseError(e, false);
        }
    }
    // Reached when m_nQueryID is -1, when no saved query has that id, or when no database is open.
    // The dialog then starts as for a new query.
    if (!pEdited) {
        m_pQueryList->setCurrentItem(pNew);
        StartNewQuery();
        return;
    }
    m_pQueryList->setCurrentItem(pEdited);
    // The name must be set before the rows are loaded, because LoadQueryRows takes it from this
    // control for its message about skipped rows.
    m_pQueryName->setText(pEdited->text());
    LoadQueryRows(m_nQueryID);
}

void CSearchDlg::LoadQueryRows(long nQueryID)
{
    // The list is emptied before the load, so after an error it stays empty and does not show
    // another query's rows under this name.
    m_wndList->clear();
    if (!m_pDoc)
        return;
    LoadedQuery loaded;
    try {
        loaded = CQueryStore(*m_pDoc).LoadQuery(nQueryID);
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, false);
        return;
    }
    for (const ConditionRow& row : loaded.rows)
        AppendListRow(row);
    ReportSkippedRows(m_pQueryName->text(), loaded.nSkipped);
}

void CSearchDlg::ReportSkippedRows(const QString& strName, int nSkipped)
{
    if (nSkipped <= 0)
        return;
    // The number is put in before the name, so a "%d" inside a query's name is not replaced.
    const QString strFormat = LoadResString(IDS_QUERY_ROWS_SKIPPED).replace(QLatin1String("%d"), QString::number(nSkipped));
    AfxMessageBox(FormatText(strFormat, {strName}), MB_ICONEXCLAMATION);
}

void CSearchDlg::OnQueryListSelChange()
{
    const long nID = EntryID(m_pQueryList->currentItem());
    if (nID == 0) {
        StartNewQuery();
    } else {
        if (m_pDoc) {
            try {
                if (const std::optional<QString> name = CQueryStore(*m_pDoc).FindQueryName(nID))
                    m_pQueryName->setText(*name);
            } catch (const CDaoException& e) {
                ShowDatabaseError(e, false);
            }
        }
        LoadQueryRows(nID);
    }
    UpdateButtons();
}

void CSearchDlg::SaveQuery()
{
    const QString strName = m_pQueryName->text();
    if (strName.isEmpty() || !m_pDoc)
        return;
    // A saved query of that name, whatever its case, is rewritten.
    long nExisting = 0;
    // Starts at 1 to pass over the new-query entry, whose label is not the name of a saved query.
    // The search ends at the first match.
    for (int i = 1; i < m_pQueryList->count() && nExisting == 0; ++i) {
        if (jet::CompareText(m_pQueryList->item(i)->text(), strName) == 0)
            nExisting = EntryID(m_pQueryList->item(i));
    }
    const ConditionList rows = GetListRows();
    try {
        CQueryStore store(*m_pDoc);
        if (nExisting != 0) {
            // The entry is already in the list, so neither the list nor the main window is told
            // anything.
            store.RewriteQuery(nExisting, rows);
        } else {
            const long nID = store.SaveNewQuery(strName, rows);
            if (nID < 0)
                return;
            // Making the new entry current would otherwise run OnQueryListSelChange and load back
            // the rows just saved. The block lasts through the message to the main window.
            const QSignalBlocker block(m_pQueryList);
            auto* pEntry = new QListWidgetItem(strName);
            pEntry->setData(kQueryIDRole, qlonglong(nID));
            // Row 1 is right below the new-query entry, which keeps the newest query first. The
            // entry was created without a parent; insertItem makes the list its owner.
            m_pQueryList->insertItem(1, pEntry);
            m_pQueryList->setCurrentItem(pEntry);
            SendMessageTo(AfxGetMainWnd(), UM_QUERY_ADDED, WPARAM(nID), TextParam(strName));
        }
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, true);
    }
    UpdateButtons();
}

void CSearchDlg::SelectNewQuery()
{
    if (m_pQueryList->count() == 0)
        return;
    {
        // The signal is blocked and StartNewQuery called directly, because no signal would come if
        // row 0 were already current.
        const QSignalBlocker block(m_pQueryList);
        m_pQueryList->setCurrentRow(0);
    }
    StartNewQuery();
    UpdateButtons();
}

void CSearchDlg::DeleteQuery()
{
    QListWidgetItem* pEntry = m_pQueryList->currentItem();
    const long nID = EntryID(pEntry);
    if (nID == 0 || !m_pDoc) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    if (AfxMessageBox(FormatText(LoadResString(IDS_DELETE_QUERY), {pEntry->text()}),
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // The database goes first: if it refuses, the entry stays in the list and the rows stay as
    // they are.
    try {
        CQueryStore(*m_pDoc).DeleteQuery(nID);
    } catch (const CDaoException& e) {
        ShowDatabaseError(e, true);
        return;
    }
    {
        // Taking out the current entry makes another one current, and its handler would load that
        // query's rows. takeItem hands over ownership, so pTaken deletes the entry at the end of
        // this block.
        const QSignalBlocker block(m_pQueryList);
        std::unique_ptr<QListWidgetItem> pTaken(m_pQueryList->takeItem(m_pQueryList->row(pEntry)));
        m_pQueryList->setCurrentRow(0);
    }
    StartNewQuery();
    UpdateButtons();
    // Sent last, when the dialog already shows a new query and pEntry is gone; only the id kept in
    // nID is still used.
    SendMessageTo(AfxGetMainWnd(), UM_SEARCH_ID_NOTIFY, WPARAM(nID), 0);
}
