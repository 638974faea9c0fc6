#pragma once
// Glyph names of TeX fonts (Computer Modern, the EC and AMS fonts) that the Adobe Glyph List lacks or maps
// into the private use area. A short table of our own, its values taken from the Unicode character names.

#include <string_view>

namespace kp::fonts {

// The text of a TeX glyph name, or an empty view when the name is not one of ours.
std::u32string_view FindTexGlyphName(std::string_view name);

}  // namespace kp::fonts
