// Thumbnail and video-facts timing. Prints
//   case: ours_ms floor_ms ratio
// for the thumbnails of 200 large JPEG photos made the way a new picture
// row gets its thumbnail (reduced JPEG decode, exact resize, JPEG blob in
// memory at the catalogue's default quality factor 64), against
// vipsthumbnail making the same 256-pixel JPEGs (quality 76, which is what
// factor 64 maps to) in one process; both on one thread. Then the video
// facts (and facts with a frame grab) of 20 short AVI files, as files per
// second.
//
// Options: --photos N (200), --videos N (20), --rounds N (2: the best
// round of each side counts).

#include "data/field_items.h"
#include "data/main_set.h"
#include "data/thumbnail_maker.h"
#include "data/video_facts.h"
#include "media/video/fxvid32.h"
#include "platform/imaging/imaging.h"
#include "res/program_resources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotoJpegQuality = 90;
constexpr int kQualityFactor = 64;     // a new catalogue's thumbnail quality
constexpr int kVipsJpegQuality = 76;   // the JPEG quality factor 64 maps to

int IntOption(const QStringList& args, const QString& name, int fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

// A fast generator for the noise of the photos.
struct XorShift {
    quint64 state;
    quint32 Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return quint32(state >> 32);
    }
};

// Photo-like: two crossing colour gradients, a few soft round shapes, and
// grain of a few levels, all depending on the seed.
QImage MakePhoto(int seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
    XorShift random{0x9E3779B97F4A7C15ull * quint64(seed + 1)};
    const double angle = (seed % 17) * 0.37;
    const double cx = std::cos(angle), cy = std::sin(angle);
    const int base[3] = {int(random.Next() % 120), int(random.Next() % 120), int(random.Next() % 120)};
    struct Blob {
        double x, y, r;
        int channel, amount;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 6; ++i)
        blobs.push_back({double(random.Next() % kPhotoWidth), double(random.Next() % kPhotoHeight),
                         200.0 + random.Next() % 900, int(random.Next() % 3), 40 + int(random.Next() % 60)});
    for (int y = 0; y < kPhotoHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kPhotoWidth; ++x) {
            const double t = (x * cx + y * cy) / double(kPhotoWidth + kPhotoHeight);
            int c[3] = {base[0] + int(110 * t), base[1] + int(90 * (1 - t)), base[2] + int(60 * y / kPhotoHeight)};
            for (const Blob& b : blobs) {
                const double dx = x - b.x, dy = y - b.y;
                const double d2 = (dx * dx + dy * dy) / (b.r * b.r);
                if (d2 < 1.0)
                    c[b.channel] += int(b.amount * (1.0 - d2));
            }
            const quint32 grain = random.Next();
            for (int k = 0; k < 3; ++k) {
                const int noise = int(((grain >> (8 * k)) & 0xFF) % 23) - 11;
                row[3 * x + k] = uchar(std::clamp(c[k] + noise, 0, 255));
            }
        }
    }
    return image;
}

QStringList MakePhotos(const QString& folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                QImageWriter writer(paths.at(i), "jpeg");
                writer.setQuality(kPhotoJpegQuality);
                if (!writer.write(MakePhoto(i)))
                    failed = true;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    if (failed) {
        std::fprintf(stderr, "cannot write the photos\n");
        std::exit(1);
    }
    return paths;
}

// Processor time of this process, and of its finished children.
double CpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Reads every file once so both sides start from the page cache.
void Warm(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }
}

double OursMs(const QStringList& paths, qint64* pBytes)
{
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    for (const QString& path : paths) {
        imaging::ImgBitmap bitmap;
        QSize source;
        QByteArray blob;
        if (thumbs::LoadThumbnailSource(path, &bitmap, &source) != imaging::IMG_SUCCESS
            || thumbs::EncodeThumbnail(&bitmap, source, kQualityFactor, &blob) != imaging::IMG_SUCCESS) {
            std::fprintf(stderr, "thumbnail failed: %s\n", qPrintable(path));
            std::exit(1);
        }
        imaging::ImgFree(&bitmap);
        bytes += blob.size();
    }
    *pBytes = bytes;
    return timer.nsecsElapsed() / 1e6;
}

