// File information on pictures written by another program (GraphicsMagick's
// command-line tool) and on a few hand-made shapes: the format code, size,
// bits per pixel and the size in memory.

#include "external_readers.h"
#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/imgformats/byte_builder.h"
#include "tests/support/test_env.h"

#include <QFileInfo>
#include <QtEndian>

#include <magick/api.h>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

struct GmFixture {
    const char* name;     // output file name
    const char* source;   // which picture to start from
    QStringList options;  // gm convert options before the output
    const char* output;   // FORMAT:name
    int format;
    int bits;
};

QString SourcePicture(const QString& dir, const QString& which)
{
    QImage img = which == "grey" ? fixtures::Grey()
        : which == "bw"          ? fixtures::BlackWhite()
        : which == "alpha"       ? fixtures::WithAlpha()
                                 : fixtures::Colour();
    const QString path = dir + "/" + which + ".png";
    img.save(path, "PNG");
    return path;
}

TEST(FileInfo, PicturesWrittenByAnotherProgram)
{
    const QString gm = external::Tool("gm");
    ASSERT_FALSE(gm.isEmpty()) << "GraphicsMagick's gm is needed";
    const QString dir = testenv::MakeDir("info_gm");
    const std::vector<GmFixture> table = {
        {"grey.jpg", "grey", {"-colorspace", "gray"}, "JPEG", IMG_FMT_JFIF, 8},
        {"colour.jpg", "colour", {}, "JPEG", IMG_FMT_JFIF, 24},
        {"palette.png", "colour", {"-colors", "12"}, "PNG8", IMG_FMT_PNG, 4},
        {"alpha.png", "alpha", {}, "PNG32", IMG_FMT_PNG, 32},
        {"grey.png", "grey", {"-colorspace", "gray", "-type", "grayscale"}, "PNG", IMG_FMT_PNG, 8},
        {"g4.tif", "bw", {"-monochrome", "-compress", "Group4"}, "TIFF", IMG_FMT_TIF, 1},
        {"jpeg.tif", "colour", {"-compress", "JPEG"}, "TIFF", IMG_FMT_TIF_JPEG, 24},
        {"rgb.tif", "colour", {"-compress", "LZW"}, "TIFF", IMG_FMT_TIF, 24},
        {"colours.gif", "colour", {}, "GIF", IMG_FMT_GIF, 8},
        {"mono.gif", "bw", {"-monochrome"}, "GIF", IMG_FMT_GIF, 1},
        {"os2.bmp", "colour", {}, "BMP2", IMG_FMT_OS2_1, 24},
        {"win.bmp", "colour", {}, "BMP3", IMG_FMT_BMP, 24},
        {"preview.eps", "colour", {}, "EPT", IMG_FMT_EPS_TIFF, 24},
        {"alpha.tga", "alpha", {}, "TGA", IMG_FMT_TGA, 32},
        {"sixteen.ras", "colour", {"-colors", "16"}, "SUN", IMG_FMT_RAS, 4},
        {"colour.pcx", "colour", {}, "PCX", IMG_FMT_PCX, 24},
        {"colour.pct", "colour", {}, "PICT", IMG_FMT_PICT, 24},
        {"page.cal", "bw", {"-monochrome"}, "CALS", IMG_FMT_CALS, 1},
    };
    for (const GmFixture& f : table) {
        SCOPED_TRACE(f.name);
        const QString out = dir + "/" + f.name;
        QStringList args{"convert", SourcePicture(dir, f.source)};
        args << f.options << QString(f.output) + ":" + out;
        external::Run(gm, args);
        ASSERT_TRUE(QFileInfo::exists(out));
        ImgFileInfo info;
        ASSERT_EQ(ImgGetFileInfo(out, &info), IMG_SUCCESS);
        EXPECT_EQ(info.format, f.format);
        EXPECT_EQ(info.bitsPerPixel, f.bits);
        EXPECT_EQ(info.width, fixtures::kWidth);
        EXPECT_EQ(info.height, fixtures::kHeight);
        EXPECT_EQ(info.sizeDisk, QFileInfo(out).size());
        // The picture itself loads as well.
        ImgBitmap bitmap;
        EXPECT_EQ(ImgLoadFile(out, &bitmap, 24), IMG_SUCCESS);
        EXPECT_EQ(bitmap.width, fixtures::kWidth);
    }
}

TEST(FileInfo, SizeInMemoryPadsRowsToFourBytes)
{
    const QString dir = testenv::MakeDir("info_mem");
    ImgBitmap bitmap;
    ASSERT_EQ(ImgFromDeviceBitmap(&bitmap, fixtures::BlackWhite()), IMG_SUCCESS);
    struct Row { int format; int bits; qint64 mem; };
    // 37 pixels: 1 bit -> 8 bytes, 4 -> 20, 8 -> 40, 24 -> 112.
    for (const Row& r : {Row{IMG_FMT_BMP, 1, 8 * 23}, Row{IMG_FMT_BMP, 4, 20 * 23}, Row{IMG_FMT_PNG, 8, 40 * 23},
                         Row{IMG_FMT_BMP, 24, 112 * 23}}) {
        const QString path = dir + QString("/m%1_%2").arg(r.format).arg(r.bits);
        ASSERT_EQ(ImgSaveFile(path, bitmap, r.format, r.bits, 0), IMG_SUCCESS);
        ImgFileInfo info;
        ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
        EXPECT_EQ(info.sizeMem, r.mem) << r.bits;
    }
}

// An EPS file whose preview is a Windows metafile reads through the
// metafile; one with a MacBinary-wrapped MacPaint page reads past the wrapper.
TEST(FileInfo, EpsWithMetafilePreviewAndWrappedMacPaint)
{
    const QString dir = testenv::MakeDir("info_wrapped");
    ImgBitmap bitmap;
    ASSERT_EQ(ImgFromDeviceBitmap(&bitmap, fixtures::Colour()), IMG_SUCCESS);

    QByteArray wmf;
    ASSERT_EQ(ImgSaveMemory(&wmf, bitmap, IMG_FMT_WMF, 24, 0), IMG_SUCCESS);
    const QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 37 23\n";
    QByteArray eps(30, '\0');
    const quint32 fields[] = {0xC6D3D0C5u, 30, quint32(ps.size()), quint32(30 + ps.size()), quint32(wmf.size()), 0, 0};
    for (int i = 0; i < 7; ++i) qToLittleEndian(fields[i], eps.data() + 4 * i);
    eps[28] = eps[29] = char(0xFF);
    eps += ps + wmf;
    ImgFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(fixtures::WriteFile(dir, "wmf.eps", eps), &info), IMG_SUCCESS);
    EXPECT_EQ(info.format, IMG_FMT_EPS);
    EXPECT_EQ(info.bitsPerPixel, 24);
    EXPECT_EQ(info.width, fixtures::kWidth);
    ImgBitmap loaded;
    ASSERT_EQ(ImgLoadFile(dir + "/wmf.eps", &loaded, 24), IMG_SUCCESS);
    EXPECT_LE(fixtures::MaxDifference(fixtures::Colour(), loaded.image), 0);

    QByteArray mac;
    ASSERT_EQ(ImgFromDeviceBitmap(&bitmap, fixtures::BlackWhite()), IMG_SUCCESS);
    ASSERT_EQ(ImgSaveMemory(&mac, bitmap, IMG_FMT_MAC, 1, 0), IMG_SUCCESS);
    QByteArray wrapper(128, '\0');
    wrapper[1] = 5;
    wrapper.replace(2, 5, "x.mac");
    wrapper.replace(65, 8, "PNTGMPNT");
    ASSERT_EQ(ImgGetFileInfo(fixtures::WriteFile(dir, "wrapped.mac", wrapper + mac), &info), IMG_SUCCESS);
    EXPECT_EQ(info.format, IMG_FMT_MAC);
    EXPECT_EQ(info.bitsPerPixel, 1);
    ImgBitmap page;
    ASSERT_EQ(ImgLoadFile(dir + "/wrapped.mac", &page, 0), IMG_SUCCESS);
    ImgBitmap plain;
    ASSERT_EQ(ImgLoadMemory(mac, &plain, 0), IMG_SUCCESS);
    EXPECT_EQ(fixtures::MaxDifference(page.image, plain.image), 0);
}

