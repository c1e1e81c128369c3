// Damaged copies of real pictures (cut short, bytes overwritten) in every
// format we read: each call either succeeds with a sane picture or fails
// with a negative code; nothing crashes, hangs or reads outside the data.

#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

TEST(DamagedFiles, CutAndOverwrittenCopiesFailCleanly)
{
    ImgBitmap colour;
    ASSERT_EQ(ImgFromDeviceBitmap(&colour, fixtures::FewColours(200)), IMG_SUCCESS);
    struct Source { int format; int bits; };
    const Source sources[] = {
        {IMG_FMT_BMP, 8}, {IMG_FMT_BMP, 16}, {IMG_FMT_JFIF, 24}, {IMG_FMT_GIF, 8}, {IMG_FMT_PNG, 8},
        {IMG_FMT_TIF_LZW, 8}, {IMG_FMT_TIF_JPEG_411, 24}, {IMG_FMT_TIF_CCITT_G4, 1}, {IMG_FMT_OS2_1, 4},
        {IMG_FMT_OS2_2, 8}, {IMG_FMT_WMF, 8}, {IMG_FMT_PSD, 24}, {IMG_FMT_EPS, 8}, {IMG_FMT_PCX, 8},
        {IMG_FMT_TGA, 8}, {IMG_FMT_WPG, 8}, {IMG_FMT_RAS, 8}, {IMG_FMT_CALS, 1}, {IMG_FMT_MAC, 1},
        {IMG_FMT_PICT, 8}, {IMG_FMT_MSP, 1}, {IMG_FMT_GEM, 1},
    };
    QRandomGenerator random(20240601);
    for (const Source& s : sources) {
        SCOPED_TRACE(s.format);
        QByteArray file;
        ASSERT_EQ(ImgSaveMemory(&file, colour, s.format, s.bits, 64), IMG_SUCCESS);
        for (int round = 0; round < 40; ++round) {
            QByteArray damaged = file;
            if (round % 2 == 0) {
                damaged.truncate(int(random.bounded(damaged.size())));
            } else {
                for (int k = 0; k < 1 + round / 8; ++k)
                    damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
            }
            ImgBitmap out;
            const int r = ImgLoadMemory(damaged, &out, 0);
            if (r == IMG_SUCCESS) {
                EXPECT_TRUE(out.allocated);
                EXPECT_GT(out.width, 0);
                EXPECT_LE(qint64(out.width) * out.height, kMaxPicturePixels);
            } else {
                EXPECT_LT(r, 0);
                EXPECT_FALSE(out.allocated);
            }
            QByteArray dib;
            if (r == IMG_SUCCESS) {
                EXPECT_EQ(ImgToDIB(out, &dib), IMG_SUCCESS);
            }
            ImgBitmap fromDib;
            const int d = ImgFromDIB(&fromDib, damaged.mid(14));
            EXPECT_TRUE(d == IMG_SUCCESS || d < 0);
        }
    }
}

} // namespace
