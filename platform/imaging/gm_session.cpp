#include "platform/imaging/gm_session.h"

#include "platform/imaging/imaging.h"

#include <magick/api.h>

#include <libwmf/api.h>

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace imaging::gm {

namespace {

// Decoders of the formats we read. Each is handed only data whose first
// bytes matched that format.
constexpr const char* kDecoders[] = {
    "BMP", "JPEG", "GIF", "PNG", "TIFF", "PCX", "TGA", "SUN", "CALS", "PICT", "PCD", "WMF", "WPG", "MAC",
};
// Encoders of the formats we write through the library. "EPT" writes an
// EPS file with a TIFF preview; it makes PostScript text itself and runs
// nothing.
constexpr const char* kEncoders[] = {
    "BMP", "BMP2", "BMP3", "JPEG", "GIF", "PNG", "PNG24", "PNG32", "TIFF",
    "EPT", "PCX", "TGA", "SUN", "CALS", "PICT",
};

bool InList(const char* name, const char* const* begin, const char* const* end)
{
    if (!name) return false;
    for (auto it = begin; it != end; ++it)
        if (std::strcmp(*it, name) == 0) return true;
    return false;
}

// The library asks before it opens a file or starts a program. Programs
// (Ghostscript and the other helpers its configuration names) and URLs are
// always refused; files are what we asked for or its own temporary files.
MagickPassFail ConfirmAccess(const ConfirmAccessMode mode, const char*, ExceptionInfo*)
{
    switch (mode) {
    case FileReadConfirmAccessMode:
    case FileWriteConfirmAccessMode:
        return MagickPass;
    default:
        return MagickFail;
    }
}

// The library's default handlers print to the terminal; failures reach us
// through the exception records instead.
void QuietError(const ExceptionType, const char*, const char*) {}
void QuietWarning(const ExceptionType, const char*, const char*) {}

using MetafileApiCreate = wmf_error_t (*)(wmfAPI**, unsigned long, wmfAPI_Options*);

} // namespace

} // namespace imaging::gm

// The library reads metafiles through libwmf, which prints its complaints
// about a damaged metafile to the terminal unless it is created with its own
// switches to keep quiet, and the library creates it without them. The
// program stands in for libwmf's creation function (the dynamic linker
// finds this definition first) and hands every call on to libwmf's own with
// those switches added, so its complaints go nowhere, as the library's own
// warnings do; failures still reach us through the library's exceptions.
extern "C" wmf_error_t wmf_lite_create(wmfAPI** api, unsigned long flags, wmfAPI_Options* options)
{
    static const auto libwmfCreate =
        reinterpret_cast<imaging::gm::MetafileApiCreate>(dlsym(RTLD_NEXT, "wmf_lite_create"));
    if (api) *api = nullptr;
    if (!libwmfCreate) return wmf_E_Glitch;
    return libwmfCreate(api, flags | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG, options);
}

namespace imaging::gm {

namespace {

// The progress of the decode running on this thread, when its caller wants
// it (the library's progress handler is one for the whole process).
thread_local const std::function<bool(qint64, qint64)>* t_progress = nullptr;

MagickPassFail Progress(const char*, const magick_int64_t done, const magick_uint64_t of, ExceptionInfo*)
{
    if (!t_progress || !*t_progress) return MagickPass;
    return (*t_progress)(qint64(done), qint64(of)) ? MagickPass : MagickFail;
}

struct Exception {
    ExceptionInfo info;
    Exception() { GetExceptionInfo(&info); }
    ~Exception() { DestroyExceptionInfo(&info); }
    Exception(const Exception&) = delete;
    Exception& operator=(const Exception&) = delete;
    bool isError() const { return info.severity >= ErrorException; }
    bool isResourceProblem() const
    {
        return info.severity == ResourceLimitError || info.severity == ResourceLimitWarning
            || info.severity == CacheError;
    }
};

struct InfoDeleter {
    void operator()(ImageInfo* info) const { DestroyImageInfo(info); }
};
using InfoPtr = std::unique_ptr<ImageInfo, InfoDeleter>;

// An ImageInfo that names the coder explicitly ("JPEG:"), so the library
// never looks at the data to pick another one.
InfoPtr NamedInfo(const char* magick)
{
    InfoPtr info(CloneImageInfo(nullptr));
    std::strncpy(info->magick, magick, MaxTextExtent - 1);
    std::snprintf(info->filename, MaxTextExtent, "%s:", magick);
    info->affirm = MagickTrue;
    return info;
}

} // namespace

void ImageDeleter::operator()(Image* image) const
{
    if (image) DestroyImageList(image);
}

void EnsureInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ExceptionInfo ex;
        GetExceptionInfo(&ex);
        // No signal handlers: this library must not take over the
        // program's signals.
        InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &ex);
        DestroyExceptionInfo(&ex);
        // The library's memory blobs start a little above the C library's
        // threshold for mapping memory of its own and are then shrunk:
        // every encode to memory would map, remap and unmap, and each unmap
        // stops every thread of the process. Blocks up to 1 MiB come from
        // the heap instead.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        SetErrorHandler(QuietError);
        SetWarningHandler(QuietWarning);
        MagickSetConfirmAccessHandler(ConfirmAccess);
        SetMonitorHandler(Progress);
        SetMagickResourceLimit(PixelsResource, kMaxPicturePixels);
        SetMagickResourceLimit(WidthResource, kMaxPictureSide);
        SetMagickResourceLimit(HeightResource, kMaxPictureSide);
        // For all pictures at once, read and written: each decode is held
        // to kMaxDecodeBytes before it starts (PixelCacheBytes), and saving
        // a picture of the pixel limit takes 1 GiB here.
        SetMagickResourceLimit(MemoryResource, magick_int64_t(3) << 29);
        SetMagickResourceLimit(MapResource, 0);
        SetMagickResourceLimit(DiskResource, 0);
    });
}

