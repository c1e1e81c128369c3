// Our readers on files assembled here byte by byte from the published
// layouts, covering forms our writers never produce: Paint version 1 and
// blank rows, GEM pattern runs and line repeats, sixteen-colour GEM files
// without a colour table, raw, 16-bit, CMYK and transparent Photoshop
// composites, and other metafile bitmap records.

#include <gtest/gtest.h>

#include "platform/imaging/formats/own_formats.h"
#include "tests/imgformats/byte_builder.h"
#include "tests/imgformats/fixtures.h"

#include <cstring>
#include <vector>

using namespace imgfmt;
using namespace imgtest;

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Rows of '#' (black) and '.' (white).
void ExpectBlackWhite(const QImage& img, const std::vector<const char*>& rows)
{
    ASSERT_EQ(img.height(), int(rows.size()));
    for (int y = 0; y < img.height(); ++y) {
        ASSERT_EQ(img.width(), int(strlen(rows[size_t(y)])));
        for (int x = 0; x < img.width(); ++x)
            EXPECT_EQ(img.pixel(x, y), rows[size_t(y)][x] == '#' ? kBlack : kWhite) << "pixel " << x << "," << y;
    }
}

QByteArray MspHeader(bool version2, unsigned w, unsigned h)
{
    unsigned words[16] = {version2 ? 0x694Cu : 0x6144u, version2 ? 0x536Eu : 0x4D6Eu, w, h, 1, 1, 1, 1, w, h, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) words[12] ^= words[i];
    Bytes b;
    for (unsigned v : words) b.le16(v);
    return b;
}

} // namespace

TEST(ReaderLayouts, PaintVersionsOneAndTwo)
{
    QImage img;
    QString error;
    // Version 1: plain rows, a set bit is white.
    ASSERT_TRUE(ReadMsp(Bytes().add(MspHeader(false, 10, 2)).list({0xFF, 0xC0, 0x0F, 0x00}), img, &error)) << qPrintable(error);
    ExpectBlackWhite(img, {"..........", "####....##"});

    // Version 2: a row table, then runs (0, count, value) and literals; a
    // zero-length row is blank, and a run longer than the row is cut off.
    const QByteArray v2 = Bytes()
                              .add(MspHeader(true, 20, 4))
                              .le16(3).le16(4).le16(3).le16(0)
                              .list({0x00, 0x03, 0xFF})
                              .list({0x03, 0x00, 0xFF, 0x0F})
                              .list({0x00, 0x05, 0x00});
    ASSERT_TRUE(ReadMsp(v2, img, &error)) << qPrintable(error);
    ExpectBlackWhite(img, {"....................", "########........####", "####################",
                           "...................."});
    ImageInfo info;
    ASSERT_TRUE(ReadMspInfo(v2, info, &error));
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(info.height, 4);
    EXPECT_EQ(info.bitsPerPixel, 1);
}

TEST(ReaderLayouts, GemRunsPatternsAndLineRepeats)
{
    // 16 x 4, one plane, pattern length 2.
    const QByteArray gem = Bytes()
                               .be16(1).be16(8).be16(1).be16(2).be16(85).be16(85).be16(16).be16(4)
                               .list({0x00, 0x00, 0xFF, 0x02, 0x00, 0x01, 0xF0, 0x0F}) // two rows of a pattern
                               .list({0x81, 0x01})                                     // solid black, solid white
                               .list({0x80, 0x02, 0xAA, 0x55});                        // bit string
    QImage img;
    QString error;
    ASSERT_TRUE(ReadGemImg(gem, img, &error)) << qPrintable(error);
    ExpectBlackWhite(img, {"####........####", "####........####", "########........", "#.#.#.#..#.#.#.#"});
}

