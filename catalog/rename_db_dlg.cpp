/*
 * Builds and runs a small modal dialog that takes a new logical name for a database. The caller
 * fills the three public strings and calls DoModal, which copies them into the controls and then
 * waits until the dialog ends. The OK button leads through accept() to OnOK, which reads the
 * controls back and closes the dialog only when its checks pass. Use m_strNewName only after IDOK:
 * a refused attempt has already stored its text there, and Cancel does not put the old value back.
 */
#include "catalog/rename_db_dlg.h"

#include "catalog/format_text.h"
#include "data/registered_databases.h"
#include "platform/core/msgbox.h"
#include "res/control_ids.h"
#include "res/strings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CRenameDBDlg::CRenameDBDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ論理名の変更"));

    m_pCurrentEdit = new QLineEdit(this);
    m_pCurrentEdit->setObjectName(ControlName("edit", IDC_RENAME_CURRENT_NAME));
    m_pCurrentEdit->setReadOnly(true);
    m_pNewEdit = new QLineEdit(this);
    m_pNewEdit->setObjectName(ControlName("edit", IDC_RENAME_NEW_NAME));

    auto* pGroup = new QGroupBox(QStringLiteral("物理名"), this);
    m_pPhysical = new QLabel(pGroup);
    m_pPhysical->setObjectName(ControlName("static", IDC_RENAME_PATH));
    m_pPhysical->setWordWrap(true);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(m_pPhysical);

    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setDefault(true);
    auto* pCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    // accept() is virtual, so this reaches the override below and its checks although the base
    // class is named.
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pFields = new QGridLayout;
    pFields->addWidget(new QLabel(QStringLiteral("現在の名前:"), this), 0, 0);
    pFields->addWidget(m_pCurrentEdit, 0, 1);
    pFields->addWidget(new QLabel(QStringLiteral("新しい名前:"), this), 1, 0);
    pFields->addWidget(m_pNewEdit, 1, 1);
    auto* pButtons = new QVBoxLayout;
    pButtons->addWidget(pOk);
    pButtons->addWidget(pCancel);
    pButtons->addStretch();
    auto* pTop = new QHBoxLayout;
    pTop->addLayout(pFields, 1);
    pTop->addLayout(pButtons);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pGroup);
}

CRenameDBDlg::~CRenameDBDlg() = default;

int CRenameDBDlg::DoModal()
{
    // The controls must be filled before exec(), which returns only when the dialog has ended.
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CRenameDBDlg::OnInitDialog()
{
    UpdateData(FALSE);
    m_pNewEdit->setFocus();
    return FALSE;
}

void CRenameDBDlg::UpdateData(BOOL bSaveAndValidate)
{
    if (bSaveAndValidate) {
        m_strNewName = m_pNewEdit->text();
        m_strCurrentName = m_pCurrentEdit->text();
        m_strPhysicalName = m_pPhysical->text();
    } else {
        m_pNewEdit->setText(m_strNewName);
        m_pCurrentEdit->setText(m_strCurrentName);
        m_pPhysical->setText(m_strPhysicalName);
    }
}

BOOL CRenameDBDlg::IsLogicalNameUsed(const QString& strName) const
{
    return IsLogicalNameRegistered(strName) ? TRUE : FALSE;
}

void CRenameDBDlg::accept()
{
    OnOK();
}

void CRenameDBDlg::OnOK()
{
    // Read first, because both checks work on m_strNewName and not on the control.
    UpdateData(TRUE);
    if (m_strNewName.isEmpty()) {
        MessageBeep(MB_SIMPLEBEEP);
        m_pNewEdit->setFocus();
        return;
    }
    if (IsLogicalNameUsed(m_strNewName)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_LOGICAL_NAME_IN_USE), {m_strNewName}), MB_ICONEXCLAMATION);
        // The refused name is selected whole, so the next typing replaces it.
        m_pNewEdit->selectAll();
        m_pNewEdit->setFocus();
        return;
    }
    // The base version is named in full: a plain accept() would come back here without end.
    QDialog::accept();
}
