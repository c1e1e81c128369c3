// Readers against damaged and lying files: every truncation, headers that
// claim what the data cannot hold, and many random byte changes. A reader
// must answer false with a null picture and a reason, or (for byte changes
// that leave a readable file) a picture within the size limits; never read
// or write outside its buffers (run these under the address sanitizer).

#include <gtest/gtest.h>

#include "platform/imaging/formats/own_formats.h"
#include "tests/imgformats/byte_builder.h"
#include "tests/imgformats/fixtures.h"

#include <functional>
#include <random>

using namespace imgfmt;
using namespace imgtest;

namespace {

using Reader = bool (*)(const QByteArray&, QImage&, QString*);

// The writer's result is not checked here. The truncation test and IsRefused read the unchanged
// file first, so a write that failed shows up there and not as a refusal that seems correct.
QByteArray Written(bool (*write)(const QImage&, int, QByteArray&, QString*), const QImage& img, int bits)
{
    QByteArray out;
    write(img, bits, out, nullptr);
    return out;
}

// One valid file and the reader that should decode it. The file is held as a function, so the
// picture is built and written when a test runs and not while the static table is being set up.
struct Sample {
    const char* name;
    Reader read;
    std::function<QByteArray()> file;
    // For cuts that remove no more than this many bytes, the reader may succeed or fail, but a
    // success must give the full picture. With 0, every cut has to fail.
    int tailNotNeeded; // trailing bytes the picture does not depend on
};

// The metafiles allow 6 bytes because a metafile ends with a closing record of three 16-bit words
// that holds no picture data. For a file of 1000 bytes, lengths 994 to 999 may go either way and
// 993 must fail.
const Sample kSamples[] = {
    {"psd 1 bit", ReadPsd, [] { return Written(WritePsd, BlackWhite(), 1); }, 0},
    {"psd 8 bit palette", ReadPsd, [] { return Written(WritePsd, LongRuns(true), 8); }, 0},
    {"psd 24 bit", ReadPsd, [] { return Written(WritePsd, Gradient(), 24); }, 0},
    {"msp", ReadMsp, [] { return Written(WriteMsp, LongRuns(false), 1); }, 0},
    {"gem 1 plane", ReadGemImg, [] { return Written(WriteGemImg, LongRuns(false), 1); }, 0},
    {"gem 8 planes", ReadGemImg, [] { return Written(WriteGemImg, FewColours(), 8); }, 0},
    {"wmf 8 bit", ReadWmf, [] { return Written(WriteWmf, FewColours(), 8); }, 6},
    {"wmf 24 bit", ReadWmf, [] { return Written(WriteWmf, Gradient(), 24); }, 6},
};

class HostileInput : public ::testing::TestWithParam<Sample> {};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Sample. Without it
// a failure would print the struct as raw bytes.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// within a suite, so "psd 1 bit" becomes "psd_1_bit". Two samples whose names differ only in
// punctuation would clash. The cast is needed because isalnum is undefined for negative char
// values.
std::string TestName(const ::testing::TestParamInfo<Sample>& i)
{
    std::string n = i.param.name;
    for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

} // namespace

// Decodes the whole file once as the reference, then tries every shorter length from 0 up. The
// number of reads grows with the file size, so large fixtures make this test slow.
TEST_P(HostileInput, EveryTruncationFailsCleanly)
{
    const Sample& s = GetParam();
    const QByteArray file = s.file();
    // An empty or tiny file would leave the loop with little or nothing to try.
    ASSERT_GT(file.size(), 32);
    QImage full;
    QString error;
    ASSERT_TRUE(s.read(file, full, &error)) << qPrintable(error);
    for (qsizetype len = 0; len < file.size(); ++len) {
        QImage img(1, 1, QImage::Format_RGB32); // must come back null
        // Cleared each time, so a message left by an earlier length cannot satisfy the check for
        // this one.
        error.clear();
        // A copy, so the reader sees exactly `len` bytes of memory.
        const QByteArray cut(file.constData(), len);
        const bool ok = s.read(cut, img, &error);
        if (len >= file.size() - s.tailNotNeeded) {
            if (ok) {
                EXPECT_EQ(Compare(full, img).maxChannel, 0) << "length " << len;
            }
            continue;
        }
        // Stops at the first bad length, since a reader that accepts one cut would probably accept
        // many and flood the log.
        ASSERT_FALSE(ok) << "a file cut to " << len << " of " << file.size() << " bytes was read";
        EXPECT_TRUE(img.isNull()) << "length " << len;
        EXPECT_FALSE(error.isEmpty()) << "length " << len;
    }
}

TEST_P(HostileInput, RandomByteChangesNeverBreakTheReader)
{
    const Sample& s = GetParam();
    const QByteArray file = s.file();
    // The seed is fixed and the standard defines the output of mt19937, so a failing round comes
    // back on the next run as long as the written file stays the same.
    std::mt19937 rng(20240601u);
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bad = file;
        // One to four changes a round. They may hit the same byte twice or write the value already
        // there, so a round can leave the file as it was.
        const int changes = 1 + int(rng() % 4);
        for (int k = 0; k < changes; ++k) {
            // The file must not be empty, or this would be a remainder by zero.
            const qsizetype at = qsizetype(rng() % unsigned(bad.size()));
            // Headers matter most: half of the changes land in the first 64 bytes.
            const qsizetype pos = (rng() & 1) ? at % std::min<qsizetype>(64, bad.size()) : at;
            bad[pos] = char(rng() & 0xFF);
        }
        QImage img;
        QString error;
        if (s.read(bad, img, &error)) {
            ++read;
            ASSERT_FALSE(img.isNull());
            EXPECT_LE(img.width(), kMaxSide);
            EXPECT_LE(img.height(), kMaxSide);
            // Widened before multiplying, so the product cannot overflow an int.
            EXPECT_LE(qint64(img.width()) * img.height(), kMaxPixels);
        } else {
            EXPECT_TRUE(img.isNull());
            EXPECT_FALSE(error.isEmpty());
        }
    }
    // Most changes hit pixel data and still decode: the test exercised both
    // outcomes rather than failing everything at the first check.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 3000);
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileInput, ::testing::ValuesIn(kSamples), TestName);

namespace {

// A valid file and one edit that makes it false. Starting from a file that reads ties the refusal
// to the edit.
struct Lie {
    const char* name;
    Reader read;
    std::function<QByteArray()> file;
    // Edits the bytes in place and may also change the length, as the GEM line repeat case does by
    // inserting four bytes.
    std::function<void(QByteArray&)> change;
};

QByteArray Psd24() { return Written(WritePsd, Gradient(), 24); }
QByteArray Psd8() { return Written(WritePsd, FewColours(), 8); }
QByteArray Msp() { return Written(WriteMsp, BlackWhite(), 1); }
QByteArray Gem1() { return Written(WriteGemImg, BlackWhite(), 1); }
QByteArray Gem4() { return Written(WriteGemImg, FewColours(), 4); }
QByteArray Wmf24() { return Written(WriteWmf, Gradient(), 24); }

// Paint's header checksum must stay right for a lie to reach the reader's
// other checks: the XOR of all sixteen words is zero.
void FixMspChecksum(QByteArray& b)
{
    // Gathers the XOR of the fifteen words other than word 12, the checksum itself.
    unsigned x = 0;
    for (int i = 0; i < 16; ++i)
        if (i != 12) x ^= unsigned(uchar(b[2 * i])) | unsigned(uchar(b[2 * i + 1])) << 8;
    // Word 12 sits at byte 24. If the others XOR to 0x1234, storing 0x1234 brings the total to
    // zero. Call this after the last header edit; the row table from byte 32 on is not covered, so
    // changes there need no call.
    PutLe16(b, 24, x);
}

// Offsets in our own files: Photoshop header fields, the metafile's bitmap
// record (22 placeable + 18 header + 10 + 10 bytes, then the record), and
// the bitmap header inside it (28 bytes further).
constexpr int kPsdChannels = 12, kPsdHeight = 14, kPsdWidth = 18, kPsdDepth = 22, kPsdMode = 24, kPsdColourLen = 26;
constexpr int kWmfRecord = 22 + 18 + 10 + 10;
// Byte 88. From here the width is at +4, the height at +8, the depth at +14 and the compression at
// +16.
constexpr int kWmfDib = kWmfRecord + 28;

// The bare Photoshop offsets hold only while the colour, resource and layer sections are empty:
// their lengths stand at 26, 30 and 34, the compression word at 38 and the row sizes from 40. A
// metafile record's size counts 16-bit words, so (28 + 40 + 16) / 2 = 42 words leaves room for
// just four palette entries. The most negative height has no positive counterpart in 32 bits.
const Lie kLies[] = {
    {"psd wrong signature", ReadPsd, Psd24, [](QByteArray& b) { b[0] = 'X'; }},
    {"psd version 2", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, 4, 2); }},
    {"psd no channels", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, kPsdChannels, 0); }},
    {"psd too few channels for rgb", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, kPsdChannels, 2); }},
    {"psd width zero", ReadPsd, Psd24, [](QByteArray& b) { PutBe32(b, kPsdWidth, 0); }},
    {"psd width over 30000", ReadPsd, Psd24, [](QByteArray& b) { PutBe32(b, kPsdWidth, 30001); }},
    {"psd huge size, little data", ReadPsd, Psd24, [](QByteArray& b) { PutBe32(b, kPsdWidth, 30000); PutBe32(b, kPsdHeight, 30000); }},
    {"psd more rows than data", ReadPsd, Psd24, [](QByteArray& b) { PutBe32(b, kPsdHeight, 4000); }},
    {"psd depth 7", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, kPsdDepth, 7); }},
    {"psd lab mode", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, kPsdMode, 9); }},
    {"psd colour data past the end", ReadPsd, Psd24, [](QByteArray& b) { PutBe32(b, kPsdColourLen, 0xFFFFFFF0u); }},
    {"psd short palette", ReadPsd, Psd8, [](QByteArray& b) { PutBe32(b, kPsdColourLen, 10); }},
    {"psd resources past the end", ReadPsd, Psd24, [](QByteArray& b) { PutBe32(b, 30, 0x7FFFFFFF); }},
    {"psd unknown compression", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, 38, 3); }},
    {"psd row sizes past the end", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, 40, 0xFFFF); }},
    {"psd row size too small to hold a row", ReadPsd, Psd24, [](QByteArray& b) { PutBe16(b, 40, 0); }},
    {"psd run overflowing its row", ReadPsd, Psd24, [](QByteArray& b) {
         // The first row's first packed byte becomes a run of 128.
         const int rows = 23, channels = 3;
         // The table has one two-byte size per row and channel, so the data starts at 40 + 2 * 23
         // * 3 = 178. In PackBits 0x81 is 129, which means 257 - 129 = 128 copies of the next
         // byte. The rows and channels must match what Gradient and WritePsd produce, or the edit
         // lands elsewhere.
         b[40 + 2 * rows * channels] = char(0x81);
     }},
    {"msp wrong key", ReadMsp, Msp, [](QByteArray& b) { b[0] = 'X'; FixMspChecksum(b); }},
    {"msp bad checksum", ReadMsp, Msp, [](QByteArray& b) { b[24] = char(b[24] ^ 1); }},
    {"msp width zero", ReadMsp, Msp, [](QByteArray& b) { PutLe16(b, 4, 0); FixMspChecksum(b); }},
    {"msp more rows than the table", ReadMsp, Msp, [](QByteArray& b) { PutLe16(b, 6, 60000); FixMspChecksum(b); }},
    {"msp row size past the end", ReadMsp, Msp, [](QByteArray& b) { PutLe16(b, 32, 0xFFFF); }},
    {"msp literal past its row data", ReadMsp, Msp, [](QByteArray& b) { b[32 + 2 * 23] = char(0xFE); }},
    {"msp version 1 without its rows", ReadMsp, Msp, [](QByteArray& b) { PutLe16(b, 0, 0x6144); PutLe16(b, 2, 0x4D6E); PutLe16(b, 6, 2000); FixMspChecksum(b); }},
    {"gem version 3", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 0, 3); }},
    {"gem header of 7 words", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 2, 7); }},
    {"gem header past the end", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 2, 30000); }},
    {"gem no planes", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 4, 0); }},
    {"gem nine planes", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 4, 9); }},
    {"gem pattern length 0", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 6, 0); }},
    {"gem pattern length 9", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 6, 9); }},
    {"gem width zero", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 12, 0); }},
    {"gem huge size, little data", ReadGemImg, Gem1, [](QByteArray& b) { PutBe16(b, 12, 32767); PutBe16(b, 14, 4096); }},
    {"gem more planes than the data", ReadGemImg, Gem4, [](QByteArray& b) { PutBe16(b, 4, 8); PutBe16(b, 2, 11 + 3 * 16); }},
    {"gem bad line repeat", ReadGemImg, Gem1, [](QByteArray& b) { b.insert(16, QByteArray("\x00\x00\xFE\x02", 4)); }},
    {"wmf not a metafile", ReadWmf, Wmf24, [](QByteArray& b) { b[0] = 0; b[22] = 7; }},
    {"wmf record size zero", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfRecord, 0); }},
    {"wmf record past the end", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfRecord, 0x7FFFFFFF); }},
    {"wmf bitmap header size 99", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfDib, 99); }},
    {"wmf bitmap depth 7", ReadWmf, Wmf24, [](QByteArray& b) { PutLe16(b, kWmfDib + 14, 7); }},
    {"wmf compressed bitmap", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfDib + 16, 1); }},
    {"wmf huge bitmap", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfDib + 4, 30000); PutLe32(b, kWmfDib + 8, 4000); }},
    {"wmf width over the limit", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfDib + 4, 40000); }},
    {"wmf most negative height", ReadWmf, Wmf24, [](QByteArray& b) { PutLe32(b, kWmfDib + 8, 0x80000000u); }},
    {"wmf palette past the record", ReadWmf, [] { return Written(WriteWmf, FewColours(), 8); },
     [](QByteArray& b) { PutLe32(b, kWmfRecord, (28 + 40 + 16) / 2); }},
};

