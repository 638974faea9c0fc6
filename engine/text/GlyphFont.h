#pragma once
// GlyphFont: one font of a document as the glyph emitter sees it: how a show string's bytes split into
// character codes, the Unicode text of each code, and each code's advance.
//
// Unicode, in this order (the first that gives text wins, code by code):
//   1. the font's /ToUnicode CMap (bfchar, bfrange with a base or an array, usecmap; code lengths from its
//      codespace ranges or, for a composite font, from the encoding CMap);
//   2. simple fonts: the glyph name of the code in the font's encoding (the base encoding from /Encoding or
//      /BaseEncoding, else the font's built-in one; /Differences over it), through the glyph list;
//      composite fonts: the code's CID through the UCS2 CMap of its Adobe collection (Japan1, GB1, CNS1,
//      Korea1, KR), when the descendant's /CIDSystemInfo names one or the encoding CMap belongs to one;
//   3. the embedded font program (FontProgram.h), read with FreeType while the GlyphFont is made:
//      a symbolic TrueType font's code through its (3,0) or (1,0) cmap to a glyph, whose post name gives the
//      text through the glyph list, else the (3,1) cmap reversed; a Type0 font over Identity-H/-V with a
//      CIDFontType2 descendant and no usable ToUnicode: CID -> glyph through /CIDToGIDMap, then the Unicode
//      cmaps reversed, then the glyph's post name. (A Type1 or CFF program's built-in encoding is read in
//      step 2: it is the base encoding of a font whose /Encoding names none.)
//   4. U+FFFD: a code, a CID or a glyph number is never passed off as a character.
// Widths of a simple font without /Widths (or with only zeros) that is not one of the standard 14 come from
// the program's advances, for codes whose glyph the program tells.
// /ActualText is not the font's business: the emitter applies it over whole marked sequences.
//
// Every lookup of the font dictionary is lenient: an entry of the wrong kind, a reference to nothing or a
// stream that fails to decode counts as absent and the default applies, so a damaged font never fails a
// page. Sizes taken from the file are bounded (at most 256 /Widths; a /W range is kept as one range
// however many codes it covers; at most 65,536 /CIDToGIDMap entries and program glyphs). A font program
// that FreeType cannot open counts as absent.
//
// Ownership and threads: a GlyphFont copies what it needs out of the font dictionary and keeps no view of
// the document; the CMaps it shares are immutable. The font program is read during construction and closed
// before it ends: no FreeType state is kept. It is immutable after construction, so one GlyphFont may be
// shared by any number of threads.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/cmaps/CMap.h"
#include "engine/cmaps/CharCode.h"
#include "engine/cmaps/PredefinedCMaps.h"
#include "engine/document/LoadedDocument.h"
#include "engine/text/GlyphFontWidths.h"

namespace kp {

class GlyphFontReader;

enum class GlyphFontKind {
    Type1,     // also a font without a usable /Subtype: read as Type1
    MMType1,
    TrueType,
    Type3,
    Type0,     // composite: codes through a CMap, glyphs of a descendant CIDFont
};

// The vertical metrics of one glyph in text space per unit font size: the vertical advance w1y (negative:
// downwards) and the position vector (vx, vy) from the horizontal origin to the vertical one.
struct GlyphVerticalMetrics {
    double w1y = -1.0;
    double vx = 0.5;
    double vy = 0.88;
};

class GlyphFont {
public:
    // Reads the font dictionary font of document. The predefined CMaps and collection maps come from
    // predefined (the process-wide poppler-data folder unless a test gives another).
    GlyphFont(const LoadedDocument& document, const TkpPDFDictObject& font,
              PredefinedCMaps& predefined = PredefinedCMaps::Default());

    GlyphFontKind Kind() const { return kind_; }
    bool IsComposite() const { return kind_ == GlyphFontKind::Type0; }
    // /BaseFont without its slash, name escapes decoded; empty when absent.
    const std::string& BaseFont() const { return baseFont_; }

