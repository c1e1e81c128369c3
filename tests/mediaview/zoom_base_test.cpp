// The zoom view on its own: steps and their caps (and steps outside the
// table), zooming to a rectangle, fitting (and a fit with no picture),
// actual size around the centre, centring of a small picture, and
// panning while the button is held.

#include "media/zoom_base.h"
#include "platform/core/syscolors.h"
#include "tests/support/gui_input.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

class ZoomProbe : public CZoomBase {
public:
    ZoomProbe()
    {
        resize(400, 300);
        show();
        QApplication::processEvents();
    }
    int zoomChanges = 0;
    std::vector<std::pair<QPoint, BOOL>> panSteps;

protected:
    void OnZoomChanged() override { ++zoomChanges; }
    void OnPanStep(int x, int y, BOOL bBefore) override { panSteps.push_back({QPoint(x, y), bBefore}); }
    void OnDraw(QPainter*) override {}
};

QPoint Global(QWidget* w, QPoint p)
{
    return w->mapToGlobal(p);
}

TEST(ZoomBase, StepsStopAtBothEnds)
{
    ZoomProbe view;
    view.SetImageSize(1000, 800);
    view.SetZoomStep(nullptr, 9);
    view.ZoomInSteps(nullptr, 1);
    EXPECT_EQ(view.GetZoomStep(), 9);
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 8.0f);
    EXPECT_EQ(view.GetTotalSize(), QSize(8000, 6400));
    view.ZoomOutSteps(nullptr, 30);
    view.ZoomOutSteps(nullptr, 1);
    EXPECT_EQ(view.GetZoomStep(), -9);
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.1f);
    EXPECT_EQ(view.GetTotalSize(), QSize(100, 80));
}

TEST(ZoomBase, StepsOutsideTheTableAndAFitWithoutAPictureAreHarmless)
{
    // A step past either end is held at that end.
    struct Step {
        int step;
        int held;
        float factor;
    };
    for (const Step& c : {Step{10, 9, 8.0f}, Step{1000, 9, 8.0f}, Step{-10, -9, 0.1f}, Step{-1000, -9, 0.1f}}) {
        SCOPED_TRACE(c.step);
        ZoomProbe view;
        view.SetImageSize(1000, 800);
        EXPECT_TRUE(view.SetZoomStep(nullptr, c.step));
        EXPECT_EQ(view.GetZoomStep(), c.held);
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), c.factor);
        EXPECT_EQ(view.GetTotalSize(), QSize(int(1000 * c.factor), int(800 * c.factor)));
    }
    // A fit with no picture size (none set, or one without area) leaves the
    // zoom as it was; stepping goes on from there.
    for (const QSize size : {QSize(-1, -1), QSize(0, 0), QSize(0, 600), QSize(600, 0)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        ZoomProbe view;
        if (size.isValid())
            view.SetImageSize(size.width(), size.height());
        const int changes = view.zoomChanges;
        EXPECT_TRUE(view.ZoomToWindow());
        EXPECT_EQ(view.GetZoomStep(), 0);
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.0f);
        EXPECT_EQ(view.zoomChanges, changes);
        view.ZoomInSteps(nullptr, 1);
        EXPECT_EQ(view.GetZoomStep(), 1);
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.5f);
    }
}

TEST(ZoomBase, ScrollSizesFollowTheZoom)
{
    ZoomProbe view;
    view.SetImageSize(1000, 800);
    EXPECT_EQ(view.GetPageSize(), QSize(100, 80));
    EXPECT_EQ(view.GetLineSize(), QSize(10, 8));
    view.SetZoomStep(nullptr, 2);
    EXPECT_EQ(view.GetTotalSize(), QSize(2000, 1600));
    EXPECT_EQ(view.GetPageSize(), QSize(200, 160));
    EXPECT_EQ(view.GetLineSize(), QSize(20, 16));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 2000 - view.GetClientSize().width());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 1600 - view.GetClientSize().height());
}

