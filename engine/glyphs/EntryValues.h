#pragma once
// The number arrays of dictionaries the glyph emitter reads: matrices (/Matrix) and rectangles (/BBox,
// /Rect, /CropBox, /MediaBox). Lenient as every lookup here is: anything but the right count of finite numbers
// (after references) counts as absent.

#include <optional>
#include <string_view>

#include "engine/glyphs/Matrix.h"
#include "engine/text/GlyphFontReader.h"

namespace kp::glyphs {

// A rectangle with its corners put in order.
struct Box {
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
};

std::optional<Matrix> MatrixEntry(const GlyphFontReader& reader, const TkpPDFDictObject* dictionary,
                                  std::string_view key);
std::optional<Box> BoxEntry(const GlyphFontReader& reader, const TkpPDFDictObject* dictionary, std::string_view key);

}  // namespace kp::glyphs
