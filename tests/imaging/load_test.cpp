// Loading: thumbnail blobs from memory, the reduced-size JPEG path, depths
// on request, and the row callback.

#include "picture_fixtures.h"

#include "platform/imaging/file_bytes.h"
#include "platform/imaging/imaging.h"
#include "tests/imgformats/byte_builder.h"
#include "tests/support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

TEST(LoadMemory, ThumbnailBlobsInBothFormats)
{
    // A JPEG thumbnail (a source over 32 pixels) and a BMP one (small).
    struct Row { int format; QImage picture; int tolerance; };
    for (const Row& r : {Row{IMG_FMT_JFIF, fixtures::Smooth(256, 192), 10}, Row{IMG_FMT_BMP, fixtures::Colour(20, 30), 0}}) {
        SCOPED_TRACE(r.format);
        QByteArray blob;
        ASSERT_EQ(ImgSaveMemory(&blob, fixtures::Bitmap(r.picture), r.format, 24, 64), IMG_SUCCESS);
        ASSERT_FALSE(blob.isEmpty());
        ImgBitmap loaded;
        ASSERT_EQ(ImgLoadMemory(blob, &loaded), IMG_SUCCESS);
        EXPECT_TRUE(loaded.allocated);
        EXPECT_EQ(loaded.width, r.picture.width());
        EXPECT_EQ(loaded.height, r.picture.height());
        EXPECT_EQ(loaded.bitsPerPixel, 24);
        EXPECT_LE(fixtures::MaxDifference(r.picture, loaded.image), r.tolerance);
    }
    ImgBitmap none;
    EXPECT_EQ(ImgLoadMemory(QByteArray(), &none), IMG_ERR_NOT_A_PICTURE);
    EXPECT_EQ(ImgLoadMemory(nullptr, 10, &none), IMG_ERR_INVALID_PARAMETER);
}

TEST(LoadScaled, JpegDecodesSmallerButNotBelowTheWantedSide)
{
    const QString dir = testenv::MakeDir("scaled");
    struct Row { int w; int h; int side; bool reduced; };
    for (const Row& r : {Row{1600, 1200, 256, true}, Row{1200, 1600, 220, true}, Row{300, 200, 256, false}}) {
        SCOPED_TRACE(r.w);
        const QString path = dir + QString("/p%1x%2.jpg").arg(r.w).arg(r.h);
        ASSERT_EQ(ImgSaveFile(path, fixtures::Bitmap(fixtures::Smooth(r.w, r.h)), IMG_FMT_JFIF, 24, 64), IMG_SUCCESS);
        ImgBitmap b;
        ASSERT_EQ(ImgLoadFileScaled(path, &b, r.side), IMG_SUCCESS);
        EXPECT_EQ(b.bitsPerPixel, 24);
        const int longer = std::max(b.width, b.height);
        EXPECT_GE(longer, std::min(r.side, std::max(r.w, r.h)));
        if (r.reduced) {
            // At most halving too little: the decoder's steps are 1/2, 1/4, 1/8.
            EXPECT_LT(longer, 2 * r.side);
            EXPECT_NEAR(double(b.width) / b.height, double(r.w) / r.h, 0.02);
        } else {
            EXPECT_EQ(b.width, r.w);
            EXPECT_EQ(b.height, r.h);
        }
    }
    ImgBitmap none;
    EXPECT_EQ(ImgLoadFileScaled(dir + "/p1600x1200.jpg", &none, 0), IMG_ERR_INVALID_PARAMETER);
}

