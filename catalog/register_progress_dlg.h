#pragma once
// The progress dialog of a registration run ("ﾃﾞｰﾀﾍﾞｰｽ登録"): the path of
// the file in hand, a progress bar, the preview of the thumbnail being made
// and a cancel button. Application-modal; the run's worker drives it with
// the progress messages of res/messages.h (range, path, step) and closes it
// with WM_COMMAND IDOK. The cancel button (and Escape, and closing the
// window) sets the run's cancel event and ends the dialog with IDCANCEL; the
// worker stops after the file in hand.
//
// Controls by object name: "progress_1004", "static_1006" (path),
// "static_1015" (preview), "button_2" (cancel), "button_1" (the invisible
// OK button).
//
// Interface thread only.

#include "app/progress_ctrl.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

class CCancelEvent;
class QLabel;
class QPushButton;

class CRegisterProgressDlg : public QDialog, public CWnd {
public:
    // nIDTemplate: IDD_REGISTER_PROGRESS. The parent is always none.
    explicit CRegisterProgressDlg(UINT nIDTemplate, QWidget* pParent = nullptr);
    ~CRegisterProgressDlg() override;

    // IDOK when the worker closed it, IDCANCEL when the user cancelled.
    int DoModal();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The preview control, for the thumbnail maker.
    QLabel* GetPreview() const { return m_pPreview; }
    // The preview control for the picture about to be registered when the
    // last picture shown is long enough ago, else null: in a run of small
    // pictures most go by unshown, as their paths do.
    QLabel* PreviewIfDue();
    // The path shown (the whole path; the control may show it shortened).
    const QString& GetPathText() const { return m_strPath; }
    const CProgressCtrl& GetProgress() const { return *m_pProgress; }

    // Set by the creator before DoModal.
    CCancelEvent* m_pCancelEvent = nullptr;

protected:
    // The cancel button.
    void OnCancel();
    void reject() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // Shows the path now when the last one was shown long enough ago, else
    // once that time is up: a run of small files changes it faster than
    // anyone can read or a screen can show.
    void PathChanged();
    void ShowPath();

    CProgressCtrl* m_pProgress = nullptr;
    QLabel* m_pPath = nullptr;
    QLabel* m_pPreview = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pOk = nullptr;
    QString m_strPath;
    QElapsedTimer m_pathShown;
    QElapsedTimer m_previewShown;
    QTimer m_showPathLater;
};
