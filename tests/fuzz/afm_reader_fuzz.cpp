// Fuzz target: the AFM reader over arbitrary bytes. Crashes, reads outside the data, hangs and undefined
// behaviour are failures, and so are metrics the text cannot hold: more glyphs than the limit or than the
// text has character lines, a glyph name longer than the limit, or a width that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/fonts/AfmMetrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const kp::fonts::AfmMetrics metrics = kp::fonts::ReadAfm(input);
    if (metrics.GlyphCount() > kp::fonts::kMaxAfmCharacters) std::abort();
    // Every kept glyph needs a line of at least "C" and a name, so there are fewer glyphs than bytes.
    if (metrics.GlyphCount() > size) std::abort();
    if (metrics.FontName().size() > size) std::abort();
    for (int code = 0; code < 256; ++code) {
        const auto width = metrics.WidthOfCode(code);
        if (width && !std::isfinite(*width)) std::abort();
        const std::string_view name = metrics.GlyphNameOfCode(code);
        if (name.size() > kp::fonts::kMaxAfmGlyphName) std::abort();
        // A code's name is a glyph with a width of its own (its first line may have been another code's).
        if (!name.empty() && !metrics.WidthOfGlyph(name)) std::abort();
        if (!width && !name.empty()) std::abort();
    }
    if (metrics.WidthOfCode(-1) || metrics.WidthOfCode(256)) std::abort();
    return 0;
}
