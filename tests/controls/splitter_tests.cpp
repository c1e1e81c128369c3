// The splitters of the two frames: drag limits, the sizes they report to
// their frame, the hairline bar of a hidden pane, the splitters that cannot
// be dragged, and what the borderless ones paint.

#include "app/limit_splitters.h"
#include "app/plain_splitters.h"
#include "platform/core/syscolors.h"
#include "res/messages.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

#include "tests/support/gui_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for a frame: records every size report.
class FakeFrame : public QWidget, public CWnd {
public:
    // One size report as the frame receives it: the size comes in wParam and the reporting
    // splitter in lParam.
    struct Report {
        int nSize;
        CWnd* pSender;
    };
    std::vector<Report> reports;

    // The sender is read back as a CWnd pointer. A splitter is also a Qt widget, and its CWnd part
    // may lie at another address, so the tests convert to CWnd before they compare.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_SPLITTER_MOVED)
            reports.push_back({int(wParam), reinterpret_cast<CWnd*>(lParam)});
        return 0;
    }
};

// Opens the bar metrics to the tests.
template <class Base>
class Probe : public Base {
public:
    using Base::Base;
    // Lists the protected metrics as x and y pairs: bar, border share, gap, border. The members
    // are reached through "this" because Base is a template parameter, and unqualified names would
    // not be looked up in it.
    std::vector<int> Metrics() const
    {
        return {this->m_cxSplitter,    this->m_cySplitter,    this->m_cxBorderShare, this->m_cyBorderShare,
                this->m_cxSplitterGap, this->m_cySplitterGap, this->m_cxBorder,      this->m_cyBorder};
    }
};


// The bar's position along the direction it moves in, in the splitter's own coordinates, so the
// outer border is included. Handle 1 lies between the first two panes; QSplitter keeps handle 0
// hidden.
int BarPos(QSplitter* pSplitter)
{
    const QRect rc = pSplitter->handle(1)->geometry();
    return pSplitter->orientation() == Qt::Horizontal ? rc.x() : rc.y();
}

class SplitterTest : public ::testing::Test {
protected:
    // The layout count is static and outlives a test. Without setting it here, a test that leaves
    // it at 0 would silence the first two layouts of the next one.
    void SetUp() override
    {
        frame = std::make_unique<FakeFrame>();
        frame->resize(600, 400);
        // Past the program's first two layouts: every layout reports.
        CLimitSplitterWnd::s_nLayoutPasses = 2;
    }

    // A splitter of two plain panes filling the frame, shown.
    template <class T>
    T* Make(int nRows, int nCols)
    {
        return Place(new T, nRows, nCols);
    }
    // Fills the first and the last cell, which are the two panes of a 1 by 2 or a 2 by 1 splitter.
    // The event loop runs before returning, so the first layout and its reports are already done
    // when a test starts to drag.
    template <class T>
    T* Place(T* pSplitter, int nRows, int nCols, QSize sizeFirst = QSize(200, 150))
    {
        // The EXPECT form is needed here: a fatal ASSERT returns without a value, which a function
        // that returns a pointer cannot do.
        EXPECT_TRUE(pSplitter->CreateStatic(frame.get(), nRows, nCols));
        EXPECT_TRUE(pSplitter->CreateView(0, 0, new QWidget, sizeFirst));
        EXPECT_TRUE(pSplitter->CreateView(nRows - 1, nCols - 1, new QWidget, QSize(300, 100)));
        pSplitter->setGeometry(0, 0, 600, 400);
        frame->show();
        QApplication::processEvents();
        return pSplitter;
    }

    std::unique_ptr<FakeFrame> frame;
};

