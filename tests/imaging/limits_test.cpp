// The limits of a decode: a picture whose header says it is larger than the
// limits fails with IMG_ERR_NO_MEMORY, in every format, before anything is
// allocated; small files that say they are huge (within the limits) still
// make thumbnails, read while they are reduced.

#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/imgformats/byte_builder.h"
#include "tests/support/test_env.h"

#include <zlib.h>

#include <gtest/gtest.h>

using namespace imaging;
using imgtest::Bytes;

namespace {

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray body = QByteArray(type, 4) + data;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    return Bytes().be32(std::uint32_t(data.size())).add(body).be32(std::uint32_t(crc));
}

// A PNG of zero samples (black), compressed as well as zlib can: 30000 x
// 4000 at one bit takes some 15 KB.
QByteArray BlackPng(int width, int height, int depth, int colourType, int channels)
{
    const qint64 rowBytes = 1 + (qint64(width) * depth * channels + 7) / 8;
    QByteArray row(qsizetype(rowBytes), '\0');
    QByteArray compressed;
    z_stream z{};
    deflateInit(&z, 9);
    unsigned char out[1 << 16];
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(out), qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    const QByteArray header = Bytes().be32(std::uint32_t(width)).be32(std::uint32_t(height)).u8(unsigned(depth))
                                  .u8(unsigned(colourType)).u8(0).u8(0).u8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", compressed)
        + PngChunk("IEND", QByteArray());
}

// Headers only, each saying how large the picture is.
QByteArray JpegHeader(int width, int height)
{
    Bytes b;
    b.list({0xFF, 0xD8});
    b.list({0xFF, 0xC0}).be16(17).u8(8).be16(unsigned(height)).be16(unsigned(width)).u8(3);
    for (unsigned c = 1; c <= 3; ++c) b.u8(c).u8(0x11).u8(0);
    b.list({0xFF, 0xDA}).be16(12).u8(3).list({1, 0, 2, 0x11, 3, 0x11}).list({0, 63, 0});
    return b.list({0x00, 0xFF, 0xD9});
}

QByteArray TiffHeader(int width, int height)
{
    Bytes b;
    b.text("II").le16(42).le32(8).le16(4);
    auto entry = [&](unsigned tag, unsigned type, std::uint32_t value) { b.le16(tag).le16(type).le32(1).le32(value); };
    entry(256, 4, std::uint32_t(width));
    entry(257, 4, std::uint32_t(height));
    entry(258, 3, 8);
    entry(262, 3, 1);
    return b.le32(0).fill(64, 0);
}

QByteArray BmpHeader(int width, int height)
{
    Bytes b;
    b.text("BM").le32(0).le32(0).le32(54);
    b.le32(40).le32(std::uint32_t(width)).le32(std::uint32_t(height)).le16(1).le16(24).le32(0).le32(0);
    return b.le32(0).le32(0).le32(0).le32(0).fill(64, 0);
}

QByteArray GifHeader(int width, int height)
{
    return Bytes().text("GIF89a").le16(unsigned(width)).le16(unsigned(height)).u8(0).u8(0).u8(0)
        .u8(0x2C).le16(0).le16(0).le16(unsigned(width)).le16(unsigned(height)).u8(0).u8(2).list({2, 0x4C, 0x01, 0, 0x3B});
}

QByteArray PsdHeader(int width, int height, unsigned channels = 3)
{
    Bytes b;
    b.text("8BPS").be16(1).fill(6, 0).be16(channels).be32(std::uint32_t(height)).be32(std::uint32_t(width)).be16(8).be16(3);
    return b.be32(0).be32(0).be32(0).be16(1);
}

// A GEM image of one plane in which every line is one run of black bytes,
// each line repeated 255 times: a few hundred bytes for 11000 x 11000.
QByteArray BlackGem(int width, int height)
{
    Bytes b;
    b.be16(1).be16(8).be16(1).be16(2).be16(85).be16(85).be16(unsigned(width)).be16(unsigned(height));
    for (int y = 0; y < height; y += 255) {
        b.list({0, 0, 0xFF}).u8(unsigned(std::min(255, height - y)));
        for (int left = (width + 7) / 8; left > 0; left -= 127) b.u8(0x80u | unsigned(std::min(left, 127)));
    }
    return b;
}

