#pragma once
// Decoding a recognised picture with the decoder of its format: JPEG, PNG
// and TIFF through their own libraries, bitmaps and the Photoshop,
// Microsoft Paint and GEM formats through our readers (all of these at 8
// bits a sample, row by row), everything else through GraphicsMagick (the
// decoder named explicitly).
//
// Memory: a picture beyond the limits of picture_limits.h fails with
// IMG_ERR_NO_MEMORY from its header, before anything is allocated. The row
// decoders hold the picture at 8 bits a sample; GraphicsMagick holds 16 bits
// a sample, so it is given a picture only when its pixels fit the same
// kMaxDecodeBytes there.

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/imaging.h"
#include "platform/imaging/picture_sink.h"
#include "platform/imaging/picture_sniff.h"

#include <QImage>
#include <QSize>

namespace imaging::detail {

struct DecodeRequest {
    RowTarget target = RowTarget::AsStored;
    // > 0 with Rgb888: decoded at a reduced size whose longer side is still
    // at least this, where the decoder allows (see PictureSink).
    int reduceToSide = 0;
    // Called once for every row, top to bottom, as the rows are decoded
    // (for GraphicsMagick's decoders, as it reports them); anything but 1
    // stops the decode with IMG_ERR_CANCELLED.
    ImgLoadCallback callback;
};

struct Decoded {
    // Rgb888 and Argb32: that format. AsStored: the layout of the rows
    // (Format_Mono, Format_Indexed8, Format_Grayscale8, Format_RGB888,
    // Format_ARGB32).
    QImage image;
    int storedBits = 0;  // bits per pixel as stored
    QSize sourceSize;    // the picture's own size, before any reduction
};

// IMG_SUCCESS or a negative IMG_ERR_* code.
int Decode(const PictureKind& kind, const uchar* data, qint64 size, const DecodeRequest& request, Decoded* out);

// Size (and, when the header does not say, bits per pixel) of a recognised
// picture, from its header only: no pixel is decoded.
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
