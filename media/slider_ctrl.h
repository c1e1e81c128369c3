#pragma once
// A horizontal track bar with tick marks above its channel and a selection
// range painted inside the channel (the media view shows the part already
// played with it). Positions set by the program never count as scrolling;
// a change made by the user calls the owner's scroll handler once, after
// the new position is in place.

#include "platform/core/wintypes.h"

#include <QRect>
#include <QSlider>

#include <functional>

class CSliderCtrl : public QSlider {
public:
    explicit CSliderCtrl(QWidget* pParent = nullptr);

    // A maximum below the minimum is taken as the minimum.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const { return minimum(); }
    int GetRangeMax() const { return maximum(); }
    void SetPos(int nPos);
    int GetPos() const { return value(); }
    void SetSelection(int nStart, int nEnd);
    void ClearSel(BOOL bRedraw = FALSE);
    int GetSelStart() const { return m_nSelStart; }
    int GetSelEnd() const { return m_nSelEnd; }
    void SetTicFreq(int nFreq);
    int GetTicFreq() const { return tickInterval(); }
    void SetLineSize(int nSize) { setSingleStep(nSize); }
    int GetLineSize() const { return singleStep(); }
    void SetPageSize(int nSize) { setPageStep(nSize); }
    int GetPageSize() const { return pageStep(); }
    // The channel (groove) in the control's coordinates.
    QRect GetChannelRect() const;

    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT nID) { m_nID = nID; }

    // Called after the user moved the slider (keys, clicks, dragging).
    std::function<void()> m_onScroll;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int PixelOfValue(int nValue, const QRect& rcGroove, int nHandle) const;

    UINT m_nID = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    bool m_bProgrammatic = false;
};
