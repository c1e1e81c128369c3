// The rebar: band widths in a row, rows and the control's height, the
// height-change notice to its window, and dragging a band's grip.

#include "app/rebar_ctrl.h"
#include "platform/core/winstyles.h"
#include "tests/support/gui_input.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The window the rebar reports to: it counts the height-change notices.
class Host : public QWidget, public CWnd {
public:
    Host() { resize(600, 100); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (message == WM_NOTIFY && pHdr->code == RBN_HEIGHTCHANGE)
            heights.push_back(static_cast<CReBarCtrl*>(static_cast<QWidget*>(pHdr->hwndFrom))->GetBarHeight());
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> heights;
};

struct BandSpec {
    const char* text;
    int cx;
    int cxMinChild;
    UINT fStyle = RBBS_CHILDEDGE;
};

class ReBarTest : public ::testing::Test {
protected:
    void Build(int cxRebar, const std::vector<BandSpec>& bands)
    {
        m_rebar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | RBS_BANDBORDERS | CCS_TOP, QRect(0, 0, cxRebar, 50),
                       &m_host, 102);
        for (const BandSpec& spec : bands) {
            REBARBANDINFO band;
            band.fStyle = spec.fStyle;
            band.lpText = spec.text;
            band.hwndChild = new QWidget;
            band.cxMinChild = spec.cxMinChild;
            band.cyMinChild = 22;
            band.cx = spec.cx;
            m_children.push_back(band.hwndChild);
            m_rebar.InsertBand(-1, band);
        }
        m_host.show();
        QApplication::processEvents();
    }

    // Grip, caption and the space around them.
    int Header(const char* text) const { return 9 + QFontMetrics(m_rebar.font()).horizontalAdvance(text) + 4; }

    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < m_rebar.GetBandCount(); ++i)
            widths.push_back(m_rebar.GetBandRect(i).width());
        return widths;
    }

    Host m_host;
    CReBarCtrl m_rebar;
    std::vector<QWidget*> m_children;
};

TEST_F(ReBarTest, BandsTakeTheirWidthsAndTheLastTheRest)
{
    Build(500, {{"A", 100, 10}, {"B", 150, 10}, {"C", 50, 10}});
    // Inside a one-pixel border.
    EXPECT_EQ(Widths(), (std::vector<int>{100, 150, 498 - 250}));
    EXPECT_EQ(m_rebar.GetBandRect(0).topLeft(), QPoint(1, 1));
    EXPECT_EQ(m_rebar.GetBandRect(2).right(), 498);
    // A child sits after its band's caption, at its height.
    EXPECT_EQ(m_children[1]->geometry(), QRect(101 + Header("B"), 1 + 2, 150 - Header("B"), 22));
    EXPECT_EQ(m_rebar.GetRowCount(), 1);
    // One row: 22 for the child, 2 above and below it, 2 for the band line.
    EXPECT_EQ(m_rebar.height(), 1 + 28 + 1);
    EXPECT_EQ(m_host.heights, std::vector<int>{30});
}

TEST_F(ReBarTest, ANarrowRowTakesWidthBackFromTheRight)
{
    Build(500, {{"A", 100, 10}, {"B", 150, 10}, {"C", 50, 10}});
    const int minB = Header("B") + 10;
    const int minC = Header("C") + 10;
    struct Case {
        int cx;
        std::vector<int> widths;
    };
    const Case cases[] = {
        // B gives up what C's least width needs.
        {2 + 100 + 150, {100, 150 - minC, minC}},
        // B is down to its least; A gives up the rest.
        {2 + 100 + minB + minC - 30, {100 - 30, minB, minC}},
        // Wide again: every band its own width back.
        {700, {100, 150, 698 - 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        m_rebar.resize(c.cx, 10);
        EXPECT_EQ(Widths(), c.widths);
        // Whatever height it is given, it keeps its own.
        EXPECT_EQ(m_rebar.height(), 30);
    }
    EXPECT_EQ(m_host.heights, std::vector<int>{30});
}

TEST_F(ReBarTest, ABreakStartsARowAndTellsTheWindow)
{
    Build(400, {{"A", 100, 10}, {"B", 100, 10}});
    REBARBANDINFO band;
    band.fStyle = RBBS_BREAK | RBBS_CHILDEDGE;
    band.lpText = "C";
    band.hwndChild = new QWidget;
    band.cyMinChild = 22;
    band.cx = 80;
    m_rebar.InsertBand(-1, band);
    EXPECT_EQ(m_rebar.GetRowCount(), 2);
    EXPECT_EQ(m_rebar.GetBandRect(2), QRect(1, 1 + 28, 398, 28));
    EXPECT_EQ(m_rebar.height(), 1 + 2 * 28 + 1);
    EXPECT_EQ(m_host.heights, (std::vector<int>{30, 58}));
}

TEST_F(ReBarTest, DraggingAGripResizesTheBandBeforeIt)
{
    Build(500, {{"A", 100, 10}, {"B", 150, 10}, {"C", 50, 10}});
    const QRect grip = m_rebar.GetGripRect(1);
    const QPoint from = m_rebar.mapToGlobal(grip.center());
    SendMouse(&m_rebar, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&m_rebar, QEvent::MouseMove, from + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(&m_rebar, QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Widths(), (std::vector<int>{140, 150, 498 - 290}));
    // Not below the band's least width.
    SendMouse(&m_rebar, QEvent::MouseButtonPress, m_rebar.mapToGlobal(m_rebar.GetGripRect(1).center()),
              Qt::LeftButton, Qt::LeftButton);
    SendMouse(&m_rebar, QEvent::MouseMove, m_rebar.mapToGlobal(QPoint(0, grip.center().y())), Qt::NoButton,
              Qt::LeftButton);
    EXPECT_EQ(Widths()[0], Header("A") + 10);
}

} // namespace
