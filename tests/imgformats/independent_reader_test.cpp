// Files from our writers decoded by programs that share none of our code:
// GraphicsMagick, netpbm, vips (through ImageMagick's coders) and Qt's own
// bitmap reader. A program that is not installed skips its case.

#include <gtest/gtest.h>

#include "platform/imaging/formats/own_formats.h"
#include "tests/imgformats/fixtures.h"

#include <QBuffer>

#include <functional>

using namespace imgfmt;
using namespace imgtest;

namespace {

using Writer = bool (*)(const QImage&, int, QByteArray&, QString*);

struct Independent {
    const char* name;
    Writer write;
    int bits;
    std::function<QImage()> picture;
    const char* program; // empty: Qt's reader for the format named in args[0]
    QStringList args;
    const char* ext;
    const char* outExt;
    int maxChannel;      // largest allowed difference of a channel
    double maxMean;      // largest allowed mean difference
    bool alpha;
};

const QStringList kGm = {QStringLiteral("convert")};
QStringList Gm(const char* coder, const char* out = "%out")
{
    return {QStringLiteral("convert"), QString::fromLatin1(coder) + QStringLiteral(":%in"), QStringLiteral("-depth"),
            QStringLiteral("8"), QString::fromLatin1(out)};
}

const Independent kCases[] = {
    // Photoshop: vips reads it with ImageMagick's coder. (That coder refuses
    // one-channel indexed files outright, so the palette form is checked by
    // our reader and against files vips writes, below.)
    {"psd 1 bit by vips", WritePsd, 1, BlackWhite, "vips", {"copy", "%in", "%out"}, "psd", "png", 0, 0, false},
    {"psd 8 bit grey by vips", WritePsd, 8, GreyRamp, "vips", {"copy", "%in", "%out"}, "psd", "png", 0, 0, false},
    {"psd 24 bit by vips", WritePsd, 24, Gradient, "vips", {"copy", "%in", "%out"}, "psd", "png", 0, 0, false},
    {"psd 24 bit long rows by vips", WritePsd, 24, [] { return LongRuns(true); }, "vips", {"copy", "%in", "%out"}, "psd", "png", 0, 0, false},
    // GEM: netpbm.
    {"gem 1 plane by gemtopbm", WriteGemImg, 1, BlackWhite, "gemtopbm", {"%in"}, "img", "", 0, 0, false},
    {"gem long rows by gemtopnm", WriteGemImg, 1, [] { return LongRuns(false); }, "gemtopnm", {"%in"}, "img", "", 0, 0, false},
    // WordPerfect: GraphicsMagick.
    {"wpg 1 bit by gm", WriteWpg, 1, BlackWhite, "gm", Gm("WPG"), "wpg", "ppm", 0, 0, false},
    {"wpg 1 bit long rows by gm", WriteWpg, 1, [] { return LongRuns(false); }, "gm", Gm("WPG"), "wpg", "ppm", 0, 0, false},
    {"wpg 4 bit by gm", WriteWpg, 4, FewColours, "gm", Gm("WPG"), "wpg", "ppm", 0, 0, false},
    {"wpg 8 bit by gm", WriteWpg, 8, FewColours, "gm", Gm("WPG"), "wpg", "ppm", 0, 0, false},
    {"wpg 8 bit long rows by gm", WriteWpg, 8, [] { return LongRuns(true); }, "gm", Gm("WPG"), "wpg", "ppm", 0, 0, false},
    // Metafile: GraphicsMagick renders it through libwmf, which resamples
    // the bitmap, so only the size and the overall picture must agree.
    {"wmf 24 bit by gm", WriteWmf, 24, Smooth, "gm",
     {"convert", "-density", "96", "WMF:%in", "-depth", "8", "%out"}, "wmf", "ppm", 255, 6.0, false},
    {"wmf 8 bit by gm", WriteWmf, 8, Smooth, "gm",
     {"convert", "-density", "96", "WMF:%in", "-depth", "8", "%out"}, "wmf", "ppm", 255, 8.0, false},
    // OS/2 2.x bitmaps: GraphicsMagick and netpbm take the palette of a
    // 64-byte header as three-byte entries (it has four), so paletted files
    // are checked with Qt's reader; GraphicsMagick checks 24 bits.
    {"os2 1 bit by Qt", WriteOs2Bmp2, 1, BlackWhite, "", {"BMP"}, "bmp", "", 0, 0, false},
    {"os2 4 bit by Qt", WriteOs2Bmp2, 4, FewColours, "", {"BMP"}, "bmp", "", 0, 0, false},
    {"os2 8 bit by Qt", WriteOs2Bmp2, 8, GreyRamp, "", {"BMP"}, "bmp", "", 0, 0, false},
    {"os2 24 bit by Qt", WriteOs2Bmp2, 24, Gradient, "", {"BMP"}, "bmp", "", 0, 0, false},
    {"os2 24 bit by gm", WriteOs2Bmp2, 24, Gradient, "gm", Gm("BMP"), "bmp", "ppm", 0, 0, false},
    // 16-bit Windows bitmaps and TARGA: five bits a channel.
    {"bmp 16 bit by gm", WriteBmp16, 16, Gradient, "gm", Gm("BMP"), "bmp", "ppm", 8, 8.0, false},
    {"bmp 16 bit by bmptopnm", WriteBmp16, 16, Gradient, "bmptopnm", {"%in"}, "bmp", "", 8, 8.0, false},
    {"tga 16 bit by gm", WriteTga16, 16, Gradient, "gm", Gm("TGA"), "tga", "ppm", 8, 8.0, false},
    {"tga 16 bit by tgatoppm", WriteTga16, 16, Gradient, "tgatoppm", {"%in"}, "tga", "", 8, 8.0, false},
};

class IndependentReader : public ::testing::TestWithParam<Independent> {};

void PrintTo(const Independent& c, std::ostream* os) { *os << c.name; }

} // namespace

