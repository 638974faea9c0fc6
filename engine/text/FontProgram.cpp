/*
 * Wraps one FreeType face opened from an in-memory copy of a font program and answers glyph
 * questions about it. Open builds a State that holds the bytes, a private FreeType library and the
 * face, and it clamps the glyph count. Every query then goes through State. Lookup selects a cmap
 * on the shared face before it asks for a glyph, so each lookup changes which cmap is current.
 * Glyph numbers at or past the clamped count count as no glyph. CharacterByGlyph walks the same
 * Unicode cmaps as GlyphOfCharacter, in the same order, and keeps the best character for each
 * glyph.
 */
#include "engine/text/FontProgram.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <limits>
#include <vector>

namespace kp {
namespace {

// Platform and encoding identifiers of cmap subtables, numbered as in the TrueType cmap table.
constexpr FT_UShort kPlatformUnicode = 0;
constexpr FT_UShort kPlatformMacintosh = 1;
constexpr FT_UShort kPlatformWindows = 3;
constexpr FT_UShort kWindowsSymbol = 0;
constexpr FT_UShort kWindowsUnicodeBmp = 1;
constexpr FT_UShort kWindowsUnicodeFull = 10;
constexpr FT_UShort kMacintoshRoman = 0;
constexpr FT_UShort kUnicodeVariationSequences = 5;  // format 14: no characters of its own

bool IsPrivateUse(char32_t character) {
    // The BMP area is 0xE000 to 0xF8FF. Planes 15 and 16 start at 0xF0000, and with no upper bound
    // every larger value counts too.
    return (character >= 0xE000 && character <= 0xF8FF) || character >= 0xF0000;
}

// Whether candidate is a better character for a glyph than current: outside the private use areas first,
// then the smaller.
bool Better(char32_t candidate, char32_t current) {
    // Example: Better(0x41, 0xF041) is true and Better(0xF041, 0x41) is false. Only when both are
    // inside, or both outside, does the smaller one win.
    if (IsPrivateUse(candidate) != IsPrivateUse(current)) return !IsPrivateUse(candidate);
    return candidate < current;
}

}  // namespace

struct FontProgram::State {
    std::string bytes;  // FreeType reads the face from these; they live as long as the face
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face's num_glyphs clamped to kMaxGlyphs, set once by Open. Every glyph number is checked
    // against it.
    uint32_t glyphCount = 0;

    // The face goes first because it belongs to the library. The null checks cover a State that
    // Open abandoned part-way.
    ~State() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    FT_CharMap Find(FT_UShort platform, FT_UShort encoding) const {
        for (FT_Int at = 0; at < face->num_charmaps; ++at) {
            FT_CharMap charmap = face->charmaps[at];
            if (charmap->platform_id == platform && charmap->encoding_id == encoding) return charmap;
        }
        return nullptr;
    }

    // The glyph code selects in charmap (nullptr: none), when it is a glyph of the program other than 0.
    std::optional<uint32_t> Lookup(FT_CharMap charmap, FT_ULong code) const {
        // FT_Set_Charmap changes the face's current cmap, which FT_Get_Char_Index then reads.
        if (charmap == nullptr || FT_Set_Charmap(face, charmap) != 0) return std::nullopt;
        const FT_UInt glyph = FT_Get_Char_Index(face, code);
        // Glyph 0 is both .notdef and FreeType's answer for an unmapped code, so it cannot be told
        // apart and is dropped.
        if (glyph == 0 || glyph >= glyphCount) return std::nullopt;
        return glyph;
    }

