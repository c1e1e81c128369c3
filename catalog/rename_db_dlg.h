#pragma once
// The dialog that gives a registered database a new logical name. OK
// refuses an empty name and a name already in use (the current one
// included); the dialog then stays open.
//
// Controls by object name (res/control_ids.h): edit IDC_RENAME_CURRENT_NAME
// the current name (read only), edit IDC_RENAME_NEW_NAME the new name,
// static IDC_RENAME_PATH the path.

#include "platform/core/wintypes.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class CRenameDBDlg : public QDialog {
public:
    explicit CRenameDBDlg(QWidget* pParent = nullptr);
    ~CRenameDBDlg() override;

    // IDOK or IDCANCEL.
    int DoModal();

    QString m_strNewName;      // edit 1018
    QString m_strCurrentName;  // edit 1019
    QString m_strPhysicalName; // static 1082

    // TRUE when some registered database has this logical name.
    BOOL IsLogicalNameUsed(const QString& strName) const;

    // OK: refused names keep the dialog open.
    void accept() override;

protected:
    BOOL OnInitDialog();
    void OnOK();
    // Members to controls (FALSE) or controls to members (TRUE).
    void UpdateData(BOOL bSaveAndValidate);


private:
    QLineEdit* m_pNewEdit = nullptr;
    QLineEdit* m_pCurrentEdit = nullptr;
    QLabel* m_pPhysical = nullptr;
};
