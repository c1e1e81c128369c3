// Frames and Save-As in the media view: a captured frame stored as the
// record's thumbnail (read back from Main), saving a frame under another
// name beside a pending capture, a frame that cannot be written, and the
// shown picture saved in several formats through the Save-As dialog and
// read back by readers that are not ours (Qt's, netpbm's); LEAD CMP and a
// cancelled dialog.

#include "data/main_set.h"
#include "media/video/fxvid32.h"
#include "data/video_facts.h"
#include "tests/imaging/external_readers.h"
#include "tests/imaging/picture_fixtures.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"
#include "tests/mediaview/media_view_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"
#include "tools/custom_save_dlg.h"
#include "tools/formats/save_formats.h"

#include "res/control_ids.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace mediaview;

namespace {

// Makes the clip on the first call for a size and hands back the same file afterwards. Ten frames
// at 10 per second last 1000 ms, the figures that Video() puts in the record.
QString VideoOfSize(int width, int height)
{
    static const QString dir = testenv::MakeDir("capture-videos");
    const QString path = QDir(dir).filePath(QStringLiteral("frame%1x%2.avi").arg(width).arg(height));
    if (!QFileInfo::exists(path)) {
        QString error;
        EXPECT_TRUE(fixtures::RunPipeline(
            QStringLiteral("videotestsrc num-buffers=10 pattern=smpte ! video/x-raw,format=I420,width=%1,height=%2,"
                           "framerate=10/1 ! jpegenc quality=95 ! avimux ! filesink location=\"%3\"")
                .arg(width)
                .arg(height)
                .arg(path),
            &error))
            << error.toStdString();
    }
    return path;
}

// The frame count and playing time are fixed to match VideoOfSize, so a change to that pipeline's
// length needs the same change here.
Record Video(const QString& path, int width, int height)
{
    Record r;
    r.type = 3;
    r.path = path;
    r.width = width;
    r.height = height;
    r.frameNum = 10;
    r.playTime = 1000;
    return r;
}

// While the next modal dialog runs: picks a file type (and sub-type), lets
// the caller adjust the dialog, puts the name in and presses OK (or
// Cancel when the path is empty).
void AnswerSaveDialog(int nFormat, int nSubType, const QString& path,
                      std::function<void(CCustomSaveDlg&)> adjust = {}, int nTries = 2000)
{
    // Has to be queued before the command that opens the dialog, because the lambda runs in the
    // event loop of that modal dialog. The first try has no delay and each retry waits 5 ms, so
    // 2000 retries allow about 10 seconds. It captures by value, since this function has returned
    // long before the timer fires.
    QTimer::singleShot(nTries == 2000 ? 0 : 5, [=] {
        auto* dlg = dynamic_cast<CCustomSaveDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            // Not open yet (the view may still be waiting for its picture).
            ASSERT_GT(nTries, 0) << "no Save-As dialog came";
            // Each retry is a new single-shot timer with one try fewer, until the assertion above
            // ends the chain at 0.
            AnswerSaveDialog(nFormat, nSubType, path, adjust, nTries - 1);
            return;
        }
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("名前を付けて保存"));
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        // The name filters stand in the order of the SAVEFMT_ numbers, so the format serves as the
        // index.
        dlg->selectNameFilter(dlg->nameFilters().at(nFormat));
        // The dialog takes up a new type on its timer tick; calling the tick here fills the
        // sub-type list before it is used below.
        dlg->OnTimer();
        // Sub-type 0 needs no step, because a newly chosen type starts on its first entry.
        if (nSubType > 0) {
            auto* combo = dlg->findChild<QComboBox*>(ControlName("combo", IDC_SAVE_SUBTYPE));
            combo->setCurrentIndex(nSubType);
            dlg->OnSubTypeSelChange();
        }
        if (adjust)
            adjust(*dlg);
        // The name goes in after the type, since a change of type rewrites the extension in this
        // field.
        dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // QFileDialog declares accept() protected, so it is invoked by name through the
        // meta-object.
        QMetaObject::invokeMethod(dlg, "accept");
    });
}

