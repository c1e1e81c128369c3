// What the writers promise beyond the pixels: the depths each one takes,
// size limits, the MacPaint page, the Photoshop colour mode chosen, the
// record layout of WordPerfect and metafile output, and the sniffers.

#include <gtest/gtest.h>

#include "platform/imaging/formats/own_formats.h"
#include "platform/imaging/formats/packbits.h"
#include "tests/imgformats/fixtures.h"

#include <QPainter>

#include <algorithm>

using namespace imgfmt;
using namespace imgtest;

namespace {

using Writer = bool (*)(const QImage&, int, QByteArray&, QString*);

// One writer with the depths it accepts. The first entry of good is also used for the null and
// too-wide pictures, so the list must not be empty.
struct Depths {
    const char* name;
    Writer write;
    std::vector<int> good;
    // Zero skips the width check for that writer.
    int tooWide; // a width the format cannot hold
};

// Where a width is given, it is the first one refused: 65536 is one more than an unsigned 16-bit
// field holds, 32768 one more than a signed one. MacPaint has none because it shrinks wide
// pictures to its page, as a later test shows.
const Depths kDepths[] = {
    {"psd", WritePsd, {1, 8, 24}, 30001},
    {"macpaint", WriteMacPaint, {1}, 0},
    {"msp", WriteMsp, {1}, 65536},
    {"gem", WriteGemImg, {1, 4, 8}, 32768},
    {"wpg", WriteWpg, {1, 4, 8}, 65536},
    {"wmf", WriteWmf, {8, 24}, 32768},
    {"os2", WriteOs2Bmp2, {1, 4, 8, 24}, 0},
    {"bmp16", WriteBmp16, {16}, 0},
    {"tga16", WriteTga16, {16}, 65536},
};

} // namespace

TEST(WriterRules, EachWriterTakesOnlyItsDepths)
{
    for (const Depths& d : kDepths) {
        // No writer in the table lists 0, 2, 15 or 32, so each of them has refusals to prove as
        // well as successes.
        for (int bits : {0, 1, 2, 4, 8, 15, 16, 24, 32}) {
            // Starting with old content shows that a refusal empties the output; an untouched
            // array would still hold "stale" and fail below.
            QByteArray out("stale");
            QString error;
            const bool good = std::find(d.good.begin(), d.good.end(), bits) != d.good.end();
            EXPECT_EQ(d.write(FewColours(), bits, out, &error), good) << d.name << " at " << bits << " bits";
            if (good) {
                EXPECT_FALSE(out.isEmpty()) << d.name << " at " << bits;
            } else {
                EXPECT_TRUE(out.isEmpty()) << d.name << " at " << bits;
                EXPECT_FALSE(error.isEmpty()) << d.name << " at " << bits;
            }
        }
        QByteArray out;
        QString error;
        EXPECT_FALSE(d.write(QImage(), d.good.front(), out, &error)) << d.name << ": null picture";
        EXPECT_TRUE(out.isEmpty());
        if (d.tooWide) {
            QImage wide(d.tooWide, 1, QImage::Format_RGB32);
            wide.fill(Qt::white);
            // The depth is a good one, so the width is the only reason left to refuse. One row of
            // pixels keeps even the widest picture small.
            EXPECT_FALSE(d.write(wide, d.good.front(), out, &error)) << d.name << ": " << d.tooWide << " wide";
            EXPECT_TRUE(out.isEmpty());
        }
    }
}

