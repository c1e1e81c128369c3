/*
 * Runs external image programs and turns what they print into values the tests can compare. The
 * picture readers build an argument list, pass it through Run and hand the captured bytes to
 * ParseNetpbm; GmIdentify keeps the output as text. A missing tool, a time-out or a failing exit
 * becomes an empty byte array, which the parser turns into a null image, so callers see one kind
 * of failure. TiffTags stands apart and reads a TIFF directory straight from bytes, starting no
 * process.
 */
#include "external_readers.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace external {

QString Tool(const QString& name)
{
    // Given explicit directories, Qt searches these and ignores PATH, so the user's environment
    // can't change which binary is found.
    return QStandardPaths::findExecutable(name, {"/usr/bin", "/bin", "/usr/local/bin"});
}

QByteArray Run(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000)) return {};
    if (!input.isEmpty()) p.write(input);
    // Closing the channel gives the child end-of-file on standard input; a tool that reads until
    // then would otherwise wait until the time-out.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

namespace {

// Reads whitespace-separated header tokens, skipping comments.
struct Header {
    const QByteArray& d;
    qsizetype pos = 0;
    QByteArray token()
    {
        while (pos < d.size()) {
            if (d[pos] == '#') {
                while (pos < d.size() && d[pos] != '\n') ++pos;
            } else if (QChar(d[pos]).isSpace()) {
                ++pos;
            } else {
                break;
            }
        }
        const qsizetype start = pos;
        while (pos < d.size() && !QChar(d[pos]).isSpace()) ++pos;
        // pos stays on the delimiter after the token, which ParseNetpbm relies on to find the
        // raster. At the end of the data the token is empty.
        return d.mid(start, pos - start);
    }
};

// Scales a sample from 0..maxval to 0..255, rounding down: 7 with maxval 15 gives 7 * 255 / 15 =
// 119. Above 255, samples take two bytes, high byte first.
int Sample(const uchar* p, int maxval)
{
    if (maxval < 256) return p[0] * 255 / maxval;
    return ((p[0] << 8) | p[1]) * 255 / maxval;
}

} // namespace

QImage ParseNetpbm(const QByteArray& d)
{
    if (d.size() < 3 || d[0] != 'P') return {};
    Header h{d};
    const QByteArray magic = h.token();
    int w = 0, height = 0, depth = 1, maxval = 255;
    if (magic == "P7") {
        // PAM fields are named and may come in any order. An empty token ends the loop too, so a
        // header without ENDHDR still terminates.
        for (QByteArray t = h.token(); !t.isEmpty() && t != "ENDHDR"; t = h.token()) {
            if (t == "WIDTH") w = h.token().toInt();
            else if (t == "HEIGHT") height = h.token().toInt();
            else if (t == "DEPTH") depth = h.token().toInt();
            else if (t == "MAXVAL") maxval = h.token().toInt();
            else if (t == "TUPLTYPE") h.token();
        }
    } else if (magic == "P4" || magic == "P5" || magic == "P6") {
        w = h.token().toInt();
        height = h.token().toInt();
        if (magic != "P4") maxval = h.token().toInt();
        depth = magic == "P6" ? 3 : 1;
    } else {
        return {};
    }
    ++h.pos; // the single whitespace before the raster
    if (w <= 0 || height <= 0 || maxval <= 0) return {};
    const bool alpha = depth == 2 || depth == 4;
    QImage img(w, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const uchar* p = reinterpret_cast<const uchar*>(d.constData()) + h.pos;
    const uchar* end = reinterpret_cast<const uchar*>(d.constData()) + d.size();
    if (magic == "P4") {
        // Rows are padded to whole bytes: 37 pixels take (37 + 7) / 8 = 5. The leftmost pixel is
        // the highest bit, and a set bit is black.
        const int rowBytes = (w + 7) / 8;
        if (end - p < qint64(rowBytes) * height) return {};
        for (int y = 0; y < height; ++y, p += rowBytes)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, (p[x / 8] >> (7 - x % 8)) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return img;
    }
    const int bytes = maxval < 256 ? 1 : 2;
    // The 64-bit product keeps large header sizes from overflowing int. A short raster gives a
    // null image; extra bytes after it are ignored.
    if (end - p < qint64(w) * height * depth * bytes) return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < w; ++x, p += depth * bytes) {
            int r, g, b, a = 255;
            if (depth >= 3) {
                r = Sample(p, maxval);
                g = Sample(p + bytes, maxval);
                b = Sample(p + 2 * bytes, maxval);
                if (depth == 4) a = Sample(p + 3 * bytes, maxval);
            } else {
                r = g = b = Sample(p, maxval);
                if (depth == 2) a = Sample(p + bytes, maxval);
            }
            img.setPixel(x, y, qRgba(r, g, b, a));
        }
    return img;
}

