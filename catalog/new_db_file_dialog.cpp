/*
 * Extends Qt's file dialog with a path display and a logical name field, and checks both names
 * before OK may close it. DoModal fills the fields and starts a timer; each tick copies the
 * current choice into the path field, whether it came from a click, typing or browsing. accept
 * runs OnFileNameOK ahead of Qt's own acceptance, and done stops the timer. The caller sets
 * m_strLogicalName before DoModal and reads it back after IDOK.
 */
#include "catalog/new_db_file_dialog.h"

#include "app/settings/settings_globals.h"
#include "catalog/format_text.h"
#include "data/registered_databases.h"
#include "platform/core/msgbox.h"
#include "res/control_ids.h"
#include "res/strings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>

namespace {

constexpr int kShowPathMs = 300;
constexpr UINT kTimerId = 1;
constexpr UINT kNoTimer = 1000;

} // namespace

CNewDBFileDialog::CNewDBFileDialog(BOOL bOpenFileDialog, const QString& strDefExt, const QString& strFileName,
                                   const QString& strFilter, QWidget* pParentWnd)
    : QFileDialog(pParentWnd)
{
    // The added part needs Qt's own dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::HideNameFilterDetails, true);
    setAcceptMode(bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt completes a typed name that has no suffix with this one, so the path field and the
    // registration check see the completed name.
    setDefaultSuffix(strDefExt);
    setNameFilters(NameFiltersFromText(strFilter));
    // A pattern as the name ("*.mdb") only says what to list.
    if (!strFileName.contains(QLatin1Char('*')))
        m_strInitialFileName = strFileName;

    auto* pGroup = new QGroupBox(QStringLiteral("新規ﾃﾞｰﾀﾍﾞｰｽ"), this);
    auto* pGrid = new QGridLayout(pGroup);
    m_pPathEdit = new QLineEdit(pGroup);
    m_pPathEdit->setObjectName(ControlName("edit", IDC_NEWDB_PATH));
    m_pPathEdit->setReadOnly(true);
    m_pNameEdit = new QLineEdit(pGroup);
    m_pNameEdit->setObjectName(ControlName("edit", IDC_NEWDB_LOGICAL_NAME));
    pGrid->addWidget(new QLabel(QStringLiteral("物理ﾃﾞｰﾀﾍﾞｰｽ名："), pGroup), 0, 0);
    pGrid->addWidget(m_pPathEdit, 0, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("論理ﾃﾞｰﾀﾍﾞｰｽ名："), pGroup), 1, 0);
    pGrid->addWidget(m_pNameEdit, 1, 1);
    // The group goes below the last row and spans the columns; with a layout that is not a grid it
    // would get no place in it.
    if (auto* pLayout = qobject_cast<QGridLayout*>(layout()))
        pLayout->addWidget(pGroup, pLayout->rowCount(), 0, 1, pLayout->columnCount());
}

CNewDBFileDialog::~CNewDBFileDialog() = default;

int CNewDBFileDialog::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CNewDBFileDialog::OnInitDialog()
{
    // The name goes in once the caller has chosen the folder.
    if (!m_strInitialFileName.isEmpty())
        selectFile(m_strInitialFileName);
    m_pNameEdit->setText(m_strLogicalName);
    m_timer.start(kShowPathMs, this);
    m_nTimer = kTimerId;
}

QString CNewDBFileDialog::CurrentPath() const
{
    return selectedFiles().value(0);
}

QString CNewDBFileDialog::GetPathName() const
{
    return CurrentPath();
}

void CNewDBFileDialog::timerEvent(QTimerEvent* e)
{
    // Other timer ids belong to the base classes and must reach them.
    if (e->timerId() == m_timer.timerId())
        OnTimer();
    else
        QFileDialog::timerEvent(e);
}

void CNewDBFileDialog::OnTimer()
{
    const QString strPath = CurrentPath();
    // An unchanged path is skipped because setText would clear a text selection in the field at
    // every tick, leaving the user no time to copy the path.
    if (strPath != m_strShownPath) {
        m_pPathEdit->setText(strPath);
        m_strShownPath = strPath;
    }
}

void CNewDBFileDialog::OnDestroy()
{
    if (m_nTimer != kNoTimer) {
        m_timer.stop();
        m_nTimer = kNoTimer;
    }
}

void CNewDBFileDialog::done(int r)
{
    // Both OK and Cancel end in done, so the timer is stopped here for either; DoModal starts it
    // again on the next run.
    OnDestroy();
    QFileDialog::done(r);
}

BOOL CNewDBFileDialog::OnFileNameOK()
{
    const QString strPath = CurrentPath();
    if (IsDatabasePathRegistered(strPath)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_PHYSICAL_NAME_REGISTERED), {strPath}), MB_ICONEXCLAMATION);
        return TRUE;
    }
    // Stored ahead of the checks, so a refused name stays in the member too and the value counts
    // only after IDOK. It is not trimmed: a single blank is not empty here.
    m_strLogicalName = m_pNameEdit->text();
    if (m_strLogicalName.isEmpty()) {
        MessageBeep(MB_SIMPLEBEEP);
        m_pNameEdit->setFocus();
        return TRUE;
    }
    if (IsLogicalNameRegistered(m_strLogicalName)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_LOGICAL_NAME_REGISTERED), {m_strLogicalName}),
                      MB_ICONEXCLAMATION);
        m_pNameEdit->selectAll();
        m_pNameEdit->setFocus();
        return TRUE;
    }
    return FALSE;
}

void CNewDBFileDialog::accept()
{
    // A folder typed or chosen is browsed into, not judged as a name.
    const QString strPath = CurrentPath();
    if (!strPath.isEmpty() && !QFileInfo(strPath).isDir() && OnFileNameOK())
        return;
    // Qt's own checks come last, so its question about replacing an existing file is put only once
    // both names have passed, and the dialog can still stay open here.
    QFileDialog::accept();
}
