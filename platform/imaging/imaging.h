#pragma once
// The picture library: reads, writes, scales and paints pictures.
//
// A picture in memory is an ImgBitmap: a QImage with the facts callers read
// (width, height, bits per pixel, the allocated flag). Every operation
// returns IMG_SUCCESS (1) or one of the negative IMG_ERR_* codes; callers
// treat anything but 1 as failure.
//
// What counts as a picture is decided from the file's first bytes only,
// never from its name: a file is read when its content matches one of the
// formats listed in image_format_codes.h. The decoder of that format is then
// named explicitly (nothing guesses the format again), under pixel and
// memory limits, and no external program can ever be started on the way:
// PostScript, PDF, SVG, script and text files are not pictures.
//
// Bits per pixel, as reported by file information and as "stored": a
// palette picture has 1, 4 or 8 by the size of its palette (up to 2, up to
// 16, more), a grey picture 8, colour 24, colour with alpha 32.
//
// Operations and their functions:
//   file information ............ ImgGetFileInfo
//   load file ................... ImgLoadFile (row callback), ImgLoadFileScaled
//   load from memory ............ ImgLoadMemory
//   save to file / to memory .... ImgSaveFile / ImgSaveMemory
//   PhotoCD resolutions ......... ImgGetPhotoCDResolutions, ImgSetPhotoCDResolution
//   paint ....................... ImgPaint
//   free ........................ ImgFree
//   resize ...................... ImgResize
//   from device bitmap .......... ImgFromDeviceBitmap
//   to / from packed DIB ........ ImgToDIB / ImgFromDIB
//
// Thread safety: every function may be called from any thread on distinct
// bitmaps; the PhotoCD resolution is one setting for the whole process.

#include "platform/imaging/formats/picture_limits.h"
#include "platform/imaging/image_format_codes.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QPainter;
class QPixmap;

namespace imaging {

// ---- Results.
constexpr int IMG_SUCCESS = 1;
constexpr int IMG_ERR_FAILURE = -1;              // a failure none of the others describes
constexpr int IMG_ERR_NO_MEMORY = -2;            // the picture exceeds the pixel or memory limits
constexpr int IMG_ERR_INVALID_PARAMETER = -3;    // a null pointer, a size below 1, an unknown value
constexpr int IMG_ERR_FILE_NOT_FOUND = -4;       // no such file, or not a regular file
constexpr int IMG_ERR_FILE_READ = -5;            // the file exists but cannot be read
constexpr int IMG_ERR_FILE_WRITE = -6;           // the file cannot be created or written
constexpr int IMG_ERR_NOT_A_PICTURE = -7;        // the content matches no format we read
constexpr int IMG_ERR_CORRUPT = -8;              // it looks like a picture but cannot be decoded
constexpr int IMG_ERR_FORMAT_NOT_WRITABLE = -9;  // no writer for that format code
constexpr int IMG_ERR_BITS_PER_PIXEL = -10;      // bits per pixel other than 0, 1, 4, 8, 16, 24, 32
constexpr int IMG_ERR_NOT_ALLOCATED = -11;       // the bitmap holds no picture
constexpr int IMG_ERR_CANCELLED = -12;           // the progress callback asked to stop
constexpr int IMG_ERR_PCD_RESOLUTION = -13;      // a PhotoCD resolution outside 0 to 5
// Saving in a LEAD proprietary format (LEAD CMP and its relatives) always
// fails with this one code: the format has no public description.
constexpr int IMG_ERR_LEAD_FORMAT = -14;

// The largest picture that is decoded: sides and pixel count (the rule and
// its reasons are in picture_limits.h). Anything larger fails with
// IMG_ERR_NO_MEMORY before pixels are allocated.
constexpr int kMaxPictureSide = imgfmt::kMaxSide;
constexpr qint64 kMaxPicturePixels = imgfmt::kMaxPixels;

// ---- A picture in memory.
//
// `image` formats by bits per pixel: 1 Format_Mono, 4 and 8 (palette)
// Format_Indexed8, 8 (grey) Format_Grayscale8, 24 Format_RGB888, 32
// Format_ARGB32. While `allocated` is false the other members are empty.
struct ImgBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool allocated = false;
    QImage image;
};