QImage ReadWithGm(const QString& path, const QString& format, bool alpha, const QStringList& options)
{
    QStringList args{"convert"};
    // PPM is always eight-bit RGB; PAM (for alpha) would pack a
    // black-and-white picture into bits.
    args << options << format + ":" + path << "-depth" << "8" << (alpha ? "PAM:-" : "PPM:-");
    return ParseNetpbm(Run(Tool("gm"), args));
}

QString GmIdentify(const QString& path, const QString& format, const QString& escape)
{
    return QString::fromUtf8(Run(Tool("gm"), {"identify", "-format", escape, format + ":" + path})).trimmed();
}

QImage ReadWithPillow(const QString& path, const QString& format)
{
    const QString script = qEnvironmentVariable("LUMARION_TEST_SOURCE_DIR") + "/tests/imaging/pil_read.py";
    // The system's Python, which has Debian's Pillow.
    return ParseNetpbm(Run("/usr/bin/python3", {script, path, format}));
}

QImage ReadWithNetpbm(const QString& tool, const QString& path)
{
    return ParseNetpbm(Run(Tool(tool), {path}));
}

QMap<int, QList<quint32>> TiffTags(const QByteArray& tiff)
{
    QMap<int, QList<quint32>> tags;
    const uchar* d = reinterpret_cast<const uchar*>(tiff.constData());
    const qsizetype n = tiff.size();
    if (n < 8) return tags;
    const bool le = d[0] == 'I' && d[1] == 'I';
    if (!le && !(d[0] == 'M' && d[1] == 'M')) return tags;
    // Both readers return 0 outside the data, so a truncated file yields zeros. A directory entry
    // past the end gets type 0 and is skipped below.
    auto u16 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 2 > n) return 0;
        return le ? qFromLittleEndian<quint16>(d + at) : qFromBigEndian<quint16>(d + at);
    };
    auto u32 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 4 > n) return 0;
        return le ? qFromLittleEndian<quint32>(d + at) : qFromBigEndian<quint32>(d + at);
    };
    const qsizetype ifd = u32(4);
    const int count = int(u16(ifd));
    for (int i = 0; i < count; ++i) {
        const qsizetype e = ifd + 2 + qsizetype(i) * 12;
        const int tag = int(u16(e));
        const quint32 type = u16(e + 2), number = u32(e + 4);
        const int size = type == 3 ? 2 : type == 4 ? 4 : 0;
        if (size == 0 || number > 4096) continue;
        // Values that fit in four bytes sit in the entry itself; otherwise the field holds their
        // offset. Two SHORTs (4 bytes) are inline, three (6 bytes) are elsewhere.
        const qsizetype at = qint64(number) * size <= 4 ? e + 8 : qsizetype(u32(e + 8));
        QList<quint32> values;
        for (quint32 k = 0; k < number; ++k) values.append(size == 2 ? u16(at + k * 2) : u32(at + k * 4));
        tags.insert(tag, values);
    }
    return tags;
}

} // namespace external
