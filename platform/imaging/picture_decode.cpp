#include "platform/imaging/picture_decode.h"

#include "platform/imaging/formats/dib_rows.h"
#include "platform/imaging/formats/own_formats.h"
#include "platform/imaging/gm_session.h"
#include "platform/imaging/image_format_codes.h"
#include "platform/imaging/imaging.h"
#include "platform/imaging/photocd.h"
#include "platform/imaging/pixel_depth.h"

#include <algorithm>
#include <cstring>

namespace imaging::detail {

namespace {

// Metafiles are drawn at 96 dots an inch, so a picture stored at 96 units
// an inch comes back at its own size.
constexpr const char* kMetafileDensity = "96x96";

// Bits per pixel of a picture whose header gives none: a drawing.
constexpr int kDrawingBits = 24;

gm::ReadRequest LibraryRequest(const PictureKind& kind)
{
    gm::ReadRequest rq;
    rq.magick = kind.gmName;
    if (std::strcmp(kind.gmName, "WMF") == 0) rq.density = kMetafileDensity;
    return rq;
}

bool IsPcd(const PictureKind& kind)
{
    return kind.format == IMG_FMT_PCD;
}

int StoredBitsOf(const gm::Facts& facts)
{
    if (facts.palette) return BitsForColorCount(facts.colors);
    if (facts.alpha) return 32;
    return facts.grey ? 8 : 24;
}

int DecodeOwn(const PictureKind& kind, const uchar* data, QImage* out)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + kind.offset), qsizetype(kind.length));
    bool ok = false;
    switch (kind.decoder) {
    case Decoder::OwnPsd: ok = imgfmt::ReadPsd(bytes, *out, nullptr); break;
    case Decoder::OwnMsp: ok = imgfmt::ReadMsp(bytes, *out, nullptr); break;
    case Decoder::OwnGem: ok = imgfmt::ReadGemImg(bytes, *out, nullptr); break;
    default: break;
    }
    if (!ok || out->isNull()) return IMG_ERR_CORRUPT;
    if (qint64(out->width()) * out->height() > kMaxPicturePixels) return IMG_ERR_NO_MEMORY;
    return IMG_SUCCESS;
}

} // namespace

namespace {

// A bitmap file: a 14-byte file header that says where the rows start,
// then the bitmap's information header.
constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kPixelOffsetAt = 10;

// Uncompressed OS/2 2.x bitmaps: the library reads their colour tables as
// if they had the three-byte entries of version 1, so we read them.
// IMG_ERR_CORRUPT for the compressed ones, which are left to the library.
int DecodeOs2Bitmap(const uchar* file, qint64 length, const DecodeRequest& request, Decoded* out)
{
    const imgfmt::ByteView bytes(file, length);
    const qint64 pixelAt = bytes.u32le(kPixelOffsetAt);
    if (pixelAt < kFileHeaderBytes) return IMG_ERR_CORRUPT;
    QImage image;
    if (const int r = DecodeDib(bytes.sub(kFileHeaderBytes, length - kFileHeaderBytes), pixelAt - kFileHeaderBytes,
                                &image);
        r != IMG_SUCCESS)
        return r;
    out->image = request.keepAlpha ? image : ToRgb888OnWhite(image);
    out->storedBits = BitsOfImage(image);
    return out->image.isNull() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}

// A metafile that draws one bitmap at its own size (what we write, and what
// most programs write for a picture) gives that bitmap exactly; the
// library's renderer would smooth it. False for any other metafile.
bool DecodeMetafileBitmap(const PictureKind& kind, const uchar* file, const DecodeRequest& request, Decoded* out)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file), qsizetype(kind.length));
    QImage bitmap;
    if (!imgfmt::ReadWmf(bytes, bitmap, nullptr) || bitmap.isNull()) return false;
    gm::ReadRequest ping = LibraryRequest(kind);
    ping.ping = true;
    gm::ImagePtr drawn;
    if (gm::Read(file, kind.length, ping, &drawn) != IMG_SUCCESS) return false;
    const gm::Facts facts = gm::FactsOf(drawn.get(), false);
    if (facts.width != bitmap.width() || facts.height != bitmap.height()) return false;
    out->image = request.keepAlpha ? ToArgb32(bitmap) : ToRgb888OnWhite(bitmap);
    out->storedBits = kind.bitsPerPixel ? kind.bitsPerPixel : BitsOfImage(bitmap);
    return !out->image.isNull();
}