// Pictures decoded row by row are reduced while they are read: blocks of
// f x f pixels averaged, f the largest whole number that keeps the longer
// side at least the wanted side; the library's other formats come whole.
TEST(LoadScaled, RowDecodedFormatsAverageBlocksWhileReading)
{
    const QString dir = testenv::MakeDir("scaled_blocks");
    const QImage picture = fixtures::Smooth(600, 400);
    struct Row { const char* name; int format; int side; QSize size; };
    const Row rows[] = {
        {"p.png", IMG_FMT_PNG, 100, QSize(100, 67)},    // f = 6
        {"p.tif", IMG_FMT_TIF_LZW, 256, QSize(300, 200)}, // f = 2
        {"p.bmp", IMG_FMT_BMP, 90, QSize(100, 67)},     // f = 6
        {"p.psd", IMG_FMT_PSD, 700, QSize(600, 400)},   // f = 1
        {"p.gif", IMG_FMT_GIF, 100, QSize(600, 400)},   // not reduced
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = dir + "/" + r.name;
        ASSERT_EQ(ImgSaveFile(path, fixtures::Bitmap(picture), r.format, r.format == IMG_FMT_GIF ? 8 : 24, 0), IMG_SUCCESS);
        ImgBitmap b;
        QSize source;
        ASSERT_EQ(ImgLoadFileScaled(path, &b, r.side, &source), IMG_SUCCESS);
        EXPECT_EQ(QSize(b.width, b.height), r.size);
        EXPECT_EQ(source, picture.size());
        EXPECT_EQ(b.bitsPerPixel, 24);
        if (r.format != IMG_FMT_GIF) {
            // Block averages of a smooth picture are close to a smooth scaling.
            const QImage expected = picture.scaled(r.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LE(fixtures::MeanDifference(expected, b.image), 3.0);
        }
    }
}

TEST(LoadFile, DepthsOnRequest)
{
    const QString dir = testenv::MakeDir("depths");
    const QString path = dir + "/alpha.png";
    ImgBitmap source;
    source.image = fixtures::WithAlpha();
    source.width = source.image.width();
    source.height = source.image.height();
    source.bitsPerPixel = 32;
    source.allocated = true;
    ASSERT_EQ(ImgSaveFile(path, source, IMG_FMT_PNG, 32, 0), IMG_SUCCESS);

    ImgBitmap b;
    ASSERT_EQ(ImgLoadFile(path, &b, 32), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(fixtures::MaxDifference(source.image, b.image, true), 0);
    ASSERT_EQ(ImgLoadFile(path, &b, 24), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_RGB888);
    EXPECT_LE(fixtures::MaxDifference(source.image, b.image), 1); // put on white
    ASSERT_EQ(ImgLoadFile(path, &b, 8), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_Indexed8);
    EXPECT_LE(b.image.colorCount(), 256);
    EXPECT_EQ(b.bitsPerPixel, 8);
    ASSERT_EQ(ImgLoadFile(path, &b, 1), IMG_SUCCESS);
    EXPECT_EQ(b.image.format(), QImage::Format_Mono);
    EXPECT_EQ(b.bitsPerPixel, 1);
    EXPECT_EQ(ImgLoadFile(path, &b, 16), IMG_ERR_BITS_PER_PIXEL);

    // A grey file loads as stored as grey.
    const QString grey = dir + "/grey.png";
    ASSERT_EQ(ImgSaveFile(grey, fixtures::Bitmap(fixtures::Grey()), IMG_FMT_PNG, 8, 0), IMG_SUCCESS);
    ASSERT_EQ(ImgLoadFile(grey, &b, 0), IMG_SUCCESS);
    EXPECT_EQ(b.bitsPerPixel, 8);
    EXPECT_EQ(fixtures::MaxDifference(fixtures::Grey(), b.image), 0);
}

TEST(LoadFile, RowCallbackSeesEveryRowAndCanStop)
{
    const QString dir = testenv::MakeDir("callback");
    const QString path = dir + "/p.bmp";
    ASSERT_EQ(ImgSaveFile(path, fixtures::Bitmap(fixtures::Colour()), IMG_FMT_BMP, 24, 0), IMG_SUCCESS);
    std::vector<int> rows;
    ImgBitmap b;
    ASSERT_EQ(ImgLoadFile(path, &b, 24, [&](int row, int count) {
        rows.push_back(row);
        EXPECT_EQ(count, 1);
        return 1;
    }), IMG_SUCCESS);
    ASSERT_EQ(int(rows.size()), fixtures::kHeight);
    for (int i = 0; i < fixtures::kHeight; ++i) EXPECT_EQ(rows[size_t(i)], i);

    int calls = 0;
    EXPECT_EQ(ImgLoadFile(path, &b, 24, [&](int row, int) {
        ++calls;
        return row == 5 ? 0 : 1;
    }), IMG_ERR_CANCELLED);
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(b.allocated);
}

// A picture of noise, which no format can compress much.
QImage Noise(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    quint32 state = 2463534242u;
    for (int y = 0; y < h; ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < w * 3; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            row[x] = uchar(state);
        }
    }
    return img;
}

// An uncompressed RGB TIFF whose directory comes first, one row a strip,
// so a copy cut short still says what it is and holds its first rows.
QByteArray TiffDirectoryFirst(const QImage& rgb888)
{
    const unsigned w = unsigned(rgb888.width()), h = unsigned(rgb888.height());
    const unsigned entries = 10;
    const std::uint32_t tables = 8 + 2 + entries * 12 + 4;
    const std::uint32_t offsets = tables + 6;          // after BitsPerSample's three values
    const std::uint32_t counts = offsets + 4 * h;
    const std::uint32_t pixels = counts + 4 * h;
    imgtest::Bytes b;
    b.text("II").le16(42).le32(8).le16(entries);
    auto entry = [&](unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
        b.le16(tag).le16(type).le32(count);
        if (type == 3 && count == 1) b.le16(value).le16(0);
        else b.le32(value);
    };
    entry(256, 4, 1, w);
    entry(257, 4, 1, h);
    entry(258, 3, 3, tables);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    entry(273, 4, h, offsets);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, 1);
    entry(279, 4, h, counts);
    entry(284, 3, 1, 1);
    b.le32(0).le16(8).le16(8).le16(8);
    for (unsigned y = 0; y < h; ++y) b.le32(pixels + y * w * 3);
    for (unsigned y = 0; y < h; ++y) b.le32(w * 3);
    for (unsigned y = 0; y < h; ++y) b.raw(reinterpret_cast<const char*>(rgb888.constScanLine(int(y))), int(w * 3));
    return b;
}