TEST(CaptureFrame, StoredAsTheThumbnailWithTheVideosSizeInMain)
{
    struct Case {
        int width, height;
        QSize thumb;
        thumbfix::BlobFormat format;
    };
    // 640 x 480 is reduced by 0.4 to 256 x 192 and stored as JPEG; 32 x 24 keeps its size and is
    // stored as BMP.
    const Case cases[] = {
        {640, 480, {256, 192}, thumbfix::BlobFormat::Jpeg},
        {32, 24, {32, 24}, thumbfix::BlobFormat::Bmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        UiRecorder ui;
        Catalog catalog({Video(VideoOfSize(c.width, c.height), c.width, c.height)});
        TestFrame frame;
        CDetailView& view = frame.MakeView(QSize(400, 300));
        Show(frame, catalog, 0);
        ASSERT_TRUE(view.m_bVideoLoaded);

        view.CaptureVideoFrame();
        EXPECT_TRUE(view.m_bFrameCaptured);
        // Compares the whole list, so a second notice to the frame would fail as well as a missing
        // one.
        EXPECT_EQ(frame.recordModified, std::vector<WPARAM>{1});
        EXPECT_EQ(QSize(view.m_bitmap.width, view.m_bitmap.height), c.thumb);
        // The frame passes through a file on its way into m_bitmap, and that file must be gone
        // once the capture is done.
        EXPECT_FALSE(QFileInfo::exists(VideoCaptureFile()));

        // The record's save: Edit, the frame in, Update.
        CMainSet set(&catalog.Database());
        set.m_strFilter = QStringLiteral("[ID] = 1");
        set.Open();
        set.Edit();
        QByteArray handle;
        // Fills the fields of the set's current record, so it has to stand between Edit and
        // Update. It also hands back the stored blob in handle and ends the pending capture, which
        // frees the bitmap.
        ASSERT_TRUE(view.StoreCapturedFrame(&set, &handle));
        set.Update();
        EXPECT_FALSE(view.m_bFrameCaptured);
        EXPECT_FALSE(view.m_bitmap.allocated);
        // Reads the row again, so that the checks below see what the database holds and not values
        // left in the members.
        set.Requery();
        // Main keeps the size of the video, not of its thumbnail: 640 x 480 beside a blob of 256 x
        // 192.
        EXPECT_EQ(set.m_Width, c.width);
        EXPECT_EQ(set.m_Height, c.height);
        EXPECT_EQ(set.m_FrameNum, 10);
        EXPECT_EQ(set.m_PlayTime, 1000);
        EXPECT_EQ(set.m_Binary.m_data, handle);
        EXPECT_EQ(thumbfix::FormatOf(set.m_Binary.m_data), c.format);
        EXPECT_EQ(thumbfix::LoadedSize(set.m_Binary.m_data), c.thumb);
        set.Close();
        // Nothing pending any more.
        QByteArray again;
        EXPECT_FALSE(view.StoreCapturedFrame(&set, &again));
        EXPECT_TRUE(ui.beeps.empty());
    }
}

// With a still picture shown, both commands are refused: one beep each, no message box and no
// notice to the frame.
TEST(CaptureFrame, NothingToCaptureWithoutAVideo)
{
    UiRecorder ui;
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(64, 48), "still.png");
    Catalog catalog({PlainRecord(1, path, 64, 48)});
    TestFrame frame;
    CDetailView& view = frame.MakeView(QSize(400, 300));
    Show(frame, catalog, 0);
    view.CaptureVideoFrame();
    view.SaveVideoFrameAs();
    EXPECT_FALSE(view.m_bFrameCaptured);
    EXPECT_TRUE(frame.recordModified.empty());
    EXPECT_EQ(ui.beeps.size(), 2u);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST(CaptureFrame, AFrameThatCannotBeWrittenBeepsWithoutADialog)
{
    Catalog catalog({Video(VideoOfSize(64, 48), 64, 48)});
    // A folder where the capture file goes: the control cannot write it.
    const QString capture = VideoCaptureFile();
    // Clears a file left at this path, because mkpath fails where a plain file stands.
    QFile::remove(capture);
    ASSERT_TRUE(QDir().mkpath(capture));
    struct Case {
        const char* what;
        void (CDetailView::*command)();
    };
    const Case cases[] = {
        {"save as", &CDetailView::SaveVideoFrameAs},
        {"capture", &CDetailView::CaptureVideoFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder and the frame are made anew for each case, so the counts below belong to
        // this one command.
        UiRecorder ui;
        TestFrame frame;
        CDetailView& view = frame.MakeView(QSize(400, 300));
        Show(frame, catalog, 0);
        ASSERT_TRUE(view.m_bVideoLoaded);
        // A dialog that came would be refused at once, and noted.
        int dialogs = 0;
        // The timer can fire during the command only if the command runs an event loop, as a modal
        // dialog does. Closing the dialog lets the command return, so the test fails on the count
        // instead of hanging.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* pModal = QApplication::activeModalWidget()) {
                ++dialogs;
                pModal->close();
            }
        });
        watch.start(5);
        (view.*c.command)();
        watch.stop();
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_FALSE(view.m_bFrameCaptured);
        EXPECT_TRUE(frame.recordModified.empty());
        EXPECT_TRUE(view.m_bVideoLoaded);
        // The failed write must leave what stood at the path as it was.
        EXPECT_TRUE(QFileInfo(capture).isDir());
    }
    // Later captures in this program use the same path, so the folder has to go before they run.
    QDir(capture).removeRecursively();
}

TEST(CaptureFrame, SavingAFrameLeavesAPendingCaptureAlone)
{
    UiRecorder ui;
    Catalog catalog({Video(VideoOfSize(640, 480), 640, 480)});
    TestFrame frame;
    CDetailView& view = frame.MakeView(QSize(400, 300));
    Show(frame, catalog, 0);
    view.CaptureVideoFrame();
    ASSERT_TRUE(view.m_bFrameCaptured);
    // QImage shares its pixels and copies on write, so this keeps the pending picture as it is now
    // for the comparison after the save.
    const QImage pending = view.m_bitmap.image;

    const QString out = testenv::MakeDir("frame-save") + "/frame.png";
    AnswerSaveDialog(SAVEFMT_PNG, 0, out);
    view.SaveVideoFrameAs();
    QImage saved;
    ASSERT_TRUE(saved.load(out, "PNG"));
    // The saved file has the video's full size, although the pending capture beside it is only
    // thumbnail size.
    EXPECT_EQ(saved.size(), QSize(640, 480));
    EXPECT_TRUE(view.m_bFrameCaptured);
    EXPECT_EQ(view.m_bitmap.image, pending);
    EXPECT_FALSE(QFileInfo::exists(VideoCaptureFile()));
    EXPECT_TRUE(ui.beeps.empty());
}

// Shows one 120 x 90 picture in a view and gives each test a folder for its output. Googletest
// builds the fixture anew for every test, so the recorder starts without beeps or boxes.
class SaveAs : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = fixtures::Smooth(120, 90);
        const QString path = thumbfix::WritePicture(source, "saveas.png");
        catalog = std::make_unique<Catalog>(std::vector<Record>{PlainRecord(1, path, 120, 90)});
        frame.MakeView(QSize(400, 300));
        Show(frame, *catalog, 0);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can count on
        // a loaded picture.
        ASSERT_TRUE(frame.view->m_bitmap.allocated);
        // The cancel test checks that this folder is empty, so SetUp must put nothing in it.
        dir = testenv::MakeDir("saveas-out");
    }

    UiRecorder ui;
    QImage source;
    // Declared before frame and so destroyed after it: the frame never outlives the catalogue it
    // shows.
    std::unique_ptr<Catalog> catalog;
    TestFrame frame;
    QString dir;
};

