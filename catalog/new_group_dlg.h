#pragma once
// The dialog that names a new group. OK refuses an empty name and a name
// some group already has (compared by the catalogue, so case is ignored);
// the dialog then stays open with the name selected.

#include "platform/core/wintypes.h"

#include <QDialog>
#include <QString>

class CLumarionDoc;
class QLabel;
class QLineEdit;

class CNewGroupDlg : public QDialog {
public:
    explicit CNewGroupDlg(CLumarionDoc* pDoc, QWidget* pParent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void accept() override;

    QString m_strName;   // edit 1000
    QString m_strPrompt; // static 1195

    QLineEdit* GetNameEdit() const { return m_pNameEdit; }

private:
    // TRUE when a group of this name exists; a database error is shown and
    // counts as none.
    BOOL IsNameUsed(const QString& strName);

    CLumarionDoc* m_pDoc;
    QLineEdit* m_pNameEdit = nullptr;
    QLabel* m_pPrompt = nullptr;
};
