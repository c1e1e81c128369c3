// Thumbnail and video-facts timing. Prints
//   case: ours_ms floor_ms ratio
//
// Thumbnails, per format (JPEG, PNG, TIFF): N photo-like pictures of
// 4000 x 3000 made into thumbnails the way a new picture row gets one (the
// reduced load, the exact resize, a JPEG blob at the catalogue's default
// quality factor 64), against the floor measured in the same run: the
// format's own library decoding the same files, libjpeg-turbo's scaled
// decode (the same 1/2, 1/4 or 1/8) for JPEG, libpng and libtiff plus a box
// reduction to the same size for PNG and TIFF. vipsthumbnail making the
// same 256-pixel JPEGs (quality 76, which factor 64 maps to) is the peer,
// each format on its own line. Every side runs alone in a process of its
// own on one thread, the files in the page cache; the best of the rounds
// counts, and the peak resident memory of each process is printed after.
//
// Video facts of M short AVI files, and facts with a frame thumbnail,
// against GStreamer's own discoverer (and a first decoded frame, reduced
// with Qt and written with libjpeg-turbo).
//
// Options: --photos N (20), --videos M (20), --rounds R (3).

#include "bench/bench_jpeg.h"
#include "bench/bench_photos.h"
#include "bench/bench_timing.h"
#include "data/field_items.h"
#include "data/main_set.h"
#include "data/thumbnail_maker.h"
#include "data/thumbnail_rules.h"
#include "data/video_facts.h"
#include "media/video/fxvid32.h"
#include "platform/imaging/imaging.h"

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
#include <QUrl>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotoJpegQuality = 90;
constexpr int kQualityFactor = 64;     // a new catalogue's thumbnail quality
constexpr int kJpegQuality = 76;       // the JPEG quality factor 64 maps to
const char* const kFormats[] = {"JPEG", "PNG", "TIFF"};

// ---- Fixtures.

// An RGB TIFF as photo programs write them: LZW with the horizontal
// predictor, in strips of libtiff's default size.
bool WriteTiff(const QString& path, const QImage& rgb)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    bool ok = true;
    for (int y = 0; y < rgb.height() && ok; ++y)
        ok = TIFFWriteScanline(tif, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0) == 1;
    TIFFClose(tif);
    return ok;
}

