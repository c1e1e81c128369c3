/*
 * Writes test records into a catalogue, paints seeded landscapes to serve as photographs, and
 * drives a live matrix view with simulated mouse input. A test first stores its records, then
 * builds the harness on the same catalogue path, which opens the document and shows the view over
 * it. Thumbnails are decoded in the background, so a test settles them before it grabs the screen.
 * Cell numbers become viewport points through the view's own card origins, so clicks follow the
 * current layout and scroll position.
 */
#include "tests/views/matrix_fixtures.h"

#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "data/main_set.h"
#include "data/thumbnail_maker.h"
#include "platform/dao/dao_database.h"
#include "platform/imaging/imaging.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace matrixtest {

void AddCardRecords(const QString& catalog, const std::vector<CardRecord>& records)
{
    fixture::AddRecordsTo(catalog, int(records.size()), [&](CMainSet& set, int n) {
        const CardRecord& r = records[size_t(n)];
        set.m_ID = r.id;
        set.m_Type = r.type;
        set.m_OriginalPath = r.path;
        set.m_OriginalName = QFileInfo(r.path).fileName();
        set.m_Extention = QFileInfo(r.path).suffix().toUpper();
        set.m_FileSize = r.fileSize;
        set.m_Title = r.title;
        set.m_Comment = r.comment;
        set.m_Reserved3 = r.bookmarks;
        set.m_RelatedAppName = r.appName;
        set.m_RelatedAppExePath = r.appExe;
        // The date is the same for each record, so a sort by date leaves them tied and cell order
        // need not follow the order of the vector.
        set.m_RegistratedDate = COleDateTime::FromStorage(QStringLiteral("2003-04-05 06:07:08"));
        set.m_Binary.m_data = r.blob;
        // A record without a thumbnail is stored as Null instead of as an empty blob.
        set.SetFieldNull(&set.m_Binary, r.blob.isEmpty());
    });
}

QImage Scene(int width, int height, unsigned seed)
{
    // One generator feeds every choice in turn, so an added or moved pick changes all that is
    // drawn after it for the same seed.
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    QImage image(width, height, QImage::Format_RGB32);
    QPainter dc(&image);
    dc.setRenderHint(QPainter::Antialiasing);
    const int yHorizon = height * pick(35, 60) / 100;
    QLinearGradient sky(0, 0, 0, yHorizon);
    const QColor skyTop = QColor::fromHsv(pick(190, 230), pick(120, 220), pick(120, 230));
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, QColor::fromHsv(pick(20, 50), pick(40, 120), 250));
    dc.fillRect(0, 0, width, yHorizon, sky);
    dc.setPen(Qt::NoPen);
    dc.setBrush(QColor::fromHsv(pick(30, 55), 200, 255));
    const int r = std::max(4, width * pick(4, 9) / 100);
    dc.drawEllipse(QPoint(width * pick(15, 85) / 100, yHorizon * pick(25, 70) / 100), r, r);
    // Painted back to front: each layer starts a twelfth of the height lower and is 40 darker
    // (160, 120, 80), so nearer hills cover farther ones.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        hills.moveTo(0, height);
        const int yBase = yHorizon + layer * height / 12;
        // The minimum step of 8 keeps the loop moving when width / 10 is 0.
        for (int x = 0; x <= width; x += std::max(8, width / 10))
            hills.lineTo(x, yBase - height * pick(0, 18) / 100);
        hills.lineTo(width, height);
        hills.closeSubpath();
        dc.setBrush(QColor::fromHsv(pick(80, 140), pick(80, 200), 160 - layer * 40));
        dc.drawPath(hills);
    }
    QLinearGradient lake(0, height * 3 / 4, 0, height);
    lake.setColorAt(0, skyTop.darker(120));
    lake.setColorAt(1, skyTop.darker(200));
    dc.setBrush(lake);
    // The extra row makes up for rounding: at height 122 the lake starts at 97 and 122 / 5 is 24,
    // which would leave the last row bare.
    dc.drawRect(0, height * 4 / 5, width, height / 5 + 1);
    // The painter must finish before the pixels are written directly.
    dc.end();
    // A little grain, as a camera leaves.
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // One offset for all three channels changes brightness more than hue; the clamp stops
            // 250 + 6 from wrapping round to 0.
            const int n = pick(-6, 6);
            row[x] = qRgb(std::clamp(qRed(row[x]) + n, 0, 255), std::clamp(qGreen(row[x]) + n, 0, 255),
                          std::clamp(qBlue(row[x]) + n, 0, 255));
        }
    }
    return image;
}

QString ScenePicture(const QString& name, int width, int height, unsigned seed)
{
    return thumbfix::WritePicture(Scene(width, height, seed), name, 20);
}

MatrixHarness::MatrixHarness(const QString& catalog, QSize client, int nSizeMode)
{
    viewtest::OpenCatalogDocument(doc, catalog);
    view = new CMatrixView(nSizeMode);
    viewtest::ShowInFrame(frame, view, client, &doc);
}

MatrixHarness::~MatrixHarness()
{
    // The view leaves the document before it is deleted, while the document and frame are both
    // still alive; they are destroyed after this body.
    doc.RemoveView(view);
    delete view;
    doc.CloseDatabase(FALSE);
}

void MatrixHarness::Flush()
{
    viewtest::Flush();
}

void MatrixHarness::SettleThumbnails()
{
    CThumbnailCache& cache = doc.m_thumbnailCache;
    // Decoding makes repaints that may ask for more.
    for (int i = 0; i < 4; ++i) {
        // Painting comes first because it is what asks for thumbnails; otherwise the cache could
        // look idle before any request was made.
        Flush();
        cache.WaitUntilIdle(20000);
    }
    Flush();
}

QImage MatrixHarness::Grab() const
{
    return view->viewport()->grab().toImage();
}

QPoint MatrixHarness::CardPoint(int nCell, QPoint offset) const
{
    return view->GetCardOrigin(nCell) + offset;
}

QPoint MatrixHarness::PlayButtonPoint(int nCell, int nButton) const
{
    const int nEdge = view->GetEdge();
    const QRect bar(9, nEdge + 8, nEdge - 1, 15);
    // Must agree with the play bar in matrixlayout. At edge 140 the bar is 139 wide and a quarter
    // is 35, so button 0 is hit at x 26 and button 3 at x 131, both at y 155.
    const int cxQuarter = bar.width() / 4 + 1;
    return CardPoint(nCell, QPoint(bar.left() + nButton * cxQuarter + cxQuarter / 2, bar.top() + 7));
}

void DoubleClick(CMatrixView* pView, QPoint ptClient)
{
    QWidget* pClient = pView->viewport();
    const QPointF global(pClient->mapToGlobal(ptClient));
    // Press, release, the second press as a double-click, release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // Qt reports the buttons held after the event, so a release carries none.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(ptClient), global, Qt::LeftButton, buttons, Qt::NoModifier);
        // Sent, not posted, so the view has handled each event before the next one is built.
        QApplication::sendEvent(pClient, &event);
    }
}

} // namespace matrixtest
