// Resize, paint, free, device bitmaps and packed DIBs.

#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"

#include <QPainter>
#include <QPixmap>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

// A picture of w x h blocks, each `cell` pixels square, in four colours.
QImage Blocks(int w, int h, int cell)
{
    // The index is the block's column plus its row, modulo 4, so blocks that touch along an edge
    // differ. For 2 x 2 blocks the sums are 0, 1 / 1, 2: red, green / green, blue.
    static const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(250, 250, 20)};
    QImage img(w * cell, h * cell, QImage::Format_RGB888);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, colours[(x / cell + y / cell) % 4]);
    return img;
}

TEST(Resize, ScalesInPlaceAndKeepsTheDepth)
{
    // 8 x 6 blocks of 4 pixels shrink to blocks of 2 (each output pixel
    // averages one colour) and grow to blocks of 8.
    ImgBitmap b = fixtures::Bitmap(Blocks(8, 6, 4));
    // 32 x 24 to 16 x 12 halves both axes, so exact equality with a freshly drawn 2-pixel grid can
    // be demanded.
    ASSERT_EQ(ImgResize(&b, 16, 12), IMG_SUCCESS);
    EXPECT_EQ(b.width, 16);
    EXPECT_EQ(b.height, 12);
    EXPECT_EQ(b.bitsPerPixel, 24);
    EXPECT_EQ(b.image.format(), QImage::Format_RGB888);
    EXPECT_EQ(fixtures::MaxDifference(b.image, Blocks(8, 6, 2)), 0);

    ImgBitmap grow = fixtures::Bitmap(Blocks(2, 2, 1));
    ASSERT_EQ(ImgResize(&grow, 8, 8), IMG_SUCCESS);
    // The corners keep the colours of the corner pixels.
    const QImage small = Blocks(2, 2, 1);
    EXPECT_EQ(grow.image.pixel(0, 0), small.pixel(0, 0));
    EXPECT_EQ(grow.image.pixel(7, 0), small.pixel(1, 0));
    EXPECT_EQ(grow.image.pixel(0, 7), small.pixel(0, 1));
    EXPECT_EQ(grow.image.pixel(7, 7), small.pixel(1, 1));

    // A palette picture keeps its palette.
    ImgBitmap palette;
    palette.image = fixtures::FewColours(16).convertToFormat(QImage::Format_Indexed8);
    palette.width = palette.image.width();
    palette.height = palette.image.height();
    // Indexed8 stores a byte per pixel whatever the declared depth, so 4 must be set by hand, and
    // the resize has to carry it over instead of deriving 8 from the image.
    palette.bitsPerPixel = 4;
    palette.allocated = true;
    ASSERT_EQ(ImgResize(&palette, 74, 46), IMG_SUCCESS);
    EXPECT_EQ(palette.image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(palette.bitsPerPixel, 4);
    // At twice the size, output pixel 2 comes from source pixel 2 / 2 = 1. The fixture is built
    // again because palette.image now holds the resized picture.
    EXPECT_EQ(palette.image.pixel(2, 2), fixtures::FewColours(16).pixel(1, 1));

    // b is still a valid 16 x 12 bitmap here, so the refusal is due to the zero width; the next
    // case pairs a valid size with a bitmap that holds nothing.
    EXPECT_EQ(ImgResize(&b, 0, 5), IMG_ERR_INVALID_PARAMETER);
    ImgBitmap empty;
    EXPECT_EQ(ImgResize(&empty, 5, 5), IMG_ERR_NOT_ALLOCATED);
}

TEST(Paint, WholeBitmapStretchedIntoTheRectangle)
{
    const QImage source = Blocks(2, 2, 1); // red, green / green, blue
    ImgBitmap b = fixtures::Bitmap(source);
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        // The inner block destroys the painter, which ends painting before the target's pixels are
        // read.
        QPainter p(&target);
        ASSERT_EQ(ImgPaint(&p, b, QRect(2, 3, 6, 4)), IMG_SUCCESS);
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            QRgb want = qRgb(0, 0, 0);
            // The rectangle covers x 2 to 7 and y 3 to 6, so each source pixel fills 3 x 2 target
            // pixels: (5, 4) maps to (1, 0), green. Everything outside must stay black, which
            // catches a stretch that spills over the edge.
            if (x >= 2 && x < 8 && y >= 3 && y < 7) want = source.pixel((x - 2) / 3, (y - 3) / 2);
            EXPECT_EQ(target.pixel(x, y), want) << x << "," << y;
        }

    // Alpha is not blended: the colour is copied.
    ImgBitmap alpha;
    alpha.image = QImage(1, 1, QImage::Format_ARGB32);
    // With alpha 0 a blending painter would leave the white background, so finding 10, 20, 30
    // proves a plain copy.
    alpha.image.setPixel(0, 0, qRgba(10, 20, 30, 0));
    alpha.width = alpha.height = 1;
    alpha.bitsPerPixel = 32;
    alpha.allocated = true;
    QImage onto(2, 2, QImage::Format_RGB32);
    onto.fill(Qt::white);
    {
        QPainter p(&onto);
        ASSERT_EQ(ImgPaint(&p, alpha, QRect(0, 0, 2, 2)), IMG_SUCCESS);
    }
    EXPECT_EQ(onto.pixel(1, 1), qRgb(10, 20, 30));

    ImgBitmap empty;
    // A live painter on a real image leaves the empty bitmap as the sole reason for the first
    // error; the second pairs a null painter with the valid b from above.
    QPainter p(&onto);
    EXPECT_EQ(ImgPaint(&p, empty, QRect(0, 0, 1, 1)), IMG_ERR_NOT_ALLOCATED);
    EXPECT_EQ(ImgPaint(nullptr, b, QRect(0, 0, 1, 1)), IMG_ERR_INVALID_PARAMETER);
}