double VipsMs(const QStringList& paths)
{
    QProcess vips;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    vips.setProcessEnvironment(env);
    QStringList args{QStringLiteral("-s"), QStringLiteral("256"), QStringLiteral("-o"),
                     QStringLiteral("%s_t.jpg[Q=%1]").arg(kVipsJpegQuality)};
    args += paths;
    QElapsedTimer timer;
    timer.start();
    vips.start(QStringLiteral("vipsthumbnail"), args);
    if (!vips.waitForFinished(-1) || vips.exitStatus() != QProcess::NormalExit || vips.exitCode() != 0) {
        std::fprintf(stderr, "vipsthumbnail failed: %s\n", vips.readAllStandardError().constData());
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e6;
}

QStringList MakeVideos(const QString& folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("clip%1.avi").arg(i, 2, 10, QLatin1Char('0')));
        // 2 s at 15 frames a second, 320 x 240, motion JPEG.
        const QStringList args = {
            QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=30"),
            QStringLiteral("pattern=%1").arg(i % 2 ? QStringLiteral("ball") : QStringLiteral("smpte")),
            QStringLiteral("!"), QStringLiteral("video/x-raw,format=I420,width=320,height=240,framerate=15/1"),
            QStringLiteral("!"), QStringLiteral("jpegenc"), QStringLiteral("!"), QStringLiteral("avimux"),
            QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path};
        if (QProcess::execute(QStringLiteral("gst-launch-1.0"), args) != 0 || !QFileInfo::exists(path)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
            std::exit(1);
        }
        paths << path;
    }
    return paths;
}

double VideoFilesPerSecond(const QStringList& paths, bool withFrame)
{
    CFxvid32 video;
    video.Create(QString(), 0, QRect(0, 0, 320, 240), nullptr, 1);
    imaging::ImgBitmap bitmap;
    CThumbnailMaker maker(&bitmap, kQualityFactor);
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths) {
        CMainSet row;
        row.m_Type = RECTYPE_VIDEO;
        QByteArray thumb;
        const BOOL ok = withFrame ? ReadVideoFactsAndThumbnail(&video, maker, path, &row, &thumb)
                                  : ReadVideoInfo(&video, path, &row);
        if (!withFrame)
            video.SetCommand(VIDEO_CMD_CLOSE);
        if (!ok || row.m_FrameNum != 30 || (withFrame && row.m_Width != 320)) {
            std::fprintf(stderr, "video facts failed: %s (%ld frames)\n", qPrintable(path), row.m_FrameNum);
            std::exit(1);
        }
    }
    return paths.size() / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    // GraphicsMagick's OpenMP threads read their count when the library is
    // loaded: come back with one thread set before that.
    if (!std::getenv("OMP_NUM_THREADS")) {
        setenv("OMP_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallProgramResources();
    const QStringList args = app.arguments();
    const int photos = IntOption(args, QStringLiteral("--photos"), 200);
    const int videos = IntOption(args, QStringLiteral("--videos"), 20);
    const int rounds = std::max(1, IntOption(args, QStringLiteral("--rounds"), 2));

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/thumbnail-bench-XXXXXX"));
    if (!folder.isValid())
        return 1;
    std::fprintf(stderr, "making %d photos of %dx%d ...\n", photos, kPhotoWidth, kPhotoHeight);
    const QStringList paths = MakePhotos(folder.path(), photos);
    qint64 photoBytes = 0;
    for (const QString& path : paths)
        photoBytes += QFileInfo(path).size();
    std::fprintf(stderr, "photos: %.1f MB on average\n", photoBytes / double(photos) / 1e6);

    // Qt's image conversions may split big pictures over a thread pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    Warm(paths);
    double ours = 1e300, floor = 1e300;
    qint64 blobBytes = 0;
    double oursCpu = 0, floorCpu = 0;
    for (int r = 0; r < rounds; ++r) {
        const double childCpu = CpuMs(RUSAGE_CHILDREN);
        const double vips = VipsMs(paths);
        if (vips < floor) {
            floor = vips;
            floorCpu = CpuMs(RUSAGE_CHILDREN) - childCpu;
        }
        const double selfCpu = CpuMs(RUSAGE_SELF);
        const double mine = OursMs(paths, &blobBytes);
        if (mine < ours) {
            ours = mine;
            oursCpu = CpuMs(RUSAGE_SELF) - selfCpu;
        }
    }
    std::printf("case: ours_ms floor_ms ratio\n");
    std::printf("thumbnails of %d JPEG %dx%d q%d -> 256 px JPEG: %.0f %.0f %.2f\n", photos, kPhotoWidth,
                kPhotoHeight, kPhotoJpegQuality, ours, floor, ours / floor);
    std::printf("  (ours %.1f ms a photo, thumbnails %.1f kB on average; processor time ours %.0f ms, "
                "vipsthumbnail %.0f ms)\n",
                ours / photos, blobBytes / double(photos) / 1e3, oursCpu, floorCpu);

    std::fprintf(stderr, "making %d videos ...\n", videos);
    const QStringList clips = MakeVideos(folder.path(), videos);
    const double facts = VideoFilesPerSecond(clips, false);
    const double withFrame = VideoFilesPerSecond(clips, true);
    std::printf("video facts of %d AVI (2 s, 320x240): %.1f files/s\n", videos, facts);
    std::printf("video facts and frame thumbnail of %d AVI: %.1f files/s\n", videos, withFrame);
    return 0;
}
