// Every output format, sub-type and offered bit depth: a small synthetic
// picture is saved by us, read back by a reader that is not ours wherever
// the system has one (GraphicsMagick's tool, netpbm), and compared; file
// information must name the right format and depth, and our own load must
// give the picture back.

#include "external_readers.h"
#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/support/test_env.h"
#include "tools/formats/save_formats.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

using namespace imaging;

namespace {

// Selects the branch in ReadIndependently. A value added here needs a case there, or the null
// picture returned at its end fails the test.
enum class Reader {
    Gm,          // gm convert FORMAT:file
    Pillow,      // Python's imaging library
    // Pillow reads Photoshop's bitmap mode with 1 as white; Adobe's format
    // (and Photoshop) has 1 as black, so its picture is compared inverted.
    PillowInverted,
    GmMetafile,  // gm convert -density 96x96 WMF:file
    GmEpsTiff,   // the TIFF preview cut out of the EPS file, then gm
    MacPaint,    // netpbm macptopbm
    Gem,         // netpbm gemtopnm
};

// Decides two things: which fixture is saved (Fixture) and what the readers should see (Expected).
// The two differ only for MacPage.
enum class Content {
    Exact,      // the fixture for the written depth
    Lossy,      // a smooth fixture, compared with a tolerance
    LossyGrey,  // a smooth grey fixture, compared with a tolerance
    MacPage,    // the fixture centred on a white 576 x 720 page
    Steps,      // a few flat colour steps (for readers that resample)
};

// The table fills this by position, so the order of the fields must match its rows.
struct Expect {
    // Can be more than the depth asked for: PCX asked for 4 bits and PICT asked for 1 are both
    // written with 8. The value 32 also switches on the comparison of alpha.
    int writtenBits;    // which fixture survives the save unchanged
    // Can differ from the code used to save: 21 and 23 are both reported as 10, and 16 as 63.
    int infoFormat;     // format code file information reports
    // Can differ from writtenBits: a 16-bit BMP is reported, and loaded as stored, with 24.
    int infoBits;       // bits per pixel it reports
    Reader reader;
    // Null for the two netpbm readers, which do not use it; the Pillow readers are given it as
    // well.
    const char* gmFormat;
    Content content;
    // Also the limit for our own load, even in rows that set otherMeanTolerance. The 7 of the
    // 16-bit rows allows for widening five bits to eight: the fixture's 248 may come back as 255.
    int tolerance;      // largest channel difference allowed
    // The metafile reader draws the bitmap with smoothing: for it, the mean
    // difference is checked instead of the largest.
    int otherMeanTolerance = -1;
};

// (format code, bits asked) -> what must come out.
const std::map<std::pair<int, int>, Expect>& Expectations()
{
    // Built on the first call and kept, so references into it stay valid. For example, key {4, 16}
    // saves the Colour555 fixture as 16-bit TGA, expects format 4 with 24 bits from file
    // information, and lets a channel be off by 7.
    static const std::map<std::pair<int, int>, Expect> table = {
        {{6, 1}, {1, 6, 1, Reader::Gm, "BMP", Content::Exact, 0}},
        {{6, 4}, {4, 6, 4, Reader::Gm, "BMP", Content::Exact, 0}},
        {{6, 8}, {8, 6, 8, Reader::Gm, "BMP", Content::Exact, 0}},
        {{6, 16}, {16, 6, 24, Reader::Gm, "BMP", Content::Exact, 7}},
        {{6, 24}, {24, 6, 24, Reader::Gm, "BMP", Content::Exact, 0}},
        {{6, 32}, {32, 6, 32, Reader::Gm, "BMP", Content::Exact, 0}},
        {{21, 8}, {8, 10, 8, Reader::Gm, "JPEG", Content::LossyGrey, 6}},
        {{21, 24}, {24, 10, 24, Reader::Gm, "JPEG", Content::Lossy, 12}},
        {{23, 8}, {8, 10, 8, Reader::Gm, "JPEG", Content::LossyGrey, 6}},
        {{23, 24}, {24, 10, 24, Reader::Gm, "JPEG", Content::Lossy, 12}},
        {{10, 8}, {8, 10, 8, Reader::Gm, "JPEG", Content::LossyGrey, 6}},
        {{10, 24}, {24, 10, 24, Reader::Gm, "JPEG", Content::Lossy, 12}},
        {{2, 1}, {1, 2, 1, Reader::Gm, "GIF", Content::Exact, 0}},
        {{2, 4}, {4, 2, 4, Reader::Gm, "GIF", Content::Exact, 0}},
        {{2, 8}, {8, 2, 8, Reader::Gm, "GIF", Content::Exact, 0}},
        {{75, 1}, {1, 75, 1, Reader::Gm, "PNG", Content::Exact, 0}},
        {{75, 4}, {4, 75, 4, Reader::Gm, "PNG", Content::Exact, 0}},
        {{75, 8}, {8, 75, 8, Reader::Gm, "PNG", Content::Exact, 0}},
        {{75, 24}, {24, 75, 24, Reader::Gm, "PNG", Content::Exact, 0}},
        {{3, 1}, {1, 3, 1, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{3, 4}, {4, 3, 4, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{3, 8}, {8, 3, 8, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{3, 16}, {24, 3, 24, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{3, 24}, {24, 3, 24, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{27, 1}, {1, 3, 1, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{28, 1}, {1, 3, 1, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{29, 1}, {1, 3, 1, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{22, 24}, {24, 11, 24, Reader::Gm, "TIFF", Content::Lossy, 12}},
        {{24, 24}, {24, 11, 24, Reader::Gm, "TIFF", Content::Lossy, 12}},
        {{11, 24}, {24, 11, 24, Reader::Gm, "TIFF", Content::Lossy, 12}},
        {{17, 1}, {1, 3, 1, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{17, 4}, {4, 3, 4, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{17, 8}, {8, 3, 8, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{17, 16}, {24, 3, 24, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{17, 24}, {24, 3, 24, Reader::Gm, "TIFF", Content::Exact, 0}},
        {{14, 1}, {1, 14, 1, Reader::Gm, "BMP", Content::Exact, 0}},
        {{14, 4}, {4, 14, 4, Reader::Gm, "BMP", Content::Exact, 0}},
        {{14, 8}, {8, 14, 8, Reader::Gm, "BMP", Content::Exact, 0}},
        {{14, 24}, {24, 14, 24, Reader::Gm, "BMP", Content::Exact, 0}},
        {{74, 1}, {1, 74, 1, Reader::Pillow, "BMP", Content::Exact, 0}},
        {{74, 4}, {4, 74, 4, Reader::Pillow, "BMP", Content::Exact, 0}},
        {{74, 8}, {8, 74, 8, Reader::Pillow, "BMP", Content::Exact, 0}},
        {{74, 24}, {24, 74, 24, Reader::Pillow, "BMP", Content::Exact, 0}},
        {{15, 8}, {8, 15, 8, Reader::GmMetafile, "WMF", Content::Steps, 0, 4}},
        {{15, 24}, {24, 15, 24, Reader::GmMetafile, "WMF", Content::Lossy, 0, 4}},
        {{76, 1}, {1, 76, 1, Reader::PillowInverted, "PSD", Content::Exact, 0}},
        {{76, 8}, {8, 76, 8, Reader::Pillow, "PSD", Content::Exact, 0}},
        {{76, 24}, {24, 76, 24, Reader::Pillow, "PSD", Content::Exact, 0}},
        {{16, 8}, {8, 63, 8, Reader::GmEpsTiff, "TIFF", Content::Exact, 0}},
        {{1, 1}, {1, 1, 1, Reader::Gm, "PCX", Content::Exact, 0}},
        {{1, 4}, {8, 1, 8, Reader::Gm, "PCX", Content::Exact, 0}},
        {{1, 8}, {8, 1, 8, Reader::Gm, "PCX", Content::Exact, 0}},
        {{1, 24}, {24, 1, 24, Reader::Gm, "PCX", Content::Exact, 0}},
        {{4, 8}, {8, 4, 8, Reader::Gm, "TGA", Content::Exact, 0}},
        {{4, 16}, {16, 4, 24, Reader::Gm, "TGA", Content::Exact, 7}},
        {{4, 24}, {24, 4, 24, Reader::Gm, "TGA", Content::Exact, 0}},
        {{4, 32}, {32, 4, 32, Reader::Gm, "TGA", Content::Exact, 0}},
        {{54, 1}, {1, 54, 1, Reader::Gm, "WPG", Content::Exact, 0}},
        {{54, 4}, {4, 54, 4, Reader::Gm, "WPG", Content::Exact, 0}},
        {{54, 8}, {8, 54, 8, Reader::Gm, "WPG", Content::Exact, 0}},
        {{55, 1}, {1, 55, 1, Reader::Gm, "SUN", Content::Exact, 0}},
        {{55, 4}, {8, 55, 8, Reader::Gm, "SUN", Content::Exact, 0}},
        {{55, 8}, {8, 55, 8, Reader::Gm, "SUN", Content::Exact, 0}},
        {{55, 24}, {24, 55, 24, Reader::Gm, "SUN", Content::Exact, 0}},
        {{55, 32}, {32, 55, 32, Reader::Gm, "SUN", Content::Exact, 0}},
        {{50, 1}, {1, 50, 1, Reader::Gm, "CALS", Content::Exact, 0}},
        {{51, 1}, {1, 51, 1, Reader::MacPaint, nullptr, Content::MacPage, 0}},
        {{56, 1}, {8, 56, 8, Reader::Gm, "PICT", Content::Exact, 0}},
        {{56, 4}, {8, 56, 8, Reader::Gm, "PICT", Content::Exact, 0}},
        {{56, 8}, {8, 56, 8, Reader::Gm, "PICT", Content::Exact, 0}},
        {{56, 24}, {24, 56, 24, Reader::Gm, "PICT", Content::Exact, 0}},
        {{53, 1}, {1, 53, 1, Reader::Pillow, "MSP", Content::Exact, 0}},
        {{52, 1}, {1, 52, 1, Reader::Gem, nullptr, Content::Exact, 0}},
    };
    return table;
}

// One save to test. format and subType are places in the save table, while code and bits are what
// the save call receives and together form the key into Expectations().
struct Case {
    int format;      // index into g_aSaveFormats
    int subType;     // -1: none
    int code;
    int bits;
};

// Every (format, sub-type, offered bits) of the save table, LEAD CMP aside
// (it has its own test).
std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (int f = 0; f < SAVE_FORMAT_COUNT; ++f) {
        // Its saves always fail, so there would be no file to read back.
        if (f == SAVEFMT_CMP) continue;
        const int subTypes = g_aSaveFormats[f].nSubTypes;
        // A format without sub-types runs once with s = -1, since -1 is below 0; one with eight
        // runs from 0 to 7.
        for (int s = subTypes ? 0 : -1; s < subTypes; ++s) {
            // Bit i of the mask stands for kSaveBits[i]: a mask of 5 adds the first and the third
            // depth.
            const int mask = GetSaveBitsAllowed(f, s);
            for (int i = 0; i < 6; ++i)
                if (mask & (1 << i)) cases.push_back({f, s, GetSaveFormatCode(f, s), kSaveBits[i]});
        }
    }
    return cases;
}

QImage Fixture(const Expect& e)
{
    switch (e.content) {
    case Content::Lossy: return fixtures::Smooth();
    case Content::LossyGrey: return fixtures::SmoothGrey();
    case Content::Steps: return fixtures::Steps();
    default: return fixtures::ForBits(e.writtenBits);
    }
}

// The half pixel left over in centring is rounded down: the 37 x 23 fixture lands at (539 / 2, 697
// / 2) = (269, 348). With a tolerance of 0 the save has to round the same way.
QImage Expected(const Expect& e, const QImage& fixture)
{
    if (e.content != Content::MacPage) return fixture;
    QImage page(576, 720, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.drawImage((576 - fixture.width()) / 2, (720 - fixture.height()) / 2, fixture);
    return page;
}

// The TIFF preview of a DOS EPS file.
QByteArray EpsTiffPreview(const QByteArray& eps)
{
    // The fields read below lie within the 30-byte header, so a shorter file is turned away first.
    if (eps.size() < 30) return {};
    const uchar* d = reinterpret_cast<const uchar*>(eps.constData());
    if (qFromLittleEndian<quint32>(d) != 0xC6D3D0C5u) return {};
    const quint32 at = qFromLittleEndian<quint32>(d + 20), len = qFromLittleEndian<quint32>(d + 24);
    // Added in 64 bits because the sum of two 32-bit values can wrap: offset 0xFFFFFFF0 plus
    // length 0x20 would become 0x10 and pass the check.
    if (qint64(at) + len > eps.size()) return {};
    return eps.mid(at, len);
}

QImage ReadIndependently(const Expect& e, const QString& path, const QString& dir)
{
    const bool alpha = e.writtenBits == 32;
    switch (e.reader) {
    case Reader::Gm: return external::ReadWithGm(path, e.gmFormat, alpha);
    // The density sets the size in pixels at which the metafile is drawn; it has to match the
    // fixture, because pictures of different sizes are not compared at all.
    case Reader::GmMetafile: return external::ReadWithGm(path, e.gmFormat, false, {"-density", "96x96"});
    case Reader::GmEpsTiff: {
        // If no preview is found, an empty file is written and handed to the reader.
        const QString preview = fixtures::WriteFile(dir, "preview.tif", EpsTiffPreview(fixtures::ReadFile(path)));
        return external::ReadWithGm(preview, "TIFF");
    }
    case Reader::MacPaint: return external::ReadWithNetpbm("macptopbm", path);
    case Reader::Gem: return external::ReadWithNetpbm("gemtopnm", path);
    case Reader::Pillow: return external::ReadWithPillow(path, e.gmFormat);
    case Reader::PillowInverted: {
        QImage img = external::ReadWithPillow(path, e.gmFormat);
        img.invertPixels();
        return img;
    }
    }
    // Reached only for a value without a case; the null picture then fails the caller's assertion.
    return {};
}

// gtest needs unique names of letters, digits and underscores. Code and depth together are unique,
// as in code6_24bit, and the test also names its folder after them.
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return "code" + std::to_string(c.code) + "_" + std::to_string(c.bits) + "bit";
}

class SaveRoundTrip : public testing::TestWithParam<Case> {};

// Follows one case through save, file information, another program's reader and our own load. The
// steps that later ones depend on use ASSERT; single values use EXPECT, so one run shows all that
// differ.
TEST_P(SaveRoundTrip, WrittenThenReadBackByAnotherReader)
{
    const Case c = GetParam();
    const auto found = Expectations().find({c.code, c.bits});
    ASSERT_NE(found, Expectations().end()) << "no expectation for this format and depth";
    // Refers into the static table, so nothing is copied and it outlives the test.
    const Expect& e = found->second;
    const QString dir = testenv::MakeDir(QString("roundtrip_%1_%2").arg(c.code).arg(c.bits));
    const QImage fixture = Fixture(e);
    const QImage expected = Expected(e, fixture);
    const bool alpha = e.writtenBits == 32;

    ImgBitmap bitmap;
    bitmap.image = fixture;
    bitmap.width = fixture.width();
    bitmap.height = fixture.height();
    // Even the black and white fixture is handed over as 24-bit, so the save itself has to reduce
    // it to the depth asked for.
    bitmap.bitsPerPixel = alpha ? 32 : 24;
    bitmap.allocated = true;
    const QString path = dir + "/picture" + QString::fromLatin1(g_aSaveFormats[c.format].pszExtension);
    // Quality factor 2 is the best JPEG quality.
    ASSERT_EQ(ImgSaveFile(path, bitmap, c.code, c.bits, 2), IMG_SUCCESS);
    // The depth predicted without saving must agree with the table, for instance 8 for PCX asked
    // for 4.
    EXPECT_EQ(ImgSavedBitsPerPixel(c.code, c.bits), e.writtenBits);

    // File information: the format and depth as stored.
    ImgFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(path, &info), IMG_SUCCESS);
    EXPECT_EQ(info.format, e.infoFormat);
    EXPECT_EQ(info.bitsPerPixel, e.infoBits);
    // Compared with the expected picture and not the fixture, because a MacPaint file holds the
    // whole 576 x 720 page.
    EXPECT_EQ(info.width, expected.width());
    EXPECT_EQ(info.height, expected.height());
    EXPECT_EQ(info.sizeDisk, QFileInfo(path).size());
    // Rows are rounded up to four bytes. At 37 x 23 and 24 bits that is (888 + 31) / 32 * 4 = 112
    // bytes a row and 2576 in all; at 1 bit it is 8 a row and 184 in all. The 64-bit product keeps
    // wide pictures from overflowing.
    EXPECT_EQ(info.sizeMem, (qint64(info.width) * info.bitsPerPixel + 31) / 32 * 4 * info.height);

    // Another program reads what we wrote.
    const QImage other = ReadIndependently(e, path, dir);
    ASSERT_FALSE(other.isNull()) << "the independent reader could not read the file";
    if (e.otherMeanTolerance >= 0) {
        const double mean = fixtures::MeanDifference(expected, other);
        // A size mismatch gives -1, which would pass the upper limit below, so it is caught here
        // and the size is printed.
        EXPECT_GE(mean, 0.0) << "size " << other.width() << "x" << other.height();
        EXPECT_LE(mean, e.otherMeanTolerance);
    } else {
        const int diff = fixtures::MaxDifference(expected, other, alpha);
        EXPECT_GE(diff, 0) << "size " << other.width() << "x" << other.height();
        EXPECT_LE(diff, e.tolerance);
    }

    // And so do we: as stored, and at 24 bits.
    ImgBitmap loaded;
    // Depth 0 asks for the picture as stored, so the bitmap must have the depth that file
    // information reported.
    ASSERT_EQ(ImgLoadFile(path, &loaded, 0), IMG_SUCCESS);
    EXPECT_EQ(loaded.bitsPerPixel, e.infoBits);
    const int diffStored = fixtures::MaxDifference(expected, loaded.image, alpha);
    EXPECT_GE(diffStored, 0);
    EXPECT_LE(diffStored, e.tolerance);
    ASSERT_EQ(ImgLoadFile(path, &loaded, 24), IMG_SUCCESS);
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB888);
    // Without the alpha argument both pictures are put on white, which is what a 24-bit load of a
    // picture with alpha is expected to look like.
    const int diff24 = fixtures::MaxDifference(expected, loaded.image);
    EXPECT_GE(diff24, 0);
    // Alpha put on white may round differently by one.
    EXPECT_LE(diff24, e.tolerance + (alpha ? 1 : 0));
}

// Each case becomes a test of its own. A format or depth added to the save table is picked up here
// by itself and fails until Expectations() has a row for it.
INSTANTIATE_TEST_SUITE_P(AllSaveFormats, SaveRoundTrip, testing::ValuesIn(AllCases()), CaseName);

TEST(SaveRoundTripTable, CoversEveryFormatOfTheSaveTable)
{
    // Eighteen formats plus LEAD CMP, every sub-type and depth the dialog
    // offers, and nothing else.
    const std::vector<Case> cases = AllCases();
    // The round trip already fails for a case without a row; equal counts also rule out a row that
    // no case uses.
    EXPECT_EQ(cases.size(), Expectations().size());
    std::set<int> codes;
    for (const Case& c : cases) codes.insert(c.code);
    // Fifteen formats without sub-types give one code each, and the other three give 8 + 3 + 2 =
    // 13.
    EXPECT_EQ(codes.size(), 28u); // 18 formats, TIFF with 8 sub-types, JPEG with 3, OS/2 with 2
}

TEST(SaveLeadCmp, AlwaysFailsWithTheFixedCodeAndWritesNothing)
{
    const QString dir = testenv::MakeDir("cmp");
    ImgBitmap bitmap;
    ASSERT_EQ(ImgFromDeviceBitmap(&bitmap, fixtures::Colour()), IMG_SUCCESS);
    for (int bits : {8, 24}) {
        for (int quality : {-5, -1, 0, 200}) {
            const QString path = dir + "/picture.cmp";
            EXPECT_EQ(ImgSaveFile(path, bitmap, IMG_FMT_LEAD_CMP, bits, quality), IMG_ERR_LEAD_FORMAT);
            EXPECT_FALSE(QFileInfo::exists(path));
            // Starts with content so that the check below shows the failed save empties the block
            // and does not leave old bytes in it.
            QByteArray block("old");
            EXPECT_EQ(ImgSaveMemory(&block, bitmap, IMG_FMT_LEAD_CMP, bits, quality), IMG_ERR_LEAD_FORMAT);
            EXPECT_TRUE(block.isEmpty());
        }
    }
    // The prediction gives the same error code in place of a depth.
    EXPECT_EQ(ImgSavedBitsPerPixel(IMG_FMT_LEAD_CMP, 24), IMG_ERR_LEAD_FORMAT);
}

TEST(SaveErrors, UnknownCodesBadDepthsAndEmptyBitmaps)
{
    const QString dir = testenv::MakeDir("save_errors");
    ImgBitmap bitmap;
    ASSERT_EQ(ImgFromDeviceBitmap(&bitmap, fixtures::Colour()), IMG_SUCCESS);
    EXPECT_EQ(ImgSaveFile(dir + "/a.x", bitmap, 57, 24, 0), IMG_ERR_FORMAT_NOT_WRITABLE); // PhotoCD is read-only
    EXPECT_EQ(ImgSaveFile(dir + "/a.x", bitmap, 999, 24, 0), IMG_ERR_FORMAT_NOT_WRITABLE);
    EXPECT_EQ(ImgSaveFile(dir + "/a.x", bitmap, 6, 7, 0), IMG_ERR_BITS_PER_PIXEL);
    // The save does not create missing folders; it reports a write error.
    EXPECT_EQ(ImgSaveFile(dir + "/no/such/folder/a.bmp", bitmap, 6, 24, 0), IMG_ERR_FILE_WRITE);
    ImgBitmap empty;
    // A bitmap that was never filled is refused before a file is created, as the next check shows.
    EXPECT_EQ(ImgSaveFile(dir + "/a.bmp", empty, 6, 24, 0), IMG_ERR_NOT_ALLOCATED);
    EXPECT_FALSE(QFileInfo::exists(dir + "/a.bmp"));
    // Bits 0: the bitmap's own depth.
    ASSERT_EQ(ImgSaveFile(dir + "/own.bmp", bitmap, 6, 0, 0), IMG_SUCCESS);
    ImgFileInfo info;
    ASSERT_EQ(ImgGetFileInfo(dir + "/own.bmp", &info), IMG_SUCCESS);
    EXPECT_EQ(info.bitsPerPixel, 24);
}

TEST(SavePict, NarrowRowsAndSidesBeyondSixteenBitsFailInsteadOfWritingWrongFiles)
{
    const QString dir = testenv::MakeDir("pict_limits");
    // Hides the outer Case inside this test; `written` tells whether the save should succeed.
    struct Case {
        QSize size;
        int bits;
        bool written;
    };
    // The widths lie on either side of a row of eight bytes: at 8 bits 7 pixels fail and 8 pass,
    // at 24 bits 2 pixels (6 bytes) fail and 3 (9 bytes) pass. The heights lie on either side of
    // 32767, the largest signed 16-bit value.
    const Case cases[] = {
        {{7, 10}, 8, false}, {{8, 10}, 8, true}, {{3, 10}, 8, false}, {{1, 1}, 8, false},
        {{1, 1}, 24, false}, {{2, 10}, 24, false}, {{3, 10}, 24, true}, {{3, 2}, 24, true},
        {{8, 32767}, 8, true}, {{8, 32768}, 8, false}, {{8, 32768}, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height() << " at " << c.bits);
        // Four colours, so that a palette holds them exactly.
        QImage picture(c.size, QImage::Format_RGB888);
        const QRgb colours[] = {qRgb(200, 30, 30), qRgb(20, 160, 40), qRgb(30, 40, 210), qRgb(250, 250, 250)};
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, colours[(x + 2 * y) % 4]);
        ImgBitmap bitmap;
        ASSERT_EQ(ImgFromDeviceBitmap(&bitmap, picture), IMG_SUCCESS);
        const QString path = dir + "/picture.pct";
        // All cases share one path, so a file left by an earlier success would make the check for
        // a missing file fail.
        QFile::remove(path);
        const int nResult = ImgSaveFile(path, bitmap, IMG_FMT_PICT, c.bits, 0);
        if (!c.written) {
            EXPECT_EQ(nResult, IMG_ERR_FAILURE);
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        ASSERT_EQ(nResult, IMG_SUCCESS);
        ImgBitmap back;
        ASSERT_EQ(ImgLoadFile(path, &back, 24), IMG_SUCCESS);
        // Both sides are brought to one format, so the comparison is about pixels and not about
        // how they are stored.
        EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace
