// The file list's speed, offscreen, against the floor measured in the same
// run. Prints
//   case: ours_ms floor_ms ratio
//
//   list 10000, first screen   ListFolder until the report has painted a
//                              screen of rows, against readdir and stat of
//                              the whole folder
//   list 10000, whole list     ListFolder until the listing has ended and
//                              every row is in, against the same floor
//   thumbnails, first screen   a folder of 12-megapixel JPEG photos in the
//                              100-pixel icon view: ListFolder until every
//                              picture on screen is drawn, against
//                              libjpeg-turbo's 1/8 scaled decode of those
//                              visible files only, on one thread
// Every side runs with the files in the page cache; the median of the
// rounds counts. Lines starting with '#' give the resident memory after
// listing 1000 and 10000 files and after paging through every picture of
// a large folder (the thumbnail cache keeps to its byte limit).
//
//   fileview_bench [--rounds R (7)] [--photos N (60)]

#include "bench/bench_jpeg.h"
#include "bench/bench_photos.h"
#include "bench/bench_timing.h"
#include "fileview/file_list_model.h"
#include "fileview/file_view.h"
#include "platform/cmd/frame_wnd.h"
#include "res/messages.h"
#include "res/program_resources.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 10000;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// The catalogue window's stand-in: every file, no filter.
class Host : public QWidget, public CFrameWnd {
public:
    Host() : CFrameWnd(this), view(this)
    {
        resize(800, 600);
        view.resize(800, 600);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_GET_FILE_FILTER)
            return TextParam(m_strNoFilter);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    CFileView view;

private:
    QString m_strNoFilter;
};

// Watches the paints of a viewport: the time the first paint with at least
// a screen of rows has ended (the first event the application handles after
// it), measured from Start.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* pViewport, const CFileListModel* pModel, int nScreenRows)
        : m_pViewport(pViewport), m_pModel(pModel), m_nScreenRows(nScreenRows)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void Start() { m_clock.start(); }
    double msDrawn = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_bPainting && msDrawn < 0)
            msDrawn = double(m_clock.nsecsElapsed()) / 1e6;
        if (watched == m_pViewport && event->type() == QEvent::Paint && m_pModel->rowCount() >= m_nScreenRows)
            m_bPainting = true;
        return false;
    }

private:
    QWidget* m_pViewport;
    const CFileListModel* m_pModel;
    int m_nScreenRows;
    QElapsedTimer m_clock;
    bool m_bPainting = false;
};

// The floor of a listing: every entry read and its status taken.
int ReadDirAndStat(const QString& strFolder)
{
    const int nDir = ::open(QFile::encodeName(strFolder).constData(), O_RDONLY | O_DIRECTORY);
    DIR* pDir = ::fdopendir(nDir);
    int nFiles = 0;
    while (const dirent* pEntry = ::readdir(pDir)) {
        struct stat st {};
        if (std::strcmp(pEntry->d_name, ".") != 0 && std::strcmp(pEntry->d_name, "..") != 0 &&
            ::fstatat(nDir, pEntry->d_name, &st, 0) == 0 && !S_ISDIR(st.st_mode))
            ++nFiles;
    }
    ::closedir(pDir);
    return nFiles;
}

// The floor of a thumbnail: libjpeg-turbo's scaled decode (1/8 of a
// 4000 x 3000 photo still holds the 100-pixel thumbnail).
void DecodeEighth(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly) || bench::DecodeJpeg(file.readAll(), kFileThumbnailSide).isNull())
        bench::Die("cannot decode", strPath);
}

// Runs the interface thread's events until done() holds, looking after
// every pass.
void Serve(const std::function<bool()>& done, const char* what)
{
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (guard.elapsed() > 60000)
            bench::Die("timed out:", QString::fromLatin1(what));
    }
}

