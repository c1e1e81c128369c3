#pragma once
// A rebar: a strip of bands, each a grip, a caption and a child window
// (usually the host of a small toolbar), laid out in rows across the
// control's width.
//
// Layout rules:
//   - a band starts a new row when it has RBBS_BREAK (the first band always
//     starts one);
//   - within a row every band gets its width cx, never less than its
//     minimum (grip, caption and cxMinChild); the row's last band takes
//     whatever room is left, and when a row is too narrow the bands give up
//     width from the right, down to their minimums;
//   - a row is as high as its tallest child (cyMinChild) and the edges
//     around it; the control's own height follows from its rows (CCS_TOP:
//     whatever height it is given, it keeps its own);
//   - each child is placed in its band after the caption, cyMinChild high,
//     as wide as the band leaves it.
// Dragging a band's grip sideways widens or narrows the band before it in
// its row. Whenever the control's height changes after its creation, it
// resizes itself and tells the window it reports to (the nearest
// message-answering window around it) with WM_NOTIFY / RBN_HEIGHTCHANGE
// (an NMHDR).
//
// Styles honoured: WS_VISIBLE, WS_BORDER (a one-pixel line around the
// bands), RBS_BANDBORDERS (etched lines between bands and rows). Band
// styles: RBBS_BREAK, RBBS_NOGRIPPER, RBBS_CHILDEDGE (a two-pixel edge above
// and below the child); the others are kept as given.
//
// Interface thread only.

#include "platform/cmd/cmd_messages.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class QRect;

// Control styles.
constexpr DWORD CCS_TOP = 0x0001;
constexpr DWORD RBS_TOOLTIPS = 0x0100;
constexpr DWORD RBS_VARHEIGHT = 0x0200;
constexpr DWORD RBS_BANDBORDERS = 0x0400;

// Band styles.
constexpr UINT RBBS_BREAK = 0x0001;
constexpr UINT RBBS_FIXEDSIZE = 0x0002;
constexpr UINT RBBS_CHILDEDGE = 0x0004;
constexpr UINT RBBS_FIXEDBMP = 0x0020;
constexpr UINT RBBS_NOGRIPPER = 0x0100;

// The control's height changed.
constexpr UINT RBN_HEIGHTCHANGE = UINT(-831);

struct REBARBANDINFO {
    UINT fStyle = 0;             // RBBS_*
    QColor clrFore;              // caption colour
    QColor clrBack;              // band background
    QString lpText;              // caption
    QWidget* hwndChild = nullptr; // becomes the control's child
    int cxMinChild = 0;
    int cyMinChild = 0;
    int cx = 0;                  // the band's whole width
    UINT wID = 0;
};

class CReBarCtrl : public QWidget, public CWnd {
public:
    explicit CReBarCtrl(QWidget* parent = nullptr);
    ~CReBarCtrl() override;

    // Makes the control a child of pParentWnd at rect's place and width
    // (its height is its own).
    BOOL Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID);
    UINT GetDlgCtrlID() const { return m_nID; }

    // Inserts a band before nBand (-1 or past the end: appends).
    BOOL InsertBand(int nBand, const REBARBANDINFO& band);
    int GetBandCount() const { return int(m_bands.size()); }
    // The band as inserted, its width as it stands; FALSE for a bad index.
    BOOL GetBandInfo(int nBand, REBARBANDINFO* pInfo) const;
    // The band's rectangle in the control; empty for a bad index.
    QRect GetBandRect(int nBand) const;
    // The band's caption and grip, where a drag starts; empty for none.
    QRect GetGripRect(int nBand) const;
    int GetRowCount() const;
    // The height the bands need.
    int GetBarHeight() const { return m_nBarHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Band {
        REBARBANDINFO info;
        int nRow = 0;
        QRect rc; // laid out
    };

    // Grip, caption and gaps before the child.
    int HeaderWidth(const Band& band) const;
    int MinWidth(const Band& band) const;
    int RowHeight(int nRow) const;
    bool HasGripper(const Band& band) const;
    void RecalcLayout();
    int BorderWidth() const;

    std::vector<Band> m_bands;
    DWORD m_dwStyle = 0;
    UINT m_nID = 0;
    int m_nBarHeight = 0;
    bool m_bCreated = false;
    int m_nDragBand = -1;   // the band whose grip is dragged
    int m_nDragOffset = 0;  // mouse x - that band's left edge at the press
};