// ---- File information.
struct ImgFileInfo {
    int format = 0;        // read-as code of image_format_codes.h
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // as stored, by the rule above
    qint64 sizeDisk = 0;   // bytes of the file
    qint64 sizeMem = 0;    // bytes of the picture in memory: rows padded to 4 bytes, times height
};

// IMG_SUCCESS when the file is a picture we read, with its facts in *info.
// Reads the header (and checks that a JPEG is complete), never the pixels:
// a picture whose header names no depth (a drawing) has 24 bits.
int ImgGetFileInfo(const QString& path, ImgFileInfo* info);

// ---- Loading.
//
// bitsPerPixel: 24 (colour, transparency put on white), 32 (with alpha),
// 0 (as stored), or 1, 4, 8 (reduced to a palette of that size). Any picture
// already in *bitmap is released first; after a failure the bitmap is empty.
//
// The callback, when given, is called once per row, top to bottom, as the
// rows are decoded (for the formats the general library decodes, as it
// reports its progress); it returns 1 to go on, anything else stops the
// decode itself (IMG_ERR_CANCELLED, bitmap left empty).
//
// Memory: JPEG, PNG, TIFF, bitmaps and the Photoshop, Microsoft Paint and
// GEM formats are decoded at 8 bits a sample straight into the bitmap, so a
// load holds little more than the picture itself; the general library
// decodes the other formats at 16 bits a sample and is given only pictures
// whose pixels stay within the same bound (picture_limits.h). A picture
// beyond the limits fails with IMG_ERR_NO_MEMORY from its header.
using ImgLoadCallback = std::function<int(int row, int rowCount)>;
int ImgLoadFile(const QString& path, ImgBitmap* bitmap, int bitsPerPixel,
                const ImgLoadCallback& callback = {});

// The fast way to a thumbnail: the picture is decoded at a reduced size
// whose longer side is still at least maxSide. A JPEG's decoder scales by
// 1/2, 1/4 or 1/8 while decoding; the other formats decoded row by row
// (PNG, TIFF, bitmaps, Photoshop, Microsoft Paint, GEM) average blocks of
// f x f pixels as the rows arrive, f the largest whole number that keeps
// the longer side at least maxSide, so the full picture is never held; the
// remaining formats load at full size. The caller then resizes to the exact
// size it wants. Always 24 bits per pixel. The picture's own size goes to
// *sourceSize when given; the callback is the row callback of ImgLoadFile,
// for the rows of the reduced picture.
int ImgLoadFileScaled(const QString& path, ImgBitmap* bitmap, int maxSide, QSize* sourceSize = nullptr,
                      const ImgLoadCallback& callback = {});

// A complete picture file held in memory (a thumbnail blob, say).
int ImgLoadMemory(const void* data, qint64 size, ImgBitmap* bitmap, int bitsPerPixel = 0);
int ImgLoadMemory(const QByteArray& data, ImgBitmap* bitmap, int bitsPerPixel = 0);

// ---- Saving.
//
// format: a save code of image_format_codes.h. bitsPerPixel: 1, 4, 8, 16,
// 24 or 32 (0: the bitmap's own); a depth the format cannot hold is raised
// to the nearest it can, by the table of ImgSavedBitsPerPixel. quality: the
// quality factor 2 (best) to 255 (smallest) for the JPEG codes, ignored by
// the others (values outside 2..255 are taken as the nearest end).
int ImgSaveFile(const QString& path, const ImgBitmap& bitmap, int format, int bitsPerPixel,
                int quality);
// The same, into a new block that the caller owns; its size is block->size().
int ImgSaveMemory(QByteArray* block, const ImgBitmap& bitmap, int format, int bitsPerPixel,
                  int quality);

