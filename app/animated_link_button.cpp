/*
 * Shows one of two pictures, chosen at paint time by whether the timer is running: a frame of the
 * animation strip or the resting image. The constructor wires up the timer without starting it;
 * each tick then moves m_nFrame by m_nStep and requests a repaint. A click opens the home page in
 * the desktop's browser, whether or not the animation runs.
 */
#include "app/animated_link_button.h"

#include "app/res_images.h"
#include "app/web_address.h"
#include "res/image_ids.h"

#include <QDesktopServices>
#include <QPainter>
#include <QUrl>

namespace {

constexpr int FRAME_WIDTH = 32;
constexpr int FRAME_HEIGHT = 15;

} // namespace

CAnimatedLinkButton::CAnimatedLinkButton(QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { OnClicked(); });
    StartAnimation();
}

CAnimatedLinkButton::~CAnimatedLinkButton()
{
    m_animTimer.stop();
}

void CAnimatedLinkButton::StartAnimation()
{
    m_animTimer.setInterval(FRAME_INTERVAL_MS);
    connect(&m_animTimer, &QTimer::timeout, this, [this] { AdvanceFrame(); });
}

void CAnimatedLinkButton::ResumeAnimation()
{
    // Starting an active QTimer again would restart its interval and delay the next frame.
    if (m_animTimer.isActive())
        return;
    m_animTimer.start();
    update();
}

void CAnimatedLinkButton::SuspendAnimation()
{
    if (!m_animTimer.isActive())
        return;
    m_animTimer.stop();
    update();
}

void CAnimatedLinkButton::AdvanceFrame()
{
    // The step turns before it would leave the range: at frame 13 with step 1, 14 is out, so the
    // next frame is 12.
    if (m_nFrame + m_nStep >= FRAME_COUNT || m_nFrame + m_nStep < 0)
        m_nStep = -m_nStep;
    m_nFrame += m_nStep;
    update();
}

QSize CAnimatedLinkButton::sizeHint() const
{
    return QSize(FRAME_WIDTH, FRAME_HEIGHT);
}

void CAnimatedLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_animTimer.isActive()) {
        // The frames lie side by side in one bitmap; frame 5 starts at x = 160.
        painter.drawPixmap(QPoint(0, 0), LoadResBitmap(IDB_LINK_ANIMATION),
                           QRect(m_nFrame * FRAME_WIDTH, 0, FRAME_WIDTH, FRAME_HEIGHT));
    } else {
        const QRect rc = rect();
        painter.drawPixmap(rc.topLeft(), LoadResBitmap(IDB_LINK_RESTING), QRect(0, 0, rc.width(), rc.height()));
    }
}

void CAnimatedLinkButton::OnClicked()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(LUMARION_HOME_PAGE_URL)));
}
