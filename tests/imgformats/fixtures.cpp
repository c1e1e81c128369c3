/*
 * Draws the test pictures from fixed formulas, measures how far two pictures differ, and runs
 * outside programs on encoded bytes. The pictures are the same on each run, so a decoded result
 * can be compared with a freshly drawn one. RunDecoder builds on RunProgram, which passes the data
 * through files in a temporary directory, and turns the output into a QImage. Failures come back
 * as empty or null results with a reason in *why.
 */
#include "tests/imgformats/fixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace imgtest {

namespace {
const QRgb kSix[6] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255),
                      qRgb(255, 255, 0), qRgb(10, 20, 30), qRgb(200, 100, 50)};
}

// Checks are 3 pixels wide and 2 high. Column 36 is black in every row; it sits in the partly
// filled fifth byte of a 1-bit row, so losing that byte's pixels shows up.
QImage BlackWhite()
{
    QImage img(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, ((x / 3 + y / 2) % 2 || x == 36) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

QImage FewColours()
{
    QImage img(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, kSix[(x / 4 + y / 3) % 6]);
    return img;
}

QImage GreyRamp()
{
    QImage img(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Values run from 28 to 227. Each column covers 23 consecutive levels, so columns 0 to
            // 8 already reach all 200.
            const int v = (x * 23 + y) % 200 + 28;
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

QImage Gradient()
{
    QImage img(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 7, y * 11, (x * y * 3) % 256));
    return img;
}

QImage WithAlpha()
{
    // Not premultiplied, so pixels with alpha 0 keep their colour values.
    QImage img(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgba(x * 7, y * 11, (x * y * 3) % 256, (x * 37 + y * 5) % 256));
    return img;
}

QImage OnWhite(const QImage& img)
{
    QImage out(img.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int a = qAlpha(p);
            // Adding 127 rounds to the nearest value: c = 50 with a = 100 gives 44525 / 255, about
            // 174.6, and becomes 175.
            auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            out.setPixel(x, y, qRgb(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p))));
        }
    return out;
}

QImage LongRuns(bool colours)
{
    const int w = 1000;
    QImage img(w, 6, QImage::Format_RGB32);
    auto paint = [&](int x, int y, int v) {
        img.setPixel(x, y, colours ? kSix[v % 6] : (v % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)));
    };
    unsigned seed = 12345;
    // The fixed seed repeats the same noise each time. The upper bits are used because the lowest
    // bit of this generator simply alternates, which would turn black and white noise into a
    // regular pattern.
    auto next = [&] { seed = seed * 1103515245u + 12345u; return int((seed >> 16) & 0x7FFF); };
    for (int x = 0; x < w; ++x) {
        paint(x, 0, 0);
        paint(x, 1, 1);
        paint(x, 2, next());
        // Runs of 700 pixels, then noise, then a run again.
        paint(x, 3, (x < 700 || x > 900) ? 3 : next());
    }
    for (int x = 0; x < w; ++x) {
        // Runs are 5 pixels long, but step 6 has the same colour as the step 0 that follows, so a
        // run of 10 turns up every 35 pixels.
        paint(x, 4, (x / 5) % 7);
        // Copies row 4, which must be painted first, so that a coder working against the row above
        // finds no change.
        img.setPixel(x, 5, img.pixel(x, 4));
    }
    return img;
}

QImage Smooth()
{
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 4, y * 5, 128 + (x - y)));
    return img;
}

Difference Compare(const QImage& a0, const QImage& b0, bool withAlpha)
{
    Difference d;
    // The other fields stay 0 here, just as for identical pictures, so callers must look at
    // sameSize first.
    if (a0.isNull() || b0.isNull() || a0.size() != b0.size()) return d;
    d.sameSize = true;
    // One common format lets the rows be read as QRgb. Pictures without alpha get 255.
    const QImage a = a0.convertToFormat(QImage::Format_ARGB32);
    const QImage b = b0.convertToFormat(QImage::Format_ARGB32);
    long long total = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int diffs[4] = {std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                            std::abs(qBlue(pa[x]) - qBlue(pb[x])), withAlpha ? std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) : 0};
            bool any = false;
            for (int v : diffs) {
                d.maxChannel = std::max(d.maxChannel, v);
                total += v;
                any = any || v != 0;
            }
            if (any) ++d.pixels;
        }
    }
    // The mean is per channel, not per pixel: one channel off by 3 in a 37 x 23 picture gives 3 /
    // 2553, about 0.001.
    d.meanChannel = double(total) / (double(a.width()) * a.height() * (withAlpha ? 4 : 3));
    return d;
}

QString Describe(const Difference& d)
{
    if (!d.sameSize) return QStringLiteral("sizes differ (or a picture is missing)");
    return QStringLiteral("max channel difference %1, mean %2, %3 pixels differ")
        .arg(d.maxChannel).arg(d.meanChannel, 0, 'f', 3).arg(d.pixels);
}

QImage Crop(const QImage& page, int x, int y, int w, int h) { return page.copy(x, y, w, h); }

bool WhiteOutside(const QImage& page, int x0, int y0, int w, int h)
{
    const QImage p = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            // The rectangle excludes x0 + w and y0 + h, so pixels there must already be white.
            if (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h) continue;
            if ((p.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        }
    return true;
}

bool HaveProgram(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QByteArray RunProgram(const QString& program, const QStringList& args, const QByteArray& input, const QString& ext,
                      const QString& outExt, QString* why)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.") + ext);
    const QString out = dir.filePath(QStringLiteral("out.") + outExt);
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size()) {
        *why = QStringLiteral("cannot write the input file");
        return QByteArray();
    }
    // Flushes buffered data, so the program sees the whole input.
    f.close();
    bool toFile = false;
    QStringList real;
    for (QString a : args) {
        if (a.contains(QLatin1String("%out"))) toFile = true;
        a.replace(QLatin1String("%in"), in);
        a.replace(QLatin1String("%out"), out);
        real << a;
    }
    QProcess p;
    p.start(QStandardPaths::findExecutable(program), real);
    // The exit status and code mean something only once the program has finished, so the wait of
    // up to 60 seconds comes first. A program that was not found also ends up here.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return QByteArray();
    }
    if (!toFile) return p.readAllStandardOutput();
    QFile o(out);
    if (!o.open(QIODevice::ReadOnly)) {
        *why = program + QStringLiteral(" wrote no output file");
        return QByteArray();
    }
    // Reads everything into memory before the temporary directory is removed on return.
    return o.readAll();
}

QImage RunDecoder(const QString& program, const QStringList& args, const QByteArray& input, const QString& ext,
                  const QString& outExt, QString* why)
{
    const QByteArray bytes = RunProgram(program, args, input, ext, outExt, why);
    if (bytes.isEmpty()) return QImage();
    // Qt detects the picture type from the bytes, so the program must write a format Qt can read.
    const QImage img = QImage::fromData(bytes);
    if (img.isNull()) *why = program + QStringLiteral(" gave nothing readable");
    return img;
}

} // namespace imgtest
