#pragma once
// Turning an image's decoded samples into a 24-bit bitmap (pw::Bitmap: rows top to bottom, each pixel
// stored blue, green, red). Used for image XObjects and for inline images whose data are unfiltered or
// inflated. Colour spaces are not converted: a sample is either one gray byte or three bytes red, green, blue.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"

namespace kp {

// The largest picture, in bytes of its 24-bit bitmap (width × height × 3), that the image readers make. The
// sizes come from the file, so a bigger one is refused before anything is allocated.
inline constexpr size_t kMaxBitmapBytes = size_t{64} << 20;

// Whether a width × height picture is within kMaxBitmapBytes and both sizes are at least 1.
bool BitmapSizeAllowed(int64_t width, int64_t height);

// A `columns` wide, `rows` high bitmap made from `samples`; nullptr when the size is not allowed
// (BitmapSizeAllowed). The bitmap starts black (every byte 0); then:
//  - 1 bit per component: every row starts on a byte boundary and reads its first `columns` bits, most
//    significant bit first; the padding bits at the end of a row are skipped. A 0 bit is a black pixel, a 1
//    bit a white one (255). Pixels whose bits lie beyond the samples stay black. `colour` is not used.
//  - 8 bits per component: rows top to bottom, left to right. With `colour` each pixel reads three bytes,
//    red, green and blue, and stores them blue, green, red; without, each pixel reads one gray byte and
//    stores it three times. When the samples run out, each read gives the byte that the same channel read
//    last (samples that end on a pixel boundary repeat the last pixel); a channel that never read a byte
//    gives 0.
//  - any other number of bits: no pixel is written and the bitmap stays black.
std::unique_ptr<pw::Bitmap> SamplesToBitmap(std::string_view samples, int32_t rows, int32_t columns,
                                             int32_t bitsPerComponent, bool colour);

// Indexed colour: for each index byte v of `indices`, in order, the three bytes at 3 × v of the lookup
// table `table` (red, green, blue). Bytes beyond the table read as 0.
std::string ExpandIndexedStream(std::string_view indices, std::string_view table);

// The same with a lookup table written as hexadecimal digits: carriage returns, line feeds and zero bytes
// are first removed from `text`; index v then reads the six digits at 6 × v as three bytes. Digits beyond
// the text read as 0, and so does a pair that is not two hexadecimal digits.
std::string ExpandIndexedHex(std::string_view indices, std::string_view text);

}  // namespace kp
