#pragma once
// Decoding a recognised picture into a QImage with the decoder of its
// format: GraphicsMagick (the decoder named explicitly) or our own readers.

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/picture_sniff.h"

#include <QImage>

namespace imaging::detail {

struct DecodeRequest {
    // A JPEG may be decoded at a reduced size whose longer side stays at
    // least this (0: full size).
    int reduceToSide = 0;
    // Keep alpha (Format_ARGB32) instead of putting it on white.
    bool keepAlpha = false;
};

struct Decoded {
    QImage image;        // RGB888, ARGB32, or what our readers give
    int storedBits = 0;  // bits per pixel as stored
};

// IMG_SUCCESS or a negative IMG_ERR_* code.
int Decode(const PictureKind& kind, const uchar* data, qint64 size, const DecodeRequest& request, Decoded* out);

// Size (and, when the header does not say, bits per pixel) of a recognised
// picture, reading as little as possible.
struct HeaderFacts {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
int ReadFacts(const PictureKind& kind, const uchar* data, qint64 size, HeaderFacts* out);

// A device-independent bitmap (see imgfmt::DecodeDib) as a whole picture;
// its bits per pixel as stored are BitsOfImage of the result.
int DecodeDib(imgfmt::ByteView dib, qint64 pixelOffset, QImage* out);

} // namespace imaging::detail