TEST_F(SplitterTest, GroupColumnBarStaysMinWidthFromBothEdges)
{
    auto* pSplitter = Make<CLimitSplitterWnd>(1, 2);
    // The minimum counts from both edges of the splitter to the bar: a drag to 5 or 63 stops at
    // 64, and one to 595 or 537 stops at 600 - 64 = 536.
    pSplitter->m_nMinWidth = 64;
    // The first pane starts after the border, so its width is the bar's position less the border:
    // 62 for a bar at 64 with a border of 2.
    const int nBorder = pSplitter->contentsMargins().left();

    struct Case {
        int nDragTo;
        int nBarAt;
    };
    for (const Case& c : {Case{5, 64}, Case{595, 600 - 64}, Case{300, 300}, Case{63, 64}, Case{537, 536}}) {
        SCOPED_TRACE(c.nDragTo);
        // Showing the splitter has already sent reports, so the drag is measured against the count
        // before it.
        const size_t nBefore = frame->reports.size();
        DragBar(pSplitter, QPoint(c.nDragTo, 200));
        EXPECT_EQ(BarPos(pSplitter), c.nBarAt);
        const int nWidth = pSplitter->GetPane(0, 0)->width();
        EXPECT_EQ(nWidth, c.nBarAt - nBorder);
        // One report per drag: the new width of column 0, from this splitter.
        ASSERT_EQ(frame->reports.size(), nBefore + 1);
        EXPECT_EQ(frame->reports.back().nSize, nWidth);
        EXPECT_EQ(frame->reports.back().pSender, static_cast<CWnd*>(pSplitter));
        // The drag must also update the stored column width, because later layouts start from that
        // and not from the pane on the screen.
        int cxCur = 0;
        int cxMin = 0;
        pSplitter->GetColumnInfo(0, cxCur, cxMin);
        EXPECT_EQ(cxCur, nWidth);
    }
}

TEST_F(SplitterTest, GroupColumnKeepsItsWidthWhenTheFrameResizes)
{
    auto* pSplitter = Make<CLimitSplitterWnd>(1, 2);
    pSplitter->m_nMinWidth = 64;
    // Puts the bar at 250, which makes the pane 248 wide with a border of 2. That width must
    // survive the growth from 600 to 900, and the resize must report it again.
    DragBar(pSplitter, QPoint(250, 200));
    const int nWidth = pSplitter->GetPane(0, 0)->width();

    pSplitter->resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(pSplitter->GetPane(0, 0)->width(), nWidth);
    EXPECT_EQ(frame->reports.back().nSize, nWidth);
    // The other column takes the rest.
    EXPECT_EQ(pSplitter->GetPane(0, 1)->geometry().right(), 900 - 1 - pSplitter->contentsMargins().right());
}

TEST_F(SplitterTest, DataPaneGetsAtMostHalfTheWidth)
{
    auto* pSplitter = Make<CLimitSplitterWndEx>(1, 2);
    pSplitter->m_nMinWidth = 64;
    // What lies to the right of the bar's left edge besides the pane: 7 for the bar and 2 for the
    // border.
    const int nGapAndBorder = pSplitter->handleWidth() + pSplitter->contentsMargins().right();

    struct Case {
        int nDragTo;
        int nBarAt;
    };
    // The left limit is half of 600, so a drag to 100 stops at 300 and the data pane gets 600 -
    // 300 - 9 = 291. To the right the minimum of 64 still holds, so 590 becomes 536.
    for (const Case& c : {Case{100, 300}, Case{590, 536}, Case{400, 400}}) {
        SCOPED_TRACE(c.nDragTo);
        DragBar(pSplitter, QPoint(c.nDragTo, 200));
        EXPECT_EQ(BarPos(pSplitter), c.nBarAt);
        const int nWidth = pSplitter->GetPane(0, 1)->width();
        EXPECT_EQ(nWidth, 600 - c.nBarAt - nGapAndBorder);
        // Column 1 is what this splitter reports.
        EXPECT_EQ(frame->reports.back().nSize, nWidth);
    }
}

// The bar may not go above half of 400. A drag to 50 stops at 200, while 380 is taken and leaves a
// row of 400 - 380 - 9 = 11 pixels.
TEST_F(SplitterTest, CommentRowGetsAtMostHalfTheHeight)
{
    auto* pSplitter = Make<CVerLimitSplitterWnd>(2, 1);
    const int nGapAndBorder = pSplitter->handleWidth() + pSplitter->contentsMargins().bottom();

    struct Case {
        int nDragTo;
        int nBarAt;
    };
    // Only the upper limit: the row may shrink to almost nothing.
    for (const Case& c : {Case{50, 200}, Case{201, 201}, Case{380, 380}}) {
        SCOPED_TRACE(c.nDragTo);
        DragBar(pSplitter, QPoint(300, c.nDragTo));
        EXPECT_EQ(BarPos(pSplitter), c.nBarAt);
        const int nHeight = pSplitter->GetPane(1, 0)->height();
        EXPECT_EQ(nHeight, 400 - c.nBarAt - nGapAndBorder);
        EXPECT_EQ(frame->reports.back().nSize, nHeight);
        EXPECT_EQ(frame->reports.back().pSender, static_cast<CWnd*>(pSplitter));
    }
}

