#pragma once
// The JPEG picture of a /DCTDecode image (an image XObject or an inline image): the stream's bytes decoded
// into a 24-bit bitmap of the same layout as the sampled images (pw::Bitmap: rows top to bottom, each pixel
// stored blue, green, red).

#include <memory>
#include <string_view>

#include "platform/Bitmap.h"

namespace kp {

// The picture of the JPEG data `bytes`, or nullptr when they are not a JPEG that can be decoded.
//  - Gray pictures have their byte copied into all three channels; YCbCr and RGB pictures are converted to
//    blue, green, red; CMYK and YCCK pictures are converted to RGB as red = (255 - C)(255 - K) / 255, green
//    the same with M, blue with Y, reading the inks inverted when the file carries an Adobe marker (that is
//    how the programs writing such files store them). Pictures of other colour spaces (two components, or
//    more than four) give nullptr.
//  - The size in the frame header is checked before any pixel is decoded: a picture of more than
//    kMaxBitmapBytes (ImageSamples.h) gives nullptr.
//  - Data that end early (a cut-off stream) still give a picture: the rows that were decoded are kept and
//    the decoder fills the rest from the missing coefficients (a flat gray), as a viewer would show it. A
//    file that ends before its first scan gives nullptr. Other damage the decoder only warns about (stray
//    bytes, unexpected markers) is accepted the same way; any error it reports gives nullptr.
//  - A progressive picture with more than kMaxJpegScans scans is refused, so a crafted file cannot keep the
//    decoder busy with endless empty scans.
std::unique_ptr<pw::Bitmap> DecodeJpeg(std::string_view bytes);

inline constexpr int kMaxJpegScans = 500;

}  // namespace kp