namespace {

// Unpacks a MacPaint file into a page, checking its framing on the way.
QImage MacPaintPage(const QByteArray& file)
{
    EXPECT_GT(file.size(), 512);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(file.constData());
    QImage page(kMacPaintWidth, kMacPaintHeight, QImage::Format_RGB32);
    // The packed rows start right after the 512-byte header. Each row is unpacked on its own into
    // 72 bytes, which is 576 pixels at one bit each.
    qsizetype at = 512;
    unsigned char row[72];
    for (int y = 0; y < kMacPaintHeight; ++y) {
        const qsizetype used = PackBitsDecode(p + at, file.size() - at, row, 72);
        EXPECT_GT(used, 0) << "row " << y;
        // ASSERT macros cannot be used in a function that returns a value, so a bad row gives back
        // a null image and the callers stop on isNull().
        if (used <= 0) return QImage();
        // The decoder's result is the number of packed bytes it consumed, not the bytes it
        // produced, so it leads to the start of the next row.
        at += used;
        // The leftmost pixel sits in the highest bit, and a set bit is black. For x = 10 that is
        // row[1] with mask 0x80 >> 2 = 0x20.
        for (int x = 0; x < kMacPaintWidth; ++x)
            page.setPixel(x, y, (row[x >> 3] & (0x80 >> (x & 7))) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    // The rows must use up the file exactly; padding or a surplus row would leave at short of the
    // end.
    EXPECT_EQ(at, file.size()) << "bytes after the last row";
    return page;
}

} // namespace

TEST(WriterRules, MacPaintCentresAndShrinksToThePage)
{
    QByteArray file;
    QString error;
    // A small picture is centred as it is.
    ASSERT_TRUE(WriteMacPaint(BlackWhite(), 1, file, &error)) << qPrintable(error);
    EXPECT_EQ(file.left(512), QByteArray(512, '\0')); // version 0, no patterns
    QImage page = MacPaintPage(file);
    ASSERT_FALSE(page.isNull());
    // The division rounds down, so an odd margin puts the spare pixel on the right and at the
    // bottom: (576 - 37) / 2 = 269 leaves 270 on the right.
    const int x = (kMacPaintWidth - 37) / 2, y = (kMacPaintHeight - 23) / 2;
    EXPECT_EQ(Compare(BlackWhite(), Crop(page, x, y, 37, 23)).maxChannel, 0);
    EXPECT_TRUE(WhiteOutside(page, x, y, 37, 23));

    // Twice the page's width and half its height, all black: shrunk to the
    // page's width keeping its shape (576 x 180), then centred.
    QImage wide(2 * kMacPaintWidth, kMacPaintHeight / 2, QImage::Format_RGB32);
    wide.fill(Qt::black);
    ASSERT_TRUE(WriteMacPaint(wide, 1, file, &error)) << qPrintable(error);
    page = MacPaintPage(file);
    ASSERT_FALSE(page.isNull());
    // With a page 720 high this is (720 - 180) / 2 = 270 white rows above the band and as many
    // below.
    const int top = (kMacPaintHeight - 180) / 2;
    EXPECT_TRUE(WhiteOutside(page, 0, top, kMacPaintWidth, 180));
    QImage band(kMacPaintWidth, 180, QImage::Format_RGB32);
    band.fill(Qt::black);
    EXPECT_EQ(Compare(band, Crop(page, 0, top, kMacPaintWidth, 180)).maxChannel, 0);

    // A tall one: shrunk to the page's height.
    QImage tall(100, 2 * kMacPaintHeight, QImage::Format_RGB32);
    tall.fill(Qt::black);
    ASSERT_TRUE(WriteMacPaint(tall, 1, file, &error)) << qPrintable(error);
    page = MacPaintPage(file);
    ASSERT_FALSE(page.isNull());
    // 100 x 1440 is halved to 50 x 720, so the strip starts at x = (576 - 50) / 2 = 263 and fills
    // the full height.
    EXPECT_TRUE(WhiteOutside(page, (kMacPaintWidth - 50) / 2, 0, 50, kMacPaintHeight));
    // The middle column, 288, lies inside the strip. Black in the first and last row shows that
    // the picture really reaches both edges, which WhiteOutside alone would not.
    EXPECT_EQ(page.pixel(kMacPaintWidth / 2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(kMacPaintWidth / 2, kMacPaintHeight - 1), qRgb(0, 0, 0));
}

TEST(WriterRules, PhotoshopColourModeFollowsThePicture)
{
    struct Case { QImage picture; int bits; int mode; int channels; };
    // GreyRamp and FewColours are both written at 8 bits yet expect modes 1 and 2, so the mode
    // must come from the picture's colours and not from the depth alone.
    const Case cases[] = {{BlackWhite(), 1, 0, 1}, {GreyRamp(), 8, 1, 1}, {FewColours(), 8, 2, 1}, {Gradient(), 24, 3, 3}};
    for (const Case& c : cases) {
        QByteArray file;
        QString error;
        ASSERT_TRUE(WritePsd(c.picture, c.bits, file, &error)) << qPrintable(error);
        // The checks below index up to byte 25, so a shorter file has to stop the test here.
        ASSERT_GT(file.size(), 26);
        // The length is passed because the text contains a zero byte, where a plain C string would
        // end.
        EXPECT_EQ(file.left(6), QByteArray("8BPS\0\1", 6));
        // Photoshop numbers are stored high byte first, so for these small values the last byte of
        // each two-byte field is enough.
        EXPECT_EQ(uchar(file[13]), c.channels) << c.bits;
        EXPECT_EQ(uchar(file[25]), c.mode) << c.bits;
        // The header counts bits per channel, not per pixel: a 24-bit picture is three channels of
        // 8.
        EXPECT_EQ(uchar(file[23]), c.bits == 1 ? 1 : 8) << c.bits;
    }
}

TEST(WriterRules, OneBitMeansTwoColoursOrBlackAndWhite)
{
    // Two colours that are not black and white are kept in a 1-bit bitmap.
    QImage two(9, 3, QImage::Format_RGB32);
    // Nine pixels run one past a whole byte, so each row also exercises a partly filled byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) two.setPixel(x, y, (x + y) % 3 ? qRgb(200, 30, 30) : qRgb(20, 40, 160));
    QByteArray file;
    QString error;
    ASSERT_TRUE(WriteOs2Bmp2(two, 1, file, &error)) << qPrintable(error);
    // Qt's own BMP reader does the decoding, so the check does not lean on a reader of ours.
    const QImage back = QImage::fromData(file, "BMP");
    EXPECT_EQ(Compare(two, back).maxChannel, 0) << qPrintable(Describe(Compare(two, back)));
    // Three colours become black and white.
    two.setPixel(0, 0, qRgb(250, 250, 250));
    ASSERT_TRUE(WriteOs2Bmp2(two, 1, file, &error)) << qPrintable(error);
    const QImage bw = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
            const QRgb p = bw.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
        }
}

TEST(WriterRules, WordPerfectAndMetafileLayout)
{
    QByteArray file;
    QString error;
    // WordPerfect: header, start record, colour map (not for one bit),
    // bitmap, end record; a bitmap over 32767 bytes takes the long size.
    QImage noise(300, 200, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run. Noise hardly shrinks under run-length
    // packing, so the 60000 pixels at one byte each stay well over 32767 bytes and force the long
    // size. Unsigned overflow in the step simply wraps.
    unsigned seed = 99;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, qRgb(int(seed >> 24), int((seed >> 16) & 0xFF), 0));
        }
    ASSERT_TRUE(WriteWpg(noise, 8, file, &error)) << qPrintable(error);
    EXPECT_EQ(file.left(4), QByteArray("\xFFWPC"));
    EXPECT_EQ(uchar(file[8]), 1);
    EXPECT_EQ(uchar(file[9]), 0x16);
    // The file header takes 16 bytes. This record has two bytes of type and length plus 6 of
    // content, so the next one begins at 24.
    EXPECT_EQ(uchar(file[16]), 0x0F); // start of graphics
    EXPECT_EQ(uchar(file[17]), 6);
    EXPECT_EQ(uchar(file[24]), 0x0E); // colour map: 256 entries
    EXPECT_EQ(uchar(file[25]), 0xFF);
    // Stored low byte first: two 16-bit numbers, then three bytes for each of 256 entries, 772 in
    // all.
    const int mapLen = uchar(file[26]) | uchar(file[27]) << 8;
    EXPECT_EQ(mapLen, 4 + 3 * 256);
    // Type, 0xFF marker and a two-byte length take the map's content to 28, so the bitmap record
    // is expected at 28 + 772 = 800.
    const int bitmapAt = 28 + mapLen;
    EXPECT_EQ(uchar(file[bitmapAt]), 0x0B);
    EXPECT_EQ(uchar(file[bitmapAt + 1]), 0xFF);
    EXPECT_TRUE(uchar(file[bitmapAt + 3]) & 0x80) << "long size form";
    // The long size is two 16-bit words, upper half first, each low byte first. The top bit of the
    // first word only marks the form and is masked off. A length of 60000 (0xEA60) would be stored
    // as the words 0x8000 and 0xEA60.
    const qint64 bitmapLen = qint64(uchar(file[bitmapAt + 2]) | (uchar(file[bitmapAt + 3]) & 0x7F) << 8) << 16 |
                             (uchar(file[bitmapAt + 4]) | uchar(file[bitmapAt + 5]) << 8);
    // Six bytes of type, marker and long size come before the bitmap data and a two-byte end
    // record after it. Equality shows that nothing else follows.
    EXPECT_EQ(bitmapAt + 6 + bitmapLen + 2, file.size());
    EXPECT_EQ(file.right(2), QByteArray("\x10\x00", 2)); // end record
    // A second opinion from an outside decoder, skipped where gm is not installed. Only the size
    // is compared, since the noise has far more colours than 256 entries can keep.
    if (HaveProgram(QStringLiteral("gm"))) {
        QString why;
        const QImage back = RunDecoder(QStringLiteral("gm"),
                                       {QStringLiteral("convert"), QStringLiteral("WPG:%in"), QStringLiteral("-depth"),
                                        QStringLiteral("8"), QStringLiteral("%out")},
                                       file, QStringLiteral("wpg"), QStringLiteral("ppm"), &why);
        ASSERT_FALSE(back.isNull()) << qPrintable(why);
        EXPECT_EQ(back.size(), noise.size());
    }

    // Metafile: placeable header with its checksum, the picture's box at
    // 96 units an inch.
    ASSERT_TRUE(WriteWmf(FewColours(), 24, file, &error)) << qPrintable(error);
    EXPECT_EQ(file.left(4), QByteArray("\xD7\xCD\xC6\x9A"));
    // Reads the 16-bit word at index i, low byte first. It captures file by reference, so it sees
    // whatever file holds when called.
    auto word = [&](int i) { return unsigned(uchar(file[2 * i])) | unsigned(uchar(file[2 * i + 1])) << 8; };
    EXPECT_EQ(word(5), 37u);
    EXPECT_EQ(word(6), 23u);
    EXPECT_EQ(word(7), 96u);
    unsigned x = 0;
    // The checksum is the XOR of the ten words before it, which puts it in word 10, at bytes 20
    // and 21.
    for (int i = 0; i < 10; ++i) x ^= word(i);
    EXPECT_EQ(word(10), x);
    // The closing record: its size of 3 words as a 32-bit number, then function 0.
    EXPECT_EQ(file.right(6), QByteArray("\x03\x00\x00\x00\x00\x00", 6));
}

TEST(WriterRules, SniffersKnowTheirOwnFiles)
{
    struct Own { const char* name; bool (*sniff)(const QByteArray&); QByteArray file; };
    // The writer's result is not looked at here; a file that was not written properly shows up
    // when its own sniffer is asked about it below.
    auto written = [](Writer w, int bits) {
        QByteArray out;
        w(LongRuns(true), bits, out, nullptr);
        return out;
    };
    const Own own[] = {
        {"psd", SniffPsd, written(WritePsd, 24)},
        {"macpaint", SniffMacPaint, written(WriteMacPaint, 1)},
        {"msp", SniffMsp, written(WriteMsp, 1)},
        {"gem", SniffGemImg, written(WriteGemImg, 8)},
        {"wpg", SniffWpg, written(WriteWpg, 8)},
        {"wmf", SniffWmf, written(WriteWmf, 8)},
        {"os2", SniffOs2Bmp2, written(WriteOs2Bmp2, 8)},
    };
    for (const Own& a : own) {
        // Sniffers get just the head of a file, so the decision has to be possible from the first
        // kSniffBytes.
        EXPECT_TRUE(a.sniff(a.file.left(kSniffBytes))) << a.name;
        EXPECT_FALSE(a.sniff(QByteArray())) << a.name;
        // Three bytes are too few for any of them to say yes, and they must notice that before
        // looking further in.
        EXPECT_FALSE(a.sniff(a.file.left(3))) << a.name;
        for (const Own& b : own) {
            // Comparing addresses leaves out the sniffer's own file, so each of the seven is tried
            // on the six others.
            if (&a != &b) {
                EXPECT_FALSE(a.sniff(b.file.left(kSniffBytes))) << a.name << " took " << b.name;
            }
        }
        // Ordinary Windows bitmaps, PNG and JPEG are none of these.
        QByteArray bmp16;
        // The hardest neighbour for the os2 sniffer, because Windows and OS/2 bitmaps share the
        // opening "BM" and differ only further in.
        WriteBmp16(Gradient(), 16, bmp16, nullptr);
        EXPECT_FALSE(a.sniff(bmp16.left(kSniffBytes))) << a.name << " took a Windows bitmap";
        // The filler takes the data past 600 bytes, so a sniffer has to refuse it for its content
        // and not for being short.
        EXPECT_FALSE(a.sniff(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, '\x11'))) << a.name;
        EXPECT_FALSE(a.sniff(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(600, '\x22'))) << a.name;
    }
}
