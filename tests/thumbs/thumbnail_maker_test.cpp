// Picture thumbnails: size and format by the source size, the JPEG quality,
// failures, the video row's frame size, the blob in the catalogue, and the
// progress preview.

#include "data/field_items.h"
#include "data/thumbnail_maker.h"
#include "data/thumbnail_rules.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QFile>
#include <QLabel>

#include <limits>

#include <gtest/gtest.h>

namespace {

using thumbfix::BlobFormat;

constexpr int kQuality = 64; // a new catalogue's thumbnail quality

// One source picture with the format and size its thumbnail must have. For 257 x 100 the longer
// side becomes 256 and the other 100 * 256 / 257 = 99.6, cut to 99. For 1000 x 1 the short side
// would be 0.256 and is raised to 1.
struct SizeCase {
    int width, height;
    BlobFormat format;
    int thumbWidth, thumbHeight;
};

// The scaling rule truncates, keeps a side of at least 1, and the format
// follows the source size (a side above 32 makes a JPEG).
const SizeCase kSizes[] = {
    {32, 32, BlobFormat::Bmp, 32, 32},      {33, 10, BlobFormat::Jpeg, 33, 10},
    {257, 100, BlobFormat::Jpeg, 256, 99},  {100, 257, BlobFormat::Jpeg, 99, 256},
    {1000, 1, BlobFormat::Jpeg, 256, 1},    {1, 1000, BlobFormat::Jpeg, 1, 256},
    {256, 256, BlobFormat::Jpeg, 256, 256}, {640, 480, BlobFormat::Jpeg, 256, 192},
    {480, 640, BlobFormat::Jpeg, 192, 256}, {300, 300, BlobFormat::Jpeg, 256, 256},
    {20, 30, BlobFormat::Bmp, 20, 30},      {32, 100, BlobFormat::Jpeg, 32, 100},
    {1, 1, BlobFormat::Bmp, 1, 1},
};

// Runs each size through the whole path from file to row, then checks ThumbnailSize against the
// same expected numbers, so the rule and the finished blob must agree.
TEST(PictureThumbnail, SizeAndFormatFollowTheSourceSize)
{
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const QImage source = thumbfix::Gradient(c.width, c.height);
        const QString path = thumbfix::WritePicture(source, QStringLiteral("p%1x%2.png").arg(c.width).arg(c.height));
        thumbfix::PendingRow row(RECTYPE_IMAGE);
        // A width no picture can have, so that any write to the field shows.
        row.Set().m_Width = -7;
        imaging::ImgBitmap bitmap;
        QByteArray thumb;
        CThumbnailMaker maker(&bitmap, kQuality);
        ASSERT_TRUE(maker.MakeThumbnail(path, &row.Set(), &thumb));
        EXPECT_EQ(thumbfix::FormatOf(thumb), c.format);
        EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(c.thumbWidth, c.thumbHeight));
        EXPECT_EQ(row.Set().m_Binary.m_data, thumb);
        EXPECT_FALSE(bitmap.allocated);          // the working picture is freed
        EXPECT_EQ(row.Set().m_Width, -7);        // only video rows get a size
        EXPECT_EQ(thumbs::ThumbnailSize(c.width, c.height), QSize(c.thumbWidth, c.thumbHeight));
        if (c.format == BlobFormat::Bmp) { // a small picture is kept exactly
            // BMP loses nothing, so the pixels can be compared one by one; JPEG results are
            // checked only by format and size.
            EXPECT_EQ(thumbfix::LoadedImage(thumb), source.convertToFormat(QImage::Format_RGB888));
        }
    }
}

// The row's m_Binary matching the thumbnail shows only what is in memory; this test goes on to
// store the row and compares the bytes read back.
TEST(PictureThumbnail, TheBlobIsStoredInTheCatalogue)
{
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(640, 480), QStringLiteral("stored.png"));
    thumbfix::PendingRow row(RECTYPE_IMAGE);
    imaging::ImgBitmap bitmap;
    QByteArray thumb;
    ASSERT_TRUE(CThumbnailMaker(&bitmap, kQuality).MakeThumbnail(path, &row.Set(), &thumb));
    EXPECT_EQ(row.UpdateAndReadBlob(), thumb);
}

TEST(PictureThumbnail, LargeJpegIsDecodedReducedAndScaledExactly)
{
    const QString path = thumbfix::WritePicture(thumbfix::PhotoLike(4000, 3000, 5), QStringLiteral("big.jpg"), 27);
    imaging::ImgBitmap bitmap;
    QSize source;
    ASSERT_EQ(thumbs::LoadThumbnailSource(path, &bitmap, &source), imaging::IMG_SUCCESS);
    // The reported size is that of the file, not of the reduced bitmap. Proportions and a video
    // row's size depend on it.
    EXPECT_EQ(source, QSize(4000, 3000));
    EXPECT_LT(bitmap.width, 4000);            // decoded at a reduced size ...
    EXPECT_GE(std::max(bitmap.width, bitmap.height), 256); // ... never below the thumbnail
    EXPECT_EQ(bitmap.bitsPerPixel, 24);

    thumbfix::PendingRow row(RECTYPE_IMAGE);
    QByteArray thumb;
    ASSERT_TRUE(CThumbnailMaker(&bitmap, kQuality).MakeThumbnail(path, &row.Set(), &thumb));
    EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Jpeg);
    // 3000 * 256 / 4000 is exactly 192, so the reduced decoding must not shift the result by a
    // pixel.
    EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(256, 192));
}

// The factor works as a compression strength: raising it must shrink the file. The source is a
// PNG, so no earlier JPEG loss affects the sizes, and its noise gives the encoder detail to
// discard.
TEST(PictureThumbnail, HigherQualityFactorGivesSmallerJpeg)
{
    const QString path = thumbfix::WritePicture(thumbfix::PhotoLike(640, 480, 9), QStringLiteral("quality.png"));
    // Starting at the largest value lets the first factor pass; each later one must be strictly
    // smaller than the one before.
    qsizetype previous = std::numeric_limits<qsizetype>::max();
    for (int quality : {2, 32, 64, 128, 200, 255}) {
        thumbfix::PendingRow row(RECTYPE_IMAGE);
        imaging::ImgBitmap bitmap;
        QByteArray thumb;
        ASSERT_TRUE(CThumbnailMaker(&bitmap, quality).MakeThumbnail(path, &row.Set(), &thumb));
        EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Jpeg);
        EXPECT_LT(thumb.size(), previous) << "quality factor " << quality;
        previous = thumb.size();
    }
}

// A failure must be signalled by one beep and no message box, and must leave the row, the output
// array and the working bitmap as they were.
TEST(PictureThumbnail, UnreadablePictureBeepsAndLeavesTheRowAlone)
{
    // Random bytes; a JPEG cut in half; no file at all.
    QFile whole(thumbfix::WritePicture(thumbfix::Gradient(300, 200), QStringLiteral("whole.jpg"), 20));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The file has just been opened, so read starts at its beginning and returns the first half.
    // PathFor only builds a name, so the last path has no file behind it.
    const QString paths[] = {thumbfix::WriteGarbage(QStringLiteral("noise.jpg")),
                             thumbfix::WriteBytes(QStringLiteral("cut.jpg"), whole.read(whole.size() / 2)),
                             thumbfix::PathFor(QStringLiteral("missing.png"))};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        UiRecorder ui;
        // A video row is used because a success would write its width; with an image row the -7
        // check below would prove nothing.
        thumbfix::PendingRow row(RECTYPE_VIDEO);
        row.Set().m_Width = -7;
        imaging::ImgBitmap bitmap;
        // Preset content tells an output left alone from one that was cleared.
        QByteArray thumb("untouched");
        EXPECT_FALSE(CThumbnailMaker(&bitmap, kQuality).MakeThumbnail(path, &row.Set(), &thumb));
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_EQ(thumb, QByteArray("untouched"));
        EXPECT_TRUE(row.Set().m_Binary.IsEmpty());
        EXPECT_EQ(row.Set().m_Width, -7);
        EXPECT_FALSE(bitmap.allocated);
    }
}

// The row gets the size of the frame itself, 640 x 480, while the blob holds the scaled 256 x 192
// picture.
TEST(PictureThumbnail, VideoRowReceivesTheSourceSize)
{
    const QString path = thumbfix::WritePicture(thumbfix::Gradient(640, 480), QStringLiteral("frame.png"));
    thumbfix::PendingRow row(RECTYPE_VIDEO);
    imaging::ImgBitmap bitmap;
    QByteArray thumb;
    ASSERT_TRUE(CThumbnailMaker(&bitmap, kQuality).MakeThumbnail(path, &row.Set(), &thumb));
    EXPECT_EQ(row.Set().m_Width, 640);
    EXPECT_EQ(row.Set().m_Height, 480);
    EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(256, 192));
}

// The maker keeps a pointer to the bitmap, so one maker first fails on the empty bitmap and then
// succeeds once it is filled. 400 x 100 scales to 256 x 64. Success frees the bitmap, so another
// thumbnail needs a new picture in it.
TEST(PictureThumbnail, FromTheWorkingBitmap)
{
    thumbfix::PendingRow row(RECTYPE_IMAGE);
    imaging::ImgBitmap bitmap;
    QByteArray thumb;
    CThumbnailMaker maker(&bitmap, kQuality);
    EXPECT_FALSE(maker.MakeThumbnailFromBitmap(&row.Set(), &thumb)); // nothing scanned yet
    EXPECT_TRUE(thumb.isEmpty());

    ASSERT_EQ(imaging::ImgFromDeviceBitmap(&bitmap, thumbfix::Gradient(400, 100)), imaging::IMG_SUCCESS);
    ASSERT_TRUE(maker.MakeThumbnailFromBitmap(&row.Set(), &thumb));
    EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Jpeg);
    EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(256, 64));
    EXPECT_EQ(row.Set().m_Binary.m_data, thumb);
    EXPECT_FALSE(bitmap.allocated);
}

// The picture grows or shrinks until one side fills the area. In 200 x 150, a 100 x 50 picture
// becomes 200 x 100 and starts at (150 - 100) / 2 = 25. A 50 x 100 one becomes 75 x 150, and its
// left edge, 62.5, is cut to 62.
TEST(ProgressPreview, PlacesThePictureByItsProportions)
{
    struct Case {
        QSize area;
        int width, height;
        QRect expected;
    };
    const Case cases[] = {
        {{200, 150}, 100, 50, {0, 25, 200, 100}}, // full width, centred vertically
        {{200, 150}, 50, 100, {62, 0, 75, 150}},  // full height, centred horizontally
        {{100, 100}, 80, 80, {0, 0, 100, 100}},
        {{200, 150}, 0, 50, {}},                   // nothing to divide by
        {{0, 150}, 100, 50, {}},
    };
    // A zero side in either the picture or the area must give an empty rectangle.
    for (const Case& c : cases)
        EXPECT_EQ(thumbs::ProgressPreviewRect(c.area, c.width, c.height), c.expected)
            << c.width << "x" << c.height;
}

TEST(ProgressPreview, ShowsTheThumbnailOnWhite)
{
    QImage red(100, 50, QImage::Format_RGB888);
    red.fill(Qt::red);
    const QString path = thumbfix::WritePicture(red, QStringLiteral("red.png"));
    QLabel preview;
    // The size is set before the thumbnail is made because the preview is laid out for the label's
    // area.
    preview.resize(200, 150);
    thumbfix::PendingRow row(RECTYPE_IMAGE);
    imaging::ImgBitmap bitmap;
    QByteArray thumb;
    ASSERT_TRUE(CThumbnailMaker(&bitmap, kQuality, &preview).MakeThumbnail(path, &row.Set(), &thumb));
    const QImage shown = preview.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 150));
    EXPECT_EQ(QColor(shown.pixel(100, 10)), QColor(Qt::white));  // above the picture
    EXPECT_EQ(QColor(shown.pixel(100, 140)), QColor(Qt::white)); // below it
    const QColor middle(shown.pixel(100, 75));
    // The colour has passed through JPEG, so red is tested with a margin instead of exactly.
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    EXPECT_EQ(QColor(shown.pixel(2, 30)).red(), middle.red());    // full width
}

} // namespace