// The bits per pixel a save in `format` writes when asked for `requested`
// (1, 4, 8, 16, 24, 32), or a negative IMG_ERR_* code. The whole table:
//
//   format (codes)                 asked:  1   4   8  16  24  32
//   Windows BMP (6)                        1   4   8  16  24  32
//   JPEG (10, 21, 23)                      8   8   8  24  24  24   (8 is grey)
//   GIF (2)                                1   4   8   8   8   8
//   PNG (75)                               1   4   8  24  24  32
//   TIFF uncompressed, LZW (3, 17)         1   4   8  24  24  32
//   TIFF CCITT (27, 28, 29)                1   1   1   1   1   1
//   TIFF JPEG (11, 22, 24)                24  24  24  24  24  24
//   OS/2 BMP 1.x, 2.x (14, 74)             1   4   8  24  24  24
//   Windows metafile (15)                  8   8   8  24  24  24
//   Photoshop (76)                         1   8   8  24  24  32
//   EPS (16)                               8   8   8  24  24  24
//   PCX (1)                                1   8   8  24  24  24
//   TARGA (4)                              8   8   8  16  24  32
//   WordPerfect (54)                       1   4   8   8   8   8
//   Sun raster (55)                        1   8   8  24  24  32
//   PICT (56)                              8   8   8  24  24  24
//   CALS, MacPaint, MS Paint, GEM          1   1   1   1   1   1
//     (50, 51, 53, 52)
//
// A PICT narrower than 8 pixels at 8 bits or 3 at 24, or with a side over
// 32767, fails with IMG_ERR_FAILURE (the writer would make a file that
// reads back wrong).
//
// One bit is always black and white (a picture that holds only black and
// white keeps it exactly, others are dithered); 4 and 8 bits are a palette
// of at most 16 and 256 colours (exact when the picture has that few).
int ImgSavedBitsPerPixel(int format, int requested);

// ---- PhotoCD.
//
// Resolutions: 0 = 64 x 96, 1 = 128 x 192, 2 = 256 x 384, 3 = 512 x 768
// (the base), 4 = 1024 x 1536, 5 = 2048 x 3072. Every PhotoCD image file
// holds 1 to 3; 0 is made from 1 by halving; 4 and 5 are there when the
// file says so and is long enough to hold them.
int ImgGetPhotoCDResolutions(const QString& path, std::array<bool, 6>* held);
// Later loads of PhotoCD files (and their file information) use this
// resolution, or the largest the file holds below it. Initially 3.
int ImgSetPhotoCDResolution(int resolution);
int ImgGetPhotoCDResolution();

// ---- Drawing and conversions.

// The whole bitmap stretched into `dest` (copied, alpha ignored; smooth only
// when the painter asks for smooth pixmap transforms).
int ImgPaint(QPainter* painter, const ImgBitmap& bitmap, const QRect& dest);

// Releases the picture and clears the allocated flag; nothing when there is
// none.
int ImgFree(ImgBitmap* bitmap);

// Scales the picture in place to width x height (both at least 1). Colour
// and grey pictures are filtered; palette pictures keep their palette
// (nearest pixel).
int ImgResize(ImgBitmap* bitmap, int width, int height);

// A 24-bit bitmap from what was drawn on a device (transparency on white).
int ImgFromDeviceBitmap(ImgBitmap* bitmap, const QPixmap& pixmap);
int ImgFromDeviceBitmap(ImgBitmap* bitmap, const QImage& image);

// Packed DIB: a BITMAPINFOHEADER (40 bytes), the colour table, then the rows
// bottom-up, each padded to 4 bytes. ImgToDIB writes the bitmap at its own
// bits per pixel (grey as an 8-bit grey palette); the bitmap stays
// allocated. ImgFromDIB reads 12-byte (OS/2) and 40-byte or longer headers,
// 1, 4, 8, 16, 24, 32 bits, uncompressed or bit fields, bottom-up or
// top-down.
int ImgToDIB(const ImgBitmap& bitmap, QByteArray* dib);
int ImgFromDIB(ImgBitmap* bitmap, const void* dib, qint64 size);
int ImgFromDIB(ImgBitmap* bitmap, const QByteArray& dib);

} // namespace imaging
