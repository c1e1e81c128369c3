// The catalogue window: adding files. The window collects the files (the
// file selection dialog, files dropped on the main window), runs the
// registration with its progress dialog and answers the worker's
// UM_REGISTER_FILE; the rows themselves are written by data/file_registrar.
//
// Invariant: at most one run at a time. m_bRegistering is set from the
// moment a run is decided until its record sets are read again, and every
// way into a run (the command, a drop, the file viewer) refuses while it is
// set, even when it arrives from inside the run's own message pumping.

#include "catalog/child_frame.h"

#include "app/settings/settings_globals.h"
#include "catalog/custom_open_dlg.h"
#include "catalog/group_view.h"
#include "catalog/main_view.h"
#include "app/file_dialog_filters.h"
#include "catalog/register_progress_dlg.h"
#include "data/field_items.h"
#include "data/file_registrar.h"
#include "data/lumarion_doc.h"
#include "data/register_commits.h"
#include "data/search_filter.h"
#include "data/register_preparer.h"
#include "platform/cmd/cmd_target.h"
#include "platform/core/msgbox.h"
#include "platform/msg/message_params.h"
#include "platform/msg/wnd.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/control_ids.h"
#include "res/strings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <optional>

namespace {

// Sets a flag for its lifetime.
class FlagGuard {
public:
    explicit FlagGuard(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~FlagGuard() { m_flag = FALSE; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    BOOL& m_flag;
};

} // namespace

void CChildFrame::MapRegistrationCommands()
{
    OnCommand(ID_RECORD_ADD_FILES, this, &CChildFrame::OnRecordAddFiles);
    OnUpdateCommandUI(ID_RECORD_ADD_FILES, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_pDocument && m_pDocument->m_bDatabaseOpen && !m_bRegistering);
    });
    // The view buttons of the file selection dialog's toolbar, relayed
    // through the main window.
    OnCommand(ID_OPENDLG_VIEW_DETAILS, [this] {
        if (m_pAddFilesDlg)
            m_pAddFilesDlg->SetListReport();
    });
    OnCommand(ID_OPENDLG_VIEW_SMALLICONS, [this] {
        if (m_pAddFilesDlg)
            m_pAddFilesDlg->SetListSmallIcons();
    });
}

CFileRegistrar CChildFrame::Registrar(bool bPreview)
{
    RegisterTools tools;
    tools.pBitmap = &m_bitmap;
    tools.pVideo = &m_wndVideo;
    tools.pVolumes = &m_volumes;
    tools.pCommits = m_pCommits.get();
    if (auto* pDlg = dynamic_cast<CRegisterProgressDlg*>(m_pProgressDlg); pDlg && bPreview)
        tools.pPreview = pDlg->GetPreview();
    return CFileRegistrar(m_pDocument.get(), tools);
}

void CChildFrame::OnRecordAddFiles()
{
    CLumarionDoc* pDoc = m_pDocument.get();
    if (m_bRegistering || !pDoc) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    FlagGuard running(m_bRegistering);
    QStringList filters = BuildOpenFilter();
    if (filters.isEmpty())
        filters = NameFiltersFromText(LoadResString(IDS_DEFAULT_IMPORT_FILTER));

    CCustomOpenDlg dlg(filters, this);
    dlg.m_nFilterIndex = g_nImportFilterIndex;
    dlg.m_strTitle = LoadResString(IDS_FILE_SELECT_TITLE);
    m_pAddFilesDlg = &dlg;
    dlg.m_nRecordCount = pDoc->m_mainAllSet.IsOpen() ? int(pDoc->m_mainAllSet.GetRecordCount()) : 0;
    FillGroupCombo(dlg.m_wndGroupSource.get(), &pDoc->m_groupSet);

    CMainView* pMainView = GetMainView();
    if (pMainView)
        pMainView->FreezeViews();
    // The dialog opens in the folder of the last run, else in the process's
    // current folder (which is never changed).
    dlg.m_strInitialFolder = QFileInfo(g_strImportFolder).isDir() ? g_strImportFolder : QDir::currentPath();
    dlg.DoModal();
    m_pAddFilesDlg = nullptr;
    repaint();

    if (!dlg.m_bStartImport) {
        if (pMainView)
            pMainView->UnfreezeViews();
        return;
    }
    m_registerParam.nGroupID = dlg.m_nGroupID;
    RunRegistration(dlg.m_lstFiles, TRUE);
}