TEST_P(IndependentReader, DecodesOurFile)
{
    const Independent& c = GetParam();
    const QImage src = c.picture();
    QByteArray file;
    QString error;
    ASSERT_TRUE(c.write(src, c.bits, file, &error)) << qPrintable(error);

    QImage decoded;
    if (QString::fromLatin1(c.program).isEmpty()) {
        decoded = QImage::fromData(file, c.args.value(0).toLatin1().constData());
        ASSERT_FALSE(decoded.isNull()) << "Qt could not read the file";
    } else {
        if (!HaveProgram(QString::fromLatin1(c.program))) GTEST_SKIP() << c.program << " is not installed";
        QString why;
        decoded = RunDecoder(QString::fromLatin1(c.program), c.args, file, QString::fromLatin1(c.ext),
                             QString::fromLatin1(c.outExt), &why);
        ASSERT_FALSE(decoded.isNull()) << qPrintable(why);
    }
    const Difference d = Compare(src, decoded, c.alpha);
    ASSERT_TRUE(d.sameSize) << decoded.width() << "x" << decoded.height();
    EXPECT_LE(d.maxChannel, c.maxChannel) << qPrintable(Describe(d));
    EXPECT_LE(d.meanChannel, c.maxMean) << qPrintable(Describe(d));
}

