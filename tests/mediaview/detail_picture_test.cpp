// The media view with pictures and cards: a real picture shown fitted,
// zoomed with the rectangle tool and panned with the hand (screenshots
// under <build>/tests/mediaview/screenshots), the reduced first decode and
// the full picture after it (or the status bar tidied when it is
// abandoned), the thumbnail standing in for a missing file,
// each card, the zoom tools' clicks, and PhotoCD resolutions.

#include "app/frame_relay_static.h"
#include "app/settings/settings_globals.h"
#include "data/lumarion_doc.h"
#include "media/info_card.h"
#include "media/slider_ctrl.h"
#include "tests/imaging/external_readers.h"
#include "tests/imaging/picture_fixtures.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"
#include "tests/mediaview/media_view_fixture.h"
#include "tests/support/gui_input.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace mediaview;

namespace {

// The title must carry this text exactly, half-width kana included, so it is compared as a whole
// string.
const QString kNoteThumbnail = QStringLiteral("ｵﾘｼﾞﾅﾙﾌｧｲﾙが見つからなかったため、ｲﾝﾃﾞｯｸｽ画像を表示します");

// The red and green of the gradient fixture at a picture point (blue
// wraps around and is not compared).
QPoint RedGreen(const QImage& shot, QPoint at)
{
    // Red goes into x and green into y, so one QPoint holds both channels for ExpectNear.
    const QRgb c = shot.pixel(at);
    return QPoint(qRed(c), qGreen(c));
}

// Red runs from 0 to 255 over the width and green over the height, cut down to whole numbers. For
// 1600 x 900 the point (800, 450) gives 255 * 800 / 1599 = 127.6, so 127, and the same for green.
// Both sides must be at least 2, or the divisor is zero.
QPoint ExpectedRedGreen(QSize picture, double px, double py)
{
    return QPoint(int(255 * px / (picture.width() - 1)), int(255 * py / (picture.height() - 1)));
}

// The tolerance takes up JPEG loss, scaling and rounding. Both channels are checked even if the
// first fails, so the log shows the whole difference.
void ExpectNear(QPoint got, QPoint want, int tolerance, const char* what)
{
    EXPECT_LE(std::abs(got.x() - want.x()), tolerance) << what << " red " << got.x() << " vs " << want.x();
    EXPECT_LE(std::abs(got.y() - want.y()), tolerance) << what << " green " << got.y() << " vs " << want.y();
}

QPoint Global(QWidget* w, QPoint p)
{
    return w->mapToGlobal(p);
}

// The last argument is the set of buttons held after the event, so the release passes none. No
// move is sent in between, which is what sets a click apart from a drag.
void Click(QWidget* port, QPoint at, Qt::MouseButton button)
{
    SendMouse(port, QEvent::MouseButtonPress, Global(port, at), button, button);
    SendMouse(port, QEvent::MouseButtonRelease, Global(port, at), button, Qt::NoButton);
}

TEST(DetailPicture, FittedThenZoomedToARectangleThenPanned)
{
    // Collects beeps and message boxes from here on; the end of the test checks that there were
    // none.
    UiRecorder ui;
    const QSize size(1600, 900);
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(size.width(), size.height()), "wide.jpg", 4);
    Catalog catalog({PlainRecord(1, path, size.width(), size.height())});
    TestFrame frame;
    // The view asks its frame about the fit lock by message, so the answer is set before there is
    // a view to ask.
    frame.fitLocked = TRUE;
    CDetailView& view = frame.MakeView(QSize(640, 480));
    // Each window coordinate below is worked out for this size, so there is no point in going on
    // with another.
    ASSERT_EQ(view.viewport()->size(), QSize(640, 480));

    // The first picture is a reduced decode; the full one follows.
    StartShowing(frame, catalog, 0);
    // StartShowing runs no events, so the reduced decode can still be seen. Half of 1600 is 800,
    // which covers the 640 pixels of the fitted width; a quarter, 400, would not.
    EXPECT_EQ(view.m_bitmap.width, 800);
    EXPECT_TRUE(frame.progress->isVisible());
    ASSERT_TRUE(WaitForPicture(view, 1600));
    EXPECT_FALSE(frame.progress->isVisible());
    // The name is sent once for both decodes; a second entry would mean that the full picture
    // announced itself again.
    EXPECT_EQ(frame.statusTexts, QStringList{"wide.jpg"});
    ASSERT_FALSE(frame.messageTexts.isEmpty());
    EXPECT_EQ(frame.messageTexts.last(), QStringLiteral("ﾚﾃﾞｨ"));

