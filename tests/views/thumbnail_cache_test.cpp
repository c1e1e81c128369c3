// The thumbnail cache: real thumbnail blobs (JPEG and bitmap, made the way
// a new record's thumbnail is made) decoded once on workers, the byte bound
// with the least recently drawn going first, invalidation by record id
// (also of a decode under way), the visible-first order, and a row view that
// repaints a row when its thumbnail arrives without ever decoding twice.

#include "tests/views/view_fixtures.h"

#include "data/thumbnail_cache.h"
#include "data/thumbnail_maker.h"
#include "platform/imaging/imaging.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace viewtest;

namespace {

// A thumbnail blob of a picture of this size in one colour, as registration
// makes it (a bitmap for small pictures, JPEG for larger ones).
QByteArray ThumbnailBlob(QSize source, QColor color)
{
    QImage picture(source, QImage::Format_RGB32);
    picture.fill(color);
    imaging::ImgBitmap bitmap;
    EXPECT_EQ(imaging::ImgFromDeviceBitmap(&bitmap, picture), imaging::IMG_SUCCESS);
    QByteArray blob;
    EXPECT_EQ(thumbs::EncodeThumbnail(&bitmap, source, 64, &blob), imaging::IMG_SUCCESS);
    return blob;
}

// A JPEG larger than any thumbnail.
QByteArray LargeJpeg(QSize size, QColor color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    imaging::ImgBitmap bitmap;
    imaging::ImgFromDeviceBitmap(&bitmap, picture);
    QByteArray blob;
    EXPECT_EQ(imaging::ImgSaveMemory(&blob, bitmap, imaging::IMG_FMT_JFIF, 24, 10), imaging::IMG_SUCCESS);
    return blob;
}

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12 &&
           std::abs(qBlue(a) - b.blue()) < 12;
}

// A decoder that holds every decode until opened, and records the order of
// the blobs it was given (the blob's first byte names it in these tests).
struct GatedDecoder {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    std::vector<int> order;
    std::atomic<int> started{0};

    CThumbnailCache::Decoder Decoder()
    {
        return [this](const QByteArray& blob) {
            ++started;
            std::unique_lock lock(mutex);
            cv.wait(lock, [this] { return open; });
            order.push_back(static_cast<unsigned char>(blob.at(0)));
            QImage image(10, 10, QImage::Format_RGB32);
            image.fill(QColor(static_cast<unsigned char>(blob.at(0)), 0, 0));
            return image;
        };
    }
    void Open()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
};

QByteArray Named(int n)
{
    return QByteArray(1, char(n));
}

// Ends the current pass of the event loop, so the next requests form a new
// batch.
void NextPass()
{
    QCoreApplication::processEvents();
}

// A worker may wait long for a processor on a busy machine: the limit is
// generous, and the wait ends as soon as the condition holds.
bool WaitFor(const std::function<bool()>& cond)
{
    const QDeadlineTimer deadline(30000);
    while (!cond() && !deadline.hasExpired())
        QThread::msleep(2);
    return cond();
}

TEST(ThumbnailCache, DecodesRealBlobsOnceOnWorkers)
{
    CThumbnailCache cache;
    const QByteArray jpeg = ThumbnailBlob(QSize(640, 480), QColor(200, 40, 40));
    const QByteArray bmp = ThumbnailBlob(QSize(32, 32), QColor(40, 200, 40));
    const QByteArray large = LargeJpeg(QSize(600, 300), QColor(40, 40, 200));
    ASSERT_EQ(jpeg.left(2), QByteArray("\xFF\xD8"));
    ASSERT_EQ(bmp.left(2), QByteArray("BM"));

    EXPECT_TRUE(cache.Lookup(1).isNull());
    cache.Request(1, jpeg);
    cache.Request(2, bmp);
    cache.Request(3, large);
    cache.Request(4, QByteArray("not a picture"));
    cache.Request(5, QByteArray()); // no blob: nothing to ask for
    EXPECT_EQ(cache.GetOutstandingCount(), 4);
    ASSERT_TRUE(cache.WaitUntilIdle(30000));

    const QImage a = cache.Lookup(1);
    EXPECT_EQ(a.size(), QSize(256, 192));
    EXPECT_EQ(a.format(), QImage::Format_RGB32);
    EXPECT_TRUE(Near(a.pixel(100, 100), QColor(200, 40, 40)));
    EXPECT_EQ(cache.Lookup(2).size(), QSize(32, 32));
    EXPECT_TRUE(Near(cache.Lookup(2).pixel(5, 5), QColor(40, 200, 40)));
    EXPECT_EQ(cache.Lookup(3).size(), QSize(256, 128)); // held to a thumbnail's size
    EXPECT_TRUE(cache.Lookup(4).isNull());
    EXPECT_EQ(cache.GetCount(), 3);

    // Asked again: nothing is decoded again, not even the blob that failed.
    cache.Request(1, jpeg);
    cache.Request(4, QByteArray("not a picture"));
    EXPECT_EQ(cache.GetOutstandingCount(), 0);
}

