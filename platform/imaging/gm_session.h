#pragma once
// Our only door to GraphicsMagick. Everything that decodes or encodes
// through it comes here, so the safety rules hold in one place:
//  - the library is set up once with pixel, size and memory limits and no
//    disk or memory-mapped pixel cache;
//  - a decoder or encoder is always named explicitly, and only the names in
//    the lists below are accepted (no PostScript, PDF, SVG, MVG, MSL, text,
//    or anything else that runs a program or a script);
//  - starting any external program is refused by the library's access
//    check, so even a coder that would hand work to a helper program fails
//    instead.

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>

struct _Image; // the library's picture (declared in its C headers)

namespace imaging::gm {

using Image = ::_Image;

struct ImageDeleter {
    void operator()(Image* image) const;
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

// Sets the library up (once per process); safe to call from any thread.
void EnsureInitialized();

// True for the decoder names we ever hand to the library.
bool IsAllowedDecoder(const char* magick);
// True for the encoder names we ever hand to the library.
bool IsAllowedEncoder(const char* magick);

struct ReadRequest {
    const char* magick = nullptr; // decoder, e.g. "BMP"
    bool ping = false;            // header only: size, no pixels
    int subImage = -1;            // PhotoCD image size (1 smallest .. 5)
    QByteArray density;           // "XxY": rendering resolution of a metafile
    // Called as the decoder reports its progress (`done` of `of` steps,
    // usually rows, counting from 0); false stops the decode, which then
    // fails.
    std::function<bool(qint64 done, qint64 of)> progress;
};

// Bytes of the library's pixel memory for a picture of that size (it keeps
// 16 bits a sample, and an index a pixel for palette pictures).
qint64 PixelCacheBytes(qint64 width, qint64 height);

// Decodes the first picture of a file held in memory. Returns IMG_SUCCESS or
// IMG_ERR_CORRUPT / IMG_ERR_NO_MEMORY / IMG_ERR_INVALID_PARAMETER. A decoder
// that reports the data as damaged (a truncated JPEG, say) counts as failed.
int Read(const void* data, qint64 size, const ReadRequest& request, ImagePtr* out);

// Width, height and whether the decoded picture is a palette picture, and
// how many colours its palette has; whether it has alpha.
struct Facts {
    int width = 0;
    int height = 0;
    bool palette = false;
    int colors = 0;
    bool alpha = false;
    bool grey = false; // only filled for decoded (not pinged) pictures
};
Facts FactsOf(Image* image, bool pixelsDecoded);

// The decoded picture as Format_RGB888 (alpha put on white) or, when
// keepAlpha is set and the picture has alpha, Format_ARGB32. A null image
// when memory runs out.
QImage ToQImage(Image* image, bool keepAlpha);

// A direct-colour library image of the picture (alpha kept when it has any).
ImagePtr FromQImage(const QImage& image);
// A palette library image of a Format_Indexed8 or Format_Mono picture. The
// palette is filled up with black to at least `paletteSize` entries, since
// encoders pick their depth from the palette's size.
ImagePtr FromIndexed(const QImage& indexed, int paletteSize = 0);
// A black-and-white library image of a two-colour Format_Mono picture.
ImagePtr FromBlackWhite(const QImage& mono);

enum class Compression { Default, None, Fax, Group4, Lzw };

struct WriteRequest {
    const char* magick = nullptr; // encoder, e.g. "BMP3"
    int quality = 0;              // 1..100 for JPEG encoders, 0 to leave the default
    QByteArray samplingFactor;    // "2x2", "2x1", "1x1" for JPEG
    Compression compression = Compression::Default;
    QByteArray defines;           // "key=value" settings of the encoder
};

// Encodes a whole file into *out. IMG_SUCCESS or IMG_ERR_FAILURE /
// IMG_ERR_NO_MEMORY / IMG_ERR_INVALID_PARAMETER.
int Write(Image* image, const WriteRequest& request, QByteArray* out);

// The colour image turned grey in place (for grey JPEG).
void MakeGrey(Image* image);
// Marks the image as 8 bits per sample (what every encoder should write).
void SetDepth8(Image* image);
// Adds an opaque alpha channel when there is none.
void AddAlpha(Image* image);

} // namespace imaging::gm