// The photos in every format: name -> paths.
std::map<QString, QStringList> MakePhotos(const QString& folder, int count)
{
    std::map<QString, QStringList> paths;
    for (int i = 0; i < count; ++i) {
        const QString stem = QDir(folder).filePath(QStringLiteral("photo%1").arg(i, 3, 10, QLatin1Char('0')));
        paths["JPEG"] << stem + QStringLiteral(".jpg");
        paths["PNG"] << stem + QStringLiteral(".png");
        paths["TIFF"] << stem + QStringLiteral(".tif");
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                const QImage photo = bench::MakePhoto(i, kPhotoWidth, kPhotoHeight);
                QImageWriter jpeg(paths["JPEG"].at(i), "jpeg");
                jpeg.setQuality(kPhotoJpegQuality);
                QImageWriter png(paths["PNG"].at(i), "png");
                if (!jpeg.write(photo) || !png.write(photo) || !WriteTiff(paths["TIFF"].at(i), photo))
                    failed = true;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    if (failed)
        bench::Die("cannot write the photos");
    return paths;
}

// ---- The floors: the format's own library, and a box reduction.

// Averages blocks of f x f pixels of RGB rows, f the largest whole number
// that keeps the longer side at least the thumbnail's side.
class BoxReduction {
public:
    BoxReduction(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_f(std::max(1, std::max(width, height) / thumbs::kThumbnailMaxSide))
        , m_outWidth((width + m_f - 1) / m_f)
        , m_sums(size_t(m_outWidth) * 3)
        , m_out(size_t(m_outWidth) * 3 * size_t((height + m_f - 1) / m_f))
    {
    }

    void Add(int y, const unsigned char* rgb)
    {
        unsigned* sum = m_sums.data();
        for (int ox = 0; ox < m_outWidth; ++ox, sum += 3) {
            const int n = std::min(m_f, m_width - ox * m_f);
            unsigned r = 0, g = 0, b = 0;
            for (int k = 0; k < n; ++k, rgb += 3) {
                r += rgb[0];
                g += rgb[1];
                b += rgb[2];
            }
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
        }
        if ((y + 1) % m_f != 0 && y + 1 != m_height)
            return;
        const int rows = y % m_f + 1;
        unsigned char* out = m_out.data() + size_t(y / m_f) * size_t(m_outWidth) * 3;
        for (int ox = 0; ox < m_outWidth; ++ox) {
            const unsigned count = unsigned(std::min(m_f, m_width - ox * m_f) * rows);
            for (int c = 0; c < 3; ++c)
                out[ox * 3 + c] = uchar((m_sums[size_t(ox) * 3 + size_t(c)] + count / 2) / count);
        }
        std::fill(m_sums.begin(), m_sums.end(), 0u);
    }

private:
    int m_width, m_height, m_f, m_outWidth;
    std::vector<unsigned> m_sums;
    std::vector<unsigned char> m_out;
};

struct Mapped {
    QFile file;
    const uchar* data = nullptr;
    qint64 size = 0;
    explicit Mapped(const QString& path) : file(path)
    {
        if (!file.open(QIODevice::ReadOnly) || !(data = file.map(0, file.size())))
            bench::Die("cannot map", path);
        size = file.size();
    }
};

struct JpegFail {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void FloorJpeg(const QString& path)
{
    Mapped m(path);
    jpeg_decompress_struct info{};
    JpegFail fail{};
    info.err = jpeg_std_error(&fail.mgr);
    fail.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegFail*>(c->err)->jump, 1); };
    if (setjmp(fail.jump))
        bench::Die("libjpeg failed on", path);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, m.data, static_cast<unsigned long>(m.size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    const int factor = int(std::max(info.image_width, info.image_height)) / thumbs::kThumbnailMaxSide;
    info.scale_denom = factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void FloorPng(const QString& path)
{
    Mapped m(path);
    struct Source {
        const uchar* p;
        size_t n, at;
    } source{m.data, size_t(m.size), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        bench::Die("libpng failed on", path);
    png_set_read_fn(png, &source, [](png_structp p, png_bytep out, size_t n) {
        auto* s = static_cast<Source*>(png_get_io_ptr(p));
        if (n > s->n - s->at)
            png_error(p, "truncated");
        std::memcpy(out, s->p + s->at, n);
        s->at += n;
    });
    png_read_info(png, info);
    const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8)
        bench::Die("the floor reads 8-bit RGB only:", path);
    BoxReduction box(width, height);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        box.Add(y, row.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

void FloorTiff(const QString& path)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        bench::Die("libtiff cannot open", path);
    uint32_t width = 0, height = 0, rowsPerStrip = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::min(rowsPerStrip, height);
    BoxReduction box{int(width), int(height)};
    const tmsize_t rowBytes = TIFFScanlineSize(tif);
    std::vector<unsigned char> strip(size_t(TIFFStripSize(tif)));
    for (uint32_t y = 0, s = 0; y < height; ++s) {
        const uint32_t rows = std::min(rowsPerStrip, height - y);
        if (TIFFReadEncodedStrip(tif, s, strip.data(), tmsize_t(rows) * rowBytes) < 0)
            bench::Die("libtiff failed on", path);
        for (uint32_t r = 0; r < rows; ++r, ++y)
            box.Add(int(y), strip.data() + size_t(r) * size_t(rowBytes));
    }
    TIFFClose(tif);
}

// ---- Ours: what a new picture row does.

qint64 OurThumbnail(const QString& path)
{
    imaging::ImgBitmap bitmap;
    QSize source;
    QByteArray blob;
    if (thumbs::LoadThumbnailSource(path, &bitmap, &source) != imaging::IMG_SUCCESS
        || thumbs::EncodeThumbnail(&bitmap, source, kQualityFactor, &blob) != imaging::IMG_SUCCESS)
        bench::Die("thumbnail failed:", path);
    return blob.size();
}

// The peak resident memory of this process (kB) since it started its
// program: the high-water mark of its address space, which a new program
// starts afresh (getrusage would count the parent's from before the exec).
long PeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The child process: runs one side over the files, prints its time and its
// peak resident memory (kB).
int RunSide(const QString& side, const QString& format, const QStringList& paths)
{
    auto one = [&](const QString& path) {
        if (side == QLatin1String("ours"))
            OurThumbnail(path);
        else if (side == QLatin1String("floor") && format == QLatin1String("JPEG"))
            FloorJpeg(path);
        else if (side == QLatin1String("floor") && format == QLatin1String("PNG"))
            FloorPng(path);
        else if (side == QLatin1String("floor") && format == QLatin1String("TIFF"))
            FloorTiff(path);
    };
    // The first file once beforehand: what a process sets up once (the
    // libraries' tables) is not the cost of a thumbnail.
    if (!paths.isEmpty())
        one(paths.first());
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths)
        one(path);
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f %ld\n", ms, PeakKb());
    return 0;
}

struct Run {
    double ms = 1e300;
    double peakMb = 0;
};

// Runs one side in a process of its own; keeps the faster run.
void RunChild(const QString& side, const QString& format, const QStringList& paths, Run* best)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral("/proc/self/exe"), QStringList{QStringLiteral("--run"), side, format} + paths);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        bench::Die("a timing process failed:", side + QLatin1Char(' ') + format);
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 2)
        bench::Die("a timing process said nothing:", side + QLatin1Char(' ') + format);
    const double ms = out[0].toDouble();
    const double peakMb = out[1].toDouble() / 1024.0;
    if (ms < best->ms)
        best->ms = ms;
    best->peakMb = std::max(best->peakMb, peakMb);
}