TEST(ThumbnailCache, HoldsItsByteLimitDroppingTheLeastRecentlyUsed)
{
    // 100 x 100 pictures of 40000 bytes; the limit holds six of them.
    std::atomic<int> decodes{0};
    CThumbnailCache cache(6 * 40000 + 100, 2, [&](const QByteArray& blob) {
        ++decodes;
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(QColor(static_cast<unsigned char>(blob.at(0)), 0, 0));
        return image;
    });
    EXPECT_EQ(cache.GetByteLimit(), 256 * 256 * 4); // never below one full thumbnail

    auto fill = [&](int nFrom, int nTo) {
        for (int id = nFrom; id <= nTo; ++id) {
            cache.Request(id, Named(id));
            ASSERT_TRUE(cache.WaitUntilIdle(30000));
            EXPECT_LE(cache.GetBytesUsed(), cache.GetByteLimit());
        }
    };
    fill(1, 6);
    EXPECT_EQ(cache.GetCount(), 6);
    ASSERT_FALSE(cache.Lookup(1).isNull()); // 1 is now the most recently used
    fill(7, 10); // 2, 3, 4 and 5 go, the least recently used
    EXPECT_EQ(cache.GetCount(), 6);
    for (int id : {1, 6, 7, 10})
        EXPECT_TRUE(cache.Contains(id)) << id;
    for (int id : {2, 5})
        EXPECT_FALSE(cache.Contains(id)) << id;
    EXPECT_EQ(decodes.load(), 10);

    // Paging through many records keeps the memory flat.
    fill(11, 200);
    EXPECT_EQ(cache.GetCount(), 6);
    EXPECT_EQ(cache.GetBytesUsed(), 6 * 40000);
}

TEST(ThumbnailCache, InvalidationByRecordIdDropsPicturesAndDecodesUnderWay)
{
    const QByteArray red = ThumbnailBlob(QSize(32, 32), QColor(220, 0, 0));
    const QByteArray blue = ThumbnailBlob(QSize(32, 32), QColor(0, 0, 220));
    CThumbnailCache cache;
    cache.Request(7, red);
    cache.Request(8, red);
    ASSERT_TRUE(cache.WaitUntilIdle(30000));

    // A cached picture: gone, and the new blob is decoded.
    cache.Invalidate(7);
    EXPECT_FALSE(cache.Contains(7));
    EXPECT_TRUE(cache.Contains(8));
    cache.Request(7, blue);
    ASSERT_TRUE(cache.WaitUntilIdle(30000));
    EXPECT_TRUE(Near(cache.Lookup(7).pixel(3, 3), QColor(0, 0, 220)));
    EXPECT_TRUE(Near(cache.Lookup(8).pixel(3, 3), QColor(220, 0, 0)));

    // A decode under way when the record changes: its picture never lands.
    GatedDecoder gate;
    CThumbnailCache gated(CThumbnailCache::kDefaultByteLimit, 1, gate.Decoder());
    gated.Request(9, Named(1));
    ASSERT_TRUE(WaitFor([&] { return gate.started.load() == 1; }));
    gated.Invalidate(9);
    gated.Request(9, Named(2));
    gate.Open();
    ASSERT_TRUE(gated.WaitUntilIdle(30000));
    EXPECT_EQ(qRed(gated.Lookup(9).pixel(0, 0)), 2);

    // Clearing (the catalogue closed) forgets pictures and requests alike.
    cache.Request(10, red);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.GetBytesUsed(), 0);
    EXPECT_EQ(cache.GetOutstandingCount(), 0);
    ASSERT_TRUE(cache.WaitUntilIdle(30000));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_FALSE(cache.Contains(10));
}

