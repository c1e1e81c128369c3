#include "platform/imaging/picture_decode.h"

#include "platform/imaging/formats/dib_rows.h"
#include "platform/imaging/formats/own_formats.h"
#include "platform/imaging/gm_session.h"
#include "platform/imaging/image_format_codes.h"
#include "platform/imaging/library_decoders.h"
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

// A bitmap file: a 14-byte file header that says where the rows start,
// then the bitmap's information header.
constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kPixelOffsetAt = 10;

// Which decoder reads a format first. A row decoder that finds the file
// beyond it before a row is out (a compressed bitmap, a TIFF layout libtiff
// cannot turn into colours) leaves it to GraphicsMagick.
enum class RowDecoder { None, Jpeg, Png, Tiff, Bitmap, Psd, Msp, Gem };

RowDecoder RowDecoderOf(const PictureKind& kind)
{
    switch (kind.decoder) {
    case Decoder::OwnPsd: return RowDecoder::Psd;
    case Decoder::OwnMsp: return RowDecoder::Msp;
    case Decoder::OwnGem: return RowDecoder::Gem;
    default: break;
    }
    switch (kind.format) {
    case IMG_FMT_JFIF: return RowDecoder::Jpeg;
    case IMG_FMT_PNG: return RowDecoder::Png;
    case IMG_FMT_TIF:
    case IMG_FMT_TIF_JPEG:
    case IMG_FMT_EPS_TIFF: return RowDecoder::Tiff;
    case IMG_FMT_BMP:
    case IMG_FMT_OS2_1:
    case IMG_FMT_OS2_2: return RowDecoder::Bitmap;
    default: return RowDecoder::None;
    }
}

int DecodeBitmapFile(imgfmt::ByteView file, imgfmt::RowSink& sink)
{
    const qint64 pixelAt = file.u32le(kPixelOffsetAt);
    if (pixelAt < kFileHeaderBytes) return IMG_ERR_CORRUPT;
    return imgfmt::DecodeDib(file.sub(kFileHeaderBytes, file.size() - kFileHeaderBytes), pixelAt - kFileHeaderBytes,
                             imgfmt::DibAlpha::WhenUsed, sink, nullptr)
        ? IMG_SUCCESS
        : IMG_ERR_CORRUPT;
}

int RunRowDecoder(RowDecoder decoder, imgfmt::ByteView file, int reduceToSide, imgfmt::RowSink& sink)
{
    const QByteArray bytes = file.bytes();
    auto own = [](bool ok) { return ok ? IMG_SUCCESS : IMG_ERR_CORRUPT; };
    switch (decoder) {
    case RowDecoder::Jpeg: return DecodeJpeg(file, reduceToSide, sink);
    case RowDecoder::Png: return DecodePng(file, sink);
    case RowDecoder::Tiff: return DecodeTiff(file, sink);
    case RowDecoder::Bitmap: return DecodeBitmapFile(file, sink);
    case RowDecoder::Psd: return own(imgfmt::DecodePsd(bytes, sink, nullptr));
    case RowDecoder::Msp: return own(imgfmt::DecodeMsp(bytes, sink, nullptr));
    case RowDecoder::Gem: return own(imgfmt::DecodeGemImg(bytes, sink, nullptr));
    case RowDecoder::None: break;
    }
    return IMG_ERR_NOT_A_PICTURE;
}

// Calls the callback for rows [from, to); false when it asked to stop.
bool ReportRows(const ImgLoadCallback& callback, int from, int to)
{
    for (int y = from; callback && y < to; ++y)
        if (callback(y, 1) != 1) return false;
    return true;
}

// The decoded picture in the request's format.
QImage InTarget(const QImage& image, RowTarget target)
{
    switch (target) {
    case RowTarget::Rgb888: return ToRgb888OnWhite(image);
    case RowTarget::Argb32: return ToArgb32(image);
    case RowTarget::AsStored: break;
    }
    return image.hasAlphaChannel() ? ToArgb32(image) : ToRgb888OnWhite(image);
}

// ---- GraphicsMagick.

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

// The picture's size from its header, or from the library's reading of the
// header where ours does not tell (a metafile's size depends on how it is
// drawn).
int LibrarySize(const PictureKind& kind, const uchar* file, QSize* size)
{
    if (kind.width > 0 && kind.height > 0) {
        *size = QSize(kind.width, kind.height);
        return IMG_SUCCESS;
    }
    gm::ReadRequest ping = LibraryRequest(kind);
    ping.ping = true;
    gm::ImagePtr image;
    if (const int r = gm::Read(file, kind.length, ping, &image); r != IMG_SUCCESS) return r;
    const gm::Facts facts = gm::FactsOf(image.get(), false);
    *size = QSize(facts.width, facts.height);
    return IMG_SUCCESS;
}

// A metafile that draws one bitmap at its own size (what we write, and what
// most programs write for a picture) gives that bitmap exactly; the
// library's renderer would smooth it. False for any other metafile.
bool DecodeMetafileBitmap(const PictureKind& kind, const uchar* file, const QSize& drawnSize, Decoded* out)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file), qsizetype(kind.length));
    QImage bitmap;
    if (!imgfmt::ReadWmf(bytes, bitmap, nullptr) || bitmap.isNull() || bitmap.size() != drawnSize) return false;
    out->image = bitmap;
    out->storedBits = kind.bitsPerPixel ? kind.bitsPerPixel : BitsOfImage(bitmap);
    return true;
}