bool IsAllowedDecoder(const char* magick)
{
    return InList(magick, std::begin(kDecoders), std::end(kDecoders));
}

bool IsAllowedEncoder(const char* magick)
{
    return InList(magick, std::begin(kEncoders), std::end(kEncoders));
}

int Read(const void* data, qint64 size, const ReadRequest& request, ImagePtr* out)
{
    out->reset();
    if (!data || size <= 0 || !IsAllowedDecoder(request.magick)) return IMG_ERR_INVALID_PARAMETER;
    EnsureInitialized();
    InfoPtr info = NamedInfo(request.magick);
    if (!request.density.isEmpty()) CloneString(&info->density, request.density.constData());
    if (request.subImage >= 0) {
        info->subimage = static_cast<unsigned long>(request.subImage);
        info->subrange = 1;
    } else {
        // First frame only: multi-page files are shown by their first page.
        info->subimage = 0;
        info->subrange = 1;
    }
    info->ping = request.ping ? MagickTrue : MagickFalse;
    Exception ex;
    t_progress = request.progress ? &request.progress : nullptr;
    Image* image = request.ping ? PingBlob(info.get(), data, size_t(size), &ex.info)
                                : BlobToImage(info.get(), data, size_t(size), &ex.info);
    t_progress = nullptr;
    ImagePtr result(image);
    // Warnings (a few stray bytes in a JPEG, an unknown TIFF tag) still
    // give a usable picture; truncated JPEGs are refused before decoding.
    if (!result || ex.isError()) {
        return ex.isResourceProblem() ? IMG_ERR_NO_MEMORY : IMG_ERR_CORRUPT;
    }
    if (result->columns == 0 || result->rows == 0) return IMG_ERR_CORRUPT;
    if (result->columns > unsigned(kMaxPictureSide) || result->rows > unsigned(kMaxPictureSide)
        || qint64(result->columns) * qint64(result->rows) > kMaxPicturePixels)
        return IMG_ERR_NO_MEMORY;
    *out = std::move(result);
    return IMG_SUCCESS;
}

qint64 PixelCacheBytes(qint64 width, qint64 height)
{
    return width * height * qint64(sizeof(PixelPacket) + sizeof(IndexPacket));
}

Facts FactsOf(Image* image, bool pixelsDecoded)
{
    Facts f;
    f.width = int(image->columns);
    f.height = int(image->rows);
    f.palette = image->storage_class == PseudoClass && image->colors > 0 && image->colors <= 256;
    f.colors = f.palette ? int(image->colors) : 0;
    f.alpha = image->matte != MagickFalse;
    if (pixelsDecoded) {
        Exception ex;
        f.grey = IsGrayImage(image, &ex.info) != MagickFalse;
    }
    return f;
}

QImage ToQImage(Image* image, bool keepAlpha)
{
    Exception ex;
    if (!IsRGBColorspace(image->colorspace)) TransformColorspace(image, RGBColorspace);
    const int w = int(image->columns);
    const int h = int(image->rows);
    const bool alpha = image->matte != MagickFalse;
    if (keepAlpha && alpha) {
        QImage out(w, h, QImage::Format_ARGB32);
        if (out.isNull()) return {};
        // Format_ARGB32 is one 32-bit word a pixel: B, G, R, A in memory on
        // little-endian machines.
        const char* map = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRA" : "ARGB";
        for (int y = 0; y < h; ++y)
            if (!DispatchImage(image, 0, y, w, 1, map, CharPixel, out.scanLine(y), &ex.info)) return {};
        return out;
    }
    QImage out(w, h, QImage::Format_RGB888);
    if (out.isNull()) return {};
    if (!alpha) {
        for (int y = 0; y < h; ++y)
            if (!DispatchImage(image, 0, y, w, 1, "RGB", CharPixel, out.scanLine(y), &ex.info)) return {};
        return out;
    }
    // Transparent parts go on white.
    std::vector<unsigned char> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        if (!DispatchImage(image, 0, y, w, 1, "RGBA", CharPixel, row.data(), &ex.info)) return {};
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const unsigned a = row[size_t(x) * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = row[size_t(x) * 4 + size_t(c)];
                dst[x * 3 + c] = uchar((v * a + 255u * (255u - a) + 127u) / 255u);
            }
        }
    }
    return out;
}