INSTANTIATE_TEST_SUITE_P(Formats, IndependentReader, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Independent>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// MacPaint: netpbm and GraphicsMagick both find the picture centred on the
// white page.
TEST(IndependentReader, MacPaintPageHoldsThePictureCentred)
{
    const QImage src = BlackWhite();
    QByteArray file;
    QString error;
    ASSERT_TRUE(WriteMacPaint(src, 1, file, &error)) << qPrintable(error);
    const int x = (kMacPaintWidth - src.width()) / 2;
    const int y = (kMacPaintHeight - src.height()) / 2;
    struct Tool { QString program; QStringList args; QString outExt; };
    const Tool tools[] = {{QStringLiteral("macptopbm"), {QStringLiteral("%in")}, QString()},
                          {QStringLiteral("gm"), Gm("MAC"), QStringLiteral("ppm")}};
    int ran = 0;
    for (const Tool& t : tools) {
        if (!HaveProgram(t.program)) continue;
        ++ran;
        QString why;
        const QImage page = RunDecoder(t.program, t.args, file, QStringLiteral("mac"), t.outExt, &why);
        ASSERT_FALSE(page.isNull()) << qPrintable(why);
        ASSERT_EQ(page.size(), QSize(kMacPaintWidth, kMacPaintHeight)) << qPrintable(t.program);
        const Difference d = Compare(src, Crop(page, x, y, src.width(), src.height()));
        EXPECT_EQ(d.maxChannel, 0) << qPrintable(t.program) << ": " << qPrintable(Describe(d));
        EXPECT_TRUE(WhiteOutside(page, x, y, src.width(), src.height())) << qPrintable(t.program);
    }
    if (ran == 0) GTEST_SKIP() << "neither macptopbm nor gm is installed";
}

// TARGA alpha: the top bit of each pixel carries it, and GraphicsMagick
// sees it.
TEST(IndependentReader, Tga16KeepsOneBitOfAlpha)
{
    if (!HaveProgram(QStringLiteral("gm"))) GTEST_SKIP() << "gm is not installed";
    QImage src(8, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 8; ++x) {
        src.setPixel(x, 0, qRgba(255, 0, 0, x < 4 ? 0 : 255));
        src.setPixel(x, 1, qRgba(0, 0, 255, x % 2 ? 255 : 100));
    }
    QByteArray file;
    QString error;
    ASSERT_TRUE(WriteTga16(src, 16, file, &error)) << qPrintable(error);
    QString why;
    const QImage back = RunDecoder(QStringLiteral("gm"), Gm("TGA"), file, QStringLiteral("tga"), QStringLiteral("png"), &why);
    ASSERT_FALSE(back.isNull()) << qPrintable(why);
    ASSERT_EQ(back.size(), src.size());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(qAlpha(back.pixel(x, y)), qAlpha(src.pixel(x, y)) >= 128 ? 255 : 0) << x << "," << y;
}

// Our readers on files other programs wrote: netpbm's GEM writer, and
// ImageMagick's Photoshop writer (through vips; it writes 16 bits a channel).
TEST(IndependentWriter, OurReadersDecodeOtherProgramsFiles)
{
    int ran = 0;
    QString why;
    QString error;
    QImage back;
    if (HaveProgram(QStringLiteral("pbmtogem"))) {
        ++ran;
        const QImage src = LongRuns(false);
        QByteArray pbm = QByteArrayLiteral("P1\n1000 6\n");
        for (int y = 0; y < src.height(); ++y) {
            for (int x = 0; x < src.width(); ++x) pbm += (src.pixel(x, y) & 0xFFFFFF) ? "0 " : "1 ";
            pbm += '\n';
        }
        const QByteArray gem = RunProgram(QStringLiteral("pbmtogem"), {QStringLiteral("%in")}, pbm,
                                          QStringLiteral("pbm"), QString(), &why);
        ASSERT_FALSE(gem.isEmpty()) << qPrintable(why);
        ASSERT_TRUE(ReadGemImg(gem, back, &error)) << qPrintable(error);
        const Difference d = Compare(src, back);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.maxChannel, 0) << "pbmtogem: " << qPrintable(Describe(d));
    }
    if (HaveProgram(QStringLiteral("vips"))) {
        for (const QImage& src : {Gradient(), GreyRamp(), WithAlpha()}) {
            ++ran;
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            ASSERT_TRUE(src.save(&buf, "PNG"));
            const QByteArray psd = RunProgram(QStringLiteral("vips"),
                                              {QStringLiteral("magicksave"), QStringLiteral("%in"), QStringLiteral("%out"),
                                               QStringLiteral("--format"), QStringLiteral("PSD")},
                                              png, QStringLiteral("png"), QStringLiteral("psd"), &why);
            ASSERT_FALSE(psd.isEmpty()) << qPrintable(why);
            ASSERT_TRUE(ReadPsd(psd, back, &error)) << qPrintable(error);
            const Difference d = Compare(src, back, src.hasAlphaChannel());
            EXPECT_TRUE(d.sameSize);
            EXPECT_EQ(d.maxChannel, 0) << "vips: " << qPrintable(Describe(d));
        }
    }
    if (ran == 0) GTEST_SKIP() << "neither pbmtogem nor vips is installed";
}
