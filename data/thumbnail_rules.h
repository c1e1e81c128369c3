#pragma once
// The fixed rules of a record's thumbnail blob: its size, its format, and
// where the registration progress dialog shows it.
//
// A thumbnail is a complete picture file: JPEG when the source picture is
// wider or higher than 32 pixels, else a Windows bitmap; 24 bits per pixel.
// Its longer side is at most 256 pixels, the proportions kept with
// truncating divisions; a source whose longer side is at most 256 keeps its
// size. Both formats are decided by the source size before scaling.

#include <QRect>
#include <QSize>

namespace thumbs {

constexpr int kThumbnailMaxSide = 256;  // the longer side of a thumbnail at most
constexpr int kThumbnailBmpMaxSide = 32; // sources up to this on both sides stay bitmaps
constexpr int kIconThumbnailSide = 32;  // icon thumbnails are this square
constexpr int kThumbnailBitsPerPixel = 24;

// The thumbnail's size for a source of nWidth x nHeight:
//   nHeight < nWidth and nWidth > 256:   256 x (nHeight * 256 / nWidth)
//   nHeight >= nWidth and nHeight > 256: (nWidth * 256 / nHeight) x 256
//   otherwise:                           unchanged
// A side that the division truncates to 0 becomes 1 (1000 x 1 gives
// 256 x 1), so the picture can always be made. Sides below 1 give 1 x 1.
QSize ThumbnailSize(int nWidth, int nHeight);

// The imaging library's format code of the blob: JPEG (JFIF) when either
// side of the source exceeds 32 pixels, else Windows BMP.
int ThumbnailFormat(int nWidth, int nHeight);

// The imaging library's quality factor for the save: the catalogue's
// thumbnail quality for a JPEG, 0 for a bitmap.
int ThumbnailSaveQuality(int nFormat, int nThumbnailQuality);

// Where a picture of nWidth x nHeight is painted in a preview area of that
// size: a picture no higher than wide takes the full width and is centred
// vertically, any other the full height and is centred horizontally.
// An empty rectangle when the picture or the area has no size.
QRect ProgressPreviewRect(const QSize& area, int nWidth, int nHeight);

} // namespace thumbs