TEST(ReaderLayouts, GemColourPlanes)
{
    // Sixteen pixels, pixel x having the value x: plane p holds bit p.
    auto planesFor = [](int planes) {
        Bytes b;
        for (int p = 0; p < planes; ++p) {
            unsigned row = 0;
            for (int x = 0; x < 16; ++x)
                if ((x >> p) & 1) row |= 0x8000u >> x;
            b.list({0x80, 0x02}).be16(row);
        }
        return QByteArray(b);
    };
    QImage img;
    QString error;

    // With an XIMG colour table (thousandths of full strength).
    Bytes ximg;
    ximg.be16(1).be16(11 + 3 * 4).be16(2).be16(2).be16(85).be16(85).be16(16).be16(1).text("XIMG").be16(0);
    const unsigned table[4][3] = {{1000, 1000, 1000}, {1000, 0, 0}, {0, 500, 0}, {0, 0, 0}};
    for (const auto& c : table) ximg.be16(c[0]).be16(c[1]).be16(c[2]);
    ximg.add(planesFor(2).left(8)); // two planes of 16 pixels
    ASSERT_TRUE(ReadGemImg(ximg, img, &error)) << qPrintable(error);
    ASSERT_EQ(img.size(), QSize(16, 1));
    const QRgb want[4] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 0)};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(img.pixel(x, 0), want[x]) << x;

    // Four planes and no table: the usual sixteen colours, as netpbm's
    // gemtopnm reads them.
    const QByteArray plain = Bytes().be16(1).be16(8).be16(4).be16(2).be16(85).be16(85).be16(16).be16(1).add(planesFor(4));
    ASSERT_TRUE(ReadGemImg(plain, img, &error)) << qPrintable(error);
    ImageInfo info;
    ASSERT_TRUE(ReadGemImgInfo(plain, info, &error));
    EXPECT_EQ(info.bitsPerPixel, 4);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)); // no bits: white
    EXPECT_EQ(img.pixel(7, 0), qRgb(170, 170, 170)); // red, green, blue: light grey
    EXPECT_EQ(img.pixel(8, 0), qRgb(85, 85, 85));    // dimming alone: dark grey
    EXPECT_EQ(img.pixel(15, 0), qRgb(0, 0, 0));      // all four: black
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 0, 0));     // red
    EXPECT_EQ(img.pixel(9, 0), qRgb(170, 0, 0));     // dim red
    if (HaveProgram(QStringLiteral("gemtopnm"))) {
        QString why;
        const QImage theirs = RunDecoder(QStringLiteral("gemtopnm"), {QStringLiteral("%in")}, plain,
                                         QStringLiteral("img"), QString(), &why);
        ASSERT_FALSE(theirs.isNull()) << qPrintable(why);
        const Difference d = Compare(theirs, img);
        EXPECT_EQ(d.maxChannel, 0) << qPrintable(Describe(d));
    }
}

namespace {

// A raw (uncompressed) Photoshop file; `layerCount` < 0 marks the first
// extra channel as the composite's transparency.
QByteArray RawPsd(int w, int h, int channels, int depth, int mode, int layerCount, const QByteArray& planes,
                  const QByteArray& colourData = QByteArray())
{
    Bytes b;
    b.text("8BPS").be16(1).fill(6, 0).be16(unsigned(channels)).be32(unsigned(h)).be32(unsigned(w)).be16(unsigned(depth)).be16(unsigned(mode));
    b.be32(unsigned(colourData.size())).add(colourData);
    b.be32(0);
    if (layerCount == 0) {
        b.be32(0);
    } else {
        b.be32(4 + 4).be32(2).be16(unsigned(layerCount) & 0xFFFF).be16(0);
    }
    b.be16(0).add(planes);
    return b;
}

} // namespace

