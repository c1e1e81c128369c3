// Damaged copies of real pictures (cut short, bytes overwritten) in every
// format we read: each call either succeeds with a sane picture or fails
// with a negative code; nothing crashes, hangs or reads outside the data.

#include "picture_fixtures.h"

#include "platform/imaging/imaging.h"
#include "tests/imgformats/byte_builder.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

TEST(DamagedFiles, CutAndOverwrittenCopiesFailCleanly)
{
    ImgBitmap colour;
    ASSERT_EQ(ImgFromDeviceBitmap(&colour, fixtures::FewColours(200)), IMG_SUCCESS);
    // bits is the depth asked of ImgSaveMemory, which encodes the same colour picture for each
    // entry.
    struct Source { int format; int bits; };
    const Source sources[] = {
        {IMG_FMT_BMP, 8}, {IMG_FMT_BMP, 16}, {IMG_FMT_JFIF, 24}, {IMG_FMT_GIF, 8}, {IMG_FMT_PNG, 8},
        {IMG_FMT_TIF_LZW, 8}, {IMG_FMT_TIF_JPEG_411, 24}, {IMG_FMT_TIF_CCITT_G4, 1}, {IMG_FMT_OS2_1, 4},
        {IMG_FMT_OS2_2, 8}, {IMG_FMT_WMF, 8}, {IMG_FMT_PSD, 24}, {IMG_FMT_EPS, 8}, {IMG_FMT_PCX, 8},
        {IMG_FMT_TGA, 8}, {IMG_FMT_WPG, 8}, {IMG_FMT_RAS, 8}, {IMG_FMT_CALS, 1}, {IMG_FMT_MAC, 1},
        {IMG_FMT_PICT, 8}, {IMG_FMT_MSP, 1}, {IMG_FMT_GEM, 1},
    };
    // A fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    // Adding or moving a source shifts the numbers drawn for those after it.
    QRandomGenerator random(20240601);
    for (const Source& s : sources) {
        SCOPED_TRACE(s.format);
        QByteArray file;
        ASSERT_EQ(ImgSaveMemory(&file, colour, s.format, s.bits, 64), IMG_SUCCESS);
        for (int round = 0; round < 40; ++round) {
            QByteArray damaged = file;
            if (round % 2 == 0) {
                // bounded(n) yields 0 to n - 1, so at least one byte is lost and the copy may end
                // up empty.
                damaged.truncate(int(random.bounded(damaged.size())));
            } else {
                // Round 1 overwrites one byte, round 39 five (1 + 39 / 8). A new byte may equal
                // the old one, so some copies can stay intact.
                for (int k = 0; k < 1 + round / 8; ++k)
                    damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
            }
            ImgBitmap out;
            const int r = ImgLoadMemory(damaged, &out, 0);
            if (r == IMG_SUCCESS) {
                EXPECT_TRUE(out.allocated);
                EXPECT_GT(out.width, 0);
                // Widened before multiplying, since the product of two large int sizes could
                // overflow.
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
            // 14 bytes is the length of a BMP file header, so a damaged BMP becomes a damaged
            // packed DIB; other formats supply arbitrary bytes. A copy shorter than that gives an
            // empty array.
            const int d = ImgFromDIB(&fromDib, damaged.mid(14));
            EXPECT_TRUE(d == IMG_SUCCESS || d < 0);
        }
    }
}

// What the process writes to its standard error while `call` runs.
QByteArray StderrDuring(const QString& dir, const std::function<void()>& call)
{
    const QString path = dir + "/stderr.txt";
    // Text buffered earlier must go out before the switch, or it would land in the capture file.
    std::fflush(stderr);
    // Swapping descriptor 2 itself also catches output from C libraries. The saved duplicate is
    // what restores the terminal afterwards, so `call` has to return normally.
    const int saved = ::dup(2);
    const int capture = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(capture, 2);
    ::close(capture);
    call();
    // Flushed while descriptor 2 still points at the file; later, the text would escape to the
    // restored stream.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return fixtures::ReadFile(path);
}

// A metafile of one record after the placeable and standard headers.
QByteArray Metafile(const QByteArray& record)
{
    imgtest::Bytes b;
    // Ten 16-bit words: the magic number low word first, a handle, the box 0, 0, 100, 100, 96
    // units per inch and two reserved words.
    const unsigned placeable[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 96, 0, 0};
    unsigned check = 0;
    for (unsigned v : placeable) {
        b.le16(v);
        check ^= v;
    }
    // The checksum is the XOR of those words, here 0x5771. It must be right so that the reader
    // gets past the header to the bad record.
    b.le16(check);
    // Sizes here count 16-bit words, and the object count is 0, so selecting object 77 cannot
    // succeed.
    b.le16(1).le16(9).le16(0x0300).le32(100).le16(0).le32(50).le16(0);
    return b.add(record);
}

TEST(DamagedFiles, MetafilesSayNothingOnTheTerminal)
{
    const QString dir = testenv::MakeDir("damaged_wmf");
    const QByteArray cases[] = {
        Metafile(imgtest::Bytes().le32(0x7FFFFFFF).le16(0x0213).le16(10).le16(10)),       // LineTo past the end
        Metafile(imgtest::Bytes().le32(8).le16(0x0324).le16(30000).le16(1).le16(1)),       // polygon of 30000 points
        Metafile(imgtest::Bytes().le32(4).le16(0x012D).le16(77).le32(3).le16(0)),          // select a missing object
    };
    int n = 0;
    for (const QByteArray& file : cases) {
        SCOPED_TRACE(n);
        // The trace above took n before this increment, so its number matches the file name.
        const QString path = fixtures::WriteFile(dir, QString("bad%1.wmf").arg(n++), file);
        const QByteArray said = StderrDuring(dir, [&] {
            ImgFileInfo info;
            // Reading just the information must fail as well, although both headers are complete.
            EXPECT_LT(ImgGetFileInfo(path, &info), 0);
            ImgBitmap bitmap;
            EXPECT_LT(ImgLoadFile(path, &bitmap, 24), 0);
        });
        EXPECT_TRUE(said.isEmpty()) << said.constData();
    }
}

} // namespace
