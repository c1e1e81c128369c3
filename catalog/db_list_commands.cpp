// The database list's commands: new catalogue, existing catalogue, rename
// and unregister, and the registration they share.

#include "catalog/db_list_view.h"

#include "app/settings/settings_globals.h"
#include "catalog/format_text.h"
#include "catalog/new_db_file_dialog.h"
#include "catalog/rename_db_dlg.h"
#include "data/lumarion_doc.h"
#include "data/registered_databases.h"
#include "platform/core/msgbox.h"
#include "res/messages.h"
#include "res/strings.h"
#include "res/template_resource.h"

#include <QFileInfo>
#include <QStandardPaths>

QString CDBListView::DialogFolder() const
{
    // Without a current path the application data folder is the fallback.
    if (!g_strDatabasePath.isEmpty())
        return QFileInfo(g_strDatabasePath).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Cancel changes nothing. After OK the file is written first and registered only if that worked,
// so a failed write adds no row.
void CDBListView::OnNewDatabase()
{
    CNewDBFileDialog dlg(FALSE, QStringLiteral("mdb"), ProposedDatabaseFileName(), LoadResString(IDS_NEWDB_FILTER),
                         this);
    dlg.setWindowTitle(LoadResString(IDS_NEWDB_TITLE));
    dlg.setDirectory(DialogFolder());
    dlg.m_strLogicalName = ProposedLogicalName();
    if (dlg.DoModal() != IDOK)
        return;
    // Counted on OK, before the write, so the number moves on even if creating or registering
    // fails.
    ++g_nNewDatabaseNo;
    const QString strPath = dlg.GetPathName();
    if (CreateDatabaseFile(strPath))
        RegisterDatabase(strPath, dlg.m_strLogicalName);
}

// Shares the registration with OnNewDatabase but writes no file. A file that is registered and
// then fails to open keeps its row.
void CDBListView::OnOpenDatabase()
{
    CNewDBFileDialog dlg(TRUE, QStringLiteral("mdb"), QStringLiteral("*.mdb"), LoadResString(IDS_OPENDB_FILTER),
                         this);
    dlg.setWindowTitle(LoadResString(IDS_OPENDB_TITLE));
    dlg.setDirectory(DialogFolder());
    dlg.m_strLogicalName = ProposedLogicalName();
    if (dlg.DoModal() != IDOK)
        return;
    ++g_nNewDatabaseNo;
    // Whether the file is a catalogue shows when it is opened.
    RegisterDatabase(dlg.GetPathName(), dlg.m_strLogicalName);
}

BOOL CDBListView::CreateDatabaseFile(const QString& strPath)
{
    // A registered catalogue, under this or any other spelling of its path
    // (the open one among them), is never overwritten.
    if (IsDatabaseRegistered(strPath) || IsSameFileRegistered(strPath)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_DB_REGISTERED_NO_OVERWRITE), {strPath}), MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Written beside the target and renamed into place: a failure never
    // leaves a half-written catalogue behind.
    if (!WriteCatalogTemplate(strPath)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(LoadResString(IDS_DB_CREATE_FAILED), MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// The refusals come first and change nothing. After them the globals, the row and the frame are
// brought up to date before the file is opened, so FALSE can also mean registered but not opened.
BOOL CDBListView::RegisterDatabase(const QString& strPath, const QString& strLogicalName)
{
    // The dialogs refuse these already; the list's invariants hold whoever
    // calls.
    if (strLogicalName.isEmpty()) {
        MessageBeep(MB_SIMPLEBEEP);
        return FALSE;
    }
    if (IsDatabaseRegistered(strPath)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_PHYSICAL_NAME_REGISTERED), {strPath}), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (IsLogicalNameRegistered(strLogicalName)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_LOGICAL_NAME_REGISTERED), {strLogicalName}),
                      MB_ICONEXCLAMATION);
        return FALSE;
    }

    AddDatabaseAtHead(strPath, strLogicalName);
    m_bBusy = TRUE;
    ClearRowStates();
    AppendRow(strLogicalName, strPath);
    // The row goes to the end while the path goes to the head of the registration list: with three
    // rows before, the new one is row 3. Row numbers are therefore no index into
    // g_lstDatabaseFiles.
    const int nNewRow = count() - 1;
    m_bBusy = FALSE;

    SendMessageTo(GetParentFrameWnd(), UM_DATABASE_REGISTERED, TextParam(strPath), TextParam(strLogicalName));

    CLumarionDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    pDoc->CloseDatabaseFile(nullptr);
    if (!pDoc->OpenDatabaseFile(strPath))
        return FALSE;
    m_bBusy = TRUE;
    // Selecting emits itemSelectionChanged. Without m_bBusy, OnItemChanged could take it for a
    // click and, while g_nCurrentDatabaseItem is not yet this row, close and reopen the file.
    item(nNewRow)->setSelected(true);
    SetDropHighlight(nNewRow, true);
    g_nCurrentDatabaseItem = nNewRow;
    m_bBusy = FALSE;
    return TRUE;
}

// Works on the row of the last right click. An empty or unchanged name ends it without a message
// to the frame.
void CDBListView::OnRenameDatabase()
{
    if (m_nHitItem == -1 || !item(m_nHitItem))
        return;
    const QString strPath = GetRowPath(m_nHitItem);
    const QString strOldName = GetRowName(m_nHitItem);
    CRenameDBDlg dlg(this);
    dlg.m_strCurrentName = strOldName;
    dlg.m_strPhysicalName = strPath;
    if (dlg.DoModal() != IDOK)
        return;
    const QString strNewName = dlg.m_strNewName;
    if (strNewName.isEmpty() || strNewName == strOldName)
        return;
    item(m_nHitItem)->setText(strNewName);
    // Row text and map must change together, because OnDatabaseOpened finds the row by comparing
    // the two.
    g_mapDatabaseNames.insert(strPath, strNewName);
    // Lives on the stack and is passed by address, so a receiver must copy whatever it keeps
    // beyond the call.
    const DBRenameInfo info{strPath, strNewName, strOldName};
    SendMessageTo(GetParentFrameWnd(), UM_DATABASE_RENAMED, reinterpret_cast<WPARAM>(&info), 0);
}

void CDBListView::OnUnregisterDatabase()
{
    if (m_nHitItem == -1 || !item(m_nHitItem))
        return;
    // Copied now, since the row is gone by the time the last two calls need them.
    const QString strPath = GetRowPath(m_nHitItem);
    const QString strName = GetRowName(m_nHitItem);
    const QString strQuestion = FormatText(LoadResString(IDS_UNREGISTER_QUESTION), {strName, strPath});
    if (AfxMessageBox(strQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    if (strPath == g_strDatabasePath)
        CloseCurrent();
    m_bBusy = TRUE;
    // takeItem hands over ownership, so the item must be deleted here.
    delete takeItem(m_nHitItem);
    doItemsLayout(); // the icons close up from the top
    m_bBusy = FALSE;
    // Reset even when another catalogue is open, as rows after the deleted one move up by one.
    // CloseCurrent therefore asks the document as well.
    g_nCurrentDatabaseItem = -1;
    m_nHitItem = -1;
    RemoveDatabase(strPath);
    SendMessageTo(GetParentFrameWnd(), UM_DATABASE_UNREGISTERED, TextParam(strPath), TextParam(strName));
}