    // Fitted: 640 x 360, centred, black above and below.
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.4f);
    // The factor is the smaller of 640 / 1600 = 0.4 and 480 / 900 = 0.53, so the width decides.
    EXPECT_EQ(view.GetZoomStep(), -6);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("wide.jpg - 40 %"));
    QImage shot = Screenshot(*view.viewport(), "picture_fitted");
    // The picture leaves 480 - 360 = 120 rows free, 60 above and 60 below, so rows 30 and 450 lie
    // outside it.
    EXPECT_EQ(shot.pixel(320, 30), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(320, 450), qRgb(0, 0, 0));
    // Window points turn into picture points by taking off the 60 black rows and dividing by 0.4:
    // (320, 240) becomes (800, 450), and (10, 70) becomes (25, 25).
    ExpectNear(RedGreen(shot, {320, 240}), ExpectedRedGreen(size, 800, 450), 6, "fitted centre");
    ExpectNear(RedGreen(shot, {10, 70}), ExpectedRedGreen(size, 25, 25), 6, "fitted corner");

    // A fitted picture follows the window's size.
    frame.resize(800, 600);
    // The new size reaches the view through the frame's layout, so the events have to run before
    // the factor is read. Here 800 / 1600 = 0.5 is still smaller than 600 / 900.
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.5f);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("wide.jpg - 50 %"));
    frame.resize(640, 480);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 0.4f);

    // The rectangle tool (the detail window unlocks the fit for it): a band
    // from (160, 150) to (320, 240) fills the window (its width limits:
    // 641 / 160).
    frame.fitLocked = FALSE;
    view.SetRectZoomTool(TRUE);
    QWidget* port = view.viewport();
    SendMouse(port, QEvent::MouseButtonPress, Global(port, {160, 150}), Qt::LeftButton, Qt::LeftButton);
    // A move changes no button, so it names none but still reports the left one as held.
    SendMouse(port, QEvent::MouseMove, Global(port, {250, 200}), Qt::NoButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseMove, Global(port, {320, 240}), Qt::NoButton, Qt::LeftButton);
    // Tracking lasts from the press to the release; the screenshot has to be taken in between to
    // show the band.
    EXPECT_TRUE(view.m_bTracking);
    Screenshot(*port, "picture_band");
    SendMouse(port, QEvent::MouseButtonRelease, Global(port, {320, 240}), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view.m_bTracking);
    const float fZoom = view.GetZoomFactor();
    // The band is 160 x 90. Its height would allow 481 / 90 = 5.34 and its width 641 / 160 =
    // 4.006, so the result is 0.4 * 4.006 = 1.6025.
    EXPECT_NEAR(fZoom, 0.4 * std::min(481.0 / 90.0, 641.0 / 160.0), 1e-4);
    // The percentage is cut off, not rounded: 1.6025 * 100.1 = 160.4 gives 160. The extra 0.1
    // keeps a float just under a whole percentage from losing one.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("wide.jpg - %1 %").arg(int(std::trunc(fZoom * 100.1))));
    QApplication::processEvents();
    shot = Screenshot(*port, "picture_zoomed");
    Screenshot(view, "picture_zoomed_with_bars");
    // The band's centre, (240, 135) in the fitted picture, is now at the
    // window's centre.
    ExpectNear(RedGreen(shot, {320, 240}), ExpectedRedGreen(size, 240 / 0.4, 135 / 0.4), 8, "zoomed centre");

    // The hand: dragging to the left shows more of the right.
    view.SetHandTool(TRUE);
    // Only the difference between the two positions is tested, so it doesn't matter where the zoom
    // left the scroll bars.
    const QPoint before = view.GetScrollPosition();
    SendMouse(port, QEvent::MouseButtonPress, Global(port, {300, 200}), Qt::LeftButton, Qt::LeftButton);
    // Five moves of 10 pixels, from 290 to 250. Each scrolls by one line, hence the factor of 5
    // below, so the number of events matters here.
    for (int x = 290; x >= 250; x -= 10)
        SendMouse(port, QEvent::MouseMove, Global(port, {x, 200}), Qt::NoButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonRelease, Global(port, {250, 200}), Qt::LeftButton, Qt::NoButton);
    const QPoint after = view.GetScrollPosition();
    EXPECT_EQ(after.x() - before.x(), 5 * view.GetLineSize().width());
    // The drag stays on row 200, so nothing may move vertically.
    EXPECT_EQ(after.y(), before.y());
    QApplication::processEvents();
    shot = Screenshot(*port, "picture_panned");
    // The zoomed picture is larger than the window both ways and has no black margin, so scroll
    // position plus window point, divided by the factor, gives the picture point.
    const double f = view.GetZoomFactor();
    ExpectNear(RedGreen(shot, {100, 100}), ExpectedRedGreen(size, (100 + after.x()) / f, (100 + after.y()) / f), 8,
               "panned");
    EXPECT_TRUE(ui.beeps.empty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST(DetailPicture, AnAbandonedFullDecodeTidiesTheStatusBarAsAFinishedLoadDoes)
{
    const QSize size(1600, 1200);
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(size.width(), size.height()), "abandoned.jpg", 4);
    // Only the directory is made, not the file: a record of type 5 gets a card and needs no
    // picture to decode.
    const QString card = testenv::MakeDir("abandoned") + "/notes.txt";
    Catalog catalog({PlainRecord(1, path, size.width(), size.height()), PlainRecord(5, card)});
    const QString idle = QStringLiteral("ﾚﾃﾞｨ");

    // A view that goes is destroyed among its frame's panes, when the frame
    // is already taking itself down: it hides the progress control but no
    // longer sends the frame anything.
    struct Case {
        // Names the case in the failure trace.
        const char* what;
        std::function<void(TestFrame&)> abandon;
        // Whether the frame should still receive the idle prompt after the decode is abandoned.
        bool idlePrompt;
    };
    const Case cases[] = {
        {"another record", [&](TestFrame& frame) { Show(frame, catalog, 1); }, true},
        {"the view destroyed", [](TestFrame& frame) { frame.view.reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFrame frame;
        frame.fitLocked = TRUE;
        // This reference is good only until c.abandon runs, as one case destroys the view. The
        // checks after that go through frame.view.
        CDetailView& view = frame.MakeView(QSize(400, 300));
        StartShowing(frame, catalog, 0);
        // The reduced picture is up and the full one still decoding.
        ASSERT_EQ(view.m_bitmap.width, 400);
        // These are assertions because the case means nothing unless the full decode is still
        // under way; Show would run events and might let it finish.
        ASSERT_TRUE(frame.progress->isVisible());
        ASSERT_EQ(frame.statusTexts, QStringList{"abandoned.jpg"});
        // Drops the messages of the load itself, so that what is found later comes from abandoning
        // it.
        frame.messageTexts.clear();

        c.abandon(frame);
        EXPECT_FALSE(frame.progress->isVisible());
        qint64 nLower = -1, nUpper = -1;
        frame.progress->GetRange(nLower, nUpper);
        // The range ends at the picture's height, 1200 rows, and the control is left standing at
        // that end, as after a complete load.
        EXPECT_EQ(nUpper, 1200);
        EXPECT_EQ(frame.progress->GetPos(), 1200);
        // The file name gives way to the idle prompt.
        if (c.idlePrompt)
            EXPECT_EQ(frame.messageTexts.value(frame.messageTexts.size() - 1), idle);
        else
            EXPECT_TRUE(frame.messageTexts.isEmpty());
        // The card adds no status text of its own, so the first picture's name stays the only
        // entry in both cases.
        EXPECT_EQ(frame.statusTexts, QStringList{"abandoned.jpg"});
        // Nothing of the abandoned decode arrives later.
        ServeFor(200);
        EXPECT_FALSE(frame.progress->isVisible());
        // The pointer is null after the case that destroyed the view.
        if (frame.view) {
            EXPECT_NE(frame.view->m_bitmap.width, 1600);
        }
    }
}

TEST(DetailPicture, ActualSizeWithoutFitShowsTheTopLeftAtOnePixelEach)
{
    const QSize size(900, 700);
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(size.width(), size.height()), "actual.png");
    Catalog catalog({PlainRecord(1, path, size.width(), size.height())});
    TestFrame frame;
    CDetailView& view = frame.MakeView(QSize(400, 300));
    Show(frame, catalog, 0);
    // The 900 x 700 picture is larger than the window, so the scroll bar checked below is needed.
    EXPECT_EQ(view.m_bitmap.width, 900); // no fit: decoded whole at once
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.0f);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("actual.png - 100 %"));
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
    const QImage shot = Screenshot(*view.viewport(), "picture_actual");
    // Unscrolled and at factor 1, window and picture points are the same. PNG loses nothing, so a
    // tolerance of 2 is enough.
    ExpectNear(RedGreen(shot, {50, 60}), ExpectedRedGreen(size, 50, 60), 2, "actual size");
    // Fit and back to actual size around the centre.
    view.ZoomToFit();
    // The expected percentage comes from the view's own factor, so the check is that title and
    // factor agree, not which factor fits.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("actual.png - %1 %").arg(int(std::trunc(view.GetZoomFactor() * 100.1))));
    view.ZoomActualSize();
    EXPECT_EQ(view.GetZoomStep(), 0);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("actual.png - 100 %"));
}