TEST(Free, ClearsTheAllocatedFlagAndIsHarmlessTwice)
{
    ImgBitmap b = fixtures::Bitmap(fixtures::Colour());
    // Without this check, a flag that was false from the start would let the test pass.
    ASSERT_TRUE(b.allocated);
    EXPECT_EQ(ImgFree(&b), IMG_SUCCESS);
    EXPECT_FALSE(b.allocated);
    EXPECT_TRUE(b.image.isNull());
    EXPECT_EQ(b.width, 0);
    // The bitmap is already cleared here, and success again means callers may free without
    // tracking whether they did so before.
    EXPECT_EQ(ImgFree(&b), IMG_SUCCESS);
    EXPECT_EQ(ImgFree(nullptr), IMG_ERR_INVALID_PARAMETER);
}

TEST(DeviceBitmap, TwentyFourBitsWithTransparencyOnWhite)
{
    // A QPixmap needs a QGuiApplication, so the test program has to create one before this runs.
    QPixmap pixmap(4, 3);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.fillRect(0, 0, 2, 3, QColor(200, 10, 30));
    }
    ImgBitmap b;
    ASSERT_EQ(ImgFromDeviceBitmap(&b, pixmap), IMG_SUCCESS);
    EXPECT_EQ(b.bitsPerPixel, 24);
    EXPECT_EQ(b.image.format(), QImage::Format_RGB888);
    EXPECT_EQ(b.image.pixel(0, 0), qRgb(200, 10, 30));
    // The fill covers x 0 and 1, so this pixel is still fully transparent and must come out white,
    // not black.
    EXPECT_EQ(b.image.pixel(3, 2), qRgb(255, 255, 255));
    // b still holds the first picture, so the flag checked next shows that a failed call also
    // drops the old contents.
    EXPECT_EQ(ImgFromDeviceBitmap(&b, QPixmap()), IMG_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(b.allocated);
}

// Takes the depth from the caller because image.depth() cannot express 4 bits: an Indexed8 image
// reports 8.
ImgBitmap BitmapOf(const QImage& image, int bits)
{
    ImgBitmap b;
    b.image = image;
    b.width = image.width();
    b.height = image.height();
    b.bitsPerPixel = bits;
    b.allocated = true;
    return b;
}