// Another program may cut a picture file short while it is being read (an
// editor saving over it). A large file is read through a mapping, where a
// page past the new end would end the whole program: it reads as zeros
// instead, and the load or the facts report the file as unreadable.
TEST(LoadFile, AFileCutShortWhileItIsReadIsUnreadableAndTheProgramGoesOn)
{
    const QString dir = testenv::MakeDir("cut_short");
    const QImage picture = Noise(700, 700);

    // The bytes themselves: past the new end, zeros.
    const QString raw = fixtures::WriteFile(dir, "raw.bin", QByteArray(1 << 20, 'x'));
    {
        detail::FileBytes bytes;
        ASSERT_EQ(bytes.open(raw), IMG_SUCCESS);
        ASSERT_TRUE(QFile::resize(raw, 4096));
        EXPECT_EQ(bytes.data()[0], 'x');
        EXPECT_EQ(bytes.data()[(1 << 20) - 1], 0);
        EXPECT_TRUE(bytes.cutShort());
    }

    // A load cut short at its first row: a failure, nothing kept.
    for (const auto& [name, format] : {std::pair{"p.png", IMG_FMT_PNG}, std::pair{"p.bmp", IMG_FMT_BMP}}) {
        SCOPED_TRACE(name);
        QByteArray file;
        ASSERT_EQ(ImgSaveMemory(&file, fixtures::Bitmap(picture), format, 24, 0), IMG_SUCCESS);
        ASSERT_GT(file.size(), 1 << 20);
        const QString path = fixtures::WriteFile(dir, name, file);
        ImgBitmap b;
        bool bCut = false;
        const int result = ImgLoadFile(path, &b, 24, [&](int, int) {
            if (!bCut)
                bCut = QFile::resize(path, 4096);
            return 1;
        });
        EXPECT_TRUE(bCut);
        EXPECT_NE(result, IMG_SUCCESS);
        EXPECT_FALSE(b.allocated);
        ImgFree(&b);
    }
}

// Rows are reported while the picture is decoded, so the callback can stop
// the decoder itself: a file damaged near its end reports its first rows
// and then fails, or is cancelled before the damage is reached.
TEST(LoadFile, RowsArriveDuringTheDecodeAndStoppingEndsIt)
{
    const QString dir = testenv::MakeDir("rows_arrive");
    const QImage picture = Noise(200, 300);
    QByteArray png;
    ASSERT_EQ(ImgSaveMemory(&png, fixtures::Bitmap(picture), IMG_FMT_PNG, 24, 0), IMG_SUCCESS);
    struct Case { const char* name; QByteArray file; bool cut; };
    auto saved = [&](int format, int bits) {
        QByteArray file;
        EXPECT_EQ(ImgSaveMemory(&file, fixtures::Bitmap(picture), format, bits, 64), IMG_SUCCESS);
        return file;
    };
    const Case cases[] = {
        {"p.png", png, true},
        {"p.tif", TiffDirectoryFirst(picture), true},
        {"p.jpg", saved(IMG_FMT_JFIF, 24), false},
        {"p.bmp", saved(IMG_FMT_BMP, 8), false},
        {"p.psd", saved(IMG_FMT_PSD, 24), false},
        {"p.img", saved(IMG_FMT_GEM, 1), false},
        {"p.msp", saved(IMG_FMT_MSP, 1), false},
        {"p.gif", saved(IMG_FMT_GIF, 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString whole = fixtures::WriteFile(dir, c.name, c.file);

        // Stopping at row 5: six calls, the load cancelled, nothing kept.
        int calls = 0;
        ImgBitmap b;
        EXPECT_EQ(ImgLoadFile(whole, &b, 24, [&](int row, int count) {
            EXPECT_EQ(row, calls);
            EXPECT_EQ(count, 1);
            ++calls;
            return row == 5 ? 0 : 1;
        }), IMG_ERR_CANCELLED);
        EXPECT_EQ(calls, 6);
        EXPECT_FALSE(b.allocated);
        if (!c.cut) continue;

        // Cut short: the rows before the cut are reported, then the load
        // fails; stopped before the cut, it is cancelled.
        const QString cut = fixtures::WriteFile(dir, QString("cut_") + c.name, c.file.left(c.file.size() * 3 / 4));
        int seen = 0;
        EXPECT_EQ(ImgLoadFile(cut, &b, 24, [&](int, int) { return ++seen, 1; }), IMG_ERR_CORRUPT);
        EXPECT_GT(seen, picture.height() / 2);
        EXPECT_LT(seen, picture.height());
        EXPECT_EQ(ImgLoadFile(cut, &b, 24, [](int row, int) { return row == 5 ? 0 : 1; }), IMG_ERR_CANCELLED);
    }
}

} // namespace
