// Media view timing, offscreen, in a 1280 x 1024 window. Prints
//   case: ours_ms floor_ms ratio
// for three cases on a 12-megapixel JPEG photo:
//   open_fitted  from the record to the first painted picture fitted to the
//                window (the view's whole path: binding, loading, fitting,
//                painting), against libjpeg-turbo decoding the file
//   zoom_step    one step in or out and the window repainted, against
//                QPainter drawing the same visible pixels from a prepared
//                picture
//   pan_step     one move of the hand tool and the window repainted,
//                against the same drawing at the same positions, one
//                after another as the pan went
// Each is the median of its runs (--rounds N, 31 by default); --cases
// names the cases to run (all by default).

#include "bench/bench_jpeg.h"
#include "bench/bench_photos.h"
#include "bench/bench_timing.h"
#include "data/join_query_set.h"
#include "data/main_set.h"
#include "media/detail_view.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/dao/dao_database.h"
#include "res/messages.h"
#include "res/program_resources.h"
#include "res/template_resource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr QSize kWindow(1280, 1024);

[[noreturn]] void Die(const char* what)
{
    std::fprintf(stderr, "media_bench: %s\n", what);
    std::exit(1);
}

// The detail window as the view asks it: pictures fitted, layout done.
class BenchFrame : public QMainWindow, public CFrameWnd {
public:
    BenchFrame() : CFrameWnd(this) {}
    QString path;
    BOOL fitLocked = TRUE;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case UM_GET_CURRENT_FOLDER: return TextParam(path);
        case UM_GET_PANE_STATE: return 0x10001;
        case UM_IS_FIT_LOCKED: return fitLocked;
        default: return CFrameWnd::WindowProc(message, wParam, lParam);
        }
    }
};

// The floor of a repaint: the visible part of the picture drawn from a
// prepared 32-bit picture into a window-sized image, as the view shows it
// at a zoom factor and scroll position.
void DrawVisible(QPainter& painter, const QImage& prepared, double f, QPoint scroll, QSize client)
{
    const QSize total(int(std::trunc(f * kPhotoWidth)), int(std::trunc(f * kPhotoHeight)));
    const QRect visible = QRect(QPoint(0, 0), total) & QRect(scroll, client);
    const double sx = double(prepared.width()) / total.width();
    const double sy = double(prepared.height()) / total.height();
    painter.drawImage(QRectF(visible.translated(-scroll)), prepared,
                      QRectF(visible.x() * sx, visible.y() * sy, visible.width() * sx, visible.height() * sy));
}

void DrawVisible(QPainter& painter, const QImage& prepared, const CDetailView& view)
{
    DrawVisible(painter, prepared, view.GetZoomFactor(), view.GetScrollPosition(), view.GetClientSize());
}

double FloorRepaint(const QImage& prepared, const CDetailView& view, int rounds)
{
    QImage window(kWindow, QImage::Format_RGB32);
    return bench::TimeMs(
        [&] {
            QPainter painter(&window);
            DrawVisible(painter, prepared, view);
        },
        rounds);
}

// Counts the paints of a widget, so that a case that painted nothing is
// caught rather than timed.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void ExpectPainted(const PaintCounter& counter, int& seen, int rounds, const char* name)
{
    if (counter.paints - seen < rounds) {
        std::fprintf(stderr, "media_bench: %s painted %d times in %d rounds\n", name, counter.paints - seen, rounds);
        std::exit(1);
    }
    seen = counter.paints;
}

// Paints what the last change left to paint, as the event loop would next.
void PaintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