TEST(DetailPicture, MissingFileShowsItsThumbnailAtActualSizeWithTheNote)
{
    struct Case {
        const char* what;
        QString path;
        QByteArray thumbnail;
        QSize shown;
        // False where there is no thumbnail either: no bitmap is allocated and the view reports a
        // size of 100 x 100.
        bool picture;
    };
    const Case cases[] = {
        {"missing, thumbnail", fixtures::Missing("gone.jpg"), ThumbnailBlob(120, 90), {120, 90}, true},
        {"missing, none", fixtures::Missing("bare.jpg"), {}, {100, 100}, false},
        {"not a picture", fixtures::Garbage("noise.jpg"), ThumbnailBlob(64, 48), {64, 48}, true},
        {"no path", QString(), ThumbnailBlob(40, 30), {40, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRecorder ui;
        // The record claims 640 x 480, yet the size shown has to be the thumbnail's, so the
        // catalogue's numbers must not leak into the view.
        Catalog catalog({{1, c.path, 640, 480, -1, -1, c.thumbnail}});
        TestFrame frame;
        CDetailView& view = frame.MakeView(QSize(400, 300));
        Show(frame, catalog, 0);
        EXPECT_EQ(view.m_bitmap.allocated, c.picture);
        EXPECT_EQ(view.GetOrigTotalSize(), c.shown);
        EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.0f);
        // Empty for the record without a path; the title then starts directly with the dash.
        const QString name = QFileInfo(c.path).fileName();
        EXPECT_EQ(frame.windowTitle(), name + QStringLiteral(" - 100 % (") + kNoteThumbnail + ")");
        // Each case beeps once and opens no box, also when the file exists but can't be decoded.
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_FALSE(frame.progress->isVisible());
        if (c.picture) {
            // The thumbnail stands centred in the black window.
            const QImage shot = Screenshot(*view.viewport(), "picture_missing");
            EXPECT_EQ(shot.pixel(5, 5), qRgb(0, 0, 0));
            const QPoint centre(200, 150);
            // The tolerance is wide because the thumbnail is a small JPEG: across 40 pixels the
            // red changes by 255 / 39, about 6.5, from one pixel to the next.
            ExpectNear(RedGreen(shot, centre), ExpectedRedGreen(c.shown, c.shown.width() / 2.0, c.shown.height() / 2.0),
                       24, "thumbnail");
        }
    }
}

TEST(DetailPicture, EachKindWithoutAPictureGetsItsCard)
{
    struct Case {
        long type;
        QString name;
        QString label;
        // Whether the slider and the button host show under the card, which only the sound has.
        bool controls;
    };
    const QString dir = testenv::MakeDir("cards");
    // Shortcuts are told by the last three letters in either case, and no dot is needed, as
    // "linkxlnk" shows. Other names of type 4 get the program label.
    const Case cases[] = {
        {0, QString(), QString(), false},
        {4, "tool.exe", QStringLiteral("実行ﾌﾟﾛｸﾞﾗﾑ"), false},
        {4, "link.LnK", QStringLiteral("ｼｮｰﾄｶｯﾄ"), false},
        {4, "linkxlnk", QStringLiteral("ｼｮｰﾄｶｯﾄ"), false},
        {5, "notes.txt", QStringLiteral("ﾄﾞｷｭﾒﾝﾄﾌｧｲﾙ"), false},
        {2, "tone.wav", QStringLiteral("音声ﾌｧｲﾙ"), true},
    };
    const QByteArray icon = ThumbnailBlob(32, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        UiRecorder ui;
        // Only the sound is a real file. The others are bare paths in the directory, and type 0
        // has none at all.
        const QString path = c.type == 2 ? fixtures::Wav() : (c.name.isEmpty() ? QString() : dir + "/" + c.name);
        Catalog catalog({{c.type, path, 0, 0, c.type == 2 ? 0 : -1, c.type == 2 ? fixtures::kWavMs : -1, icon}});
        TestFrame frame;
        CDetailView& view = frame.MakeView(QSize(400, 300));
        Show(frame, catalog, 0);
        ASSERT_TRUE(view.m_bitmap.allocated);
        EXPECT_EQ(QSize(view.m_bitmap.width, view.m_bitmap.height), QSize(kInfoCardWidth, kInfoCardHeight));
        // The card has to match pixel for pixel. QImage also compares formats, so both sides are
        // converted to the same one first.
        EXPECT_EQ(view.m_bitmap.image.convertToFormat(QImage::Format_RGB888),
                  MakeInfoCard(c.label, icon).convertToFormat(QImage::Format_RGB888));
        // A card's title is the bare file name, with no percentage, and is empty for type 0.
        EXPECT_EQ(frame.windowTitle(), QFileInfo(path).fileName());
        EXPECT_EQ(view.m_slider->isVisible(), c.controls);
        EXPECT_EQ(view.m_wndButtonHost->isVisible(), c.controls);
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        EXPECT_TRUE(ui.beeps.empty());
        const QImage shot = Screenshot(*view.viewport(), QStringLiteral("card_%1_%2").arg(c.type).arg(c.name));
        // The card stands centred: its caption band is black at its right,
        // the icon sits in the middle of its area, the window is black.
        const QPoint card((400 - kInfoCardWidth) / 2, (300 - kInfoCardHeight) / 2);
        EXPECT_EQ(shot.pixel(card + QPoint(125, 3)), qRgb(0, 0, 0));
        // The icon is 32 x 32, so (16, 16) from its origin is its middle, where the gradient gives
        // 131 for red and green.
        const QPoint icon_at = card + InfoCardThumbnailOrigin(QSize(32, 32)) + QPoint(16, 16);
        ExpectNear(RedGreen(shot, icon_at), ExpectedRedGreen(QSize(32, 32), 16, 16), 24, "icon");
        EXPECT_EQ(shot.pixel(2, 2), qRgb(0, 0, 0));
    }
}

TEST(DetailPicture, AViewPlacedInItsFrameAfterItWasMadeUsesTheFramesProgress)
{
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(300, 200), "later.png");
    Catalog catalog({PlainRecord(1, path, 300, 200)});
    TestFrame frame;
    // As a splitter places its panes: made alone, then given its parent.
    frame.view = std::make_unique<CDetailView>();
    // Gives the view its parent only now, so a progress control looked up once at construction
    // would have been missed.
    frame.setCentralWidget(frame.view.get());
    frame.resize(400, 300);
    frame.show();
    QApplication::processEvents();
    Show(frame, catalog, 0);
    // Starting at -1 shows up a call that leaves the values alone.
    qint64 nLower = -1, nUpper = -1;
    frame.progress->GetRange(nLower, nUpper);
    EXPECT_EQ(nUpper, 200);
    EXPECT_EQ(frame.progress->GetPos(), 200);
    EXPECT_FALSE(frame.progress->isVisible());
    EXPECT_EQ(frame.statusTexts, QStringList{"later.png"});
}

