#pragma once
// The filters of an inline image: the /F value as written in the content (a name or an array of names, each
// abbreviated or not) read into filter kinds, and the image data decoded through them.

#include <string>
#include <string_view>

#include "engine/filters/DecodePipeline.h"

namespace kp {

// The kinds the /F text names, in order. False when the text is not a name or an array of names, or names a
// filter the engine does not decode (LZW, JBIG2, JPX, ...): such an image is passed over.
bool ReadInlineFilters(std::string_view text, TkpDecodeFilters& kinds);

// The data decoded through every filter but a final DCT or CCITT fax one, whose data are left to the picture.
// Decoder errors pass through (FilterErrors.h).
std::string DecodeInlineData(std::string_view data, const TkpDecodeFilters& kinds);

}  // namespace kp