// A Photoshop RGB picture whose rows are each one PackBits run per 128
// bytes of one grey level.
QByteArray GreyPsd(int width, int height)
{
    Bytes row;
    for (int left = width; left > 0; left -= 128) row.u8(unsigned(257 - std::min(left, 128)) & 0xFF).u8(0x40);
    Bytes b;
    b.add(PsdHeader(width, height));
    for (int i = 0; i < 3 * height; ++i) b.be16(unsigned(row.size()));
    for (int i = 0; i < 3 * height; ++i) b.add(row);
    return b;
}

QByteArray MspHeader(int width, int height)
{
    unsigned words[16] = {0x694C, 0x536E, unsigned(width), unsigned(height)};
    unsigned check = 0;
    for (int i = 0; i < 15; ++i) check ^= words[i];
    words[15] = check;
    Bytes b;
    for (unsigned w : words) b.le16(w);
    return b.fill(2 * height, 0);
}

QByteArray PictVersion1(int width, int height)
{
    Bytes b;
    b.fill(512, 0).be16(554).be16(0).be16(0).be16(unsigned(height)).be16(unsigned(width)).list({0x11, 0x01, 0xFF});
    return b.fill(554 - b.size(), 0);
}

TEST(Limits, PicturesBeyondTheLimitsFailWithTheirOwnCode)
{
    const QString dir = testenv::MakeDir("limits");
    struct Case {
        const char* name;
        QByteArray file;
        bool infoFails; // false: the header is read, only the pixels are refused
    };
    const Case cases[] = {
        {"wide.png", BlackPng(40000, 1, 1, 0, 1), true},
        {"many.png", BlackPng(20000, 20000, 1, 0, 1), true},
        {"wide.jpg", JpegHeader(40000, 10), true},
        {"many.jpg", JpegHeader(12000, 12000), true},
        {"many.tif", TiffHeader(20000, 20000), true},
        {"wide.bmp", BmpHeader(40000, 10), true},
        {"wide.gif", GifHeader(40000, 10), true},
        {"many.psd", PsdHeader(30000, 30000), true},
        {"many.img", BlackGem(20000, 20000), true},
        {"many.msp", MspHeader(20000, 20000), true},
        {"many.pict", PictVersion1(20000, 20000), true},
        // Within the pixel limit, but beyond what the general library (16
        // bits a sample) may take for it.
        {"drawn.pict", PictVersion1(11000, 11000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixtures::WriteFile(dir, c.name, c.file);
        ImgFileInfo info;
        EXPECT_EQ(ImgGetFileInfo(path, &info), c.infoFails ? IMG_ERR_NO_MEMORY : IMG_SUCCESS);
        ImgBitmap bitmap;
        EXPECT_EQ(ImgLoadFile(path, &bitmap, 24), IMG_ERR_NO_MEMORY);
        EXPECT_EQ(ImgLoadFile(path, &bitmap, 0), IMG_ERR_NO_MEMORY);
        EXPECT_EQ(ImgLoadFileScaled(path, &bitmap, 256), IMG_ERR_NO_MEMORY);
        EXPECT_EQ(ImgLoadMemory(c.file, &bitmap), IMG_ERR_NO_MEMORY);
        EXPECT_FALSE(bitmap.allocated);
    }
}

TEST(Limits, SmallFilesThatSayTheyAreHugeMakeThumbnails)
{
    const QString dir = testenv::MakeDir("limits_small");
    struct Case {
        const char* name;
        QByteArray file;
        QSize size;
        QRgb colour;
    };
    const Case cases[] = {
        {"lines.png", BlackPng(30000, 4000, 1, 0, 1), QSize(30000, 4000), qRgb(0, 0, 0)},
        {"grey.psd", GreyPsd(11000, 11000), QSize(11000, 11000), qRgb(0x40, 0x40, 0x40)},
        {"black.img", BlackGem(11000, 11000), QSize(11000, 11000), qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixtures::WriteFile(dir, c.name, c.file);
        ImgBitmap thumb;
        QSize source;
        ASSERT_EQ(ImgLoadFileScaled(path, &thumb, 256, &source), IMG_SUCCESS);
        EXPECT_EQ(source, c.size);
        const int longer = std::max(thumb.width, thumb.height);
        EXPECT_GE(longer, 256);
        EXPECT_LT(longer, 512);
        EXPECT_EQ(thumb.image.pixel(thumb.width / 2, thumb.height / 2), c.colour);
        EXPECT_EQ(thumb.image.pixel(thumb.width - 1, thumb.height - 1), c.colour);
    }
    EXPECT_LT(cases[0].file.size(), 20000);
}

} // namespace