double VipsMs(const QStringList& paths)
{
    QProcess vips;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    vips.setProcessEnvironment(env);
    QStringList args{QStringLiteral("-s"), QStringLiteral("256"), QStringLiteral("-o"),
                     QStringLiteral("%s_t.jpg[Q=%1]").arg(kJpegQuality)};
    args += paths;
    QElapsedTimer timer;
    timer.start();
    vips.start(QStringLiteral("vipsthumbnail"), args);
    if (!vips.waitForFinished(-1) || vips.exitStatus() != QProcess::NormalExit || vips.exitCode() != 0)
        bench::Die("vipsthumbnail failed:", QString::fromLocal8Bit(vips.readAllStandardError()));
    return timer.nsecsElapsed() / 1e6;
}

// ---- Video facts.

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
        if (QProcess::execute(QStringLiteral("gst-launch-1.0"), args) != 0 || !QFileInfo::exists(path))
            bench::Die("cannot make", path);
        paths << path;
    }
    return paths;
}

double OurVideoMs(const QStringList& paths, bool withFrame)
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
        if (!ok || row.m_FrameNum != 30 || (withFrame && row.m_Width != 320))
            bench::Die("video facts failed:", path);
    }
    return timer.nsecsElapsed() / 1e6;
}

// The thumbnail of a decoded RGB frame, as directly as it comes: Qt's smooth
// reduction (the one ours uses) to the thumbnail's size, and libjpeg-turbo
// writing it at the same quality with the same full-size colour planes.
// Returns the JPEG's size.
qsizetype FloorFrameThumbnail(GstSample* sample)
{
    const GstStructure* format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int width = 0, height = 0;
    GstMapInfo map;
    if (!gst_structure_get_int(format, "width", &width) || !gst_structure_get_int(format, "height", &height)
        || !gst_buffer_map(gst_sample_get_buffer(sample), &map, GST_MAP_READ))
        bench::Die("a frame without its size");
    const QSize size = thumbs::ThumbnailSize(width, height);
    QImage small = QImage(map.data, width, height, GST_ROUND_UP_4(width * 3), QImage::Format_RGB888)
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    gst_buffer_unmap(gst_sample_get_buffer(sample), &map);
    if (small.format() != QImage::Format_RGB32)
        small = small.convertToFormat(QImage::Format_RGB32);
    return bench::EncodeJpeg(small.constBits(), small.width(), small.height(), small.bytesPerLine(), JCS_EXT_BGRX,
                             kJpegQuality, true)
        .size();
}

// GStreamer alone: the discoverer's facts, and with the frame, the first
// frame decoded to RGB and made into the same thumbnail (a thumbnail is
// the case's output: without it the floor would leave out work ours must
// do).
double FloorVideoMs(const QStringList& paths, bool withFrame)
{
    GstDiscoverer* discoverer = gst_discoverer_new(10 * GST_SECOND, nullptr);
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths) {
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), nullptr);
        if (!info || gst_discoverer_info_get_duration(info) == GST_CLOCK_TIME_NONE)
            bench::Die("the discoverer failed on", path);
        g_object_unref(info);
        if (!withFrame)
            continue;
        const QByteArray description = "uridecodebin uri=" + uri
            + " ! videoconvert ! video/x-raw,format=RGB ! appsink name=frame sync=false";
        GstElement* pipeline = gst_parse_launch(description.constData(), nullptr);
        GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "frame");
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        GstSample* sample = gst_app_sink_pull_preroll(GST_APP_SINK(sink));
        if (!sample || FloorFrameThumbnail(sample) == 0)
            bench::Die("no frame from", path);
        gst_sample_unref(sample);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(sink);
        gst_object_unref(pipeline);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    g_object_unref(discoverer);
    return ms;
}

