// Saving: the format code picks the writer (GraphicsMagick, our own codecs,
// or libtiff for JPEG-compressed TIFF); the bits per pixel are first moved
// to a depth the format holds, by the one table below.

#include "platform/imaging/formats/own_formats.h"
#include "platform/imaging/gm_session.h"
#include "platform/imaging/imaging.h"
#include "platform/imaging/pixel_depth.h"
#include "platform/imaging/tiff_jpeg_writer.h"

#include <QSaveFile>

#include <algorithm>
#include <iterator>

namespace imaging {

namespace {

// Bits written for each asked depth 1, 4, 8, 16, 24, 32 (the table of
// ImgSavedBitsPerPixel in imaging.h).
struct DepthRow {
    // The key of the lookup in ImgSavedBitsPerPixel, which takes the first row that matches.
    int format;
    // Indexed by DepthIndex, so the order of the six numbers has to match the order of its cases.
    int bits[6];
};

// A format is writable only if it has a row here and a case in Encode. A row without a case ends
// in IMG_ERR_FORMAT_NOT_WRITABLE, and a case without a row is not reached from ImgSaveMemory. Only
// BMP and TGA keep 16 bits; Encode sends that depth to writers of our own.
constexpr DepthRow kDepths[] = {
    {IMG_FMT_BMP, {1, 4, 8, 16, 24, 32}},
    {IMG_FMT_JFIF, {8, 8, 8, 24, 24, 24}},
    {IMG_FMT_JFIF_411, {8, 8, 8, 24, 24, 24}},
    {IMG_FMT_JFIF_422, {8, 8, 8, 24, 24, 24}},
    {IMG_FMT_GIF, {1, 4, 8, 8, 8, 8}},
    {IMG_FMT_PNG, {1, 4, 8, 24, 24, 32}},
    {IMG_FMT_TIF, {1, 4, 8, 24, 24, 32}},
    {IMG_FMT_TIF_LZW, {1, 4, 8, 24, 24, 32}},
    {IMG_FMT_TIF_CCITT_G3_1D, {1, 1, 1, 1, 1, 1}},
    {IMG_FMT_TIF_CCITT_G3_2D, {1, 1, 1, 1, 1, 1}},
    {IMG_FMT_TIF_CCITT_G4, {1, 1, 1, 1, 1, 1}},
    {IMG_FMT_TIF_JPEG, {24, 24, 24, 24, 24, 24}},
    {IMG_FMT_TIF_JPEG_411, {24, 24, 24, 24, 24, 24}},
    {IMG_FMT_TIF_JPEG_422, {24, 24, 24, 24, 24, 24}},
    {IMG_FMT_OS2_1, {1, 4, 8, 24, 24, 24}},
    {IMG_FMT_OS2_2, {1, 4, 8, 24, 24, 24}},
    {IMG_FMT_WMF, {8, 8, 8, 24, 24, 24}},
    {IMG_FMT_PSD, {1, 8, 8, 24, 24, 32}},
    {IMG_FMT_EPS, {8, 8, 8, 24, 24, 24}},
    {IMG_FMT_PCX, {1, 8, 8, 24, 24, 24}},
    {IMG_FMT_TGA, {8, 8, 8, 16, 24, 32}},
    {IMG_FMT_WPG, {1, 4, 8, 8, 8, 8}},
    {IMG_FMT_RAS, {1, 8, 8, 24, 24, 32}},
    {IMG_FMT_PICT, {8, 8, 8, 24, 24, 24}},
    {IMG_FMT_CALS, {1, 1, 1, 1, 1, 1}},
    {IMG_FMT_MAC, {1, 1, 1, 1, 1, 1}},
    {IMG_FMT_MSP, {1, 1, 1, 1, 1, 1}},
    {IMG_FMT_GEM, {1, 1, 1, 1, 1, 1}},
};

// The column of kDepths for an asked depth, or -1 for a depth the table does not know. 0 is not
// known here: ImgSaveMemory replaces it with the bitmap's own depth beforehand.
int DepthIndex(int bits)
{
    switch (bits) {
    case 1: return 0;
    case 4: return 1;
    case 8: return 2;
    case 16: return 3;
    case 24: return 4;
    case 32: return 5;
    default: return -1;
    }
}

// The quality factor 2 (best) .. 255 (smallest) onto JPEG quality 100 .. 1,
// never increasing.
int JpegQuality(int factor)
{
    // Factors outside the range are clamped, so 0 gives the best quality. Adding 126, half of 253,
    // rounds to the nearest step: factor 2 gives 100 - 126 / 253 = 100, factor 128 gives 100 -
    // 12600 / 253 = 51, and factor 255 gives 100 - 25173 / 253 = 1.
    const int q = std::clamp(factor, 2, 255);
    return 100 - ((q - 2) * 99 + 126) / 253;
}

// The picture as the library image for a depth: black and white, a palette,
// grey, colour, or colour with alpha.
gm::ImagePtr LibraryImage(const QImage& picture, int bits)
{
    // Depth 16 does not arrive here, since Encode handles it before calling the library, so the
    // default case stands for 24 bits.
    switch (bits) {
    case 1: return gm::FromBlackWhite(detail::ToBlackWhite(picture));
    case 4: return gm::FromIndexed(detail::ToPalette(picture, 16), 16);
    case 8: return gm::FromIndexed(detail::ToPalette(picture, 256), 256);
    case 32: {
        gm::ImagePtr image = gm::FromQImage(detail::ToArgb32(picture));
        // The alpha channel is added as a separate step on the finished library image, and is
        // skipped when that image could not be made.
        if (image) gm::AddAlpha(image.get());
        return image;
    }
    default: return gm::FromQImage(detail::ToRgb888OnWhite(picture));
    }
}

// The common path for formats the library writes. The request carries the format's name and
// options, while bits decides which kind of image the library is given. A null image is reported
// as lack of memory.
int WriteLibrary(const QImage& picture, int bits, gm::WriteRequest request, QByteArray* out)
{
    gm::ImagePtr image = LibraryImage(picture, bits);
    if (!image) return IMG_ERR_NO_MEMORY;
    gm::SetDepth8(image.get());
    return gm::Write(image.get(), request, out);
}

// Has its own path because JPEG holds no palette: the picture is flattened to RGB on white first,
// and 8 bits then means grey. By the depth table bits is 8 or 24 here, so a picture asked for at 1
// or 4 bits also comes out grey.
int WriteJpeg(const QImage& picture, int bits, int quality, const char* sampling, QByteArray* out)
{
    gm::ImagePtr image = gm::FromQImage(detail::ToRgb888OnWhite(picture));
    if (!image) return IMG_ERR_NO_MEMORY;
    if (bits == 8) gm::MakeGrey(image.get());
    gm::SetDepth8(image.get());
    gm::WriteRequest request;
    request.magick = "JPEG";
    // The parameter is the caller's factor, where smaller is better; the library wants the
    // opposite scale.
    request.quality = JpegQuality(quality);
    request.samplingFactor = sampling;
    return gm::Write(image.get(), request, out);
}

// What the library's PICT writer gets right. The picture frame's corners
// are signed 16-bit numbers, so larger sides wrap; and it packs rows of
// fewer than 8 bytes, which the format keeps unpacked (a palette row takes
// a byte a pixel, a colour row three). Either way its file reads as
// something else or not at all.
constexpr int kPictMaxSide = 32767;
constexpr int kPictMinPackedRow = 8;

// Encode asks this before it calls the library, so a picture the writer would spoil is refused
// rather than saved.
bool PictHolds(const QImage& picture, int bits)
{
    // At 8 bits the narrowest picture accepted is 8 pixels wide. At 24 bits it is 3 pixels, as 3 *
    // 3 = 9 bytes reaches the minimum and 2 * 3 = 6 does not.
    const int nRowBytes = picture.width() * (bits == 8 ? 1 : 3);
    return picture.width() <= kPictMaxSide && picture.height() <= kPictMaxSide && nRowBytes >= kPictMinPackedRow;
}

using OwnWriter = bool (*)(const QImage&, int, QByteArray&, QString*);

// Adapts our own writers, which answer with a bool, to the error codes used here. The bytes go to
// a local array first, so out is left alone when the writer fails, and an empty result counts as a
// failure too.
int WriteOwn(OwnWriter writer, const QImage& picture, int bits, QByteArray* out)
{
    QByteArray bytes;
    if (!writer(picture, bits, bytes, nullptr) || bytes.isEmpty()) return IMG_ERR_FAILURE;
    *out = bytes;
    return IMG_SUCCESS;
}

// Expects bits to have come from ImgSavedBitsPerPixel for the same format, as the cases do not
// check it again. Each case either fills the request for the library or hands the picture to
// another writer.
int Encode(const QImage& picture, int format, int bits, int quality, QByteArray* out)
{
    gm::WriteRequest request;
    switch (format) {
    case IMG_FMT_BMP:
        // Tested before the library request is built, because LibraryImage has no 16-bit form and
        // would produce 24 bits.
        if (bits == 16) return WriteOwn(imgfmt::WriteBmp16, picture, bits, out);
        // Version 3 headers, uncompressed; 32 bits need the version 4
        // header's alpha mask.
        request.magick = bits == 32 ? "BMP" : "BMP3";
        request.compression = gm::Compression::None;
        return WriteLibrary(picture, bits, request, out);
    // The sampling factors give the luma resolution relative to chroma, across by down: 1x1 keeps
    // full colour detail, 2x1 halves it across, and 2x2 halves it both ways.
    case IMG_FMT_JFIF: return WriteJpeg(picture, bits, quality, "1x1", out);
    case IMG_FMT_JFIF_422: return WriteJpeg(picture, bits, quality, "2x1", out);
    case IMG_FMT_JFIF_411: return WriteJpeg(picture, bits, quality, "2x2", out);
    case IMG_FMT_GIF: request.magick = "GIF"; return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_PNG:
        // PNG24 and PNG32 fix the pixel layout by name; for the smaller depths the layout follows
        // from the image LibraryImage made.
        request.magick = bits == 24 ? "PNG24" : bits == 32 ? "PNG32" : "PNG";
        return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_TIF:
        request.magick = "TIFF";
        request.compression = gm::Compression::None;
        return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_TIF_LZW:
        request.magick = "TIFF";
        request.compression = gm::Compression::Lzw;
        return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_TIF_CCITT_G3_1D:
    case IMG_FMT_TIF_CCITT_G3_2D:
        request.magick = "TIFF";
        request.compression = gm::Compression::Fax;
        // Bit 0 of the group 3 options chooses two-dimensional coding;
        // bit 2 pads each line end to a byte.
        request.defines = format == IMG_FMT_TIF_CCITT_G3_2D ? "tiff:group-three-options=5"
                                                            : "tiff:group-three-options=4";
        // Fax coding knows only black and white, so the depth is 1 whatever was asked; the table
        // says the same.
        return WriteLibrary(picture, 1, request, out);
    case IMG_FMT_TIF_CCITT_G4:
        request.magick = "TIFF";
        request.compression = gm::Compression::Group4;
        return WriteLibrary(picture, 1, request, out);
    case IMG_FMT_TIF_JPEG:
    case IMG_FMT_TIF_JPEG_422:
    case IMG_FMT_TIF_JPEG_411: {
        // The same factors as for the plain JPEG formats: 1 x 1, 2 x 1 for 422 and 2 x 2 for 411.
        const int h = format == IMG_FMT_TIF_JPEG ? 1 : 2;
        const int v = format == IMG_FMT_TIF_JPEG_411 ? 2 : 1;
        // Checked apart from the write, so that a failed conversion is told as lack of memory and
        // not as a general failure.
        const QImage rgb = detail::ToRgb888OnWhite(picture);
        if (rgb.isNull()) return IMG_ERR_NO_MEMORY;
        return detail::WriteTiffJpeg(rgb, JpegQuality(quality), h, v, out) ? IMG_SUCCESS : IMG_ERR_FAILURE;
    }
    case IMG_FMT_OS2_1: request.magick = "BMP2"; return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_OS2_2: return WriteOwn(imgfmt::WriteOs2Bmp2, picture, bits, out);
    case IMG_FMT_WMF: return WriteOwn(imgfmt::WriteWmf, picture, bits, out);
    case IMG_FMT_PSD: return WriteOwn(imgfmt::WritePsd, picture, bits, out);
    // EPT is the library's name for Encapsulated PostScript with a TIFF preview.
    case IMG_FMT_EPS: request.magick = "EPT"; return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_PCX: request.magick = "PCX"; return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_TGA:
        if (bits == 16) return WriteOwn(imgfmt::WriteTga16, picture, bits, out);
        request.magick = "TGA";
        return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_WPG: return WriteOwn(imgfmt::WriteWpg, picture, bits, out);
    case IMG_FMT_RAS: request.magick = "SUN"; return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_CALS: request.magick = "CALS"; return WriteLibrary(picture, 1, request, out);
    case IMG_FMT_MAC: return WriteOwn(imgfmt::WriteMacPaint, picture, bits, out);
    case IMG_FMT_PICT:
        if (!PictHolds(picture, bits)) return IMG_ERR_FAILURE;
        request.magick = "PICT";
        return WriteLibrary(picture, bits, request, out);
    case IMG_FMT_MSP: return WriteOwn(imgfmt::WriteMsp, picture, bits, out);
    case IMG_FMT_GEM: return WriteOwn(imgfmt::WriteGemImg, picture, bits, out);
    default: return IMG_ERR_FORMAT_NOT_WRITABLE;
    }
}

} // namespace

// Returns a depth or an error code through the same int; the errors are negative, so callers test
// for less than 0. For example, PNG asked at 16 bits takes column 3 and gives 24.
int ImgSavedBitsPerPixel(int format, int requested)
{
    // Asked before the table lookup, which would report such a format merely as not writable.
    if (IsLeadProprietaryFormat(format)) return IMG_ERR_LEAD_FORMAT;
    const auto row = std::find_if(std::begin(kDepths), std::end(kDepths),
                                  [format](const DepthRow& r) { return r.format == format; });
    if (row == std::end(kDepths)) return IMG_ERR_FORMAT_NOT_WRITABLE;
    const int index = DepthIndex(requested);
    if (index < 0) return IMG_ERR_BITS_PER_PIXEL;
    return row->bits[index];
}

int ImgSaveMemory(QByteArray* block, const ImgBitmap& bitmap, int format, int bitsPerPixel, int quality)
{
    if (!block) return IMG_ERR_INVALID_PARAMETER;
    // Emptied before the other checks, so a refused save does not leave the bytes of an earlier
    // one in the block.
    block->clear();
    // Repeated from ImgSavedBitsPerPixel so that this error comes before the one for an
    // unallocated bitmap.
    if (IsLeadProprietaryFormat(format)) return IMG_ERR_LEAD_FORMAT;
    if (!bitmap.allocated || bitmap.image.isNull()) return IMG_ERR_NOT_ALLOCATED;
    const int bits = ImgSavedBitsPerPixel(format, bitsPerPixel == 0 ? bitmap.bitsPerPixel : bitsPerPixel);
    if (bits < 0) return bits;
    return Encode(bitmap.image, format, bits, quality, block);
}

// The whole file is encoded in memory before the path is touched, so a picture that cannot be
// encoded leaves an existing file as it was.
int ImgSaveFile(const QString& path, const ImgBitmap& bitmap, int format, int bitsPerPixel, int quality)
{
    if (path.isEmpty()) return IMG_ERR_INVALID_PARAMETER;
    QByteArray bytes;
    if (const int r = ImgSaveMemory(&bytes, bitmap, format, bitsPerPixel, quality); r != IMG_SUCCESS) return r;
    // The old file stays whole until the new one is completely written.
    QSaveFile file(path);
    // Lets a save go ahead where the directory permits no temporary file. Qt then writes straight
    // into the target, so replacement in one step holds only when this fallback is not used.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return IMG_ERR_FILE_WRITE;
    // The new file takes the target's name in commit. After a short write commit is not called,
    // and QSaveFile discards its temporary file when it is destroyed.
    if (file.write(bytes) != bytes.size() || !file.commit()) return IMG_ERR_FILE_WRITE;
    return IMG_SUCCESS;
}

} // namespace imaging