double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QString MakeMixedFolder(const QString& strDir, int nFiles, const QByteArray& picture)
{
    QDir().mkpath(strDir);
    for (int i = 0; i < nFiles; ++i) {
        // One in five a small picture, the rest documents and others.
        const bool bPicture = i % 5 == 0;
        QFile file(strDir + (bPicture ? QStringLiteral("/photo%1.jpg") : QStringLiteral("/doc%1.txt")).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            bench::Die("cannot write", file.fileName());
        file.write(bPicture ? picture : QByteArray("some text\n"));
    }
    return strDir;
}

// Lists the folder in the report; the time until a screen of rows was
// painted and until the listing ended.
std::pair<double, double> TimeListing(Host& host, const QString& strFolder)
{
    CFileView& view = host.view;
    view.SetListStyle(CFileView::STYLE_REPORT);
    QAbstractItemView* pList = view.GetListView();
    PaintWatch watch(pList->viewport(), view.GetModel(), pList->viewport()->height() / 34);
    QElapsedTimer timer;
    watch.Start();
    timer.start();
    view.ListFolder(strFolder);
    double msWhole = -1;
    Serve(
        [&] {
            if (msWhole < 0 && !view.IsListing())
                msWhole = double(timer.nsecsElapsed()) / 1e6;
            return msWhole >= 0 && watch.msDrawn >= 0;
        },
        "the list");
    if (view.GetModel()->rowCount() != ReadDirAndStat(strFolder))
        bench::Die("the list misses files of", strFolder);
    return {watch.msDrawn, msWhole};
}

// The rows of the icon view that lie on screen.
std::vector<int> VisibleRows(CFileView& view)
{
    std::vector<int> rows;
    QAbstractItemView* pList = view.GetListView();
    for (int i = 0; i < view.GetModel()->rowCount(); ++i) {
        if (pList->visualRect(view.GetModel()->index(i, 0)).intersects(pList->viewport()->rect()))
            rows.push_back(i);
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallProgramResources();
    const QStringList args = app.arguments();
    const int nRounds = bench::IntOption(args, QStringLiteral("--rounds"), 7);
    const int nPhotos = bench::IntOption(args, QStringLiteral("--photos"), 60);

    QTemporaryDir tmp;
    QImage small = bench::MakePhoto(1, 320, 240);
    QByteArray smallJpeg;
    {
        QFile out(tmp.path() + QStringLiteral("/small.jpg"));
        small.save(&out, "JPEG", 85);
        out.close();
        out.open(QIODevice::ReadOnly);
        smallJpeg = out.readAll();
    }
    const QString strMixed = MakeMixedFolder(tmp.path() + QStringLiteral("/mixed"), kFiles, smallJpeg);
    const QString strThousand = MakeMixedFolder(tmp.path() + QStringLiteral("/thousand"), 1000, smallJpeg);

    // The listing.
    Host host;
    host.show();
    ReadDirAndStat(strMixed);
    std::vector<double> firstScreens;
    std::vector<double> wholes;
    for (int i = 0; i < nRounds; ++i) {
        const auto [first, whole] = TimeListing(host, strMixed);
        firstScreens.push_back(first);
        wholes.push_back(whole);
    }
    const double floor = bench::TimeMs([&] { ReadDirAndStat(strMixed); }, nRounds);
    bench::Report("list 10000, first screen", bench::Median(firstScreens), floor);
    bench::Report("list 10000, whole list", bench::Median(wholes), floor);

    // The photos: one 12-megapixel JPEG under many names (each decode is
    // the same work).
    const QString strPhotos = tmp.path() + QStringLiteral("/photos");
    QDir().mkpath(strPhotos);
    const QString strFirst = strPhotos + QStringLiteral("/IMG_0000.jpg");
    if (!bench::MakePhoto(7, kPhotoWidth, kPhotoHeight).save(strFirst, "JPEG", 90))
        bench::Die("cannot write", strFirst);
    QStringList photos{strFirst};
    for (int i = 1; i < nPhotos; ++i) {
        const QString strCopy = strPhotos + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QFile::copy(strFirst, strCopy);
        photos << strCopy;
    }
    bench::Warm(photos);

    std::vector<double> ours;
    std::vector<int> visible;
    for (int i = 0; i < nRounds; ++i) {
        Host photoHost;
        photoHost.show();
        CFileView& view = photoHost.view;
        view.SetListStyle(CFileView::STYLE_ICON);
        QElapsedTimer timer;
        timer.start();
        view.ListFolder(strPhotos);
        // Every picture on screen made and drawn.
        Serve(
            [&] {
                if (view.IsListing())
                    return false;
                visible = VisibleRows(view);
                for (const int nRow : visible) {
                    if (view.GetThumbnailCache().Lookup(view.GetModel()->IdAt(nRow)).isNull())
                        return false;
                }
                return !visible.empty();
            },
            "first screen of thumbnails");
        view.GetListView()->viewport()->repaint();
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QStringList visibleFiles;
    for (const int nRow : visible)
        visibleFiles << photos.value(nRow);
    const double decodeFloor = bench::TimeMs(
        [&] {
            for (const QString& strPath : visibleFiles)
                DecodeEighth(strPath);
        },
        nRounds);
    bench::Report("thumbnails, first screen", bench::Median(ours), decodeFloor);

    // Memory: the rows of 1000 and 10000 files, then every picture of a
    // large folder made once while paging through it.
    {
        Host memHost;
        memHost.show();
        TimeListing(memHost, strThousand);
        const double nThousand = ResidentMb();
        TimeListing(memHost, strMixed);
        const double nTenThousand = ResidentMb();
        CFileView& view = memHost.view;
        view.SetListStyle(CFileView::STYLE_ICON);
        QScrollBar* pBar = view.GetListView()->verticalScrollBar();
        for (int nPos = 0; nPos <= pBar->maximum(); nPos += std::max(pBar->pageStep(), 1)) {
            pBar->setValue(nPos);
            view.GetListView()->viewport()->repaint();
            view.GetThumbnailCache().WaitUntilIdle(60000);
        }
        std::printf("# resident MB: %.0f after 1000 files, %.0f after 10000, %.0f after paging through %d "
                    "pictures (cache %.1f MB of %.0f MB)\n",
                    nThousand, nTenThousand, ResidentMb(), kFiles / 5,
                    double(view.GetThumbnailCache().GetBytesUsed()) / (1 << 20),
                    double(view.GetThumbnailCache().GetByteLimit()) / (1 << 20));
    }
    std::printf("# %d pictures on the first screen\n", int(visibleFiles.size()));
    return 0;
}
