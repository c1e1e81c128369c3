#pragma once
// The About box: the program's icon, its name and version, and OK.

#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

    // Runs the box modally; returns the button that ended it.
    int DoModal() { return exec(); }

protected:
    // Escape ends the box as Cancel.
    void reject() override;
};