// A first pane's size that a drag could not give (from the settings file or
// a bigger window) is laid out where the drag limit would leave the bar;
// a hidden first pane keeps its size of 0.
TEST_F(SplitterTest, LayoutsKeepTheDragLimits)
{
    // The ideal size is that of the first pane, while the expected position is that of the bar and
    // so includes the border: an ideal of 200 puts the bar at 202.
    struct Case {
        const char* what;
        int nIdeal;
        int nBarAt; // the limit a drag to the same place stops at
    };
    auto* pGroup = Make<CLimitSplitterWnd>(1, 2);
    pGroup->m_nMinWidth = 64;
    for (const Case& c : {Case{"group, too wide", 99999, 600 - 64}, Case{"group, too narrow", 10, 64},
                          Case{"group, within", 200, 200 + pGroup->contentsMargins().left()}}) {
        SCOPED_TRACE(c.what);
        // Storing a width does not check it against the limits; the layout that follows does, and
        // the report carries the corrected width.
        pGroup->SetColumnInfo(0, c.nIdeal, 0);
        pGroup->RecalcLayout();
        EXPECT_EQ(BarPos(pGroup), c.nBarAt);
        EXPECT_EQ(frame->reports.back().nSize, pGroup->GetPane(0, 0)->width());
    }
    // With the first pane hidden, the minimum of 64 must not apply, or the layout would open the
    // pane again.
    pGroup->ShowFirstPane(FALSE);
    pGroup->SetColumnInfo(0, 0, 0);
    pGroup->RecalcLayout();
    EXPECT_EQ(pGroup->GetPane(0, 0)->width(), 0);
    delete pGroup;

    auto* pData = Make<CLimitSplitterWndEx>(1, 2);
    pData->m_nMinWidth = 64;
    // The same limits seen from the first column: an ideal of 10 would give the data pane more
    // than half, so the bar goes to 300, and 99999 is cut to 536.
    for (const Case& c : {Case{"data pane wider than half", 10, 300}, Case{"picture too wide", 99999, 600 - 64}}) {
        SCOPED_TRACE(c.what);
        pData->SetColumnInfo(0, c.nIdeal, 0);
        pData->RecalcLayout();
        EXPECT_EQ(BarPos(pData), c.nBarAt);
    }
    delete pData;

    auto* pComment = Make<CVerLimitSplitterWnd>(2, 1);
    // A negative ideal height is raised to the half at 200. Downwards only the border and the bar
    // limit the main view: 400 - 2 - 7 = 391, which leaves the comment row no height.
    for (const Case& c : {Case{"comment row higher than half", -500, 200}, Case{"main view too high", 99999, 400 - 2 - 7}}) {
        SCOPED_TRACE(c.what);
        pComment->SetRowInfo(0, c.nIdeal, 0);
        pComment->RecalcLayout();
        EXPECT_EQ(BarPos(pComment), c.nBarAt);
    }
}

TEST_F(SplitterTest, FirstTwoLayoutsOfTheRunReportNothing)
{
    // Built but not shown, so only the explicit layouts below run.
    auto makeHidden = [this](CSplitterWnd* pSplitter) {
        pSplitter->CreateStatic(frame.get(), 1, 2);
        pSplitter->CreateView(0, 0, new QWidget, QSize(150, 100));
        pSplitter->CreateView(0, 1, new QWidget, QSize(150, 100));
        pSplitter->setGeometry(0, 0, 600, 400);
    };
    auto* pFirst = new CLimitSplitterWnd;
    auto* pSecond = new CLimitSplitterWnd;
    auto* pData = new CLimitSplitterWndEx;
    makeHidden(pFirst);
    makeHidden(pSecond);
    makeHidden(pData);
    // Leaves the data pane 239 pixels, less than half of 600, so the limit does not change the 350
    // and the report below can be worked out from it.
    pData->SetColumnInfo(0, 350, 0); // the data pane within its half

    // Set only after all three are built, so that layouts during the building cannot use up the
    // two silent passes.
    CLimitSplitterWnd::s_nLayoutPasses = 0;
    pFirst->RecalcLayout();
    pSecond->RecalcLayout(); // the count is shared by all instances
    EXPECT_TRUE(frame->reports.empty());
    EXPECT_EQ(CLimitSplitterWnd::s_nLayoutPasses, 2);

    // The third pass is the first to report, with the 150 that the pane was created with. The
    // count then stays at 2 and does not go on growing.
    pFirst->RecalcLayout();
    ASSERT_EQ(frame->reports.size(), 1u);
    EXPECT_EQ(frame->reports[0].nSize, 150);
    EXPECT_EQ(frame->reports[0].pSender, static_cast<CWnd*>(pFirst));
    EXPECT_EQ(CLimitSplitterWnd::s_nLayoutPasses, 2);

    // The detail window's splitter reports every layout and counts none.
    CLimitSplitterWnd::s_nLayoutPasses = 0;
    pData->RecalcLayout();
    ASSERT_EQ(frame->reports.size(), 2u);
    EXPECT_EQ(frame->reports[1].pSender, static_cast<CWnd*>(pData));
    // The total width less two borders of 2, the bar of 7 and the first column of 350, which is
    // 239.
    EXPECT_EQ(frame->reports[1].nSize, 600 - 4 - 7 - 350);
    EXPECT_EQ(CLimitSplitterWnd::s_nLayoutPasses, 0);
}