// Pictures whose header names no depth, or names it only in a record
// further on: a Macintosh PICT of version 1 (554 bytes for a page of 4000 x
// 3000) and WordPerfect 2 graphics. File information reads their headers;
// decoding them would take their whole pixels.
QByteArray PictVersion1(int width, int height, const QByteArray& opcodes)
{
    imgtest::Bytes b;
    b.fill(512, 0).be16(554).be16(0).be16(0).be16(unsigned(height)).be16(unsigned(width)).list({0x11, 0x01});
    b.add(opcodes).u8(0xFF);
    QByteArray file = b;
    if (file.size() < 554) file.append(554 - file.size(), '\0');
    return file;
}

// A variable-length number of WordPerfect records (up to 32767 here).
imgtest::Bytes& WpNumber(imgtest::Bytes& b, unsigned v)
{
    return v < 0xFF ? b.u8(v) : b.u8(0xFF).le16(v);
}

QByteArray WordPerfect2(int width, int height)
{
    // The bitmap record: size, depth code 4 (8 bits), run-length rows of
    // white ("WHT" runs of 128 bytes), each row repeated ("RST").
    imgtest::Bytes raster;
    raster.le16(unsigned(width)).le16(unsigned(height)).u8(4).u8(1);
    for (int y = 0; y < height; y += 256) {
        for (int left = width; left > 0; left -= 128) raster.u8(0xFF).u8(unsigned(std::min(left, 128) - 1));
        raster.u8(0xFE).u8(unsigned(std::min(255, height - y - 1)));
    }
    imgtest::Bytes b;
    b.u8(0xFF).text("WPC").le32(16).list({1, 0x16, 2, 0}).le32(0);
    b.list({0, 0x01, 0}).u8(24).le16(1200).le16(1200).fill(20, 0); // start of the picture
    b.list({0, 0x0E, 0});
    WpNumber(b, unsigned(raster.size())).add(raster);
    b.list({0, 0x10, 0, 0}); // end
    return b;
}

// The library's pixel memory is held to 1 MiB while this lives.
class TightPixelMemory {
public:
    TightPixelMemory() : m_saved(GetMagickResourceLimit(MemoryResource))
    {
        SetMagickResourceLimit(MemoryResource, 1 << 20);
    }
    ~TightPixelMemory() { SetMagickResourceLimit(MemoryResource, m_saved); }

private:
    magick_int64_t m_saved;
};

TEST(FileInfo, ReadsHeadersOnlyEvenWhereTheyNameNoDepth)
{
    const QString dir = testenv::MakeDir("info_headers");
    imgtest::Bytes bitsRect; // a 16 x 2 black-and-white bitmap, copied
    bitsRect.u8(0x90).be16(2).be16(0).be16(0).be16(2).be16(16);
    for (int r = 0; r < 2; ++r) bitsRect.be16(0).be16(0).be16(2).be16(16);
    bitsRect.be16(0).list({0xF0, 0x0F, 0x0F, 0xF0});
    struct Case {
        const char* name;
        QByteArray file;
        int format, width, height, bits;
    };
    const Case cases[] = {
        {"drawing.pict", PictVersion1(4000, 3000, {}), IMG_FMT_PICT, 4000, 3000, 24},
        {"bitmap.pict", PictVersion1(4000, 3000, bitsRect), IMG_FMT_PICT, 4000, 3000, 1},
        {"page.wpg", WordPerfect2(3000, 2000), IMG_FMT_WPG, 3000, 2000, 8},
    };
    // The library is set up by its first use (a save goes through it).
    ImgBitmap small;
    ASSERT_EQ(ImgFromDeviceBitmap(&small, fixtures::Colour()), IMG_SUCCESS);
    QByteArray saved;
    ASSERT_EQ(ImgSaveMemory(&saved, small, IMG_FMT_PNG, 24, 0), IMG_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixtures::WriteFile(dir, c.name, c.file);
        const TightPixelMemory tight;
        ImgFileInfo info;
        ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.bitsPerPixel, c.bits);
        // Its pixels would need more than the library may now take.
        ImgBitmap bitmap;
        EXPECT_LT(ImgLoadFile(path, &bitmap, 24), 0);
    }
}

} // namespace