TEST(ReaderLayouts, PhotoshopRawCompositeForms)
{
    QImage img;
    QString error;
    ImageInfo info;
    // RGB plus one extra channel, 2 x 1: red plane, green, blue, extra.
    const QByteArray planes = Bytes().list({255, 0}).list({0, 255}).list({10, 20}).list({128, 255});
    ASSERT_TRUE(ReadPsd(RawPsd(2, 1, 4, 8, 3, -1, planes), img, &error)) << qPrintable(error);
    EXPECT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(img.pixel(0, 0), qRgba(255, 0, 10, 128));
    EXPECT_EQ(img.pixel(1, 0), qRgba(0, 255, 20, 255));
    ASSERT_TRUE(ReadPsdInfo(RawPsd(2, 1, 4, 8, 3, -1, planes), info, &error));
    EXPECT_EQ(info.bitsPerPixel, 32);
    // Without the mark the extra channel is a saved selection, not alpha.
    ASSERT_TRUE(ReadPsd(RawPsd(2, 1, 4, 8, 3, 0, planes), img, &error)) << qPrintable(error);
    EXPECT_FALSE(img.hasAlphaChannel());
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 10));
    ASSERT_TRUE(ReadPsdInfo(RawPsd(2, 1, 4, 8, 3, 0, planes), info, &error));
    EXPECT_EQ(info.bitsPerPixel, 24);

    // 16-bit grey: the high byte of each big-endian sample.
    ASSERT_TRUE(ReadPsd(RawPsd(3, 1, 1, 16, 1, 0, Bytes().be16(0x1234).be16(0xFFFF).be16(0x00FF)), img, &error))
        << qPrintable(error);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0x12, 0x12, 0x12));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 0));

    // CMYK, stored as 255 minus the ink: no cyan, full magenta, no yellow,
    // no black is magenta; full black is black.
    ASSERT_TRUE(ReadPsd(RawPsd(2, 1, 4, 8, 4, 0, Bytes().list({255, 255}).list({0, 255}).list({255, 255}).list({255, 0})),
                        img, &error))
        << qPrintable(error);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));

    // Bitmap mode: a set bit is black.
    ASSERT_TRUE(ReadPsd(RawPsd(10, 1, 1, 1, 0, 0, Bytes().list({0xF0, 0x40})), img, &error)) << qPrintable(error);
    ExpectBlackWhite(img, {"####.....#"});

    // Indexed: the colour data is 256 reds, 256 greens, 256 blues.
    QByteArray table(768, '\0');
    table[1] = char(200);
    table[256 + 1] = char(100);
    table[512 + 1] = char(50);
    ASSERT_TRUE(ReadPsd(RawPsd(2, 1, 1, 8, 2, 0, Bytes().list({1, 0}), table), img, &error)) << qPrintable(error);
    EXPECT_EQ(img.pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(ReaderLayouts, MetafileBitmapRecords)
{
    // No placeable header; a background colour record, then a DIBBITBLT
    // with a top-down 4-bit bitmap of 3 x 2 pixels.
    Bytes dib;
    dib.le32(40).le32(3).le32(0xFFFFFFFEu).le16(1).le16(4).le32(0).le32(8).le32(0).le32(0).le32(2).le32(0);
    dib.list({0, 0, 255, 0}).list({0, 255, 0, 0}); // palette: red, green (blue, green, red, 0)
    dib.list({0x01, 0x00, 0, 0}).list({0x10, 0x10, 0, 0});
    const unsigned bltWords = (6 + 16 + unsigned(dib.size())) / 2;
    const QByteArray blt = Bytes().le32(bltWords).le16(0x0940).le32(0x00CC0020).le16(0).le16(0).le16(2).le16(3).le16(0).le16(0).add(dib);
    const QByteArray bkColour = Bytes().le32(5).le16(0x0201).le32(0x00FFFFFF);
    const QByteArray lineTo = Bytes().le32(5).le16(0x0213).le16(10).le16(10);
    auto metafile = [&](std::initializer_list<QByteArray> records) {
        Bytes body;
        for (const QByteArray& r : records) body.add(r);
        body.le32(3).le16(0);
        return QByteArray(Bytes().le16(1).le16(9).le16(0x0300).le32(9 + unsigned(body.size()) / 2).le16(0).le32(bltWords).le16(0).add(body));
    };
    const QByteArray wmf = metafile({bkColour, blt});
    QImage img;
    QString error;
    ASSERT_TRUE(ReadWmf(wmf, img, &error)) << qPrintable(error);
    ASSERT_EQ(img.size(), QSize(3, 2));
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    EXPECT_EQ(img.pixel(0, 0), red);
    EXPECT_EQ(img.pixel(1, 0), green);
    EXPECT_EQ(img.pixel(2, 0), red);
    EXPECT_EQ(img.pixel(0, 1), green);
    EXPECT_EQ(img.pixel(1, 1), red);
    EXPECT_EQ(img.pixel(2, 1), green);

    // Metafiles that are not just one picture are left to a general
    // renderer: no bitmap, drawing besides the bitmap, two bitmaps.
    for (const QByteArray& other : {metafile({bkColour}), metafile({blt, lineTo}), metafile({lineTo, blt}), metafile({blt, blt})}) {
        img = QImage(1, 1, QImage::Format_RGB32);
        error.clear();
        EXPECT_FALSE(ReadWmf(other, img, &error));
        EXPECT_TRUE(img.isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}