int DecodeLibrary(const PictureKind& kind, const uchar* data, qint64 size, const DecodeRequest& request,
                  Decoded* out)
{
    gm::ReadRequest rq = LibraryRequest(kind);
    int pcdResolution = -1;
    if (IsPcd(kind)) {
        const PcdFacts facts = ReadPcdFacts(data, size);
        if (!facts.ok) return IMG_ERR_CORRUPT;
        pcdResolution = EffectivePcdResolution(facts, CurrentPcdResolution());
        // The library numbers the sizes from 1 (128 x 192); our 0 is made
        // from its 1.
        rq.subImage = std::max(pcdResolution, 1);
    }
    if (kind.format == IMG_FMT_JFIF && request.reduceToSide > 0 && kind.width > 0 && kind.height > 0) {
        const int longer = std::max(kind.width, kind.height);
        if (longer > request.reduceToSide) {
            // The wanted size with the picture's proportions; the decoder
            // picks the largest reduction that stays at or above it.
            const qint64 w = std::max<qint64>(1, qint64(kind.width) * request.reduceToSide / longer);
            const qint64 h = std::max<qint64>(1, qint64(kind.height) * request.reduceToSide / longer);
            rq.sizeHint = QByteArray::number(w) + 'x' + QByteArray::number(h);
        }
    }
    gm::ImagePtr image;
    if (const int r = gm::Read(data + kind.offset, kind.length, rq, &image); r != IMG_SUCCESS) return r;
    gm::Facts facts;
    if (kind.bitsPerPixel == 0) facts = gm::FactsOf(image.get(), true);
    out->image = gm::ToQImage(image.get(), request.keepAlpha);
    if (out->image.isNull()) return IMG_ERR_NO_MEMORY;
    out->storedBits = kind.bitsPerPixel ? kind.bitsPerPixel : StoredBitsOf(facts);
    if (pcdResolution == 0)
        out->image = out->image
                         .scaled(out->image.width() / 2, out->image.height() / 2, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB888);
    return IMG_SUCCESS;
}

} // namespace

int Decode(const PictureKind& kind, const uchar* data, qint64 size, const DecodeRequest& request, Decoded* out)
{
    *out = {};
    if (kind.format == 0) return IMG_ERR_NOT_A_PICTURE;
    if (kind.damaged) return IMG_ERR_CORRUPT;
    if (kind.offset < 0 || kind.length <= 0 || kind.offset > size || kind.length > size - kind.offset)
        return IMG_ERR_CORRUPT;
    if (kind.decoder != Decoder::Library) {
        const int r = DecodeOwn(kind, data, &out->image);
        out->storedBits = kind.bitsPerPixel ? kind.bitsPerPixel : BitsOfImage(out->image);
        return r;
    }
    if (kind.format == IMG_FMT_OS2_2) {
        const int r = DecodeOs2Bitmap(data + kind.offset, kind.length, request, out);
        if (r != IMG_ERR_CORRUPT) return r;
    }
    if (std::strcmp(kind.gmName, "WMF") == 0 && DecodeMetafileBitmap(kind, data + kind.offset, request, out))
        return IMG_SUCCESS;
    *out = {};
    return DecodeLibrary(kind, data, size, request, out);
}

int DecodeDib(imgfmt::ByteView dib, qint64 pixelOffset, QImage* out)
{
    *out = QImage();
    imgfmt::ImageSink sink;
    if (!imgfmt::DecodeDib(dib, pixelOffset, imgfmt::DibAlpha::WhenUsed, sink, nullptr))
        return sink.tooLarge() ? IMG_ERR_NO_MEMORY : IMG_ERR_CORRUPT;
    *out = sink.image();
    return IMG_SUCCESS;
}

int ReadFacts(const PictureKind& kind, const uchar* data, qint64 size, HeaderFacts* out)
{
    *out = {};
    if (kind.format == 0) return IMG_ERR_NOT_A_PICTURE;
    if (kind.damaged) return IMG_ERR_CORRUPT;
    if (kind.decoder != Decoder::Library) {
        out->width = kind.width;
        out->height = kind.height;
        out->bitsPerPixel = kind.bitsPerPixel;
        return out->width > 0 && out->height > 0 ? IMG_SUCCESS : IMG_ERR_CORRUPT;
    }
    if (IsPcd(kind)) {
        const PcdFacts facts = ReadPcdFacts(data, size);
        if (!facts.ok) return IMG_ERR_CORRUPT;
        const QSize s = PcdSize(EffectivePcdResolution(facts, CurrentPcdResolution()), facts.portrait);
        out->width = s.width();
        out->height = s.height();
        out->bitsPerPixel = 24;
        return IMG_SUCCESS;
    }
    // Nothing here decodes pixels: the depth is the header's, the size what
    // the library reads from the header. A picture whose header names no
    // depth (a drawing) counts as colour.
    out->bitsPerPixel = kind.bitsPerPixel != 0 ? kind.bitsPerPixel : kDrawingBits;
    gm::ReadRequest rq = LibraryRequest(kind);
    rq.ping = true;
    gm::ImagePtr image;
    if (const int r = gm::Read(data + kind.offset, kind.length, rq, &image); r != IMG_SUCCESS) return r;
    const gm::Facts facts = gm::FactsOf(image.get(), false);
    out->width = facts.width;
    out->height = facts.height;
    return IMG_SUCCESS;
}

} // namespace imaging::detail