int IntOption(const QStringList& args, const QString& name, int fallback)
{
    const int at = int(args.indexOf(name));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallProgramResources();
    const int rounds = std::max(3, IntOption(app.arguments(), QStringLiteral("--rounds"), 31));
    const int casesAt = int(app.arguments().indexOf(QStringLiteral("--cases")));
    const QString cases = casesAt >= 0 && casesAt + 1 < app.arguments().size() ? app.arguments().at(casesAt + 1)
                                                                                : QStringLiteral("open,zoom,pan");

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/media-bench-XXXXXX"));
    if (!folder.isValid())
        Die("no temporary folder");
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    {
        QImageWriter writer(photo, "jpeg");
        writer.setQuality(90);
        if (!writer.write(bench::MakePhoto(1, kPhotoWidth, kPhotoHeight)))
            Die("cannot write the photo");
    }
    QFile file(photo);
    if (!file.open(QIODevice::ReadOnly))
        Die("cannot read the photo");
    const QByteArray bytes = file.readAll();

    // A catalogue with the photo's record.
    const QString catalog = folder.filePath(QStringLiteral("bench.mdb"));
    QString error;
    if (!WriteCatalogTemplate(catalog, &error))
        Die("cannot write the catalogue");
    CDaoDatabase db;
    db.Open(catalog, TRUE);
    {
        CMainSet set(&db);
        set.m_strFilter = QStringLiteral("[ID] = -1");
        set.Open();
        set.AddNew();
        set.m_ID = 1;
        set.m_Type = 1;
        set.m_OriginalPath = photo;
        set.m_OriginalName = QStringLiteral("photo.jpg");
        set.m_Width = kPhotoWidth;
        set.m_Height = kPhotoHeight;
        set.m_RegistratedDate = COleDateTime::GetCurrentTime();
        set.Update();
    }
    CJoinQuerySet join(&db, 2);
    join.Open();

    BenchFrame frame;
    frame.path = photo;
    auto view = std::make_unique<CDetailView>(&frame);
    frame.setCentralWidget(view.get());
    frame.resize(kWindow);
    frame.show();
    view->resize(kWindow);
    QApplication::processEvents();
    if (view->viewport()->size() != kWindow)
        Die("the view did not get the window's size");

    std::printf("case: ours_ms floor_ms ratio\n");
    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    int seen = 0;

    seen = counter.paints;
    // Opening: from the record to the first painted, fitted picture. Each
    // round starts from an empty view and leaves the full picture's decode
    // to finish untimed.
    auto settle = [&] {
        WaitWhileServing([&] { return view->m_bitmap.width == kPhotoWidth; }, 30000);
    };
    if (!cases.contains(QLatin1String("open"))) {
        view->SetRecordInfo(&join);
        view->Refresh(1, kPhotoHeight);
    }
    const double openOurs = !cases.contains(QLatin1String("open")) ? 0.0 : bench::TimeMs(
        [&] {
            view->SetRecordInfo(&join);
            view->Refresh(1, kPhotoHeight);
            PaintPending();
        },
        rounds, [&] { view->SetMode(0, 0); }, settle);
    if (cases.contains(QLatin1String("open"))) {
        const double openFloor = bench::TimeMs([&] {
            if (bench::DecodeJpeg(bytes).isNull())
                Die("libjpeg failed");
        }, rounds);
        ExpectPainted(counter, seen, rounds, "open_fitted");
        if (std::abs(view->GetZoomFactor() - float(kWindow.width()) / kPhotoWidth) > 1e-4f)
            Die("the picture was not fitted to the window");
        bench::Report("open_fitted", openOurs, openFloor);
    }

    // Zooming by steps from the fitted picture up to twice the size and
    // back, again and again, the full picture in place.
    settle();
    frame.fitLocked = FALSE;
    const QImage prepared = view->m_bitmap.image.convertToFormat(QImage::Format_RGB32);
    const int kStepsEachWay = 4;
    int step = 0;
    std::vector<double> zoomFloors;
    const double zoomOurs = !cases.contains(QLatin1String("zoom")) ? 0.0 : bench::TimeMs(
        [&] {
            if (step % (2 * kStepsEachWay) < kStepsEachWay)
                view->ZoomInSteps(nullptr, 1);
            else
                view->ZoomOutSteps(nullptr, 1);
            PaintPending();
        },
        rounds * 2 * kStepsEachWay,
        [&] {
            if (step % (2 * kStepsEachWay) == 0)
                view->ZoomToFit();
        },
        [&] {
            zoomFloors.push_back(FloorRepaint(prepared, *view, 3));
            ++step;
        });
    if (cases.contains(QLatin1String("zoom"))) {
        ExpectPainted(counter, seen, rounds * 2 * kStepsEachWay, "zoom_step");
        bench::Report("zoom_step", zoomOurs, bench::Median(zoomFloors));
    }

    // Panning at actual size with the hand tool, one line per move.
    view->ZoomActualSize();
    view->SetHandTool(TRUE);
    QWidget* port = view->viewport();
    const QPoint start(640, 512);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(port->mapToGlobal(start)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    int x = start.x();
    // The cursor turns back at either end of the scroll range, so every
    // move scrolls, however many rounds.
    int dx = -2;
    std::vector<QPoint> panPositions;
    const double panOurs = bench::TimeMs(
        [&] {
            const int pos = view->GetScrollPosition().x();
            if (pos >= view->horizontalScrollBar()->maximum())
                dx = 2;
            else if (pos <= view->horizontalScrollBar()->minimum())
                dx = -2;
            x += dx;
            QMouseEvent move(QEvent::MouseMove, QPointF(x, start.y()), QPointF(port->mapToGlobal(QPoint(x, start.y()))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &move);
            PaintPending();
        },
        rounds, {}, [&] { panPositions.push_back(view->GetScrollPosition()); });
    ExpectPainted(counter, seen, rounds, "pan_step");
    // The floor draws the window at the same positions one after another,
    // as a pan paints: each step finds the memory the step before used as it
    // left it, on both sides (drawing one position again and again would
    // time it with every pixel already in the processor's cache, which no
    // pan step has).
    QImage window(kWindow, QImage::Format_RGB32);
    window.fill(Qt::black);
    std::size_t next = 0;
    const double panFloor = bench::TimeMs(
        [&] {
            QPainter painter(&window);
            DrawVisible(painter, prepared, view->GetZoomFactor(), panPositions.at(next), view->GetClientSize());
        },
        int(panPositions.size()), {}, [&] { ++next; });
    bench::Report("pan_step", panOurs, panFloor);
    if (view->GetScrollPosition().x() == 0)
        Die("the hand tool did not move the picture");

    view.reset();
    join.Close();
    db.Close();
    return 0;
}
