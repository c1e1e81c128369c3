#pragma once
// How large a picture is decoded, one rule for every decoder.
//
// A side of at most 32768 pixels and at most 2^27 pixels in all (128
// megapixels: the largest camera pictures and big scans fit). Decoders keep
// a picture at 8 bits a sample, at most 4 bytes a pixel, so the pixels of
// one decoded picture take at most kMaxDecodeBytes (512 MiB). A picture
// whose header says it is larger is refused before any pixel is allocated.

#include <QtGlobal>

namespace imgfmt {

constexpr int kMaxSide = 32768;
constexpr qint64 kMaxPixels = qint64(1) << 27;
constexpr qint64 kMaxDecodeBytes = kMaxPixels * 4;

constexpr bool WithinLimits(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

} // namespace imgfmt
