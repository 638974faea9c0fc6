#pragma once
// The Latin character set and its codes in the four single-byte encodings of PDF, and the translation of
// literal-string bytes of a font in one of those encodings into Windows ANSI (WinAnsiEncoding) text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kp {

// The encoding of the current font's literal strings. WinAnsi is the initial one and needs no translation.
enum class TextEncoding { WinAnsi, Standard, MacRoman, PDFDoc };

// One character of the Latin character set: its glyph name and its code in each encoding, 0 where the
// encoding has no code for it.
struct LatinCharacter {
    const char* GlyphName;
    uint8_t Standard;
    uint8_t MacRoman;
    uint8_t WinAnsi;
    uint8_t PDFDoc;

    // The code in the given encoding's column, 0 for none.
    constexpr uint8_t CodeIn(TextEncoding encoding) const {
        switch (encoding) {
            case TextEncoding::Standard: return Standard;
            case TextEncoding::MacRoman: return MacRoman;
            case TextEncoding::PDFDoc: return PDFDoc;
            case TextEncoding::WinAnsi: break;
        }
        return WinAnsi;
    }
};

inline constexpr int32_t kLatinCharacterCount = 229;

// The Latin character set and encodings table of the PDF Reference: 229 rows, alphabetical by glyph name
// (A to zero). No code occurs twice in a column.
std::span<const LatinCharacter, kLatinCharacterCount> LatinCharacterTable();

// The bytes of a literal string shown in a font of the given encoding, as WinAnsi text. WinAnsi bytes are
// returned unchanged. Otherwise each byte becomes the WinAnsi code of the first row whose code in the
// encoding's column equals it; a byte is dropped when that row has no WinAnsi code, and also when no row has
// it (the byte 0 included), since such a byte stands for no character of the Latin set in that encoding.
std::string TranslateLiteralText(TextEncoding encoding, std::string_view bytes);

}  // namespace kp
