#pragma once
// TIFF with JPEG compression, written with libtiff directly: the picture is
// stored as YCbCr with the chroma sampling the caller picks (1x1, 2x1,
// 2x2), which the general library's TIFF writer does not let us choose.

#include <QByteArray>
#include <QImage>

namespace imaging::detail {

// rgb: Format_RGB888. quality: JPEG quality 1..100. Returns false (and an
// empty *out) when libtiff fails.
bool WriteTiffJpeg(const QImage& rgb, int quality, int hSampling, int vSampling, QByteArray* out);

} // namespace imaging::detail
