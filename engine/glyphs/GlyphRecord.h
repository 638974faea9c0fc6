#pragma once
// The glyph records of a page: one per character code a content stream shows, in the order the content
// shows them, with where and how it stands on the page as displayed.
//
// Device space here is the page as a viewer displays it: points, the origin at the top-left corner of the
// crop box, y growing downwards, the page's /Rotate applied.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kp {
class GlyphFont;
}

namespace kp::glyphs {

// The direction of a glyph's baseline on the displayed page, clockwise: 0 reads left to right, 90 top to
// bottom, 180 upside down, 270 bottom to top; Diagonal when it is off every axis by more than a tangent of
// 0.1.
enum class GlyphRotation : uint8_t { Degrees0, Degrees90, Degrees180, Degrees270, Diagonal };

struct GlyphRecord {
    uint32_t TextStart = 0;   // the glyph's Unicode text: GlyphPage::Texts from TextStart, TextLength code
    uint16_t TextLength = 0;  // points (U+FFFD when nothing gives a text; none where the font's ToUnicode map
                              // says the glyph carries no text of its own)
    uint8_t CodeLength = 1;   // the character code's bytes
    uint32_t Code = 0;        // the character code
    double X = 0, Y = 0;      // the glyph origin on the baseline
    double AdvanceX = 0, AdvanceY = 0;  // the advance from the font's widths (without Tc, Tw and TJ numbers)
    double Displacement = 0;  // what Tc, Tw and a following TJ number moved the pen beyond the advance, in
                              // device space along the writing direction (negative: backwards)
    double FontSize = 0;      // the font size in device space
    double Ascent = 0;        // the font's ascent and descent in device space (descent usually negative)
    double Descent = 0;
    uint32_t Order = 0;       // the glyph's place in the page's content, from 0
    int32_t ActualText = -1;  // the /ActualText span it belongs to (GlyphPage::ActualTexts), or -1
    uint16_t Font = 0;        // GlyphPage::Fonts index
    uint8_t RenderMode = 0;   // Tr
    GlyphRotation Rotation = GlyphRotation::Degrees0;
    bool Vertical = false;    // the font writes vertically
    bool SpaceBefore = false; // the glyph shown just before it was a white-space character
    bool WhiteSpace = false;  // its text is one white-space character (IsWhiteSpaceText)

    double Width() const;     // the advance's length
};

// Whether text is one white-space character: a glyph that separates words (U+0009..U+000D, U+0020, U+0085,
// U+00A0, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsWhiteSpaceText(std::u32string_view text);

struct GlyphPageFont {
    std::string Name;                 // /BaseFont, else the resource name it was selected by
    const GlyphFont* Font = nullptr;  // owned by the document's GlyphFontCache
};

struct GlyphPage {
    double Width = 0, Height = 0;  // the displayed page's size in points
    std::vector<GlyphRecord> Glyphs;
    std::u32string Texts;                  // the glyphs' texts, end to end
    std::vector<std::u32string> ActualTexts;
    std::vector<GlyphPageFont> Fonts;
    bool Truncated = false;  // the page showed more than the bounds allow; glyphs past them are left out

    std::u32string_view TextOf(const GlyphRecord& glyph) const {
        return std::u32string_view(Texts).substr(glyph.TextStart, glyph.TextLength);
    }
};

}  // namespace kp::glyphs
