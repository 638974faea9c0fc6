// Fuzz target: an embedded font program opened from arbitrary bytes, and every lookup GlyphFont makes of it.
// Crashes, reads outside the data, hangs and undefined behaviour are failures, and so is an answer outside
// the program: a glyph at or past its glyph count, a name longer than the bound, an advance that is no
// finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/text/FontProgram.h"

namespace {

void CheckGlyph(const kp::FontProgram& program, std::optional<uint32_t> glyph) {
    if (glyph && *glyph >= program.GlyphCount()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto program = kp::FontProgram::Open(std::string(reinterpret_cast<const char*>(data), size));
    if (program == nullptr) return 0;
    const uint32_t count = program->GlyphCount();
    if (count == 0 || count > kp::FontProgram::kMaxGlyphs) std::abort();
    if (const auto encoding = program->BuiltInEncoding()) {
        for (const std::string& name : *encoding) {
            if (name.size() > kp::FontProgram::kMaxGlyphName || name == ".notdef") std::abort();
        }
    }
    for (uint32_t code = 0; code < 256; ++code) {
        CheckGlyph(*program, program->GlyphOfSymbolicCode(static_cast<uint8_t>(code)));
        CheckGlyph(*program, program->GlyphOfMacCode(static_cast<uint8_t>(code)));
        CheckGlyph(*program, program->GlyphOfCharacter(code));
    }
    CheckGlyph(*program, program->GlyphNamed("A"));
    for (const auto& [glyph, character] : program->CharacterByGlyph()) {
        if (glyph == 0 || glyph >= count || character > 0x10FFFF) std::abort();
    }
    // The first glyphs and one past the last.
    for (uint32_t glyph = 0; glyph <= count && glyph < 512; ++glyph) {
        if (program->GlyphName(glyph).size() > kp::FontProgram::kMaxGlyphName) std::abort();
        if (const auto advance = program->Advance(glyph); advance && !std::isfinite(*advance)) std::abort();
    }
    if (!program->GlyphName(count).empty() || program->Advance(count)) std::abort();
    return 0;
}
