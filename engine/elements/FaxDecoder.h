#pragma once
// One-dimensional CCITT Group 3 fax data (Modified Huffman, ITU-T T.4) decoded into one gray byte per pixel:
// 255 for white, 0 for black, rows top to bottom.

#include <cstdint>
#include <string>
#include <string_view>

namespace kp {

// The pixels of `data`, read most significant bit first. Each row is a sequence of runs alternating white
// and black, starting with white; a run is zero or more make-up codes (multiples of 64, up to 2560) and a
// terminating code (0 to 63) of the run's colour. A row ends after the terminating code that reaches
// `width`; pixels of a run past the row's end are dropped. An EOL code (eleven or more 0 bits, then a 1)
// ends the row it interrupts, the rest of which is left white, and starts the next one; at the start of a
// row it is passed over.
//
// Decoding ends when the data end, when bits match no code of the run's colour, or when width × height
// pixels have been written: the output never holds more than that. Sizes below 1 give nothing. The caller
// bounds width × height (BitmapSizeAllowed) before asking.
std::string DecodeFaxBits(std::string_view data, int32_t width, int32_t height);

}  // namespace kp
