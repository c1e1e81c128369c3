/*
 * Wraps a Qt slider so that changes made through SetRange and SetPos stay silent while other value
 * changes reach m_onScroll. Painting is done in layers, to put the selection between the groove
 * and the handle.
 */
#include "media/slider_ctrl.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

CSliderCtrl::CSliderCtrl(QWidget* pParent)
    : QSlider(Qt::Horizontal, pParent)
{
    setTickPosition(QSlider::TicksAbove);
    setRange(0, 0);
    setTickInterval(1);
    // valueChanged also fires for the program's own moves; those are
    // marked, and everything else is the user's.
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!m_bProgrammatic && m_onScroll)
            m_onScroll();
    });
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Narrowing the range can push the current value to a new limit, and Qt then emits
    // valueChanged from inside setRange; the flag keeps that from the scroll handler.
    m_bProgrammatic = true;
    setRange(nMin, std::max(nMin, nMax));
    m_bProgrammatic = false;
    if (bRedraw)
        update();
}

void CSliderCtrl::SetPos(int nPos)
{
    m_bProgrammatic = true;
    setValue(nPos);
    m_bProgrammatic = false;
}

void CSliderCtrl::SetSelection(int nStart, int nEnd)
{
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
    update();
}

void CSliderCtrl::ClearSel(BOOL)
{
    m_nSelStart = 0;
    m_nSelEnd = 0;
    update();
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
    // An interval of 0 would let Qt choose the spacing itself.
    setTickInterval(std::max(1, nFreq));
}

QRect CSliderCtrl::GetChannelRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
}

int CSliderCtrl::PixelOfValue(int nValue, const QRect& rcGroove, int nHandle) const
{
    // The handle's centre travels only the groove's width less one handle. With a groove of 210
    // from x = 0, a handle of 10 and a range of 0 to 100, value 25 gives 5 + 50 = 55. Values
    // outside the range are held to its ends, so a selection may be stored before the range is
    // set.
    const int nSpan = std::max(0, rcGroove.width() - nHandle);
    return rcGroove.left() + nHandle / 2
           + QStyle::sliderPositionFromValue(minimum(), maximum(), std::clamp(nValue, minimum(), maximum()), nSpan);
}

void CSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect rcGroove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect rcHandle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);

    // Channel and ticks, then the selection inside the channel, then the
    // thumb over it.
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
    if (m_nSelEnd > m_nSelStart && maximum() > minimum()) {
        const int x1 = PixelOfValue(m_nSelStart, rcGroove, rcHandle.width());
        const int x2 = PixelOfValue(m_nSelEnd, rcGroove, rcHandle.width());
        const int h = std::max(2, rcGroove.height() / 2);
        // A selection too short to span a pixel still shows as one.
        painter.fillRect(QRect(x1, rcGroove.center().y() - h / 2, std::max(1, x2 - x1), h),
                         palette().color(QPalette::Highlight));
    }
    opt.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
}