TEST(ZoomBase, SmallRectangleIsOneStepLargeOneFillsTheWindowUpToTheCap)
{
    {
        // 19 x 19 client pixels: one step in around its centre.
        ZoomProbe view;
        view.SetImageSize(1000, 800);
        view.ZoomToRectangle(QRect(QPoint(100, 100), QPoint(119, 119)));
        EXPECT_EQ(view.GetZoomStep(), 1);
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.5f);
    }
    {
        // 200 x 100: the window's height limits the factor.
        ZoomProbe view;
        view.SetImageSize(1000, 800);
        const QSize client = view.GetClientSize();
        view.ZoomToRectangle(QRect(QPoint(300, 200), QPoint(100, 100))); // corners in any order
        const double expected = std::min(double(client.height() + 1) / 100.0, double(client.width() + 1) / 200.0);
        EXPECT_NEAR(view.GetZoomFactor(), expected, 1e-5);
        // The rectangle's centre stands at the window's centre.
        const QPoint centre = view.GetClientCentre();
        EXPECT_NEAR(centre.x(), 200 * expected, 2.0);
        EXPECT_NEAR(centre.y(), 150 * expected, 2.0);
    }
    {
        // 20 x 5 would need more than 8.0.
        ZoomProbe view;
        view.SetImageSize(1000, 800);
        view.ZoomToRectangle(QRect(QPoint(100, 100), QPoint(120, 105)));
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), 8.0f);
        EXPECT_EQ(view.GetZoomStep(), 9);
    }
}

TEST(ZoomBase, FitKeepsItsFactorAndStepsFromItsRange)
{
    // The window holds 350 x 280 of a 1000 x 800 picture: factor 0.35.
    for (int direction : {1, -1}) {
        ZoomProbe view;
        view.resize(350, 280);
        view.SetImageSize(1000, 800);
        view.ZoomToWindow();
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.35f);
        EXPECT_EQ(view.GetZoomStep(), -7);
        EXPECT_EQ(view.GetTotalSize(), QSize(350, 280));
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        if (direction > 0) {
            view.ZoomInSteps(nullptr, 1);
            EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.4f);
        } else {
            view.ZoomOutSteps(nullptr, 1);
            EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.2f);
        }
    }
}

TEST(ZoomBase, FitGivesBackTheScrollBarsSpace)
{
    ZoomProbe view;
    view.SetImageSize(1000, 500);
    ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
    view.ZoomToWindow();
    EXPECT_EQ(view.GetTotalSize(), QSize(400, 200));
    EXPECT_EQ(view.GetClientSize(), QSize(400, 300));
}

TEST(ZoomBase, ActualSizeKeepsThePointAtTheCentre)
{
    ZoomProbe view;
    view.SetImageSize(1000, 800);
    view.SetZoomStep(nullptr, 2); // 2.0
    view.horizontalScrollBar()->setValue(700);
    view.verticalScrollBar()->setValue(500);
    const QPoint before = view.GetClientCentre(); // in pixels at 2.0
    const QPoint centre = view.GetClientCentre();
    view.SetZoomStep(&centre, 0);
    const QPoint after = view.GetClientCentre();
    EXPECT_NEAR(after.x(), before.x() / 2, 1);
    EXPECT_NEAR(after.y(), before.y() / 2, 1);
}

TEST(ZoomBase, SmallPictureStandsCentred)
{
    ZoomProbe view;
    view.SetImageSize(100, 50);
    QPoint origin(0, 0);
    view.LogicalToClient(&origin, 1);
    EXPECT_EQ(origin, QPoint(150, 125));
    view.SetZoomStep(nullptr, 2); // 200 x 100, still smaller
    origin = QPoint(0, 0);
    view.LogicalToClient(&origin, 1);
    EXPECT_EQ(origin, QPoint(100, 100));
    QPoint back = origin;
    view.ClientToLogical(&back, 1);
    EXPECT_EQ(back, QPoint(0, 0));
}

