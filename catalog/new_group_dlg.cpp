/*
 * Asks for the name of a group and closes with OK only on a name that is neither empty nor found
 * in the document's groups. The caller sets m_strPrompt and m_strName before DoModal, which copies
 * them into the controls, and accept writes the typed text back to m_strName. The dialog creates
 * no group itself; that is left to the caller.
 */
#include "catalog/new_group_dlg.h"

#include "catalog/format_text.h"
#include "data/group_store.h"
#include "platform/dao/dao_exception.h"
#include "platform/core/msgbox.h"
#include "res/control_ids.h"
#include "res/strings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CNewGroupDlg::CNewGroupDlg(CLumarionDoc* pDoc, QWidget* pParent) : QDialog(pParent), m_pDoc(pDoc)
{
    setObjectName(ControlName("dialog", IDD_NEW_GROUP));
    setWindowTitle(QStringLiteral("New Group"));
    setFixedSize(300, 92);

    m_pPrompt = new QLabel(this);
    m_pPrompt->setObjectName(ControlName("static", IDC_NEW_GROUP_PROMPT));
    m_pPrompt->setGeometry(10, 8, 200, 40);
    m_pPrompt->setWordWrap(true);
    m_pPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* pLabel = new QLabel(QStringLiteral("名前："), this);
    pLabel->setGeometry(10, 58, 40, 24);
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(ControlName("edit", IDC_NEW_GROUP_NAME));
    m_pNameEdit->setGeometry(50, 58, 160, 24);
    // The width of [GroupName].
    m_pNameEdit->setMaxLength(255);

    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setGeometry(220, 8, 70, 26);
    pOk->setDefault(true);
    auto* pCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    pCancel->setGeometry(220, 40, 70, 26);
    // accept is virtual, so this connection reaches the override below and its checks, although it
    // names the QDialog function.
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CNewGroupDlg::DoModal()
{
    m_pPrompt->setText(m_strPrompt);
    m_pNameEdit->setText(m_strName);
    m_pNameEdit->setFocus();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CNewGroupDlg::IsNameUsed(const QString& strName)
{
    // Without a document there is nothing to compare with, and the name counts as free.
    if (!m_pDoc)
        return FALSE;
    try {
        return CGroupStore(*m_pDoc).GroupExists(strName) ? TRUE : FALSE;
    } catch (const CDaoException& e) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        // After a failed lookup the answer is FALSE as well, so FALSE means that no such group was
        // found, not that none exists.
        return FALSE;
    }
}

void CNewGroupDlg::accept()
{
    // Taken over before the checks, so after a refusal and Cancel the member holds the refused
    // text instead of the caller's.
    m_strName = m_pNameEdit->text();
    if (m_strName.isEmpty()) {
        MessageBeep(MB_SIMPLEBEEP);
        m_pNameEdit->setFocus();
        return;
    }
    if (IsNameUsed(m_strName)) {
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(FormatText(LoadResString(IDS_GROUP_NAME_USED), {m_strName}), MB_ICONEXCLAMATION);
        // With the text selected, the next key typed replaces the refused name.
        m_pNameEdit->selectAll();
        m_pNameEdit->setFocus();
        return;
    }
    QDialog::accept();
}
