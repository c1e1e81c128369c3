#pragma once
// Telling a picture from anything else by its first bytes, and reading what
// its header says. Nothing here decodes pixels or calls a decoder.

#include <QtGlobal>

namespace imaging::detail {

enum class Decoder {
    None,     // not a picture
    Library,  // GraphicsMagick, the decoder named in gmName
    OwnPsd,   // our Photoshop reader
    OwnMsp,   // our Microsoft Paint reader
    OwnGem,   // our GEM image reader
};

struct PictureKind {
    int format = 0;                 // read-as format code; 0: not a picture
    Decoder decoder = Decoder::None;
    const char* gmName = nullptr;   // decoder name for Decoder::Library
    // The bytes the decoder gets: the whole file, or the preview inside an
    // EPS file, or the picture after a MacBinary wrapper.
    qint64 offset = 0;
    qint64 length = 0;
    int bitsPerPixel = 0;           // as stored; 0 when only decoding tells
    int width = 0;                  // from the header, 0 when it does not say
    int height = 0;
    bool damaged = false;           // recognised, but visibly incomplete (a JPEG without its end)
};

// At most this many leading bytes are looked at to recognise a format
// (the formats that need more read their headers through `data` directly).
constexpr qint64 kSniffBytes = 4096;

// Recognises the picture in data[0, size): the whole file, which the header
// readers may look into (a TIFF directory can sit anywhere in the file).
PictureKind SniffPicture(const uchar* data, qint64 size);

// Bits per pixel of a palette picture by the number of its colours.
constexpr int BitsForColorCount(qint64 colors)
{
    return colors <= 2 ? 1 : colors <= 16 ? 4 : 8;
}

} // namespace imaging::detail
