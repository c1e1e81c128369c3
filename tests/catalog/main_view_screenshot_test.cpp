// The catalogue window as a person sees it with a few hundred real pictures
// registered: the record list, then the large matrix. Both pictures are
// written to the build folder (tests/catalog/main_view_list.png and
// main_view_large.png) to be looked at.

#include "tests/catalog/main_view_fixture.h"

#include "bench/bench_photos.h"
#include "res/strings.h"
#include "tests/support/test_env.h"
#include "views/lst_view.h"
#include "views/matrix_layout.h"
#include "views/matrix_view.h"

#include <QDir>
#include <QTest>

using namespace mvtest;

namespace {

constexpr int kPictures = 300;

// How much the pixels of a rectangle differ from its first one: a picture
// varies, an empty box does not.
int Spread(const QImage& image, const QRect& rc)
{
    const QColor first = image.pixelColor(rc.topLeft());
    int nMax = 0;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            nMax = std::max({nMax, std::abs(c.red() - first.red()), std::abs(c.green() - first.green()),
                             std::abs(c.blue() - first.blue())});
        }
    return nMax;
}

// The mean colour of a rectangle.
QColor Mean(const QImage& image, const QRect& rc)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

int Distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

QImage Shot(QWidget& window, const QString& name)
{
    const QImage image = window.grab().toImage();
    const QString file = QDir(testenv::BinaryDir()).filePath(QStringLiteral("tests/catalog/") + name);
    EXPECT_TRUE(image.save(file)) << file.toStdString();
    return image;
}

TEST_F(MainViewTest, TheListAndTheLargeMatrixShowRegisteredPictures)
{
    const QString folder = testenv::MakeDir(QStringLiteral("photos"));
    QStringList files;
    std::vector<QImage> photos;
    for (int i = 0; i < kPictures; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0')));
        photos.push_back(bench::MakePhoto(i, 480, 360));
        ASSERT_TRUE(photos.back().save(path, "JPEG", 85));
        files.append(path);
    }
    Open(WriteCatalog(QStringLiteral("shots"), {}));
    frame.resize(1280, 1024);
    for (const QString& path : files)
        ASSERT_TRUE(child->RegisterImageFile(path, 0, FALSE)) << path.toStdString();
    doc->Requery(TRUE);
    Settle();
    const auto settleThumbnails = [this] {
        for (int i = 0; i < 4; ++i) {
            Settle();
            doc->m_thumbnailCache.WaitUntilIdle(20000);
        }
        Settle();
    };

    // The list: rows with their thumbnails, the counts below.
    CLstView* pList = view->m_pListView;
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(150, pList->GetRowRect(2).center().y()));
    settleThumbnails();
    EXPECT_EQ(Pane(1), LoadResString(IDS_SHOWN_RECORD_COUNT).replace(QLatin1String("%d"), QString::number(kPictures)));
    const QImage list = Shot(frame, QStringLiteral("main_view_list.png"));
    const QPoint listOrigin = pList->viewport()->mapTo(&frame, QPoint(0, 0));
    for (int nRow : {0, 5}) {
        const QRect rcThumb(listOrigin + QPoint(4, pList->GetRowRect(nRow).top() + 4), QSize(30, 30));
        EXPECT_GT(Spread(list, rcThumb), 40) << "row " << nRow;
    }

    // The large matrix: the focused record went across; every card on the
    // screen shows its picture.
    ClickTab(CMainView::TAB_LARGE);
    CMatrixView* pMatrix = view->m_pMatrixView;
    EXPECT_EQ(pMatrix->GetActiveCell(), 2);
    settleThumbnails();
    const QImage large = Shot(frame, QStringLiteral("main_view_large.png"));
    // Each wholly shown card shows its own picture: the painted picture's
    // mean colour is the photo's.
    const QPoint matrixOrigin = pMatrix->viewport()->mapTo(&frame, QPoint(0, 0));
    const QRect box = matrixlayout::ThumbnailBox(pMatrix->GetEdge(), false);
    CJoinQuerySet& set = *doc->m_pJoinSet;
    int nCards = 0;
    for (int nCell = 0; nCell < pMatrix->GetCellCount(); ++nCell) {
        if (!pMatrix->GetBodyRect().contains(pMatrix->GetCellRect(nCell)))
            continue;
        set.SetAbsolutePosition(nCell);
        const int nPhoto = set.m_OriginalName.mid(4, 4).toInt() - 1;
        const QRect painted = matrixlayout::FitPicture(box, QSize(480, 360))
                                  .translated(matrixOrigin + pMatrix->GetCardOrigin(nCell));
        EXPECT_LT(Distance(Mean(large, painted), Mean(photos[size_t(nPhoto)], photos[size_t(nPhoto)].rect())), 12)
            << "cell " << nCell;
        ++nCards;
    }
    EXPECT_GE(nCards, 8);
}

} // namespace