void CChildFrame::RegisterFileList(const QStringList* pFiles)
{
    if (!pFiles)
        return;
    if (m_bRegistering) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    FlagGuard running(m_bRegistering);
    RunRegistration(*pFiles, FALSE);
}

void CChildFrame::RunRegistration(const QStringList& files, BOOL bUnfreeze)
{
    CLumarionDoc* pDoc = m_pDocument.get();
    if (!pDoc)
        return;
    // A catalogue that gives out no record ids takes no file: the user is
    // told why before the run, instead of every file failing unseen.
    if (!CFileRegistrar::CanAddRecords(pDoc)) {
        if (bUnfreeze) {
            if (CMainView* pMainView = GetMainView())
                pMainView->UnfreezeViews();
        }
        return;
    }
    CRegisterProgressDlg dlg(IDD_REGISTER_PROGRESS);
    m_registerParam.pFrame = this;
    m_registerParam.pDlg = &dlg;
    m_registerParam.pCancelEvent = &m_cancelEvent;
    m_registerParam.pFiles = &files;
    setEnabled(false);
    m_cancelEvent.ResetEvent();
    m_pProgressDlg = &dlg;
    m_volumes.ResetCaches();
    // The expensive part of each file is prepared ahead, in list order.
    m_pPreparer = std::make_unique<CRegisterPreparer>(files, pDoc->m_nThumbnailQuality);
    m_registerParam.pPreparer = m_pPreparer.get();
    m_pCommits = std::make_unique<CRegisterCommits>(pDoc->m_pDatabase.get());

    // The worker starts once the dialog's own loop runs: every message it
    // sends is answered with the dialog up, and its closing IDOK can never
    // come before the dialog is shown.
    std::optional<CRegisterThread> worker;
    QTimer::singleShot(0, &dlg, [&] { worker.emplace(m_registerParam); });
    dlg.m_pCancelEvent = &m_cancelEvent;
    dlg.DoModal();

    {
        CWaitCursor wait;
        if (worker)
            worker->WaitUntilEnded();
        m_pProgressDlg = nullptr;
        // Whatever was prepared past a cancel is thrown away.
        m_registerParam.pPreparer = nullptr;
        m_pPreparer.reset();
        // Every row registered reaches the file before the records are read
        // again.
        m_pCommits.reset();
        m_registerParam.pDlg = nullptr;
        m_registerParam.pFiles = nullptr;

        if (bUnfreeze) {
            if (CMainView* pMainView = GetMainView())
                pMainView->UnfreezeViews();
        }
        pDoc->ReopenMainAndJoinSets();
        // Every record of every group, read once: choosing the tree's root
        // drops the filters and reads them; when the root already was
        // chosen they are read here.
        if (!SendMessage(UM_SELECT_ALL_GROUPS))
            ShowAllRecords(*pDoc);
    }
    setEnabled(true);
}

LRESULT CChildFrame::OnRegisterFile(WPARAM wParam, LPARAM lParam)
{
    const QString strPath = ParamText(lParam);
    const long nGroupID = long(wParam);
    std::optional<PreparedFile> file;
    if (m_pPreparer)
        file = m_pPreparer->TakeNext(strPath);
    if (!file) {
        const int nQuality = m_pDocument ? m_pDocument->m_nThumbnailQuality : 0;
        file = PrepareFile(strPath, nQuality, true);
    }
    // A picture is shown in the progress dialog at a readable rate.
    auto* pDlg = dynamic_cast<CRegisterProgressDlg*>(m_pProgressDlg);
    const bool bPreview = file->nType == RECTYPE_IMAGE && pDlg && pDlg->PreviewIfDue();
    const BOOL bResult = Registrar(bPreview).RegisterFile(*file, nGroupID);
    if (m_pPreparer)
        m_pPreparer->GiveBack(std::move(*file));
    // The ids ran out during the run: the user is told once and the rest of
    // the files are not tried.
    if (!bResult && !CFileRegistrar::CanAddRecords(m_pDocument.get())) {
        m_cancelEvent.SetEvent();
        if (pDlg)
            static_cast<QDialog*>(pDlg)->reject(); // as its cancel button does
    }
    // The progress dialog repaints and its cancel button is served between
    // files, as often as a person can see or click.
    ServeWaitingEvents();
    return bResult;
}