TEST(DetailPicture, NothingIsPaintedBeforeTheDetailWindowIsLaidOut)
{
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(80, 60), "early.png");
    Catalog catalog({PlainRecord(1, path, 80, 60)});
    TestFrame frame;
    // Set before the view is made, as showing the frame may already cause a paint.
    frame.paneState = 0;
    CDetailView& view = frame.MakeView(QSize(200, 150));
    Show(frame, catalog, 0);
    // repaint paints at once, without waiting for the event loop, so the flag can be read on the
    // next line.
    view.viewport()->repaint();
    EXPECT_FALSE(view.m_bPainted);
    // Once either half says so, the view paints, and from then on always.
    frame.paneState = 0x10000;
    view.viewport()->repaint();
    EXPECT_TRUE(view.m_bPainted);
    // Back to zero: the picture must still be drawn, which shows that the flag stays set once it
    // is.
    frame.paneState = 0;
    const QImage shot = Screenshot(*view.viewport(), "picture_small_centred");
    // 80 x 60 is centred in 200 x 150 with margins of 60 and 45, so (100, 75) is the picture point
    // (40, 30).
    ExpectNear(RedGreen(shot, {100, 75}), ExpectedRedGreen(QSize(80, 60), 40, 30), 4, "centre");
    EXPECT_EQ(shot.pixel(10, 10), qRgb(0, 0, 0));
}