class LyingHeader : public ::testing::TestWithParam<Lie> {};

void PrintTo(const Lie& l, std::ostream* os) { *os << l.name; }

} // namespace

// Reads the same file before and after the edit, so a broken fixture is reported as such and not
// counted as a refusal.
TEST_P(LyingHeader, IsRefused)
{
    const Lie& l = GetParam();
    QByteArray file = l.file();
    QImage img;
    QString error;
    ASSERT_TRUE(l.read(file, img, &error)) << "the unchanged file must read: " << qPrintable(error);
    l.change(file);
    // Starts from a real picture, so a null result shows that the reader cleared it.
    img = QImage(1, 1, QImage::Format_RGB32);
    error.clear();
    EXPECT_FALSE(l.read(file, img, &error));
    EXPECT_TRUE(img.isNull());
    EXPECT_FALSE(error.isEmpty());
}

// Names follow the same rule as TestName, so "psd huge size, little data" gets two underscores in
// the middle.
INSTANTIATE_TEST_SUITE_P(Readers, LyingHeader, ::testing::ValuesIn(kLies),
                         [](const ::testing::TestParamInfo<Lie>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The header-only readers refuse the same damaged headers.
TEST(LyingHeader, InfoReadersRefuseBadHeaders)
{
    ImageInfo info;
    QString error;
    QByteArray psd = Psd24();
    PutBe32(psd, kPsdWidth, 30001);
    EXPECT_FALSE(ReadPsdInfo(psd, info, &error));
    // Twenty bytes end halfway through the width field, which starts at 18.
    EXPECT_FALSE(ReadPsdInfo(Psd24().left(20), info, &error));
    QByteArray msp = Msp();
    // Flips one bit of the stored checksum, so the XOR of the header words comes to 1 and not 0.
    msp[24] = char(msp[24] ^ 1);
    EXPECT_FALSE(ReadMspInfo(msp, info, &error));
    QByteArray gem = Gem1();
    // Byte 4 holds the number of planes; nine is one more than the eight the largest sample uses.
    PutBe16(gem, 4, 9);
    EXPECT_FALSE(ReadGemImgInfo(gem, info, &error));
    EXPECT_FALSE(ReadGemImgInfo(QByteArray(), info, &error));
}