LRESULT CChildFrame::OnAddFiles(WPARAM wParam, LPARAM)
{
    const auto* pFiles = reinterpret_cast<const QStringList*>(wParam);
    if (!pFiles || pFiles->isEmpty())
        return 0;
    // The list is the sender's and the drop is still in progress: the run
    // starts from a copy once the drop handler has returned.
    QTimer::singleShot(0, this, [this, files = *pFiles] {
        if (!m_pDocument || !m_pDocument->m_bDatabaseOpen) {
            MessageBeep(MB_ICONEXCLAMATION);
            AfxMessageBox(IDS_DATABASE_NOT_OPEN, MB_ICONEXCLAMATION);
            return;
        }
        RegisterFileList(&files);
    });
    return 0;
}

BOOL CChildFrame::RegisterImageFile(const QString& strPath, long nGroupID, BOOL bFromBitmap)
{
    const int nQuality = m_pDocument ? m_pDocument->m_nThumbnailQuality : 0;
    return Registrar().RegisterImageFile(PrepareFile(strPath, nQuality, !bFromBitmap), nGroupID, bFromBitmap);
}

BOOL CChildFrame::RegisterProgramFile(const QString& strPath, long nGroupID)
{
    return Registrar().RegisterProgramFile(PrepareFile(strPath, 0, false), nGroupID);
}

BOOL CChildFrame::RegisterOtherFile(const QString& strPath, long nGroupID)
{
    return Registrar().RegisterOtherFile(PrepareFile(strPath, 0, false), nGroupID);
}

BOOL CChildFrame::RegisterSoundFile(const QString& strPath, long nGroupID)
{
    return Registrar().RegisterSoundFile(PrepareFile(strPath, 0, false), nGroupID);
}

BOOL CChildFrame::RegisterVideoFile(const QString& strPath, long nGroupID)
{
    return Registrar().RegisterVideoFile(PrepareFile(strPath, 0, false), nGroupID);
}

long CChildFrame::GetNextRecordID(CLumarionDoc* pDoc)
{
    return CFileRegistrar::GetNextRecordID(pDoc);
}

int CChildFrame::FillGroupCombo(QComboBox* pCombo, CGroupSet* pSet)
{
    if (!pCombo || !pSet || !pSet->IsOpen())
        return 0;
    int nGroups = 0;
    try {
        pCombo->addItem(QString(), QVariant::fromValue<qlonglong>(0));
        pSet->m_strFilter.clear();
        pSet->m_strSort = QStringLiteral("[GID]");
        pSet->Requery();
        while (!pSet->IsEOF()) {
            pCombo->addItem(pSet->m_GroupName, QVariant::fromValue<qlonglong>(pSet->m_GID));
            ++nGroups;
            pSet->MoveNext();
        }
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
    }
    return nGroups;
}

QString CChildFrame::GetPathVolumeName(const QString& strPath)
{
    return m_volumes.GetPathVolumeName(strPath);
}

QString CChildFrame::GetPathVolumeSerial(const QString& strPath)
{
    return m_volumes.GetPathVolumeSerial(strPath);
}

QString CChildFrame::GetDriveVolumeName(const QString& strRoot) const
{
    CGroupView2* pGroupView = GetGroupView();
    return pGroupView ? pGroupView->GetDriveVolumeName(strRoot) : QString();
}

QString CChildFrame::GetDriveVolumeSerial(const QString& strRoot) const
{
    CGroupView2* pGroupView = GetGroupView();
    return pGroupView ? pGroupView->GetDriveVolumeSerial(strRoot) : QString();
}
