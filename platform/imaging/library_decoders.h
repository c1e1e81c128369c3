#pragma once
// JPEG, PNG and TIFF decoded by their own libraries (libjpeg-turbo, libpng,
// libtiff) at 8 bits a sample, row by row into a sink, from a file held in
// memory. They run no program, print nothing, and keep no more than a few
// rows of their own (an interlaced PNG or a progressive JPEG needs the
// whole picture inside its library).
//
// Each returns IMG_SUCCESS once every row went to the sink, IMG_ERR_CORRUPT
// for a damaged or unsupported file or when the sink stopped the decode,
// IMG_ERR_NO_MEMORY when the library would need more than the limits allow;
// the sink knows whether it stopped the decode itself.

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/row_sink.h"

namespace imaging::detail {

// reduceToSide > 0: the decoder scales by 1/2, 1/4 or 1/8 while decoding,
// keeping the longer side at least reduceToSide.
int DecodeJpeg(imgfmt::ByteView file, int reduceToSide, imgfmt::RowSink& sink);

int DecodePng(imgfmt::ByteView file, imgfmt::RowSink& sink);

// The first picture of the file. IMG_ERR_NOT_A_PICTURE (the sink not
// started) for layouts libtiff cannot turn into colours.
int DecodeTiff(imgfmt::ByteView file, imgfmt::RowSink& sink);

} // namespace imaging::detail
