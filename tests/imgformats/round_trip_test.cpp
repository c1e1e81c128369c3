// Pictures written by our writers and read back by our own readers come back
// unchanged whenever the depth can hold them.

#include <gtest/gtest.h>

#include "platform/imaging/formats/own_formats.h"
#include "tests/imgformats/fixtures.h"

#include <functional>

using namespace imgfmt;
using namespace imgtest;

namespace {

using Writer = bool (*)(const QImage&, int, QByteArray&, QString*);
using Reader = bool (*)(const QByteArray&, QImage&, QString*);
using InfoReader = bool (*)(const QByteArray&, ImageInfo&, QString*);

// Each entry drives one run of the test below: picture() is built, written at bits, read back and
// compared, then info is held against storedBits. The writer, reader and info reader of an entry
// must belong to the same format.
struct RoundTrip {
    const char* name;
    Writer write;
    Reader read;
    InfoReader info; // may be null
    int bits;
    std::function<QImage()> picture;
    bool alpha;
    int storedBits; // what the header should say
};

// The test allows no difference at all, so an entry needs a picture that its depth can hold
// exactly. The lambdas are there because picture takes no arguments while LongRuns takes one.
const RoundTrip kCases[] = {
    {"psd 1 bit", WritePsd, ReadPsd, ReadPsdInfo, 1, BlackWhite, false, 1},
    {"psd 1 bit long rows", WritePsd, ReadPsd, ReadPsdInfo, 1, [] { return LongRuns(false); }, false, 1},
    {"psd 8 bit grey", WritePsd, ReadPsd, ReadPsdInfo, 8, GreyRamp, false, 8},
    {"psd 8 bit palette", WritePsd, ReadPsd, ReadPsdInfo, 8, FewColours, false, 8},
    {"psd 8 bit palette long rows", WritePsd, ReadPsd, ReadPsdInfo, 8, [] { return LongRuns(true); }, false, 8},
    {"psd 24 bit", WritePsd, ReadPsd, ReadPsdInfo, 24, Gradient, false, 24},
    {"msp", WriteMsp, ReadMsp, ReadMspInfo, 1, BlackWhite, false, 1},
    {"msp long rows", WriteMsp, ReadMsp, ReadMspInfo, 1, [] { return LongRuns(false); }, false, 1},
    {"gem 1 plane", WriteGemImg, ReadGemImg, ReadGemImgInfo, 1, BlackWhite, false, 1},
    {"gem 1 plane long rows", WriteGemImg, ReadGemImg, ReadGemImgInfo, 1, [] { return LongRuns(false); }, false, 1},
    {"gem 4 planes", WriteGemImg, ReadGemImg, ReadGemImgInfo, 4, FewColours, false, 4},
    {"gem 4 planes long rows", WriteGemImg, ReadGemImg, ReadGemImgInfo, 4, [] { return LongRuns(true); }, false, 4},
    {"gem 8 planes", WriteGemImg, ReadGemImg, ReadGemImgInfo, 8, GreyRamp, false, 8},
    {"wmf 8 bit", WriteWmf, ReadWmf, nullptr, 8, FewColours, false, 8},
    {"wmf 24 bit", WriteWmf, ReadWmf, nullptr, 24, Gradient, false, 24},
};

class OwnRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// GoogleTest finds this by the type's namespace, so it has to stay beside RoundTrip. Without it a
// failing case would be printed as raw bytes instead of by name.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

} // namespace