int DecodeLibrary(const PictureKind& kind, const uchar* data, qint64 size, const DecodeRequest& request,
                  Decoded* out)
{
    const uchar* file = data + kind.offset;
    gm::ReadRequest rq = LibraryRequest(kind);
    int pcdResolution = -1;
    QSize pictureSize;
    if (IsPcd(kind)) {
        const PcdFacts facts = ReadPcdFacts(data, size);
        if (!facts.ok) return IMG_ERR_CORRUPT;
        pcdResolution = EffectivePcdResolution(facts, CurrentPcdResolution());
        // The library numbers the sizes from 1 (128 x 192); our 0 is made
        // from its 1.
        rq.subImage = std::max(pcdResolution, 1);
        pictureSize = PcdSize(rq.subImage, facts.portrait);
    } else if (const int r = LibrarySize(kind, file, &pictureSize); r != IMG_SUCCESS) {
        return r;
    }
    if (!imgfmt::WithinLimits(pictureSize.width(), pictureSize.height())
        || gm::PixelCacheBytes(pictureSize.width(), pictureSize.height()) > imgfmt::kMaxDecodeBytes)
        return IMG_ERR_NO_MEMORY;
    if (std::strcmp(kind.gmName, "WMF") == 0 && DecodeMetafileBitmap(kind, file, pictureSize, out)) {
        out->image = InTarget(out->image, request.target);
        out->sourceSize = out->image.size();
        if (!ReportRows(request.callback, 0, out->image.height())) return IMG_ERR_CANCELLED;
        return IMG_SUCCESS;
    }

    // Rows are reported as the library says it has decoded them.
    int reported = 0;
    bool stopped = false;
    const int rows = pictureSize.height();
    if (request.callback) {
        rq.progress = [&](qint64 done, qint64 of) {
            const int upTo = int(std::clamp<qint64>(of > 0 ? (done + 1) * rows / of : 0, 0, rows));
            stopped = !ReportRows(request.callback, reported, upTo);
            reported = std::max(reported, upTo);
            return !stopped;
        };
    }
    gm::ImagePtr image;
    const int r = gm::Read(file, kind.length, rq, &image);
    if (stopped) return IMG_ERR_CANCELLED;
    if (r != IMG_SUCCESS) return r;
    gm::Facts facts;
    if (kind.bitsPerPixel == 0) facts = gm::FactsOf(image.get(), true);
    out->image = gm::ToQImage(image.get(), request.target != RowTarget::Rgb888);
    image.reset();
    if (out->image.isNull()) return IMG_ERR_NO_MEMORY;
    out->storedBits = kind.bitsPerPixel ? kind.bitsPerPixel : StoredBitsOf(facts);
    if (pcdResolution == 0)
        out->image = out->image
                         .scaled(out->image.width() / 2, out->image.height() / 2, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB888);
    out->image = InTarget(out->image, request.target);
    if (out->image.isNull()) return IMG_ERR_NO_MEMORY;
    out->sourceSize = out->image.size();
    if (!ReportRows(request.callback, std::min(reported, out->image.height()), out->image.height()))
        return IMG_ERR_CANCELLED;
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
    if (kind.width > 0 && kind.height > 0 && !imgfmt::WithinLimits(kind.width, kind.height)) return IMG_ERR_NO_MEMORY;

    const RowDecoder decoder = RowDecoderOf(kind);
    if (decoder != RowDecoder::None) {
        PictureSink sink(request.target, request.reduceToSide, request.callback);
        const imgfmt::ByteView file(data + kind.offset, kind.length);
        const int decoded = RunRowDecoder(decoder, file, request.reduceToSide, sink);
        const bool toLibrary = !sink.started() && decoded != IMG_ERR_NO_MEMORY
            && (decoder == RowDecoder::Tiff || decoder == RowDecoder::Bitmap);
        if (!toLibrary) {
            const int r = sink.result(decoded == IMG_ERR_NOT_A_PICTURE ? IMG_ERR_CORRUPT : decoded);
            if (r != IMG_SUCCESS) return r;
            out->image = sink.image();
            out->storedBits = kind.bitsPerPixel ? kind.bitsPerPixel : BitsOfImage(out->image);
            // A JPEG decoded smaller still has its own size in its header.
            out->sourceSize = decoder == RowDecoder::Jpeg && kind.width > 0 && kind.height > 0
                ? QSize(kind.width, kind.height)
                : sink.rowsSize();
            return IMG_SUCCESS;
        }
    }
    return DecodeLibrary(kind, data, size, request, out);
}

int ReadFacts(const PictureKind& kind, const uchar* data, qint64 size, HeaderFacts* out)
{
    *out = {};
    if (kind.format == 0) return IMG_ERR_NOT_A_PICTURE;
    if (kind.damaged) return IMG_ERR_CORRUPT;
    // A picture we would refuse to decode for its size is refused here too.
    if (kind.width > 0 && kind.height > 0 && !imgfmt::WithinLimits(kind.width, kind.height)) return IMG_ERR_NO_MEMORY;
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

int DecodeDib(imgfmt::ByteView dib, qint64 pixelOffset, QImage* out)
{
    *out = QImage();
    imgfmt::ImageSink sink;
    if (!imgfmt::DecodeDib(dib, pixelOffset, imgfmt::DibAlpha::WhenUsed, sink, nullptr))
        return sink.tooLarge() ? IMG_ERR_NO_MEMORY : IMG_ERR_CORRUPT;
    *out = sink.image();
    return IMG_SUCCESS;
}

} // namespace imaging::detail
