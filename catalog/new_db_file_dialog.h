#pragma once
// The file dialog of the new-catalogue and open-catalogue commands, with a
// part added below the standard one: the chosen file's full path (kept
// current while the user browses) and the logical name to register the
// catalogue under. Confirming refuses a path that is already registered
// and a logical name that is empty or already in use; the dialog then
// stays open.
//
// Controls for the user (and tests) by object name (res/control_ids.h):
// edit IDC_NEWDB_PATH the path (read only), edit IDC_NEWDB_LOGICAL_NAME the
// logical name.

#include "app/file_dialog_filters.h"
#include "platform/core/wintypes.h"

#include <QBasicTimer>
#include <QFileDialog>
#include <QString>

class QLineEdit;

class CNewDBFileDialog : public QFileDialog {
public:
    // bOpenFileDialog: TRUE an open dialog (the file must exist), FALSE a
    // save dialog (an existing file is replaced only after the standard
    // question). strFilter in the form "name|pattern|name|pattern||".
    CNewDBFileDialog(BOOL bOpenFileDialog, const QString& strDefExt, const QString& strFileName,
                     const QString& strFilter, QWidget* pParentWnd);
    ~CNewDBFileDialog() override;

    // IDOK or IDCANCEL.
    int DoModal();
    // The chosen file's full path.
    QString GetPathName() const;

    // OK: refused names keep the dialog open.
    void accept() override;

    QString m_strLogicalName;
    QString m_strShownPath;
    UINT m_nTimer = 1000;

protected:
    void OnInitDialog();
    void OnTimer();
    void OnDestroy();
    // TRUE when the chosen name is refused (the dialog stays open).
    BOOL OnFileNameOK();

    void done(int r) override;
    void timerEvent(QTimerEvent* e) override;

private:
    QString CurrentPath() const;

    QString m_strInitialFileName;
    QLineEdit* m_pPathEdit = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    QBasicTimer m_timer;
};