TEST(ZoomBase, PanFollowsTheCursorLineByLineWhileTheButtonIsHeld)
{
    ZoomProbe view;
    view.SetImageSize(1000, 800); // lines 10 x 8
    view.horizontalScrollBar()->setValue(300);
    view.verticalScrollBar()->setValue(200);
    QWidget* port = view.viewport();
    SendMouse(port, QEvent::MouseButtonPress, Global(port, {100, 100}), Qt::LeftButton, Qt::LeftButton);
    view.PanWithCursor(Qt::LeftButton, 100, 100);
    ASSERT_TRUE(view.IsPanning());

    struct Move {
        QPoint to;
        QPoint scroll;
    };
    const Move moves[] = {
        {{130, 100}, {290, 200}}, // right: the picture follows, one line whatever the distance
        {{131, 101}, {280, 192}}, // right and down
        {{120, 101}, {290, 192}}, // left
        {{120, 101}, {290, 192}}, // no move: no step
    };
    for (const Move& m : moves) {
        SendMouse(port, QEvent::MouseMove, Global(port, m.to), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(view.GetScrollPosition(), m.scroll) << m.to.x() << "," << m.to.y();
    }
    // Each step is told before and after.
    ASSERT_EQ(view.panSteps.size(), 6u);
    EXPECT_EQ(view.panSteps[0], std::make_pair(QPoint(130, 100), BOOL(TRUE)));
    EXPECT_EQ(view.panSteps[1], std::make_pair(QPoint(130, 100), BOOL(FALSE)));

    SendMouse(port, QEvent::MouseButtonRelease, Global(port, {120, 101}), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view.IsPanning());
    SendMouse(port, QEvent::MouseMove, Global(port, {200, 200}), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.GetScrollPosition(), QPoint(290, 192));
}

TEST(ZoomBase, PanStopsAtTheEdgesAndOnARightClick)
{
    ZoomProbe view;
    view.SetImageSize(1000, 800);
    QWidget* port = view.viewport();
    view.PanWithCursor(Qt::LeftButton, 100, 100);
    // At the left edge a move to the right has nowhere to go.
    SendMouse(port, QEvent::MouseMove, Global(port, {150, 100}), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 0));
    EXPECT_TRUE(view.panSteps.empty());
    SendMouse(port, QEvent::MouseMove, Global(port, {140, 90}), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view.GetScrollPosition(), QPoint(10, 8));
    SendMouse(port, QEvent::MouseButtonPress, Global(port, {140, 90}), Qt::RightButton,
              Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(view.IsPanning());
}

TEST(ZoomBase, PictureThatFitsDoesNotPan)
{
    ZoomProbe view;
    view.SetImageSize(200, 100);
    QWidget* port = view.viewport();
    view.PanWithCursor(Qt::LeftButton, 100, 100);
    SendMouse(port, QEvent::MouseMove, Global(port, {90, 90}), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 0));
}

} // namespace

// What one pan step paints: the strip that comes into view and the moved
// bar, nothing beneath the bar (the view, the bar's holder), whatever the
// desktop style does to scroll bars when it polishes them.
TEST(ZoomBase, PanStepPaintsTheNewStripAndTheBarOnly)
{
    ZoomProbe view;
    view.viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    view.SetImageSize(1000, 800); // lines 10 x 8
    QApplication::processEvents();
    QScrollBar* pBar = view.horizontalScrollBar();
    ASSERT_TRUE(pBar->isVisible());
    EXPECT_TRUE(pBar->testAttribute(Qt::WA_OpaquePaintEvent));

    struct Paints : QObject {
        std::map<QObject*, QRegion> painted;
        bool eventFilter(QObject* pObject, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Paint)
                painted[pObject] += static_cast<QPaintEvent*>(pEvent)->region();
            return false;
        }
    } paints;
    QWidget* port = view.viewport();
    for (QObject* pWatched : {static_cast<QObject*>(&view), static_cast<QObject*>(port),
                              static_cast<QObject*>(pBar), static_cast<QObject*>(pBar->parentWidget())})
        pWatched->installEventFilter(&paints);

    view.PanWithCursor(Qt::LeftButton, 100, 100);
    SendMouse(port, QEvent::MouseMove, Global(port, {90, 100}), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(view.GetScrollPosition(), QPoint(10, 0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

    const QSize client = port->size();
    EXPECT_EQ(paints.painted[port], QRegion(client.width() - 10, 0, 10, client.height()));
    EXPECT_FALSE(paints.painted[pBar].isEmpty());
    EXPECT_TRUE(paints.painted[&view].isEmpty());
    EXPECT_TRUE(paints.painted[pBar->parentWidget()].isEmpty());

    // The left arrow button's raised edges, as the bar drew them.
    const QImage bar = pBar->grab().toImage();
    const int h = pBar->height();
    struct Pixel {
        QPoint at;
        int colour;
    };
    const Pixel pixels[] = {
        {{0, 0}, COLOR_BTNHIGHLIGHT},  {{0, h - 2}, COLOR_BTNHIGHLIGHT}, {{h - 1, h - 1}, COLOR_3DDKSHADOW},
        {{h - 1, 0}, COLOR_3DDKSHADOW}, {{h - 2, h - 2}, COLOR_BTNSHADOW}, {{1, h - 2}, COLOR_BTNSHADOW},
        {{h - 2, 1}, COLOR_BTNSHADOW},  {{2, 2}, COLOR_BTNFACE},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(bar.pixel(p.at), GetSysQColor(p.colour).rgb()) << p.at.x() << "," << p.at.y();
}
