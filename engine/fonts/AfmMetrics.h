#pragma once
// Font metrics read from an Adobe Font Metrics (AFM) file: the font's name and the advance width of each
// character, by code and by glyph name. Widths are in the AFM's units, thousandths of the em, which is what a
// PDF font's /Widths hold (AFM files carry no FontMatrix: the 1/1000 scale is implied).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kp::fonts {

// A hostile file cannot make the reader hold more than this many characters: the largest real fonts have
// 65,535 glyphs, so more character lines than that are not a font's metrics.
inline constexpr size_t kMaxAfmCharacters = 65536;
// Glyph names longer than this are not kept (PostScript names are at most 127 characters).
inline constexpr size_t kMaxAfmGlyphName = 127;

class AfmMetrics {
public:
    // FontName, empty when the file has none.
    const std::string& FontName() const { return fontName_; }
    // The width of the character with code 0..255 in the font's own encoding, or nothing.
    std::optional<double> WidthOfCode(int code) const;
    // The width of the glyph with this name, or nothing.
    std::optional<double> WidthOfGlyph(std::string_view name) const;
    // The glyph name of a code in the font's own encoding, or empty.
    std::string_view GlyphNameOfCode(int code) const;
    // How many named glyphs have a width.
    size_t GlyphCount() const { return widthByName_.size(); }

private:
    friend AfmMetrics ReadAfm(std::string_view text);

    std::string fontName_;
    std::vector<std::optional<double>> widthByCode_ = std::vector<std::optional<double>>(256);
    std::vector<std::string> nameByCode_ = std::vector<std::string>(256);
    std::unordered_map<std::string, double> widthByName_;
};

// Reads the FontName line and the character metric lines ("C 65 ; WX 667 ; N A ; B ... ;", "CH <41> ; ...")
// wherever they stand. Never throws for bad input: a line that cannot be read is skipped, and so is a
// width that is not a finite number. For a code or a name given twice, the first line wins. Characters
// beyond kMaxAfmCharacters are ignored. One pass over the text, memory bounded by the text's size.
AfmMetrics ReadAfm(std::string_view text);

}  // namespace kp::fonts
