/*
 * Compresses an RGB image into a JPEG-compressed TIFF held in memory. libtiff gets callbacks that
 * treat a growing byte array as its file, with one cursor shared by reads, writes and seeks. The
 * writer opens the handle, sets the tags, feeds the rows from top to bottom, then flushes and
 * closes. The error callback and the writer's own checks set one flag, which decides whether the
 * bytes are handed out.
 */
#include "platform/imaging/tiff_jpeg_writer.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging::detail {

namespace {

// The file being written, in memory.
struct MemoryFile {
    QByteArray bytes;
    toff_t pos = 0;
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size)
{
    auto* f = static_cast<MemoryFile*>(h);
    const toff_t end = std::min<toff_t>(toff_t(f->bytes.size()), f->pos + toff_t(size));
    // A cursor at or past the end reads 0 bytes, and a read across the end is cut short: with 100
    // bytes held, position 90 and size 20 give 10.
    const tmsize_t n = f->pos < end ? tmsize_t(end - f->pos) : 0;
    if (n > 0) std::memcpy(buf, f->bytes.constData() + f->pos, size_t(n));
    f->pos += toff_t(n);
    return n;
}

tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t size)
{
    auto* f = static_cast<MemoryFile*>(h);
    const toff_t end = f->pos + toff_t(size);
    // Grows only when the write passes the end: libtiff also seeks back to patch offsets, and the
    // bytes behind them must stay.
    if (end > toff_t(f->bytes.size())) f->bytes.resize(qsizetype(end));
    std::memcpy(f->bytes.data() + f->pos, buf, size_t(size));
    f->pos = end;
    return size;
}

toff_t SeekProc(thandle_t h, toff_t off, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = f->pos;
    else if (whence == SEEK_END) base = toff_t(f->bytes.size());
    f->pos = base + off;
    return f->pos;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return toff_t(static_cast<MemoryFile*>(h)->bytes.size()); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// libtiff's messages stay with this file (returning 1 keeps them from the
// process-wide handlers, which the general library has taken over).
int Quiet(TIFF*, void* failed, const char*, const char*, va_list)
{
    if (failed) *static_cast<bool*>(failed) = true;
    return 1;
}
int QuietWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

} // namespace

bool WriteTiffJpeg(const QImage& rgb, int quality, int hSampling, int vSampling, QByteArray* out)
{
    out->clear();
    if (rgb.format() != QImage::Format_RGB888 || rgb.isNull()) return false;
    MemoryFile file;
    bool failed = false;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, &failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietWarning, nullptr);
    TIFF* tif = TIFFClientOpenExt("picture", "w", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    if (!tif) return false;
    const int w = rgb.width(), h = rgb.height();
    // Strips hold whole sampling blocks (8 rows times the vertical factor).
    const int block = 8 * vSampling;
    // Aims at about 64 KB of RGB per strip, rounded down to whole blocks but at least one. With
    // vSampling 2 the block is 16 rows: width 100 gives 218, so 208 rows; width 5000 gives 4, so
    // 16.
    const int rowsPerStrip = std::max(block, (65536 / std::max(1, w * 3)) / block * block);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
    // Set before the JPEG quality and colour mode, as libtiff knows those tags only once the JPEG
    // codec is chosen.
    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_JPEG));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_YCBCR));
    TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, uint16_t(hSampling), uint16_t(vSampling));
    TIFFSetField(tif, TIFFTAG_JPEGQUALITY, std::clamp(quality, 1, 100));
    // We hand over RGB rows; libtiff converts them to YCbCr and subsamples.
    TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(rowsPerStrip));
    std::vector<uchar> row(size_t(w) * 3);
    for (int y = 0; y < h && !failed; ++y) {
        // QImage pads its rows to 4 bytes, so just the w * 3 pixel bytes are taken; the copy also
        // gives libtiff a buffer it may alter.
        std::memcpy(row.data(), rgb.constScanLine(y), row.size());
        if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0) failed = true;
    }
    if (!failed && !TIFFFlush(tif)) failed = true;
    TIFFClose(tif);
    // Checked after closing, because TIFFClose can still write and report an error through the
    // flag.
    if (failed || file.bytes.isEmpty()) return false;
    *out = file.bytes;
    return true;
}

} // namespace imaging::detail
