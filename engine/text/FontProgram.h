#pragma once
// FontProgram: the embedded program of a PDF font (/FontFile: Type1, /FontFile2: TrueType, /FontFile3: CFF or
// OpenType), opened from its decoded bytes with FreeType, for what the font dictionary does not say: the
// program's built-in encoding, the glyph a code or a character selects through its cmaps, glyph names
// (CharStrings, CFF charset, TrueType post) and advances.
//
// A program that FreeType cannot open counts as absent (Open gives nullptr). Every answer is bounded: glyph
// identifiers at or past the program's glyph count are no glyphs, glyph names are cut at kMaxGlyphName, and
// the reversal of a cmap walks at most kMaxCmapEntries entries.
//
// Ownership and threads: a FontProgram owns a copy of the bytes and its own FreeType library, so programs on
// different threads never share FreeType state; one FontProgram is for one thread at a time (its lookups
// select cmaps on the face). GlyphFont opens one while it is being made, reads what it needs and drops it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kp {

class FontProgram {
public:
    // Glyph names longer than this are not read (PostScript names are at most 127 characters).
    static constexpr size_t kMaxGlyphName = 127;
    // The most (code, glyph) pairs one cmap is walked for when it is reversed.
    static constexpr size_t kMaxCmapEntries = 0x110000;
    // A program claiming more glyphs than this is read as having this many (TrueType's limit).
    static constexpr uint32_t kMaxGlyphs = 65536;

    // The program in bytes, or nullptr when FreeType cannot open it (empty, truncated, not a font).
    static std::unique_ptr<FontProgram> Open(std::string bytes);
    ~FontProgram();
    FontProgram(const FontProgram&) = delete;
    FontProgram& operator=(const FontProgram&) = delete;

    // The number of glyphs, bounded by kMaxGlyphs.
    uint32_t GlyphCount() const;

    // The built-in encoding of a Type1 or CFF program (its custom or expert encoding): the glyph name of each
    // code, empty where the code selects no glyph or .notdef. Nothing for a program whose built-in encoding
    // is StandardEncoding (the caller has that table) and for one without any (TrueType, OpenType).
    std::optional<std::array<std::string, 256>> BuiltInEncoding() const;

    // The glyph of a code of a symbolic TrueType font: the (3,0) cmap at code, 0xF000 + code, 0xF100 + code or
    // 0xF200 + code, else the (1,0) cmap at code.
    std::optional<uint32_t> GlyphOfSymbolicCode(uint8_t code) const;
    // The glyph of a Unicode character through the (3,10), (3,1) or (0,x) cmap.
    std::optional<uint32_t> GlyphOfCharacter(char32_t character) const;
    // The glyph of a code through the (1,0) cmap.
    std::optional<uint32_t> GlyphOfMacCode(uint8_t code) const;
    // The glyph named name (CharStrings, CFF charset, post).
    std::optional<uint32_t> GlyphNamed(std::string_view name) const;

    // The name of glyph, empty when the program names none (or the name is too long).
    std::string GlyphName(uint32_t glyph) const;

    // The Unicode cmaps reversed: each glyph that the (3,10), (3,1) or (0,x) cmaps map a character to, with
    // the smallest such character outside the private use areas, else the smallest inside them. Glyph 0
    // (.notdef) is left out.
    std::unordered_map<uint32_t, char32_t> CharacterByGlyph() const;

    // The horizontal advance of glyph in thousandths of the em; nothing for no glyph.
    std::optional<double> Advance(uint32_t glyph) const;

private:
    struct State;
    explicit FontProgram(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace kp
