// The large matrix over a catalogue of a few hundred real pictures, as a
// person sees it: every card on the screen shows its own thumbnail, its
// title tab and its captions; selected cards are marked. The picture is
// written to the build folder (matrix_large.png) to be looked at.

#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"
#include "tests/views/matrix_fixtures.h"
#include "tests/views/view_fixtures.h"

#include "data/field_items.h"
#include "data/thumbnail_cache.h"
#include "views/matrix_layout.h"

#include <QDir>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace matrixtest;

namespace {

constexpr int kPictures = 300;

TEST(MatrixScreenshot, TheLargeMatrixShowsEveryCardsOwnPicture)
{
    const QString catalog = fixture::NewCatalog(QStringLiteral("matrix-shot"));
    std::vector<CardRecord> records;
    std::vector<QImage> thumbnails;
    const char* const titles[] = {"夕焼けの湖", "Harbour at dawn", "山小屋", "Kyoto, autumn", "No Title"};
    for (int i = 0; i < kPictures; ++i) {
        const QString path = ScenePicture(QStringLiteral("IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0')), 400,
                                          300, unsigned(i));
        CardRecord r;
        r.id = i + 1;
        r.path = path;
        r.title = QString::fromUtf8(titles[i % 5]);
        r.blob = ThumbnailOf(path);
        r.fileSize = 40000 + 137 * i;
        if (i % 4 == 1)
            r.comment = QStringLiteral("a comment");
        if (i % 3 == 2)
            r.bookmarks = 1;
        r.appName = QStringLiteral("Viewer");
        r.appExe = QStringLiteral("/usr/bin/viewer");
        if (i == 3 || i == 7) {
            r.type = i == 3 ? RECTYPE_VIDEO : RECTYPE_SOUND;
            r.path = QStringLiteral("/media/clip%1.%2").arg(i).arg(i == 3 ? QStringLiteral("avi") : QStringLiteral("wav"));
        }
        records.push_back(r);
        thumbnails.push_back(DecodeThumbnailBlob(r.blob));
    }
    AddCardRecords(catalog, records);

    MatrixHarness h(catalog, QSize(1280, 1024), 0);
    h.SettleThumbnails();
    viewtest::Click(h.view, h.CardPoint(1, QPoint(120, 120)));
    viewtest::Click(h.view, h.CardPoint(6, QPoint(120, 120)), Qt::ControlModifier);
    h.SettleThumbnails();
    const QImage shot = h.Grab();
    const QString file = QDir(testenv::BinaryDir()).filePath(QStringLiteral("tests/views/matrix_large.png"));
    EXPECT_TRUE(shot.save(file)) << file.toStdString();

    // Each wholly shown card shows its own thumbnail, fitted to its box:
    // the painted picture differs from the thumbnail scaled alike only by
    // the scaling's rounding.
    CJoinQuerySet& set = *h.doc.m_pJoinSet;
    int nChecked = 0;
    for (int nCell = 0; nCell < 3 * h.view->GetCellsPerRow(); ++nCell) {
        if (!h.view->GetBodyRect().contains(h.view->GetCellRect(nCell)))
            continue;
        set.SetAbsolutePosition(nCell);
        const QImage& thumb = thumbnails[size_t(set.m_ID - 1)];
        const bool bMedia = set.m_Type == RECTYPE_SOUND || set.m_Type == RECTYPE_VIDEO;
        const QRect box = matrixlayout::ThumbnailBox(h.view->GetEdge(), bMedia);
        const QRect painted = matrixlayout::FitPicture(box, thumb.size()).translated(h.view->GetCardOrigin(nCell));
        const QImage want = thumb.scaled(painted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        const QImage got = shot.copy(painted).convertToFormat(QImage::Format_RGB32);
        qint64 nDiff = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb a = want.pixel(x, y), b = got.pixel(x, y);
                nDiff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(double(nDiff) / (3.0 * want.width() * want.height()), 3.0) << "cell " << nCell;
        ++nChecked;
    }
    EXPECT_GE(nChecked, 10);

    // The selected cards' tabs are shaded from the highlight, the others grey.
    const QPoint tab(30, 5); // the tab's top line, above its text
    const QColor selected = shot.pixelColor(h.CardPoint(1, tab));
    const QColor other = shot.pixelColor(h.CardPoint(2, tab));
    EXPECT_EQ(selected, shot.pixelColor(h.CardPoint(6, tab)));
    EXPECT_EQ(other.red(), other.green());
    EXPECT_NE(selected, other);
}

} // namespace
