/*
 * A progress bar with 64-bit range and position, mapped onto the int values of QProgressBar. Each
 * change of range or position is stored at once and goes through ShowPos, which may delay the
 * drawing when a show interval is set; the single-shot timer then shows whatever position is
 * current.
 */
#include "app/progress_ctrl.h"

#include <algorithm>
#include <climits>

namespace {

// The bar's own scale when a range does not fit its int values.
constexpr int kScaledMaximum = 100000;

} // namespace

CProgressCtrl::CProgressCtrl(QWidget* pParent) : QProgressBar(pParent)
{
    setTextVisible(false);
    SetRange64(0, 100);
    m_showLater.setSingleShot(true);
    connect(&m_showLater, &QTimer::timeout, this, [this] { ShowPosNow(); });
}

void CProgressCtrl::SetShowInterval(int nMs)
{
    m_nShowIntervalMs = std::max(0, nMs);
}

void CProgressCtrl::SetRange64(qint64 nLower, qint64 nUpper)
{
    m_nLower = nLower;
    // An upper limit below the lower one is raised to it, which keeps the bounds valid for the
    // clamp.
    m_nUpper = std::max(nLower, nUpper);
    m_nPos = std::clamp(m_nPos, m_nLower, m_nUpper);
    if (m_nLower >= INT_MIN && m_nUpper <= INT_MAX)
        setRange(int(m_nLower), int(m_nUpper));
    else
        setRange(0, kScaledMaximum);
    ShowPos();
}

void CProgressCtrl::GetRange(qint64& nLower, qint64& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

qint64 CProgressCtrl::SetPos(qint64 nPos)
{
    const qint64 nOld = m_nPos;
    m_nPos = std::clamp(nPos, m_nLower, m_nUpper);
    ShowPos();
    return nOld;
}

qint64 CProgressCtrl::OffsetPos(qint64 nDelta)
{
    return SetPos(m_nPos + nDelta);
}

qint64 CProgressCtrl::StepIt()
{
    return OffsetPos(m_nStep);
}

int CProgressCtrl::SetStep(int nStep)
{
    const int nOld = m_nStep;
    m_nStep = nStep;
    return nOld;
}

void CProgressCtrl::ShowPos()
{
    if (m_nShowIntervalMs > 0 && m_shown.isValid()) {
        const qint64 nSince = m_shown.elapsed();
        if (nSince < m_nShowIntervalMs) {
            // With an interval of 100 ms and the last showing 30 ms ago, the timer waits 70 ms.
            // Further calls leave it running, so steady updates cannot postpone it.
            if (!m_showLater.isActive())
                m_showLater.start(int(m_nShowIntervalMs - nSince));
            return;
        }
    }
    ShowPosNow();
}

void CProgressCtrl::ShowPosNow()
{
    m_showLater.stop();
    if (m_nShowIntervalMs > 0)
        m_shown.start();
    // This test must match the one in SetRange64, which chose the bar's scale.
    if (m_nLower >= INT_MIN && m_nUpper <= INT_MAX) {
        setValue(int(m_nPos));
        return;
    }
    // The subtraction is done in floating point because a 64-bit difference could overflow. For 0
    // to 5000000000, position 1250000000 gives 0.25 and the bar value 25000.
    const long double span = (long double)m_nUpper - (long double)m_nLower;
    const long double fraction = ((long double)m_nPos - (long double)m_nLower) / span;
    setValue(int(fraction * kScaledMaximum));
}
