// Loading: thumbnail blobs from memory, the reduced-size JPEG path, depths
// on request, and the row callback.

#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {

ImgBitmap Bitmap(const QImage& image)
{
    ImgBitmap b;
    EXPECT_EQ(ImgFromDeviceBitmap(&b, image), IMG_SUCCESS);
    return b;
}

TEST(LoadMemory, ThumbnailBlobsInBothFormats)
{
    // A JPEG thumbnail (a source over 32 pixels) and a BMP one (small).
    struct Row { int format; QImage picture; int tolerance; };
    for (const Row& r : {Row{IMG_FMT_JFIF, fixtures::Smooth(256, 192), 10}, Row{IMG_FMT_BMP, fixtures::Colour(20, 30), 0}}) {
        SCOPED_TRACE(r.format);
        QByteArray blob;
        ASSERT_EQ(ImgSaveMemory(&blob, Bitmap(r.picture), r.format, 24, 64), IMG_SUCCESS);
        ASSERT_FALSE(blob.isEmpty());
        ImgBitmap loaded;
        ASSERT_EQ(ImgLoadMemory(blob, &loaded), IMG_SUCCESS);
        EXPECT_TRUE(loaded.allocated);
        EXPECT_EQ(loaded.width, r.picture.width());
        EXPECT_EQ(loaded.height, r.picture.height());
        EXPECT_EQ(loaded.bitsPerPixel, 24);
        EXPECT_LE(fixtures::MaxDifference(r.picture, loaded.image), r.tolerance);
    }
    ImgBitmap none;
    EXPECT_EQ(ImgLoadMemory(QByteArray(), &none), IMG_ERR_NOT_A_PICTURE);
    EXPECT_EQ(ImgLoadMemory(nullptr, 10, &none), IMG_ERR_INVALID_PARAMETER);
}

TEST(LoadScaled, JpegDecodesSmallerButNotBelowTheWantedSide)
{
    const QString dir = testenv::MakeDir("scaled");
    struct Row { int w; int h; int side; bool reduced; };
    for (const Row& r : {Row{1600, 1200, 256, true}, Row{1200, 1600, 220, true}, Row{300, 200, 256, false}}) {
        SCOPED_TRACE(r.w);
        const QString path = dir + QString("/p%1x%2.jpg").arg(r.w).arg(r.h);
        ASSERT_EQ(ImgSaveFile(path, Bitmap(fixtures::Smooth(r.w, r.h)), IMG_FMT_JFIF, 24, 64), IMG_SUCCESS);
        ImgBitmap b;
        ASSERT_EQ(ImgLoadFileScaled(path, &b, r.side), IMG_SUCCESS);
        EXPECT_EQ(b.bitsPerPixel, 24);
        const int longer = std::max(b.width, b.height);
        EXPECT_GE(longer, std::min(r.side, std::max(r.w, r.h)));
        if (r.reduced) {
            // At most halving too little: the decoder's steps are 1/2, 1/4, 1/8.
            EXPECT_LT(longer, 2 * r.side);
            EXPECT_NEAR(double(b.width) / b.height, double(r.w) / r.h, 0.02);
        } else {
            EXPECT_EQ(b.width, r.w);
            EXPECT_EQ(b.height, r.h);
        }
    }
    // Other formats come at their full size.
    const QString png = dir + "/p.png";
    ASSERT_EQ(ImgSaveFile(png, Bitmap(fixtures::Colour(600, 400)), IMG_FMT_PNG, 24, 0), IMG_SUCCESS);
    ImgBitmap b;
    ASSERT_EQ(ImgLoadFileScaled(png, &b, 100), IMG_SUCCESS);
    EXPECT_EQ(b.width, 600);
    EXPECT_EQ(ImgLoadFileScaled(png, &b, 0), IMG_ERR_INVALID_PARAMETER);
}

TEST(LoadFile, DepthsOnRequest)
{
    const QString dir = testenv::MakeDir("depths");
    const QString path = dir + "/alpha.png";
    ImgBitmap source;
    source.image = fixtures::WithAlpha();
    source.width = source.image.width();
    source.height = source.image.height();
    source.bitsPerPixel = 32;
    source.allocated = true;
    ASSERT_EQ(ImgSaveFile(path, source, IMG_FMT_PNG, 32, 0), IMG_SUCCESS);

    ImgBitmap b;
    ASSERT_EQ(ImgLoadFile(path, &b, 32), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(fixtures::MaxDifference(source.image, b.image, true), 0);
    ASSERT_EQ(ImgLoadFile(path, &b, 24), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_RGB888);
    EXPECT_LE(fixtures::MaxDifference(source.image, b.image), 1); // put on white
    ASSERT_EQ(ImgLoadFile(path, &b, 8), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_Indexed8);
    EXPECT_LE(b.image.colorCount(), 256);
    EXPECT_EQ(b.bitsPerPixel, 8);
    ASSERT_EQ(ImgLoadFile(path, &b, 1), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_Mono);
    EXPECT_EQ(b.bitsPerPixel, 1);
    EXPECT_EQ(ImgLoadFile(path, &b, 16), IMG_ERR_BITS_PER_PIXEL);

    // A grey file loads as stored as grey.
    const QString grey = dir + "/grey.png";
    ASSERT_EQ(ImgSaveFile(grey, Bitmap(fixtures::Grey()), IMG_FMT_PNG, 8, 0), IMG_SUCCESS);
    ASSERT_EQ(ImgLoadFile(grey, &b, 0), IMG_SUCCESS);
    EXPECT_EQ(b.bitsPerPixel, 8);
    EXPECT_EQ(fixtures::MaxDifference(fixtures::Grey(), b.image), 0);
}

TEST(LoadFile, RowCallbackSeesEveryRowAndCanStop)
{
    const QString dir = testenv::MakeDir("callback");
    const QString path = dir + "/p.bmp";
    ASSERT_EQ(ImgSaveFile(path, Bitmap(fixtures::Colour()), IMG_FMT_BMP, 24, 0), IMG_SUCCESS);
    std::vector<int> rows;
    ImgBitmap b;
    ASSERT_EQ(ImgLoadFile(path, &b, 24, [&](int row, int count) {
        rows.push_back(row);
        EXPECT_EQ(count, 1);
        return 1;
    }), IMG_SUCCESS);
    ASSERT_EQ(int(rows.size()), fixtures::kHeight);
    for (int i = 0; i < fixtures::kHeight; ++i) EXPECT_EQ(rows[size_t(i)], i);

    int calls = 0;
    EXPECT_EQ(ImgLoadFile(path, &b, 24, [&](int row, int) {
        ++calls;
        return row == 5 ? 0 : 1;
    }), IMG_ERR_CANCELLED);
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(b.allocated);
}

} // namespace
