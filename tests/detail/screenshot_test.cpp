// Screenshots of the detail window with a picture, a video and a program
// record, for a person to look at (<build>/tests/detail/screenshots), with
// the checks a picture allows: the panes are there and painted.

#include "app/settings/settings_globals.h"
#include "data/field_items.h"
#include "detail/detail_data_view.h"
#include "detail/detail_multi_view.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "tests/detail/detail_fixture.h"
#include "tests/media/media_fixtures.h"

#include <QApplication>

using namespace detailtest;

namespace {

// Opens three records of one catalogue in turn in the same detail window and takes a picture of
// each through one helper, which fixes the size and lets the window settle first. The mode checks
// after each shot tie the picture to the kind of record on show.
class ScreenshotTest : public DetailTest {
protected:
    QImage Shot(const QString& name)
    {
        CDetailFrame* pDetail = Detail();
        pDetail->resize(900, 640);
        Settle();
        // The condition never holds, so this is a plain pause for the full limit, and its result
        // is ignored.
        WaitUntil([] { return false; }, 300);
        return Screenshot(*pDetail, name);
    }
};

TEST_F(ScreenshotTest, PictureVideoAndProgramRecords)
{
    Record picture;
    picture.path = PicturePath(QStringLiteral("sunset.png"), 640, 480);
    picture.title = QStringLiteral("夕焼け");
    picture.width = 640;
    picture.height = 480;
    picture.comment = QStringLiteral("海辺で撮影");
    Record video;
    video.type = RECTYPE_VIDEO;
    video.path = fixtures::Avi();
    video.width = fixtures::kVideoWidth;
    video.height = fixtures::kVideoHeight;
    video.frameNum = fixtures::kAviFrames;
    video.playTime = fixtures::kAviMs;
    Record program;
    program.type = RECTYPE_PROGRAM;
    program.path = ProgramPath(QStringLiteral("tool.EXE"));
    program.relatedApp = QStringLiteral("/usr/bin/true");
    // The order here sets the indexes used below: 0 the picture, 1 the video, 2 the program.
    OpenCatalog({picture, video, program});

    ASSERT_TRUE(Open(0));
    const QImage imgPicture = Shot(QStringLiteral("picture"));
    EXPECT_EQ(Detail()->GetOperationView()->m_nMode, UINT(RECTYPE_IMAGE));

    ASSERT_TRUE(Open(1));
    const QImage imgVideo = Shot(QStringLiteral("video"));
    EXPECT_TRUE(Detail()->GetDetailView()->m_bVideoLoaded);
    EXPECT_EQ(Detail()->GetOperationView()->m_nMode, UINT(RECTYPE_VIDEO));

    ASSERT_TRUE(Open(2));
    const QImage imgProgram = Shot(QStringLiteral("program"));
    EXPECT_EQ(Detail()->GetOperationView()->m_nMode, UINT(RECTYPE_PROGRAM));

    // The information tab and the Date page of the picture.
    ASSERT_TRUE(Open(0));
    // The program record was on show last, so the picture is opened again before its tab and page
    // are chosen.
    Detail()->GetMultiView()->ActivateTab(1);
    Detail()->GetDataView()->ShowPage(3);
    Shot(QStringLiteral("picture-info-date"));

    for (const QImage* p : {&imgPicture, &imgVideo, &imgProgram}) {
        // A null image has width 0, so this stops the test before the size check.
        ASSERT_FALSE(p->isNull());
        EXPECT_GE(p->width(), 900);
    }
    // QImage compares contents, so this fails if both records gave the same picture; the video's
    // is not compared.
    EXPECT_NE(imgPicture, imgProgram);
}

} // namespace