TEST_F(SplitterTest, HidingTheFirstPaneLeavesAHairlineBar)
{
    auto* pGroup = Make<Probe<CLimitSplitterWnd>>(1, 2);
    // Drops the reports from showing the splitter, so the ones read below come from this test's
    // own layouts.
    frame->reports.clear();

    // Metrics in the order: bar x/y, border shares x/y, gaps x/y, borders x/y.
    const std::vector<int> ordinary = {7, 7, 0, 0, 7, 7, 2, 2};
    pGroup->ShowFirstPane(FALSE);
    // Hiding the column changes only the x values: bar and gap go from 7 to 1 and the border from
    // 2 to 1. The y values stay as they were.
    EXPECT_EQ(pGroup->Metrics(), (std::vector<int>{1, 7, 0, 0, 1, 7, 1, 2}));
    EXPECT_FALSE(pGroup->m_bShowFirstPane);
    // ShowFirstPane changes the metrics, and the test gives the column its width of 0 itself. When
    // the pane comes back, the width has to be given again in the same way.
    pGroup->SetColumnInfo(0, 0, 0);
    pGroup->RecalcLayout();
    // One-pixel border, empty column, one-pixel gap.
    EXPECT_EQ(pGroup->GetPane(0, 1)->x(), 2);
    EXPECT_EQ(frame->reports.back().nSize, 0);

    pGroup->ShowFirstPane(TRUE);
    EXPECT_EQ(pGroup->Metrics(), ordinary);
    pGroup->SetColumnInfo(0, 150, 0);
    pGroup->RecalcLayout();
    EXPECT_EQ(pGroup->GetPane(0, 0)->width(), 150);
    EXPECT_EQ(pGroup->GetPane(0, 1)->x(), 2 + 150 + 7);

    // Each case owns its splitter through a unique_ptr. It cannot be copied, so the cases are
    // moved into the vector and visited by reference.
    struct Case {
        const char* name;
        std::unique_ptr<CLimitSplitterWnd> pSplitter;
        std::vector<int> hidden;
    };
    auto wideData = std::make_unique<Probe<CLimitSplitterWndEx>>();
    // Set before the pane is hidden, since the metrics are read directly after ShowFirstPane. The
    // wide setting changes only the gap, to 3 here and to 2 for the comment row; the bar stays 1
    // pixel thick.
    wideData->m_bWideGap = TRUE;
    auto narrowRow = std::make_unique<Probe<CVerLimitSplitterWnd>>();
    auto wideRow = std::make_unique<Probe<CVerLimitSplitterWnd>>();
    wideRow->m_bWideRowGap = TRUE;
    std::vector<Case> cases;
    cases.push_back({"detail data pane, wide gap", std::move(wideData), {1, 7, 0, 0, 3, 7, 1, 2}});
    // A hidden row shrinks the y values of bar and gap, but unlike a hidden column it leaves the
    // borders at 2.
    cases.push_back({"comment row", std::move(narrowRow), {7, 1, 0, 0, 7, 1, 2, 2}});
    cases.push_back({"comment row, wide gap", std::move(wideRow), {7, 1, 0, 0, 7, 2, 2, 2}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Metrics belongs to the probe and not to the base type that the case stores, so the
        // pointer is cast down first. Just two probe types are put into the list, so what is not
        // the first is the second.
        auto metrics = [&] {
            if (auto* p = dynamic_cast<Probe<CLimitSplitterWndEx>*>(c.pSplitter.get()))
                return p->Metrics();
            return dynamic_cast<Probe<CVerLimitSplitterWnd>*>(c.pSplitter.get())->Metrics();
        };
        c.pSplitter->ShowFirstPane(FALSE);
        EXPECT_EQ(metrics(), c.hidden);
        c.pSplitter->ShowFirstPane(TRUE);
        EXPECT_EQ(metrics(), ordinary);
    }
}

TEST_F(SplitterTest, WideGapShowsInTheLayout)
{
    auto* pData = Make<CLimitSplitterWndEx>(1, 2);
    pData->m_bWideGap = TRUE;
    pData->ShowFirstPane(FALSE);
    pData->SetColumnInfo(0, 0, 0);
    pData->RecalcLayout();
    // The handle takes the width of the gap, 3, and not that of the bar, 1. The second pane then
    // starts after the border of 1, an empty column and that gap.
    EXPECT_EQ(pData->handleWidth(), 3);
    EXPECT_EQ(pData->GetPane(0, 1)->x(), 1 + 3);
}

TEST_F(SplitterTest, ShortcutBarCannotBeDragged)
{
    auto* pSplitter = Make<CMySplitterWnd>(1, 2);
    // Serves only for comparison, to show that the missing resize cursor belongs to the fixed
    // splitter and not to splitters in general.
    auto* pLimited = Make<CLimitSplitterWnd>(1, 2);
    const int nBefore = BarPos(pSplitter);
    const int nWidth = pSplitter->GetPane(0, 0)->width();

    DragBar(pSplitter, QPoint(400, 200));
    EXPECT_EQ(BarPos(pSplitter), nBefore);
    EXPECT_EQ(pSplitter->GetPane(0, 0)->width(), nWidth);
    // No resize cursor over it, while a draggable bar has one.
    EXPECT_EQ(pSplitter->handle(1)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(pLimited->handle(1)->cursor().shape(), Qt::SplitHCursor);
}

TEST_F(SplitterTest, InnerSplitterTakesItsPaneAndReportsToTheFrame)
{
    auto* pOuter = new CNoBorderSplitterEx(TRUE);
    ASSERT_TRUE(pOuter->CreateStatic(frame.get(), 2, 1));
    // Only the first row gets a view; the second stays empty for the inner splitter.
    ASSERT_TRUE(pOuter->CreateView(0, 0, new QWidget, QSize(500, 27)));
    auto* pInner = new CVerLimitSplitterWnd;
    // The id of cell (1, 0) is what puts the inner splitter into that pane of its parent. One row
    // down adds kPaneIdsPerRow to the first pane id, and WS_BORDER becomes a frame width of 1.
    ASSERT_TRUE(pInner->CreateStatic(pOuter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, pOuter->IdFromRowCol(1, 0)));
    EXPECT_EQ(pOuter->GetPane(1, 0), pInner);
    EXPECT_EQ(pInner->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + kPaneIdsPerRow);
    EXPECT_EQ(pInner->frameWidth(), 1);
    // A pane is taken once only.
    QWidget spare;
    EXPECT_FALSE(pOuter->CreateView(1, 0, &spare, QSize(10, 10)));
    // The search for the frame must pass over the outer splitter, although that is the direct
    // parent.
    EXPECT_EQ(pInner->GetParentFrame(), static_cast<CWnd*>(frame.get()));

    pInner->CreateView(0, 0, new QWidget, QSize(300, 200));
    pInner->CreateView(1, 0, new QWidget, QSize(300, 50));
    pOuter->setGeometry(0, 0, 600, 400);
    frame->show();
    QApplication::processEvents();
    ASSERT_FALSE(frame->reports.empty());
    // The last report names the inner splitter and gives the height of its second row, so it went
    // to the frame without stopping at the outer splitter.
    EXPECT_EQ(frame->reports.back().pSender, static_cast<CWnd*>(pInner));
    EXPECT_EQ(frame->reports.back().nSize, pInner->GetPane(1, 0)->height());

    FakeFrame other;
    // A frame that is set explicitly replaces the one found through the parents, so the single
    // layout that follows sends its one report there.
    pInner->SetParentFrame(&other);
    pInner->RecalcLayout();
    EXPECT_EQ(other.reports.size(), 1u);
}

// Distinct colours for every system colour the splitters paint with.
class SplitterPaintTest : public SplitterTest {
protected:
    // The base part runs first, because it creates the frame. The colours all differ, so a pixel
    // drawn with the wrong system colour cannot pass by chance.
    void SetUp() override
    {
        SplitterTest::SetUp();
        saved = QApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Window, QColor(10, 20, 30));
        palette.setColor(QPalette::Button, QColor(200, 100, 50));
        palette.setColor(QPalette::Light, QColor(250, 250, 200));
        palette.setColor(QPalette::Dark, QColor(90, 60, 120));
        palette.setColor(QPalette::Shadow, QColor(5, 5, 60));
        QApplication::setPalette(palette);
    }
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    // GoogleTest calls this after a failed assertion too.
    void TearDown() override { QApplication::setPalette(saved); }

    QPalette saved;
};

TEST_F(SplitterPaintTest, BorderlessSplittersDrawOnlyWhatTheyShould)
{
    auto* pBordered = Place(new CNoBorderSplitter(TRUE), 2, 1);
    EXPECT_EQ(pBordered->handleWidth(), 1); // panes one pixel apart
    // QRect::bottom is the last row inside the pane, so a gap of one pixel gives a difference of
    // 2: a pane ending at row 149 is followed by the gap at 150 and the next pane at 151.
    EXPECT_EQ(pBordered->GetPane(1, 0)->y() - pBordered->GetPane(0, 0)->geometry().bottom(), 2);
    QImage image = pBordered->grab().toImage();
    // Row 100 is sampled at both edges. From the outside inwards the left edge has shadow, then
    // window frame, and the right edge has highlight, then face.
    EXPECT_EQ(image.pixel(0, 100), GetSysQColor(COLOR_BTNSHADOW).rgb());
    EXPECT_EQ(image.pixel(1, 100), GetSysQColor(COLOR_WINDOWFRAME).rgb());
    EXPECT_EQ(image.pixel(599, 100), GetSysQColor(COLOR_BTNHIGHLIGHT).rgb());
    EXPECT_EQ(image.pixel(598, 100), GetSysQColor(COLOR_BTNFACE).rgb());
    delete pBordered;

    auto* pPlain = new CNoBorderSplitter(FALSE);
    pPlain->CreateStatic(frame.get(), 2, 1);
    pPlain->CreateView(0, 0, new QWidget, QSize(100, 100));
    pPlain->CreateView(1, 0, new QWidget, QSize(100, 100));
    pPlain->setGeometry(0, 0, 600, 400);
    image = pPlain->grab().toImage();
    EXPECT_EQ(image.pixel(0, 100), QApplication::palette().color(QPalette::Window).rgb());
    delete pPlain;

    // The outer splitter paints just two lines at its right edge.
    auto* pOuter = Place(new CNoBorderSplitterEx(TRUE), 2, 1);
    // The right edge matches the bordered splitter, but the first two pixels on the left must keep
    // the window colour.
    image = pOuter->grab().toImage();
    EXPECT_EQ(image.pixel(599, 100), GetSysQColor(COLOR_BTNHIGHLIGHT).rgb());
    EXPECT_EQ(image.pixel(598, 100), GetSysQColor(COLOR_BTNFACE).rgb());
    EXPECT_EQ(image.pixel(0, 100), QApplication::palette().color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(1, 100), QApplication::palette().color(QPalette::Window).rgb());
}

TEST_F(SplitterPaintTest, LimitSplitterDrawsBordersAndBar)
{
    auto* pSplitter = Make<CLimitSplitterWnd>(1, 2);
    const QImage image = pSplitter->grab().toImage();
    // The bar's 7 pixels hold the right border of the first column, the face, and the left border
    // of the second. Offsets 5 and 6 therefore show the same pair of colours as x 0 and 1.
    const int nBar = BarPos(pSplitter);
    // Raised borders around both columns, the bar's face between them.
    EXPECT_EQ(image.pixel(0, 200), GetSysQColor(COLOR_BTNSHADOW).rgb());
    EXPECT_EQ(image.pixel(1, 200), GetSysQColor(COLOR_WINDOWFRAME).rgb());
    EXPECT_EQ(image.pixel(nBar + 1, 200), GetSysQColor(COLOR_BTNHIGHLIGHT).rgb());
    EXPECT_EQ(image.pixel(nBar + 3, 200), GetSysQColor(COLOR_BTNFACE).rgb());
    EXPECT_EQ(image.pixel(nBar + 5, 200), GetSysQColor(COLOR_BTNSHADOW).rgb());
    EXPECT_EQ(image.pixel(nBar + 6, 200), GetSysQColor(COLOR_WINDOWFRAME).rgb());
}

} // namespace