    // The codes of a show string's bytes, in order: every byte for a simple font; for a composite font the
    // encoding CMap's codespace decides each code's length (the last code may be short when the bytes end).
    std::vector<CharCode> Codes(std::string_view bytes) const;

    // The Unicode text of code: U+FFFD when nothing gives one; empty only where the ToUnicode map gives the
    // code an empty value (a glyph that carries no text of its own).
    std::u32string Unicode(CharCode code) const;

    // The same text without a copy where the font keeps it (a simple font's codes); otherwise it is made
    // into scratch, which the view then shows. For the glyph emitter's inner loop.
    std::u32string_view UnicodeView(CharCode code, std::u32string& scratch) const {
        if (!IsComposite() && code.length == 1 && code.value < simpleText_.size()) return simpleText_[code.value];
        scratch = LookUpUnicode(code);
        return scratch;
    }

    // The horizontal advance of code in text space per unit font size.
    double Width(CharCode code) const;

    // Whether the encoding CMap writes vertically (WMode 1); simple fonts never do.
    bool Vertical() const { return vertical_; }
    // The vertical metrics of code (/W2 and /DW2 of a composite font; the defaults for a simple font).
    GlyphVerticalMetrics VerticalMetrics(CharCode code) const;

    // The font's ascent (above the baseline, positive) and descent (below it, negative) in text space per
    // unit font size: the font descriptor's /Ascent and /Descent (Type3: the /FontBBox through the
    // /FontMatrix), else kDefaultAscent and kDefaultDescent. A value that cannot be a font's (an ascent not
    // above the baseline, a descent above it, either more than three em) gives its default.
    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }
    static constexpr double kDefaultAscent = 0.95;
    static constexpr double kDefaultDescent = -0.35;

    // Whether word spacing (Tw) applies to code: a one-byte code 32.
    static bool IsSingleByteSpace(CharCode code) { return code.length == 1 && code.value == 32; }

private:
    void ReadSimple(const GlyphFontReader& reader, const TkpPDFDictObject& font);
    void ReadComposite(const GlyphFontReader& reader, const TkpPDFDictObject& font,
                       PredefinedCMaps& predefined);
    std::optional<uint32_t> CidOf(CharCode code) const;
    void ReadCompositeProgram(const GlyphFontReader& reader, const TkpPDFDictObject* cidFont);
    void ReadExtent(const GlyphFontReader& reader, const TkpPDFDictObject& font, const TkpPDFDictObject* descriptor);
    std::optional<std::u32string> UnicodeFromFontProgram(CharCode code) const;
    // Unicode's chain, for any code.
    std::u32string LookUpUnicode(CharCode code) const;

    GlyphFontKind kind_ = GlyphFontKind::Type1;
    std::string baseFont_;
    std::shared_ptr<const CMap> toUnicode_;

    // Simple fonts: the text each code's encoding gives (empty where none), and the widths by code.
    std::array<std::u32string, 256> encodingText_;
    std::array<double, 256> simpleWidths_{};
    // Simple fonts: the text the font program gives each code (empty where none).
    std::array<std::u32string, 256> programText_;
    // Simple fonts: the text of each code as Unicode gives it, worked out once.
    std::array<std::u32string, 256> simpleText_;

    double ascent_ = kDefaultAscent;
    double descent_ = kDefaultDescent;

    // Composite fonts.
    std::shared_ptr<const CMap> encoding_;           // code -> CID; never null for a Type0 font
    std::shared_ptr<const CMap> collectionUnicode_;  // CID -> Unicode of the Adobe collection, or null
    CidWidths widths_;
    CidVerticalWidths verticalWidths_;
    bool vertical_ = false;
    // The text the font program gives each CID that has one (Identity-H/-V over a TrueType program).
    std::unordered_map<uint32_t, std::u32string> cidProgramText_;
};

}  // namespace kp
