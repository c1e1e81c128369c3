#pragma once
// Putting a finished QImage into a bitmap, keeping the bitmap's facts in
// step with it.

#include "platform/imaging/imaging.h"

namespace imaging::detail {

// Replaces the bitmap's picture; bits 0 takes them from the image's format.
void FillBitmap(ImgBitmap* bitmap, const QImage& image, int bits);

} // namespace imaging::detail
