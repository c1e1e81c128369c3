// The operation panel: the group of buttons each kind of record shows, the
// zoom toggles (one at a time, each telling the media view), the sticky fit
// on a double-click, the pause button that follows playback, and Save As
// while the full picture still decodes.

#include "app/hover_button.h"
#include "data/field_items.h"
#include "detail/detail_opener.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "res/command_ids.h"
#include "tests/detail/detail_fixture.h"
#include "tests/media/media_fixtures.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QMouseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

using namespace detailtest;

namespace {

class OperationTest : public DetailTest {
protected:
    COperationView* Panel() { return Detail()->GetOperationView(); }
    CDetailView* View() { return Detail()->GetDetailView(); }
    std::vector<UINT> Visible()
    {
        std::vector<UINT> ids;
        for (UINT nID : {1067u, 1048u, 1022u, 1023u, 1024u, 1068u, 1069u, 1070u, 1071u, 1072u, 1073u, 1074u, 1075u}) {
            if (Panel()->GetButton(nID)->isVisibleTo(Panel()))
                ids.push_back(nID);
        }
        return ids;
    }
    void Click(UINT nID) { QTest::mouseClick(Panel()->GetButton(nID), Qt::LeftButton); }
    // A catalogue of a small picture (row 0, 160 x 120) and a large JPEG
    // (row 1, 4000 x 3000) that a fitted window decodes reduced first.
    void OpenSmallAndLargePicture()
    {
        Record small;
        small.path = PicturePath(QStringLiteral("small.png"), 160, 120);
        Record big;
        big.path = PicturePath(QStringLiteral("big.jpg"), 4000, 3000);
        OpenCatalog({small, big});
    }
    // A double-click on fit as the window system delivers it: press,
    // release, double-click, release.
    void DoubleClickFit()
    {
        CHoverButton* pFit = Panel()->GetButton(1023);
        const QPointF pt(pFit->rect().center());
        QTest::mouseClick(pFit, Qt::LeftButton, Qt::NoModifier, pt.toPoint());
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pt, pFit->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(pFit, &dbl);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, pFit->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pFit, &release);
        Settle();
    }
};

TEST_F(OperationTest, EachKindShowsItsGroup)
{
    Record picture;
    picture.path = PicturePath(QStringLiteral("o.png"), 50, 40);
    Record sound;
    sound.type = RECTYPE_SOUND;
    sound.path = fixtures::Wav();
    Record video;
    video.type = RECTYPE_VIDEO;
    video.path = fixtures::Avi();
    Record program;
    program.type = RECTYPE_PROGRAM;
    program.path = ProgramPath(QStringLiteral("run.EXE"));
    Record other;
    other.type = RECTYPE_OTHER;
    other.path = ProgramPath(QStringLiteral("notes.txt"));
    OpenCatalog({picture, sound, video, program, other});

    const std::vector<std::vector<UINT>> expected = {
        {1067, 1048, 1022, 1023, 1024},
        {1069, 1070, 1071, 1072, 1073},
        {1069, 1070, 1071, 1072, 1073, 1074, 1075},
        {1068},
        {1068},
    };
    for (int nRow = 0; nRow < 5; ++nRow) {
        ASSERT_TRUE(Open(nRow));
        EXPECT_EQ(Visible(), expected[size_t(nRow)]) << nRow;
    }
}

TEST_F(OperationTest, ZoomTogglesAreExclusiveAndTellTheMediaView)
{
    Record picture;
    picture.path = PicturePath(QStringLiteral("z.png"), 400, 300);
    OpenCatalog({picture});
    ASSERT_TRUE(Open(0));
    Click(1067);
    EXPECT_TRUE(Panel()->m_bZoomIn);
    EXPECT_EQ(View()->GetZoomTool(), 1);
    Click(1048);
    EXPECT_FALSE(Panel()->m_bZoomIn);
    EXPECT_TRUE(Panel()->m_bZoomOut);
    EXPECT_FALSE(Panel()->GetButton(1067)->m_bLatched);
    EXPECT_TRUE(Panel()->GetButton(1048)->m_bLatched);
    EXPECT_EQ(View()->GetZoomTool(), 2);
    // Pressed again: released, the tool with it.
    Click(1048);
    EXPECT_FALSE(Panel()->m_bZoomOut);
    EXPECT_EQ(View()->GetZoomTool(), 0);
    Click(1022);
    EXPECT_EQ(View()->GetZoomTool(), 3);
}