ImagePtr FromQImage(const QImage& source)
{
    EnsureInitialized();
    const bool alpha = source.hasAlphaChannel();
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull()) return {};
    // Rows of Format_RGBA8888 are exactly width * 4 bytes, so the picture is
    // one contiguous block as the library wants it.
    Exception ex;
    ImagePtr image(ConstituteImage(unsigned(rgba.width()), unsigned(rgba.height()), "RGBA", CharPixel,
                                   rgba.constBits(), &ex.info));
    if (!image) return {};
    image->matte = alpha ? MagickTrue : MagickFalse;
    image->depth = 8;
    return image;
}

ImagePtr FromIndexed(const QImage& source, int paletteSize)
{
    EnsureInitialized();
    const QImage indexed = source.format() == QImage::Format_Indexed8
        ? source
        : source.convertToFormat(QImage::Format_Indexed8, source.colorTable());
    const QList<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty() || table.size() > 256) return {};
    InfoPtr info(CloneImageInfo(nullptr));
    ImagePtr image(AllocateImage(info.get()));
    if (!image) return {};
    image->columns = unsigned(indexed.width());
    image->rows = unsigned(indexed.height());
    const int entries = std::clamp(paletteSize, int(table.size()), 256);
    if (!AllocateImageColormap(image.get(), unsigned(entries))) return {};
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        image->colormap[i].red = ScaleCharToQuantum(qRed(c));
        image->colormap[i].green = ScaleCharToQuantum(qGreen(c));
        image->colormap[i].blue = ScaleCharToQuantum(qBlue(c));
        image->colormap[i].opacity = OpaqueOpacity;
    }
    const int w = indexed.width();
    for (int y = 0; y < indexed.height(); ++y) {
        PixelPacket* q = SetImagePixels(image.get(), 0, y, unsigned(w), 1);
        if (!q) return {};
        IndexPacket* idx = AccessMutableIndexes(image.get());
        const uchar* src = indexed.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const int i = src[x] < table.size() ? src[x] : 0;
            idx[x] = IndexPacket(i);
            q[x] = image->colormap[i];
        }
        if (!SyncImagePixels(image.get())) return {};
    }
    image->depth = 8;
    image->matte = MagickFalse;
    return image;
}

ImagePtr FromBlackWhite(const QImage& mono)
{
    ImagePtr image = FromIndexed(mono);
    // Marks the picture as black and white for the encoders that write one
    // bit only for such pictures.
    if (image) SetImageType(image.get(), BilevelType);
    return image;
}

int Write(Image* image, const WriteRequest& request, QByteArray* out)
{
    out->clear();
    if (!image || !IsAllowedEncoder(request.magick)) return IMG_ERR_INVALID_PARAMETER;
    EnsureInitialized();
    InfoPtr info = NamedInfo(request.magick);
    std::strncpy(image->magick, request.magick, MaxTextExtent - 1);
    std::snprintf(image->filename, MaxTextExtent, "%s:", request.magick);
    if (request.quality > 0) info->quality = unsigned(request.quality);
    if (!request.samplingFactor.isEmpty()) CloneString(&info->sampling_factor, request.samplingFactor.constData());
    if (request.compression != Compression::Default) {
        switch (request.compression) {
        case Compression::None: info->compression = NoCompression; break;
        case Compression::Fax: info->compression = FaxCompression; break;
        case Compression::Group4: info->compression = Group4Compression; break;
        case Compression::Lzw: info->compression = LZWCompression; break;
        case Compression::Default: break;
        }
        image->compression = info->compression;
    }
    Exception ex;
    if (!request.defines.isEmpty() && !AddDefinitions(info.get(), request.defines.constData(), &ex.info))
        return IMG_ERR_FAILURE;
    size_t length = 0;
    void* blob = ImageToBlob(info.get(), image, &length, &ex.info);
    if (!blob || length == 0 || ex.isError()) {
        if (blob) MagickFree(blob);
        return ex.isResourceProblem() ? IMG_ERR_NO_MEMORY : IMG_ERR_FAILURE;
    }
    *out = QByteArray(static_cast<const char*>(blob), qsizetype(length));
    MagickFree(blob);
    return IMG_SUCCESS;
}

void MakeGrey(Image* image)
{
    SetImageType(image, GrayscaleType);
}

void SetDepth8(Image* image)
{
    image->depth = 8;
}

void AddAlpha(Image* image)
{
    if (image->matte == MagickFalse) SetImageOpacity(image, OpaqueOpacity);
}

} // namespace imaging::gm