TEST_F(SaveAs, PictureInSeveralFormatsReadBackByOtherReaders)
{
    struct Case {
        int format, subType;
        const char* name;
        std::function<QImage(const QString&)> read;
        // Limits for the two comparisons below. 0 and 0.0 ask for the exact picture back; JPEG and
        // GIF lose detail and get room. GIF's 255 leaves single pixels free, so there only the
        // mean of 8 is a real bound.
        int maxDifference;
        double meanDifference;
    };
    auto qt = [](const QString& p) { return QImageReader(p).read(); };
    // Builds a reader for one netpbm tool. The inner lambda copies just the pointer, which stays
    // valid because the names passed are string literals.
    auto netpbm = [](const char* tool) {
        return [tool](const QString& p) { return external::ReadWithNetpbm(external::Tool(tool), p); };
    };
    const Case cases[] = {
        {SAVEFMT_BMP, 0, "out.bmp", qt, 0, 0.0},
        {SAVEFMT_PNG, 0, "out.png", qt, 0, 0.0},
        {SAVEFMT_JPEG, 2, "out.jpg", qt, 24, 3.0},   // 4:4:4 at the dialog's quality 64
        {SAVEFMT_GIF, 0, "out.gif", qt, 255, 8.0},   // 8 bits: a palette
        {SAVEFMT_TIFF, 7, "out.tif", netpbm("tifftopnm"), 0, 0.0}, // LZW
        {SAVEFMT_PCX, 0, "out.pcx", netpbm("pcxtoppm"), 0, 0.0},
        {SAVEFMT_RAS, 0, "out.ras", netpbm("rasttopnm"), 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir + "/" + c.name;
        // One queued answer serves one dialog, so each pass queues its own before it saves.
        AnswerSaveDialog(c.format, c.subType, out);
        frame.view->SaveImageAs();
        ASSERT_TRUE(QFileInfo::exists(out));
        const QImage read = c.read(out);
        ASSERT_FALSE(read.isNull());
        EXPECT_LE(fixtures::MaxDifference(source, read), c.maxDifference);
        EXPECT_LE(fixtures::MeanDifference(source, read), c.meanDifference);
    }
    EXPECT_TRUE(ui.beeps.empty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SaveAs, OneBitFormatsAndAChosenDepth)
{
    // CALS offers 1 bit only; a BMP at 8 bits holds a palette.
    const QString cals = dir + "/out.cal";
    // The depth is checked in the callback, while the dialog is open with its type chosen and not
    // yet accepted.
    AnswerSaveDialog(SAVEFMT_CALS, 0, cals, [](CCustomSaveDlg& dlg) { EXPECT_EQ(dlg.GetBitsPerPixel(), 1); });
    frame.view->SaveImageAs();
    EXPECT_EQ(external::GmIdentify(cals, "CALS", "%w %h"), QStringLiteral("120 90"));

    const QString bmp8 = dir + "/out8.bmp";
    // The callback runs after the type is chosen. Checked any earlier, the radio would be lost,
    // because choosing a type sets that type's default depth, 24 bits for BMP.
    AnswerSaveDialog(SAVEFMT_BMP, 0, bmp8, [](CCustomSaveDlg& dlg) {
        dlg.findChild<QRadioButton*>(ControlName("radio", IDC_SAVE_BITS_8))->setChecked(true);
    });
    frame.view->SaveImageAs();
    const QImage read(bmp8);
    // Qt loads a BMP with an 8-bit palette as Format_Indexed8, so the format shows the depth that
    // was written.
    EXPECT_EQ(read.format(), QImage::Format_Indexed8);
    EXPECT_LE(fixtures::ColourCount(read), 256);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SaveAs, LeadCmpFailsWithTheMessageAndCancelSavesNothing)
{
    const QString cmp = dir + "/out.cmp";
    AnswerSaveDialog(SAVEFMT_CMP, 0, cmp);
    frame.view->SaveImageAs();
    EXPECT_FALSE(QFileInfo::exists(cmp));
    EXPECT_EQ(ui.beeps.size(), 1u);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0], QStringLiteral("画像の保存に失敗しました。\nｴﾗｰｺｰﾄﾞ： -14"));

    // Drops the beep and box of the failed save, so that the checks below speak of the cancel
    // alone.
    ui.Clear();
    AnswerSaveDialog(SAVEFMT_BMP, 0, QString());
    frame.view->SaveImageAs();
    // Covers both saves: the failed CMP one must not have left a partial file under some other
    // name either.
    EXPECT_TRUE(QDir(dir).isEmpty());
    EXPECT_TRUE(ui.beeps.empty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST(SaveAsKinds, OnlyAPictureRecordSavesItsPicture)
{
    UiRecorder ui;
    Catalog catalog({PlainRecord(5, testenv::MakeDir("doc") + "/notes.txt", 0, 0)});
    TestFrame frame;
    CDetailView& view = frame.MakeView(QSize(400, 300));
    Show(frame, catalog, 0);
    // No answer is queued, so a dialog opened by mistake would hold the test inside this call.
    view.SaveImageAs(); // a card is no picture of the record
    EXPECT_EQ(ui.beeps.size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace

namespace {

TEST(SaveAsPending, SavesTheFullPictureWhileItIsStillDecoding)
{
    UiRecorder ui;
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(1600, 1200), "big.jpg", 4);
    Catalog catalog({PlainRecord(1, path, 1600, 1200)});
    TestFrame frame;
    frame.fitLocked = TRUE;
    CDetailView& view = frame.MakeView(QSize(400, 300));
    StartShowing(frame, catalog, 0);
    // 1600 / 4 = 400, the width of the view. Without this check the full picture might already be
    // there and the test would prove nothing about a pending one.
    ASSERT_EQ(view.m_bitmap.width, 400); // the reduced picture shown first
    const QString out = testenv::MakeDir("pending-save") + "/full.png";
    AnswerSaveDialog(SAVEFMT_PNG, 0, out);
    view.SaveImageAs();
    EXPECT_EQ(QImage(out).size(), QSize(1600, 1200));
    // The full picture has also taken the place of the reduced one in the view by the time the
    // save returns.
    EXPECT_EQ(view.m_bitmap.width, 1600);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace
