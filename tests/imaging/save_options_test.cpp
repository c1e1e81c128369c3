// What the save options turn into inside the files: JPEG quality and
// sampling, TIFF compression and group 3 options, TIFF JPEG sampling.

#include "external_readers.h"
#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {

// Saves small colour pictures with different format codes, depths and quality factors, then checks
// the results from outside the library. JPEG files go to a test directory, where GraphicsMagick
// reports their quality, sampling or colour space; TIFF files stay in memory and their tags are
// read directly. Each save must succeed before its result is examined, so a failed save ends the
// test instead of giving misleading values.
TEST(SaveOptions, QualityFactorMapsMonotonicallyOntoJpegQuality)
{
    const QString dir = testenv::MakeDir("quality");
    const ImgBitmap b = fixtures::Bitmap(fixtures::Colour(120, 90));
    // The quality the JPEG's tables were made with, as GraphicsMagick
    // estimates it.
    struct Row { int factor; int quality; };
    // The factor runs against quality: 2 gives the best and 255 the worst. The last two rows lie
    // outside that range and must act like its ends, 0 like 2 and 400 like 255.
    for (const Row& r : {Row{2, 100}, Row{64, 76}, Row{255, 1}, Row{0, 100}, Row{400, 1}}) {
        const QString path = dir + QString("/q%1.jpg").arg(r.factor);
        ASSERT_EQ(ImgSaveFile(path, b, IMG_FMT_JFIF, 24, r.factor), IMG_SUCCESS);
        EXPECT_EQ(external::GmIdentify(path, "JPEG", "%Q").toInt(), r.quality) << r.factor;
    }
    qint64 last = std::numeric_limits<qint64>::max();
    // Steps of 23 from 2 land exactly on 255, so both ends are covered. Sizes may stay equal
    // between steps but must not grow.
    for (int factor = 2; factor <= 255; factor += 23) {
        QByteArray jpeg;
        ASSERT_EQ(ImgSaveMemory(&jpeg, b, IMG_FMT_JFIF, 24, factor), IMG_SUCCESS);
        EXPECT_LE(jpeg.size(), last) << factor;
        last = jpeg.size();
    }
}

TEST(SaveOptions, JpegSubTypesAreSamplingFactors)
{
    const QString dir = testenv::MakeDir("sampling");
    const ImgBitmap b = fixtures::Bitmap(fixtures::Colour(64, 48));
    struct Row { int code; const char* factors; };
    for (const Row& r : {Row{IMG_FMT_JFIF_411, "2x2,1x1,1x1"}, Row{IMG_FMT_JFIF_422, "2x1,1x1,1x1"},
                         Row{IMG_FMT_JFIF, "1x1,1x1,1x1"}}) {
        const QString path = dir + QString("/s%1.jpg").arg(r.code);
        ASSERT_EQ(ImgSaveFile(path, b, r.code, 24, 64), IMG_SUCCESS);
        EXPECT_EQ(external::GmIdentify(path, "JPEG", "%[JPEG-Sampling-factors]"), r.factors);
    }
    // Eight bits is one grey component.
    const QString grey = dir + "/grey.jpg";
    // The code asks for 2x2 sampling and the picture is in colour, but the depth of 8 decides: no
    // colour components are left to sample.
    ASSERT_EQ(ImgSaveFile(grey, b, IMG_FMT_JFIF_411, 8, 64), IMG_SUCCESS);
    EXPECT_EQ(external::GmIdentify(grey, "JPEG", "%[JPEG-Colorspace-Name]"), "GRAYSCALE");
}

TEST(SaveOptions, TiffCompressionsAndTheirTags)
{
    const QString dir = testenv::MakeDir("tiff_tags");
    const ImgBitmap colour = fixtures::Bitmap(fixtures::Colour(64, 48));
    // An empty sampling list or a g3options of -1 means the tag is not checked, not that it must
    // be missing. A photometric of 0 accepts 0 or 1.
    struct Row { int code; quint32 compression; quint32 photometric; QList<quint32> sampling; qint64 g3options; };
    const std::vector<Row> rows = {
        {IMG_FMT_TIF, 1, 2, {}, -1},
        {IMG_FMT_TIF_LZW, 5, 2, {}, -1},
        {IMG_FMT_TIF_CCITT_G3_1D, 3, 0, {}, 4},
        {IMG_FMT_TIF_CCITT_G3_2D, 3, 0, {}, 5},
        {IMG_FMT_TIF_CCITT_G4, 4, 0, {}, -1},
        {IMG_FMT_TIF_JPEG_411, 7, 6, {2, 2}, -1},
        {IMG_FMT_TIF_JPEG_422, 7, 6, {2, 1}, -1},
        {IMG_FMT_TIF_JPEG, 7, 6, {1, 1}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        QByteArray tiff;
        // Every row is saved from the same colour picture at 24 bits, so the fax codes must do
        // their own reduction to black and white.
        ASSERT_EQ(ImgSaveMemory(&tiff, colour, r.code, 24, 64), IMG_SUCCESS);
        const auto tags = external::TiffTags(tiff);
        EXPECT_EQ(tags.value(259), QList<quint32>{r.compression});
        if (r.photometric == 0) {
            // Fax codings hold black and white: either sense is fine.
            ASSERT_FALSE(tags.value(262).isEmpty());
            EXPECT_LE(tags.value(262).first(), 1u);
        } else {
            EXPECT_EQ(tags.value(262), QList<quint32>{r.photometric});
        }
        if (!r.sampling.isEmpty()) {
            EXPECT_EQ(tags.value(530), r.sampling);
        }
        if (r.g3options >= 0) {
            // The two group 3 rows differ in bit 0, which marks two-dimensional coding: 4 without
            // it, 5 with it.
            EXPECT_EQ(tags.value(292), QList<quint32>{quint32(r.g3options)});
        }
    }
}

} // namespace