TEST_P(OwnRoundTrip, PictureComesBackUnchanged)
{
    const RoundTrip& c = GetParam();
    const QImage src = c.picture();
    QByteArray file;
    QString error;
    ASSERT_TRUE(c.write(src, c.bits, file, &error)) << qPrintable(error);
    // Catches a writer that reports success but hands over no bytes.
    ASSERT_FALSE(file.isEmpty());

    QImage back;
    ASSERT_TRUE(c.read(file, back, &error)) << qPrintable(error);
    const Difference d = Compare(src, back, c.alpha);
    EXPECT_TRUE(d.sameSize) << back.width() << "x" << back.height();
    // Zero means that not even one channel of one pixel is off by a single step. Size has its own
    // check above, so a failure tells which of the two went wrong.
    EXPECT_EQ(d.maxChannel, 0) << qPrintable(Describe(d));

    // The wmf entries carry a null info reader and end here with the pixel comparison alone.
    if (c.info) {
        ImageInfo info;
        ASSERT_TRUE(c.info(file, info, &error)) << qPrintable(error);
        EXPECT_EQ(info.width, src.width());
        EXPECT_EQ(info.height, src.height());
        EXPECT_EQ(info.bitsPerPixel, c.storedBits);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// "psd 1 bit" turns into "psd_1_bit". Two entries that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Formats, OwnRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTrip>& i) {
                             std::string n = i.param.name;
                             // The cast matters where char is signed: isalnum is undefined for
                             // negative values other than EOF.
                             for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Formats without alpha get the picture as it looks on white.
TEST(OwnRoundTrip, TransparencyIsPutOnWhite)
{
    const Writer writers[] = {WritePsd, WriteWmf};
    for (Writer write : writers) {
        QByteArray file;
        QString error;
        ASSERT_TRUE(write(WithAlpha(), 24, file, &error)) << qPrintable(error);
        QImage back;
        // The reader is picked by comparing function pointers, and whatever is not WritePsd goes
        // to ReadWmf. Another writer in the list needs its own reader chosen here.
        ASSERT_TRUE(write == WritePsd ? ReadPsd(file, back, &error) : ReadWmf(file, back, &error)) << qPrintable(error);
        EXPECT_FALSE(back.hasAlphaChannel());
        const Difference d = Compare(OnWhite(WithAlpha()), back);
        // Blending with white seldom gives a whole number, and two blends may round it
        // differently, so one step per channel is let through.
        EXPECT_LE(d.maxChannel, 1) << qPrintable(Describe(d));
    }
}

// Depth reduction: many colours into a small palette stay close, and one
// bit means black and white.
TEST(OwnRoundTrip, ReducedDepthsStayClose)
{
    QByteArray file;
    QString error;
    QImage back;

    ASSERT_TRUE(WriteGemImg(Smooth(), 4, file, &error)) << qPrintable(error);
    ASSERT_TRUE(ReadGemImg(file, back, &error)) << qPrintable(error);
    // Four planes give 2^4 = 16 palette entries at most.
    EXPECT_LE(back.colorCount(), 16);
    Difference d = Compare(Smooth(), back);
    EXPECT_TRUE(d.sameSize);
    EXPECT_LT(d.meanChannel, 16.0) << qPrintable(Describe(d));

    ASSERT_TRUE(WritePsd(Smooth(), 8, file, &error)) << qPrintable(error);
    ASSERT_TRUE(ReadPsd(file, back, &error)) << qPrintable(error);
    d = Compare(Smooth(), back);
    // Eight bits leave up to 256 palette entries instead of 16, hence a tighter bound than the
    // 16.0 used for four planes.
    EXPECT_LT(d.meanChannel, 6.0) << qPrintable(Describe(d));

    // A grey picture through one bit: only black and white, and about as
    // dark on the whole as the original (error diffusion, not a threshold).
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(qRgb(64, 64, 64));
    ASSERT_TRUE(WriteMsp(grey, 1, file, &error)) << qPrintable(error);
    ASSERT_TRUE(ReadMsp(file, back, &error)) << qPrintable(error);
    int black = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb p = back.pixel(x, y);
            // The mask drops the alpha byte, so only red, green and blue decide.
            ASSERT_TRUE((p & 0xFFFFFF) == 0 || (p & 0xFFFFFF) == 0xFFFFFF);
            black += (p & 0xFFFFFF) == 0;
        }
    // Grey 64 is 64/255 = 0.251 of full white, so about 0.749 of the 4096 pixels should be black;
    // the tolerance lets 2864 to 3272 through. A plain threshold at mid-grey would turn all of
    // them black, giving 1.0, and fail.
    EXPECT_NEAR(black / 4096.0, 1.0 - 64 / 255.0, 0.05);
}
