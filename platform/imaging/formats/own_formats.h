#pragma once
// Our own writers and readers for the picture formats the general imaging
// library cannot write (or cannot read). Each format lives in its own file;
// all work on QImage and plain byte arrays, with no other dependency.
//
// Writers: Write<Format>(picture, bits per pixel, out, error) fill `out` with
// the whole file and return true, or return false with a reason in *error
// (error may be null) and leave `out` empty. A picture with transparency is
// put on white first wherever the format has no alpha. The bits each writer
// takes are listed beside it; any other value is refused, so the caller maps
// a requested depth onto one the format holds before calling.
//
// Readers: Read<Format>(file bytes, picture, error) decode a whole file held
// in memory. They are written for hostile input: every length and offset is
// checked against the data, sizes are capped (picture_limits.h), nothing
// is allocated from a header value before the data has been shown to be able
// to hold it, and a truncated or lying file fails with an error and a null
// picture. The picture comes back as Format_Mono (1 bit), Format_Indexed8
// (palette), Format_Grayscale8, Format_RGB888 or Format_ARGB32 (with alpha).
// Decode<Format> hands the same rows to a RowSink instead (row_sink.h), one
// at a time, so the caller decides what to keep; Read<Format> is Decode
// into an ImageSink. Read<Format>Info reads only the header: size and
// stored bits per pixel, whatever the size.
//
// Sniff<Format>(head) tells from the first bytes of a file (pass at least
// kSniffBytes when the file is that long) whether it is in that format.

#include "platform/imaging/formats/picture_limits.h"
#include "platform/imaging/formats/row_sink.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace imgfmt {

// How many leading bytes the sniffers want to see.
constexpr int kSniffBytes = 1024;

// What a header says about the picture, without decoding it.
struct ImageInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // as stored (colour and alpha channels together)
};

// ---- Adobe Photoshop (.psd): flattened composite image only.
// Writes 1 (bitmap mode), 8 (grey when the picture is grey, else indexed)
// or 24 (RGB); rows are PackBits compressed.
// Reads version 1 files in bitmap, grey, indexed, RGB, CMYK and duotone
// modes, 8 or 16 bits per channel (the high byte is kept), raw or PackBits.
// The composite has transparency only when the layer section marks it so
// (a negative layer count); other extra channels are ignored.
bool WritePsd(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
bool ReadPsd(const QByteArray& data, QImage& img, QString* error);
bool DecodePsd(const QByteArray& data, RowSink& sink, QString* error);
bool ReadPsdInfo(const QByteArray& data, ImageInfo& info, QString* error);
bool SniffPsd(const QByteArray& head);

// ---- MacPaint (.mac): always a 576 x 720 page at 1 bit.
// A picture larger than the page is scaled down to fit, keeping its aspect
// ratio; every picture is then centred on a white page and dithered to
// black and white. Takes 1 only. (Reading is left to the imaging library.)
constexpr int kMacPaintWidth = 576;
constexpr int kMacPaintHeight = 720;
bool WriteMacPaint(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
// A MacBinary header of type PNTG, or a MacPaint header whose first rows
// decode to whole 72-byte lines.
bool SniffMacPaint(const QByteArray& head);

// ---- Microsoft Paint (.msp): 1 bit. Writes version 2 (run-length rows);
// reads versions 1 and 2.
bool WriteMsp(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
bool ReadMsp(const QByteArray& data, QImage& img, QString* error);
bool DecodeMsp(const QByteArray& data, RowSink& sink, QString* error);
bool ReadMspInfo(const QByteArray& data, ImageInfo& info, QString* error);
bool SniffMsp(const QByteArray& head);

// ---- GEM bit image (.img). Writes 1 bit (one plane), or 4 and 8 bits as
// that many planes with an XIMG colour table. Reads 1 to 8 planes, with an
// XIMG colour table when present; without one, one plane is black on
// white, four planes are the usual sixteen colours (red, green and blue
// planes and one that dims them), and other counts a grey ramp from white
// to black.
bool WriteGemImg(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
bool ReadGemImg(const QByteArray& data, QImage& img, QString* error);
bool DecodeGemImg(const QByteArray& data, RowSink& sink, QString* error);
bool ReadGemImgInfo(const QByteArray& data, ImageInfo& info, QString* error);
bool SniffGemImg(const QByteArray& head);

// ---- WordPerfect Graphics 1.0 (.wpg): one run-length bitmap record with
// its colour map. Takes 1, 4 or 8. (Reading is left to the imaging library.)
bool WriteWpg(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
bool SniffWpg(const QByteArray& head);

// ---- Windows Metafile (.wmf): a placeable metafile holding the picture as
// one device-independent bitmap drawn at its own size (96 units an inch).
// Takes 8 or 24. ReadWmf reads back exactly that shape of file: a metafile
// whose only drawing is one bitmap record (StretchDIB, DIBStretchBlt or
// DIBBitBlt; 1, 4, 8, 16, 24 or 32 bits, uncompressed) among records that
// only set state. It refuses any metafile that draws anything else, so the
// caller can hand those to a general metafile renderer. (That renderer,
// GraphicsMagick's libwmf, resamples bitmaps; ask it for 96 dots an inch to
// get our files back at their own size.)
bool WriteWmf(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
bool ReadWmf(const QByteArray& data, QImage& img, QString* error);
bool SniffWmf(const QByteArray& head);

// ---- OS/2 2.x bitmap (.bmp with the 64-byte header). Takes 1, 4, 8 or 24.
bool WriteOs2Bmp2(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);
// A "BM" file whose information header is 64 bytes long (or 16, the
// shortest OS/2 2.x form). The palette entries are four bytes, as in
// Windows bitmaps; Qt's bitmap reader reads these files.
bool SniffOs2Bmp2(const QByteArray& head);

// ---- Windows bitmap at 16 bits (5-5-5, uncompressed). Takes 16 only.
bool WriteBmp16(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);

// ---- TARGA at 16 bits (1-5-5-5, uncompressed, alpha in the top bit).
// Takes 16 only.
bool WriteTga16(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error);

} // namespace imgfmt