void PrintCase(const QString& name, double ours, double floor)
{
    std::printf("%s: %.0f %.0f %.2f\n", qPrintable(name), ours, floor, ours / floor);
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
    // Qt's image conversions may split big pictures over a thread pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("--run"))
        return RunSide(args.at(2), args.at(3), args.mid(4));

    const int photos = std::max(1, bench::IntOption(args, QStringLiteral("--photos"), 20));
    const int videos = std::max(1, bench::IntOption(args, QStringLiteral("--videos"), 20));
    const int rounds = std::max(1, bench::IntOption(args, QStringLiteral("--rounds"), 3));

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/thumbnail-bench-XXXXXX"));
    if (!folder.isValid())
        return 1;
    std::fprintf(stderr, "making %d photos of %dx%d in JPEG, PNG and TIFF ...\n", photos, kPhotoWidth, kPhotoHeight);
    const std::map<QString, QStringList> paths = MakePhotos(folder.path(), photos);

    std::printf("case: ours_ms floor_ms ratio\n");
    std::map<QString, double> floors;
    QStringList memory;
    Run empty;
    RunChild(QStringLiteral("none"), QStringLiteral("JPEG"), {}, &empty);
    for (const char* format : kFormats) {
        const QStringList& files = paths.at(QLatin1String(format));
        qint64 bytes = 0;
        for (const QString& path : files)
            bytes += QFileInfo(path).size();
        bench::Warm(files);
        Run ours, floor;
        for (int r = 0; r < rounds; ++r) {
            RunChild(QStringLiteral("floor"), QLatin1String(format), files, &floor);
            RunChild(QStringLiteral("ours"), QLatin1String(format), files, &ours);
        }
        floors[QLatin1String(format)] = floor.ms;
        PrintCase(QStringLiteral("%1 thumbnails of %2 photos %3x%4 (%5 MB each)")
                      .arg(QLatin1String(format))
                      .arg(photos)
                      .arg(kPhotoWidth)
                      .arg(kPhotoHeight)
                      .arg(bytes / double(photos) / 1e6, 0, 'f', 1),
                  ours.ms, floor.ms);
        memory << QStringLiteral("%1 ours %2 MB, floor %3 MB")
                      .arg(QLatin1String(format))
                      .arg(ours.peakMb, 0, 'f', 0)
                      .arg(floor.peakMb, 0, 'f', 0);
    }
    for (const char* format : kFormats) {
        const QStringList& files = paths.at(QLatin1String(format));
        double vips = 1e300;
        for (int r = 0; r < rounds; ++r)
            vips = std::min(vips, VipsMs(files));
        PrintCase(QStringLiteral("peer vipsthumbnail %1").arg(QLatin1String(format)), vips, floors[QLatin1String(format)]);
    }
    std::printf("  (peak resident memory: %s; a process doing nothing %.0f MB; one picture at 8 bits a sample "
                "is %.0f MB)\n",
                qPrintable(memory.join(QStringLiteral("; "))), empty.peakMb,
                kPhotoWidth * double(kPhotoHeight) * 3 / (1024 * 1024));

    gst_init(nullptr, nullptr);
    std::fprintf(stderr, "making %d videos ...\n", videos);
    const QStringList clips = MakeVideos(folder.path(), videos);
    for (const bool withFrame : {false, true}) {
        double ours = 1e300, floor = 1e300;
        for (int r = 0; r < rounds; ++r) {
            floor = std::min(floor, FloorVideoMs(clips, withFrame));
            ours = std::min(ours, OurVideoMs(clips, withFrame));
        }
        PrintCase(withFrame ? QStringLiteral("video facts and frame thumbnail of %1 AVI (2 s, 320x240)").arg(videos)
                            : QStringLiteral("video facts of %1 AVI (2 s, 320x240)").arg(videos),
                  ours, floor);
    }
    return 0;
}