TEST_F(OperationTest, ADoubleClickOnFitLocksItWithOneFit)
{
    Record picture;
    picture.path = PicturePath(QStringLiteral("f.png"), 1600, 1200);
    OpenCatalog({picture, picture});
    ASSERT_TRUE(Open(0));
    Detail()->resize(800, 600);
    Settle();
    View()->ZoomActualSize();
    const float fActual = View()->GetZoomFactor();
    QSignalSpy clicks(Panel()->GetButton(1023), &QAbstractButton::clicked);
    DoubleClickFit();
    // One click fitted the picture; the double-click only locked the fit.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(Panel()->IsFitLocked());
    EXPECT_TRUE(Panel()->GetButton(1023)->m_bLatched);
    const float fFitted = View()->GetZoomFactor();
    EXPECT_LT(fFitted, fActual);
    // Locked: a click keeps the lock; the next record keeps it too and is
    // fitted at once.
    Click(1023);
    EXPECT_TRUE(Panel()->IsFitLocked());
    ASSERT_TRUE(Open(1));
    WaitUntil([&] { return View()->GetZoomFactor() < fActual; });
    EXPECT_TRUE(Panel()->IsFitLocked());
    EXPECT_FLOAT_EQ(View()->GetZoomFactor(), fFitted);
    // Actual size releases the lock.
    Click(1024);
    EXPECT_FALSE(Panel()->IsFitLocked());
}

TEST_F(OperationTest, ClosingWhileTheFullPictureIsStillDecodingLeavesNothingBehind)
{
    // With the fit locked, a large JPEG shows a reduced decode first while
    // the full one runs on; the window closes before that decode is done.
    OpenSmallAndLargePicture();
    ASSERT_TRUE(Open(0));
    DoubleClickFit();
    ASSERT_TRUE(Panel()->IsFitLocked());

    ASSERT_TRUE(OpenDetailWindow(&frame, hub->Doc(), 1));
    ASSERT_FALSE(g_pLoadProgress.isNull());
    ASSERT_TRUE(g_pLoadProgress->isVisibleTo(Detail())) << "the full decode should still be running";
    Run(ID_DETAIL_CLOSE);
    EXPECT_FALSE(frame.m_bDetailOpen);
    Settle();
    EXPECT_TRUE(g_pLoadProgress.isNull() || !g_pLoadProgress->isVisible());

    // A new window shows the picture as usual.
    ASSERT_TRUE(Open(1));
    WaitUntil([&] { return g_pLoadProgress && !g_pLoadProgress->isVisible(); });
    EXPECT_EQ(View()->GetOrigTotalSize(), QSize(4000, 3000));
}

TEST_F(OperationTest, PauseFollowsPlayback)
{
    Record video;
    video.type = RECTYPE_VIDEO;
    video.path = fixtures::Avi();
    OpenCatalog({video});
    ASSERT_TRUE(Open(0));
    // Nothing plays: pause does nothing.
    Click(1071);
    EXPECT_FALSE(Panel()->m_bPaused);
    Click(1069);
    ASSERT_TRUE(WaitUntil([&] { return View()->IsVideoPlaying() != FALSE; }));
    EXPECT_TRUE(Panel()->m_bPauseAvailable);
    Click(1071);
    EXPECT_TRUE(Panel()->m_bPaused);
    EXPECT_TRUE(View()->IsVideoPaused());
    Click(1070);
    Settle();
    EXPECT_FALSE(Panel()->m_bPaused);
    EXPECT_FALSE(View()->IsVideoPlaying());
}

TEST_F(OperationTest, SaveAsWaitingForTheFullPictureSavesNothingOnceTheWindowMovedOnOrClosed)
{
    // Save As waits for the full decode of a large fitted JPEG and answers
    // the user meanwhile; what the user does then comes first.
    OpenSmallAndLargePicture();
    const QString out = testenv::MakeDir("save-while-decoding") + "/saved.png";
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool open;
    };
    const Case cases[] = {
        {"moved to another record", [&] { Open(0); }, true},
        {"closed", [&] { Detail()->close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(out);
        ASSERT_TRUE(Open(0));
        if (!Panel()->IsFitLocked())
            DoubleClickFit();
        ASSERT_TRUE(Panel()->IsFitLocked());
        ASSERT_TRUE(Open(1));
        ASSERT_TRUE(g_pLoadProgress && g_pLoadProgress->isVisibleTo(Detail()))
            << "the full decode should still be running";
        // Any Save-As dialog that comes is answered with a file name.
        int nDialogs = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++nDialogs;
                pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(out);
                QMetaObject::invokeMethod(pDialog, "accept");
            }
        });
        answer.start(5);
        QTimer::singleShot(0, c.meanwhile);
        Run(ID_IMAGE_SAVE_AS);
        Settle();
        EXPECT_EQ(nDialogs, 0);
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(frame.m_bDetailOpen != FALSE, c.open);
        if (c.open)
            EXPECT_EQ(View()->GetOrigTotalSize(), QSize(160, 120));
    }
}

} // namespace