TEST(Dib, RoundTripsAtEveryDepth)
{
    // bits goes into the ImgBitmap, dibBits is what the header must then declare.
    struct Row { const char* name; QImage image; int bits; int dibBits; };
    QImage mono = fixtures::BlackWhite().convertToFormat(QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const std::vector<Row> rows = {
        {"mono", mono, 1, 1},
        {"sixteen", fixtures::FewColours(16).convertToFormat(QImage::Format_Indexed8), 4, 4},
        {"palette", fixtures::FewColours(200).convertToFormat(QImage::Format_Indexed8), 8, 8},
        {"grey", fixtures::Grey().convertToFormat(QImage::Format_Grayscale8), 8, 8},
        {"colour", fixtures::Colour(), 24, 24},
        {"alpha", fixtures::WithAlpha(), 32, 32},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QByteArray dib;
        const ImgBitmap source = BitmapOf(r.image, r.bits);
        ASSERT_EQ(ImgToDIB(source, &dib), IMG_SUCCESS);
        EXPECT_TRUE(source.allocated);
        const uchar* d = reinterpret_cast<const uchar*>(dib.constData());
        // A packed DIB has no file header, so the 40-byte info header starts at offset 0: size at
        // 0, width at 4, height at 8, bit count at 14, all little-endian.
        EXPECT_EQ(qFromLittleEndian<quint32>(d), 40u);
        EXPECT_EQ(qFromLittleEndian<qint32>(d + 4), fixtures::kWidth);
        EXPECT_EQ(qFromLittleEndian<qint32>(d + 8), fixtures::kHeight); // bottom-up
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 14), r.dibBits);
        ImgBitmap back;
        ASSERT_EQ(ImgFromDIB(&back, dib), IMG_SUCCESS);
        // The last argument is true just for the 32-bit row, the one that carries alpha.
        EXPECT_EQ(fixtures::MaxDifference(r.image, back.image, r.bits == 32), 0);
    }
}

TEST(Dib, ReadsTopDownBitFieldsAndRefusesDamage)
{
    // A 2 x 2 top-down 16-bit 5-6-5 DIB: red, green / blue, white.
    QByteArray dib(40 + 12 + 8, '\0');
    uchar* d = reinterpret_cast<uchar*>(dib.data());
    qToLittleEndian<quint32>(40, d);
    qToLittleEndian<qint32>(2, d + 4);
    // The negative height makes the first stored row the top one; ignoring the sign would put blue
    // and white above red and green.
    qToLittleEndian<qint32>(-2, d + 8);
    qToLittleEndian<quint16>(1, d + 12);
    qToLittleEndian<quint16>(16, d + 14);
    qToLittleEndian<quint32>(3, d + 16); // bit fields
    qToLittleEndian<quint32>(0xF800, d + 40);
    qToLittleEndian<quint32>(0x07E0, d + 44);
    qToLittleEndian<quint32>(0x001F, d + 48);
    const quint16 pixels[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (int i = 0; i < 4; ++i) qToLittleEndian<quint16>(pixels[i], d + 52 + 2 * i);
    ImgBitmap b;
    ASSERT_EQ(ImgFromDIB(&b, dib), IMG_SUCCESS);
    EXPECT_EQ(b.bitsPerPixel, 24);
    EXPECT_EQ(b.image.pixel(0, 0), qRgb(255, 0, 0));
    // The 6-bit green value 63 must scale to 255; a plain shift left by two would give 252.
    EXPECT_EQ(b.image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(b.image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(b.image.pixel(1, 1), qRgb(255, 255, 255));

    // 55 bytes keep the header and masks whole but leave 3 of the 8 pixel bytes.
    EXPECT_EQ(ImgFromDIB(&b, dib.left(55)), IMG_ERR_CORRUPT); // rows cut short
    EXPECT_FALSE(b.allocated);
    QByteArray rle = dib;
    // Compression 1 is 8-bit run-length coding, which contradicts the 16-bit depth left in the
    // header. Writing through data() detaches the copy, so dib itself is unchanged.
    qToLittleEndian<quint32>(1, reinterpret_cast<uchar*>(rle.data()) + 16);
    EXPECT_EQ(ImgFromDIB(&b, rle), IMG_ERR_CORRUPT);
    // Eight bytes cannot even hold the 40-byte header.
    EXPECT_EQ(ImgFromDIB(&b, QByteArray(8, '\0')), IMG_ERR_CORRUPT);
    QByteArray out;
    ImgBitmap empty;
    EXPECT_EQ(ImgToDIB(empty, &out), IMG_ERR_NOT_ALLOCATED);
}

} // namespace
