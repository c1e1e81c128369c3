// The record list's thumbnail column on catalogues whose thumbnails were
// made by the program's own thumbnail maker from real picture files: the
// fitting into the 32 x 31 box, drawing without waiting for the decode,
// and a screenshot of a catalogue of a few hundred pictures.

#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"
#include "tests/thumbs/thumb_fixtures.h"
#include "tests/views/lst_view_fixtures.h"

#include "app/font_aliases.h"
#include "data/field_items.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lsttest;

namespace {

constexpr int kHeader = 29;
constexpr int kRow = 40;
// The white square of the thumbnail column within a row, and the box a
// picture is fitted into.
constexpr QRect kSquare(2, 1, 35, 34);
constexpr QRect kBox(4, 3, 32, 31);

QImage Solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

bool Reddish(const QColor& c)
{
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

// The box of the pixels of a row's picture box that satisfy pred.
QRect PictureIn(const QImage& screen, int nRow, bool (*pred)(const QColor&), QRect area = kBox)
{
    const QRect square = area.translated(0, kHeader + nRow * kRow);
    QRect box;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (pred(QColor(screen.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ListThumbnailTest, FitSizeKeepsProportionsWithinTheBox)
{
    struct Case {
        QSize picture;
        QSize drawn;
    } const cases[] = {
        {{100, 50}, {32, 16}},  {{20, 10}, {20, 10}},   {{32, 32}, {32, 32}},  {{33, 33}, {32, 32}},
        {{256, 192}, {32, 24}}, {{192, 256}, {23, 31}}, {{10, 31}, {10, 31}},  {{10, 32}, {9, 31}},
        {{1000, 1}, {32, 1}},   {{1, 1000}, {1, 31}},   {{0, 10}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLstView::FitThumbnailSize(c.picture), c.drawn) << c.picture.width() << "x" << c.picture.height();
}

class ThumbnailColumnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fixture::NewCatalog(QStringLiteral("thumbs"));
        // Newest first: rows 0, 1, 2 are records 1, 2, 3.
        const QByteArray wide = ThumbnailBlobOf(Solid(100, 50, Qt::red), QStringLiteral("wide.jpg"));
        const QByteArray small = ThumbnailBlobOf(Solid(20, 10, Qt::red), QStringLiteral("small.jpg"));
        AddRecord(path, 1, [&](CMainSet& s) {
            s.m_RegistratedDate = COleDateTime::FromStorage(QStringLiteral("2003-01-01 00:00:00"));
            s.m_Binary.m_data = wide;
        });
        AddRecord(path, 2, [&](CMainSet& s) {
            s.m_RegistratedDate = COleDateTime::FromStorage(QStringLiteral("2002-01-01 00:00:00"));
            s.m_Binary.m_data = small;
        });
        AddRecord(path, 3, [&](CMainSet& s) {
            s.m_RegistratedDate = COleDateTime::FromStorage(QStringLiteral("2001-01-01 00:00:00"));
        });
    }
    QString path;
};

TEST_F(ThumbnailColumnTest, PicturesAreDrawnOnceDecodedFittedIntoTheBox)
{
    ListWindow window(path);
    CThumbnailCache& cache = window.doc.m_thumbnailCache;
    // A paint before the pictures are decoded draws the squares empty and
    // asks for them.
    cache.Clear();
    window.view->RedrawAll();
    const QImage first = window.view->viewport()->grab().toImage();
    EXPECT_TRUE(PictureIn(first, 0, Reddish).isEmpty());
    ASSERT_TRUE(cache.WaitUntilIdle(30000));
    const QImage screen = window.Grab();

    // 100 x 50 at 32 x 16 in the box at (4, 3), centred vertically.
    const int y0 = kHeader;
    EXPECT_EQ(PictureIn(screen, 0, Reddish), QRect(4, y0 + 3 + 7, 32, 16));
    // 20 x 10 stays 20 x 10, centred.
    const int y1 = kHeader + kRow;
    EXPECT_EQ(PictureIn(screen, 1, Reddish), QRect(4 + 6, y1 + 3 + 10, 20, 10));
    // No blob: an empty white square.
    const QRect inner = kSquare.adjusted(2, 2, -2, -2); // within the frame
    EXPECT_EQ(PictureIn(screen, 2, [](const QColor& c) { return c != QColor(Qt::white); }, inner), QRect());
    EXPECT_EQ(cache.GetCount(), 2);
}

TEST_F(ThumbnailColumnTest, WithoutTheColumnNothingIsDecoded)
{
    ListWindow window(path);
    window.view->OnHideThumbnailColumn();
    window.doc.m_thumbnailCache.Clear();
    window.view->RedrawAll();
    window.Flush();
    EXPECT_EQ(window.doc.m_thumbnailCache.GetOutstandingCount(), 0);
    EXPECT_EQ(window.doc.m_thumbnailCache.GetCount(), 0);
}

// A catalogue of a few hundred real pictures, registered with their
// thumbnails as the program makes them. The screenshot is kept in the build
// folder (tests/views/record_list.png) to be looked at.
TEST(ListScreenshotTest, CatalogueOfRealPictures)
{
    LoadFontAliases();
    const QString path = fixture::NewCatalog(QStringLiteral("pictures"));
    const char* const titles[] = {"海辺", "No Title", "京都 祭り", "夕焼け", "ねこ"};
    const char* const groups[] = {"旅行", "家族", "風景"};
    std::vector<long> gids;
    {
        CDaoDatabase db;
        db.Open(path, TRUE);
        for (const char* g : groups)
            gids.push_back(fixture::AddGroup(db, QString::fromUtf8(g)));
        db.Close();
    }
    constexpr int kPictures = 240;
    for (int i = 0; i < kPictures; ++i) {
        const QString name = QStringLiteral("photo_%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'));
        const int w = 160 + (i % 5) * 40, h = i % 3 == 0 ? 240 : 120 + (i % 4) * 20;
        const QImage picture = thumbfix::PhotoLike(w, h, unsigned(i));
        const QByteArray blob = ThumbnailBlobOf(picture, name);
        const QString file = thumbfix::PathFor(name);
        AddRecord(path, i + 1, [&](CMainSet& s) {
            s.m_OriginalName = name;
            s.m_OriginalPath = file;
            s.m_Extention = QStringLiteral("jpg");
            s.m_Binary.m_data = blob;
            s.m_FileSize = QFileInfo(file).size();
            s.m_BitsPerPixel = 24;
            s.m_Width = w;
            s.m_Height = h;
            s.m_RegistratedDate = COleDateTime(2024, 1 + i / 28 % 12, 1 + i % 28, 10, 0, 0);
            s.m_CreatedDate = COleDateTime(2019 + i % 5, 1 + i % 12, 1 + i % 27, 9, 30, 0);
            s.m_Title = QString::fromUtf8(titles[i % 5]);
            s.m_GroupID = i % 4 == 3 ? 0 : gids[size_t(i % 3)];
            if (i % 6 == 0)
                s.m_Comment = QStringLiteral("memo");
            if (i % 9 == 0)
                s.m_Reserved3 = 1;
            if (i % 2 == 0) {
                s.m_RelatedAppName = QStringLiteral("Viewer");
                s.m_RelatedAppExePath = QStringLiteral("/usr/bin/viewer");
            }
            s.m_NumField1 = 1000 * i - 50000;
            s.m_Reserved1 = QStringLiteral("PHOTOS");
        });
    }
    ListWindow window(path, QSize(1280, 1024));
    window.view->SelectRow(2);
    ASSERT_TRUE(window.doc.m_thumbnailCache.WaitUntilIdle(20000));
    const QImage screen = window.Grab();
    const QString out = testenv::BinaryDir() + QStringLiteral("/tests/views/record_list.png");
    QDir().mkpath(QFileInfo(out).path());
    EXPECT_TRUE(screen.save(out));

    // Every row on the screen shows its picture in its square.
    const int nRows = (1024 - kHeader) / kRow;
    for (int nRow = 0; nRow < nRows; ++nRow)
        EXPECT_FALSE(PictureIn(screen, nRow, [](const QColor& c) { return c != QColor(Qt::white); },
                               kSquare.adjusted(2, 2, -2, -2))
                         .isEmpty())
            << nRow;
}

} // namespace