TEST(DetailPicture, ZoomToolClicksAndTheRightButton)
{
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(800, 600), "tools.png");
    Catalog catalog({PlainRecord(1, path, 800, 600)});
    TestFrame frame;
    CDetailView& view = frame.MakeView(QSize(400, 300));
    Show(frame, catalog, 0);
    QWidget* port = view.viewport();

    EXPECT_EQ(port->cursor().shape(), Qt::ArrowCursor);
    view.SetRectZoomTool(TRUE);
    EXPECT_EQ(view.GetZoomTool(), 1);
    EXPECT_EQ(port->cursor().shape(), Qt::BitmapCursor);
    // A click without a drag: one step in around the point.
    Click(port, {100, 80}, Qt::LeftButton);
    EXPECT_EQ(view.GetZoomStep(), 1);
    // Step 0 is 100 % and step 1 is 150 %.
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.5f);

    // A right click during a drag only drops the band.
    SendMouse(port, QEvent::MouseButtonPress, Global(port, {50, 50}), Qt::LeftButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseMove, Global(port, {150, 150}), Qt::NoButton, Qt::LeftButton);
    Click(port, {150, 150}, Qt::RightButton);
    EXPECT_FALSE(view.m_bTracking);
    // The left button comes up after the band is gone, and this late release must neither zoom nor
    // count as a click, so the step stays at 1.
    SendMouse(port, QEvent::MouseButtonRelease, Global(port, {150, 150}), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view.GetZoomStep(), 1);
    EXPECT_EQ(view.GetZoomTool(), 1);
    // The frame hears only of a dropped tool, not of a dropped band.
    EXPECT_EQ(frame.toolCancelled, 0);

    // The point tool zooms out one step where it is clicked.
    view.SetPointZoomTool(TRUE);
    Click(port, {200, 150}, Qt::LeftButton);
    // Two clicks go from step 1 through 0 to -1, so the tool passes actual size without stopping.
    EXPECT_EQ(view.GetZoomStep(), 0);
    Click(port, {200, 150}, Qt::LeftButton);
    EXPECT_EQ(view.GetZoomStep(), -1);

    // A right click with no band drops the tool and tells the frame.
    Click(port, {10, 10}, Qt::RightButton);
    EXPECT_EQ(view.GetZoomTool(), 0);
    EXPECT_EQ(frame.toolCancelled, 1);
    EXPECT_EQ(port->cursor().shape(), Qt::ArrowCursor);
    // With no tool chosen a left click leaves the zoom alone.
    Click(port, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(view.GetZoomStep(), -1);
}