    // The Unicode cmaps in the order they are asked: (3,10), (3,1), then those of platform 0.
    std::vector<FT_CharMap> UnicodeCharmaps() const {
        std::vector<FT_CharMap> charmaps;
        if (FT_CharMap full = Find(kPlatformWindows, kWindowsUnicodeFull)) charmaps.push_back(full);
        if (FT_CharMap bmp = Find(kPlatformWindows, kWindowsUnicodeBmp)) charmaps.push_back(bmp);
        for (FT_Int at = 0; at < face->num_charmaps; ++at) {
            FT_CharMap charmap = face->charmaps[at];
            if (charmap->platform_id == kPlatformUnicode && charmap->encoding_id != kUnicodeVariationSequences) {
                charmaps.push_back(charmap);
            }
        }
        return charmaps;
    }
};

FontProgram::FontProgram(std::unique_ptr<State> state) : state_(std::move(state)) {}
FontProgram::~FontProgram() = default;

std::unique_ptr<FontProgram> FontProgram::Open(std::string bytes) {
    // FT_New_Memory_Face takes the length as FT_Long, so a larger buffer could not be passed
    // whole.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<FT_Long>::max())) return nullptr;
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    if (FT_Init_FreeType(&state->library) != 0) {
        // Cleared so that the State destructor, which runs on this return, frees nothing it was
        // not given.
        state->library = nullptr;
        return nullptr;
    }
    // The face reads state->bytes in place, which is why the bytes are moved into State first and
    // kept there.
    if (FT_New_Memory_Face(state->library, reinterpret_cast<const FT_Byte*>(state->bytes.data()),
                           static_cast<FT_Long>(state->bytes.size()), 0, &state->face) != 0) {
        state->face = nullptr;
        return nullptr;
    }
    // A face with no glyphs counts as unopened; dropping state frees the face and the library.
    if (state->face->num_glyphs <= 0) return nullptr;
    // Example: 70000 glyphs give 65536, and 300 give 300.
    state->glyphCount = static_cast<uint32_t>(std::min<FT_Long>(state->face->num_glyphs, kMaxGlyphs));
    return std::unique_ptr<FontProgram>(new FontProgram(std::move(state)));
}

uint32_t FontProgram::GlyphCount() const { return state_->glyphCount; }

std::optional<std::array<std::string, 256>> FontProgram::BuiltInEncoding() const {
    // FreeType gives a Type1 or CFF program's own encoding as one Adobe charmap. One that is StandardEncoding
    // is not read: the standard table says the same for every code, also for glyphs a subset left out.
    FT_CharMap builtIn = nullptr;
    // The inner loop stops once a charmap is found, so the first wanted encoding present wins:
    // custom, then expert, then Latin-1.
    for (const FT_Encoding wanted : {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_EXPERT, FT_ENCODING_ADOBE_LATIN_1}) {
        for (FT_Int at = 0; at < state_->face->num_charmaps && builtIn == nullptr; ++at) {
            if (state_->face->charmaps[at]->encoding == wanted) builtIn = state_->face->charmaps[at];
        }
    }
    if (builtIn == nullptr) return std::nullopt;
    std::array<std::string, 256> names;
    for (uint32_t code = 0; code < names.size(); ++code) {
        if (const auto glyph = state_->Lookup(builtIn, code)) {
            std::string name = GlyphName(*glyph);
            // .notdef stays empty, the same as a code with no glyph.
            if (name != ".notdef") names[code] = std::move(name);
        }
    }
    return names;
}

std::optional<uint32_t> FontProgram::GlyphOfSymbolicCode(uint8_t code) const {
    if (FT_CharMap symbol = state_->Find(kPlatformWindows, kWindowsSymbol)) {
        // Example: code 0x41 is tried at 0x41, 0xF041, 0xF141, then 0xF241, and the first real
        // glyph wins.
        for (const FT_ULong base : {0x0000ul, 0xF000ul, 0xF100ul, 0xF200ul}) {
            if (const auto glyph = state_->Lookup(symbol, base + code)) return glyph;
        }
    }
    // Reached when there is no (3,0) cmap or none of its four codes gives a glyph.
    return GlyphOfMacCode(code);
}

std::optional<uint32_t> FontProgram::GlyphOfCharacter(char32_t character) const {
    for (FT_CharMap charmap : state_->UnicodeCharmaps()) {
        if (const auto glyph = state_->Lookup(charmap, character)) return glyph;
    }
    return std::nullopt;
}

std::optional<uint32_t> FontProgram::GlyphOfMacCode(uint8_t code) const {
    return state_->Lookup(state_->Find(kPlatformMacintosh, kMacintoshRoman), code);
}

std::optional<uint32_t> FontProgram::GlyphNamed(std::string_view name) const {
    // The name is copied because FT_Get_Name_Index needs a NUL-terminated string.
    if (name.empty() || name.size() > kMaxGlyphName || !FT_HAS_GLYPH_NAMES(state_->face)) return std::nullopt;
    const std::string terminated(name);
    const FT_UInt glyph = FT_Get_Name_Index(state_->face, terminated.c_str());
    // FT_Get_Name_Index gives 0 for a name it does not know, so only .notdef itself may be glyph 0.
    if (glyph >= state_->glyphCount || (glyph == 0 && name != ".notdef")) return std::nullopt;
    return glyph;
}

std::string FontProgram::GlyphName(uint32_t glyph) const {
    if (glyph >= state_->glyphCount || !FT_HAS_GLYPH_NAMES(state_->face)) return {};
    // There is room for 128 characters plus the terminator, so a longer name shows up as 128
    // characters and is rejected below. Zero-filling keeps the buffer terminated.
    char buffer[kMaxGlyphName + 2] = {};
    if (FT_Get_Glyph_Name(state_->face, glyph, buffer, sizeof buffer) != 0) return {};
    const std::string name(buffer);
    // A name that filled the buffer may have been cut: it is not read.
    if (name.size() > kMaxGlyphName) return {};
    return name;
}

std::unordered_map<uint32_t, char32_t> FontProgram::CharacterByGlyph() const {
    std::unordered_map<uint32_t, char32_t> characters;
    for (FT_CharMap charmap : state_->UnicodeCharmaps()) {
        if (FT_Set_Charmap(state_->face, charmap) != 0) continue;
        FT_UInt glyph = 0;
        // The count is per cmap, so each Unicode cmap can be walked up to kMaxCmapEntries times.
        size_t walked = 0;
        // The walk ends when FreeType reports glyph 0, so glyph 0 is never added.
        for (FT_ULong code = FT_Get_First_Char(state_->face, &glyph); glyph != 0 && walked < kMaxCmapEntries;
             code = FT_Get_Next_Char(state_->face, code, &glyph), ++walked) {
            // Codes past U+10FFFF and surrogate halves are not characters.
            if (glyph >= state_->glyphCount || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
            const auto character = static_cast<char32_t>(code);
            auto [at, added] = characters.try_emplace(glyph, character);
            // This holds across cmaps too. Example: glyph 5 reached first by 0xF041 and later by
            // 0x41 ends with 0x41.
            if (!added && Better(character, at->second)) at->second = character;
        }
    }
    return characters;
}

std::optional<double> FontProgram::Advance(uint32_t glyph) const {
    // units_per_EM is the divisor below.
    if (glyph >= state_->glyphCount || state_->face->units_per_EM == 0) return std::nullopt;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(state_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return std::nullopt;
    // FT_LOAD_NO_SCALE gives font units. Example: 1229 units in a 2048-unit em give 1229 × 1000 /
    // 2048 ≈ 600.1.
    return static_cast<double>(advance) * 1000.0 / state_->face->units_per_EM;
}

}  // namespace kp