// What the user sees now is decoded first: the newest batch before older
// ones, each in the order it was asked; a record asked again moves up.
TEST(ThumbnailCache, NewestBatchFirstInTheOrderAsked)
{
    GatedDecoder gate;
    CThumbnailCache cache(CThumbnailCache::kDefaultByteLimit, 1, gate.Decoder());
    for (int id = 1; id <= 5; ++id)
        cache.Request(id, Named(id));
    ASSERT_TRUE(WaitFor([&] { return gate.started.load() == 1; })); // 1 is being decoded
    NextPass();
    for (int id = 11; id <= 13; ++id)
        cache.Request(id, Named(id));
    cache.Request(4, Named(4));
    gate.Open();
    ASSERT_TRUE(cache.WaitUntilIdle(30000));
    EXPECT_EQ(gate.order, (std::vector<int>{1, 11, 12, 13, 4, 2, 3, 5}));
}

TEST(ThumbnailCache, WaitingRequestsAreBounded)
{
    GatedDecoder gate;
    CThumbnailCache cache(CThumbnailCache::kDefaultByteLimit, 1, gate.Decoder());
    for (int id = 1; id <= CThumbnailCache::kMaxPending + 100; ++id)
        cache.Request(id, Named(id % 100 + 1));
    EXPECT_LE(cache.GetOutstandingCount(), CThumbnailCache::kMaxPending + 1);
    gate.Open();
    ASSERT_TRUE(cache.WaitUntilIdle(30000));
    // The newest were kept; the oldest waiting ones were let go.
    EXPECT_TRUE(cache.Contains(CThumbnailCache::kMaxPending + 100));
    EXPECT_FALSE(cache.Contains(50));
}

// A row view with thumbnails: a placeholder first, the row repainted with
// its picture when it arrives, and no record decoded twice however often
// the rows are painted.
class ThumbRowView : public TestRowView {
public:
    ThumbRowView() : TestRowView(30, 20) {}
    void DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected) override
    {
        TestRowView::DrawRow(pDC, nRow, y, bSelected);
        const QImage image = ThumbnailFor(nRow + 1, blob, nRow);
        (image.isNull() ? placeholders : pictures).insert(nRow);
    }
    QByteArray blob;
    std::set<int> placeholders;
    std::set<int> pictures;
};

TEST(ThumbnailCache, RowViewRepaintsRowsWhenTheirThumbnailsArrive)
{
    CLumarionDoc doc;
    Shown<ThumbRowView> shown(QSize(400, 29 + 200));
    ThumbRowView* pView = shown.view;
    doc.AddView(pView);
    pView->blob = ThumbnailBlob(QSize(32, 32), QColor(10, 10, 200));
    pView->viewport()->repaint();
    EXPECT_EQ(pView->placeholders.size(), 10u); // the ten rows on the screen
    EXPECT_TRUE(pView->pictures.empty());

    ASSERT_TRUE(doc.m_thumbnailCache.WaitUntilIdle(30000));
    shown.Flush();
    EXPECT_EQ(pView->pictures, pView->placeholders); // each row repainted with its picture
    EXPECT_EQ(doc.m_thumbnailCache.GetCount(), 10);

    for (int i = 0; i < 3; ++i)
        pView->viewport()->repaint();
    EXPECT_EQ(doc.m_thumbnailCache.GetOutstandingCount(), 0);
    EXPECT_EQ(doc.m_thumbnailCache.GetCount(), 10);
    doc.RemoveView(pView);
}

} // namespace
