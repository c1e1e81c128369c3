/*
 * Builds the dialog in code and turns the progress messages into changes of the bar and the path.
 * The path and the preview are each held back by a clock of their own, and the bar by its show
 * interval, so a fast run does not spend its time on repainting. The dialog ends in one of two
 * ways: WM_COMMAND IDOK clicks the hidden button and accepts, while each way of cancelling passes
 * through OnCancel, which signals the run before it rejects.
 */
#include "catalog/register_progress_dlg.h"

#include "data/register_thread.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/core/msgbox.h"
#include "platform/msg/message_params.h"
#include "res/messages.h"
#include "res/control_ids.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The preview keeps a photo's proportions at a size the dialog can hold.
constexpr int kPreviewWidth = 72;
constexpr int kPreviewHeight = 54;
constexpr int kDialogWidth = 430;
// The path, the bar and the preview shown change at most this often.
constexpr int kPathRefreshMs = 40;

} // namespace

CRegisterProgressDlg::CRegisterProgressDlg(UINT nIDTemplate, QWidget* pParent) : QDialog(pParent)
{
    Q_UNUSED(nIDTemplate);
    setWindowTitle(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ登録"));
    setWindowModality(Qt::ApplicationModal);

    m_pPreview = new QLabel(this);
    m_pPreview->setObjectName(ControlName("static", IDC_REGISTER_PREVIEW));
    m_pPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame is added on both sides, so the area inside it stays 72 by 54.
    m_pPreview->setFixedSize(kPreviewWidth + 2 * m_pPreview->frameWidth(),
                             kPreviewHeight + 2 * m_pPreview->frameWidth());
    m_pPreview->setAlignment(Qt::AlignCenter);

    m_pPath = new QLabel(this);
    m_pPath->setObjectName(ControlName("static", IDC_REGISTER_PATH));
    m_pPath->setTextFormat(Qt::PlainText);
    // An explicit minimum replaces the one QLabel derives from its text, so a long path cannot
    // force the dialog wider.
    m_pPath->setMinimumWidth(100);
    m_pPath->installEventFilter(this);

    m_pProgress = new CProgressCtrl(this);
    m_pProgress->setObjectName(ControlName("progress", IDC_REGISTER_PROGRESS));
    m_pProgress->SetShowInterval(kPathRefreshMs);

    m_pCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_pCancel->setObjectName(ControlName("button", IDCANCEL));
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The worker closes the dialog through this button.
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(ControlName("button", IDOK));
    m_pOk->setVisible(false);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* pRight = new QVBoxLayout;
    pRight->addWidget(m_pPath);
    pRight->addWidget(m_pProgress);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pCancel);
    pRight->addLayout(pButtons);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(m_pPreview, 0, Qt::AlignTop);
    pLayout->addLayout(pRight, 1);
    resize(kDialogWidth, sizeHint().height());

    m_showPathLater.setSingleShot(true);
    connect(&m_showPathLater, &QTimer::timeout, this, [this] {
        // The clock restarts with the delayed display too, so the next path again waits the full
        // interval.
        m_pathShown.start();
        ShowPath();
    });
}

CRegisterProgressDlg::~CRegisterProgressDlg() = default;

int CRegisterProgressDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

LRESULT CRegisterProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_PROGRESS_SET_RANGE:
        // The range ends at the count in lParam and each step is 1: a count of 250 is reached
        // after 250 step messages.
        m_pProgress->SetRange64(0, qint64(lParam));
        m_pProgress->SetStep(1);
        return 0;
    case UM_PROGRESS_SET_PATH:
        m_strPath = ParamText(lParam);
        PathChanged();
        return 0;
    case UM_PROGRESS_STEP:
        m_pProgress->StepIt();
        return 0;
    case WM_COMMAND:
        // A cancelled dialog is hidden, so an IDOK that arrives late does not click the button.
        if (LOWORD(wParam) == IDOK && isVisible())
            m_pOk->click();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CRegisterProgressDlg::OnCancel()
{
    if (m_pCancelEvent)
        m_pCancelEvent->SetEvent();
    // The base method is called by name: the override of reject() calls OnCancel, and a plain call
    // would recurse without end.
    QDialog::reject();
}

void CRegisterProgressDlg::reject()
{
    OnCancel();
}

bool CRegisterProgressDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The path is shortened to the width the label has now.
    if (pWatched == m_pPath && pEvent->type() == QEvent::Resize)
        ShowPath();
    return QDialog::eventFilter(pWatched, pEvent);
}

// The first call returns the label, as the clock has not started. After that, a call 25 ms after
// the last preview gets null and leaves the clock alone, while one after 45 ms gets the label and
// restarts it.
QLabel* CRegisterProgressDlg::PreviewIfDue()
{
    if (m_previewShown.isValid() && m_previewShown.elapsed() < kPathRefreshMs)
        return nullptr;
    m_previewShown.start();
    return m_pPreview;
}

// If the last path was shown 15 ms ago, the timer is set for the remaining 25 ms. Paths that
// arrive meanwhile only replace m_strPath, so the timer shows the newest one and the last path of
// a burst is not lost.
void CRegisterProgressDlg::PathChanged()
{
    if (m_showPathLater.isActive())
        return;
    const qint64 nSince = m_pathShown.isValid() ? m_pathShown.elapsed() : kPathRefreshMs;
    if (nSince >= kPathRefreshMs) {
        m_pathShown.start();
        ShowPath();
    } else
        m_showPathLater.start(int(kPathRefreshMs - nSince));
}

void CRegisterProgressDlg::ShowPath()
{
    // A long path loses its middle, so that both the folder's start and the
    // file name stay in sight.
    const QFontMetrics metrics(m_pPath->font());
    m_pPath->setText(metrics.elidedText(m_strPath, Qt::ElideMiddle, m_pPath->width()));
    m_pPath->setToolTip(m_strPath);
}