TEST(DetailPicture, PhotoCdLoadsAtTheCataloguesResolutionWhenHeld)
{
    const QString gm = external::Tool("gm");
    // The test needs this converter to make its PhotoCD file and fails without it.
    ASSERT_FALSE(gm.isEmpty());
    const QString dir = testenv::MakeDir("detail-pcd");
    fixtures::Smooth(768, 512).save(dir + "/source.png", "PNG");
    const QString pack = dir + "/photo.pcd";
    // The "PCD:" prefix sets the output format explicitly.
    external::Run(gm, {"convert", dir + "/source.png", "PCD:" + pack});
    ASSERT_TRUE(QFileInfo::exists(pack));

    struct Case {
        int resolution;
        // The source is 768 x 512; resolution 2 gives half of each side, 0 an eighth and 5 the
        // full size.
        QSize shown;
    };
    for (const Case& c : {Case{2, {384, 256}}, Case{5, {768, 512}}, Case{0, {96, 64}}}) {
        SCOPED_TRACE(c.resolution);
        // OnNewDocument takes no path, so the catalogue's path is put in the global before the
        // call.
        g_strDatabasePath = WriteCatalog({PlainRecord(1, pack, 768, 512)});
        CLumarionDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Has to be set before OnInitialUpdate, which loads the picture.
        doc.m_nPCDResolution = c.resolution;
        TestFrame frame;
        CDetailView& view = frame.MakeView(QSize(400, 300));
        // The view gets the resolution through its document, so it is attached before it loads.
        doc.AddView(&view);
        frame.path = pack;
        view.OnInitialUpdate();
        EXPECT_EQ(QSize(view.m_bitmap.width, view.m_bitmap.height), c.shown);
        // The document is declared first and so outlives the frame and its view; detaching here
        // leaves it no pointer to a destroyed view.
        doc.RemoveView(&view);
        doc.CloseDatabase(FALSE);
    }
    // The resolution is a setting of the imaging library, not of a view, so it is put at 3 for the
    // tests that run after this one in the same process.
    imaging::ImgSetPhotoCDResolution(3);
}

} // namespace
