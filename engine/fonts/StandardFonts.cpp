/*
 * Recognises the standard fonts by a linear search over one table of names, where the 14 own names
 * come first in enumeration order and the aliases follow. StandardFontNamed strips a subset prefix
 * before searching. StandardFontName indexes the same table by enumeration value, which the
 * compile-time check keeps correct.
 */
#include "engine/fonts/StandardFonts.h"

#include <array>

namespace kp::fonts {

namespace {

struct FontAlias {
    std::string_view name;
    StandardFont font;
};

using enum StandardFont;

// The search returns the first match, so a name repeated later in the table never applies. New
// aliases belong after the first 14 entries; inserting one earlier would fail the check below and
// shift StandardFontName.
constexpr auto kNames = std::to_array<FontAlias>({
    {"Helvetica", Helvetica}, {"Helvetica-Bold", HelveticaBold}, {"Helvetica-Oblique", HelveticaOblique},
    {"Helvetica-BoldOblique", HelveticaBoldOblique}, {"Times-Roman", TimesRoman}, {"Times-Bold", TimesBold},
    {"Times-Italic", TimesItalic}, {"Times-BoldItalic", TimesBoldItalic}, {"Courier", Courier},
    {"Courier-Bold", CourierBold}, {"Courier-Oblique", CourierOblique}, {"Courier-BoldOblique", CourierBoldOblique},
    {"Symbol", Symbol}, {"ZapfDingbats", ZapfDingbats},
    // Aliases: the style written after a comma, the Windows faces and their PostScript names.
    {"Helvetica,Bold", HelveticaBold}, {"Helvetica,Italic", HelveticaOblique},
    {"Helvetica,BoldItalic", HelveticaBoldOblique}, {"Helvetica-Italic", HelveticaOblique},
    {"Helvetica-BoldItalic", HelveticaBoldOblique},
    {"Arial", Helvetica}, {"ArialMT", Helvetica}, {"Arial,Bold", HelveticaBold}, {"Arial-Bold", HelveticaBold},
    {"Arial-BoldMT", HelveticaBold}, {"Arial,Italic", HelveticaOblique}, {"Arial-Italic", HelveticaOblique},
    {"Arial-ItalicMT", HelveticaOblique}, {"Arial,BoldItalic", HelveticaBoldOblique},
    {"Arial-BoldItalic", HelveticaBoldOblique}, {"Arial-BoldItalicMT", HelveticaBoldOblique},
    {"Times", TimesRoman}, {"Times,Bold", TimesBold}, {"Times,Italic", TimesItalic},
    {"Times,BoldItalic", TimesBoldItalic}, {"TimesNewRoman", TimesRoman}, {"TimesNewRomanPS", TimesRoman},
    {"TimesNewRomanPSMT", TimesRoman}, {"TimesNewRoman,Bold", TimesBold}, {"TimesNewRoman-Bold", TimesBold},
    {"TimesNewRomanPS-Bold", TimesBold}, {"TimesNewRomanPS-BoldMT", TimesBold},
    {"TimesNewRoman,Italic", TimesItalic}, {"TimesNewRoman-Italic", TimesItalic},
    {"TimesNewRomanPS-Italic", TimesItalic}, {"TimesNewRomanPS-ItalicMT", TimesItalic},
    {"TimesNewRoman,BoldItalic", TimesBoldItalic}, {"TimesNewRoman-BoldItalic", TimesBoldItalic},
    {"TimesNewRomanPS-BoldItalic", TimesBoldItalic}, {"TimesNewRomanPS-BoldItalicMT", TimesBoldItalic},
    {"Courier,Bold", CourierBold}, {"Courier,Italic", CourierOblique}, {"Courier,BoldItalic", CourierBoldOblique},
    {"Courier-Italic", CourierOblique}, {"Courier-BoldItalic", CourierBoldOblique},
    {"CourierNew", Courier}, {"CourierNewPSMT", Courier}, {"CourierNew,Bold", CourierBold},
    {"CourierNew-Bold", CourierBold}, {"CourierNewPS-BoldMT", CourierBold}, {"CourierNew,Italic", CourierOblique},
    {"CourierNew-Italic", CourierOblique}, {"CourierNewPS-ItalicMT", CourierOblique},
    {"CourierNew,BoldItalic", CourierBoldOblique}, {"CourierNew-BoldItalic", CourierBoldOblique},
    {"CourierNewPS-BoldItalicMT", CourierBoldOblique},
    {"SymbolMT", Symbol}, {"Symbol,Bold", Symbol}, {"Symbol,Italic", Symbol}, {"Symbol,BoldItalic", Symbol},
    {"Dingbats", ZapfDingbats},
});

// The first 14 names are the fonts' own, in the order of the enumeration.
constexpr bool OwnNamesFirst() {
    // Stops at ZapfDingbats, the last enumerator, so exactly the first 14 entries are checked;
    // kNames[k] is in range because the table is longer than that.
    for (size_t k = 0; k <= static_cast<size_t>(ZapfDingbats); ++k) {
        if (static_cast<size_t>(kNames[k].font) != k) return false;
    }
    return true;
}
static_assert(OwnNamesFirst());

bool IsSubsetPrefix(std::string_view name) {
    // Example: "ABCDEF+Arial" passes, with six capitals and '+' at index 6, while "abcdef+Arial"
    // and "ABC+Arial" do not. The size check keeps name[6] in range.
    if (name.size() < 7 || name[6] != '+') return false;
    for (size_t k = 0; k < 6; ++k) {
        if (name[k] < 'A' || name[k] > 'Z') return false;
    }
    return true;
}

}  // namespace

std::optional<StandardFont> StandardFontNamed(std::string_view baseFont) {
    // Only one prefix is removed, and the rest must match a table name exactly:
    // "ABCDEF+Arial,Bold" gives HelveticaBold.
    if (IsSubsetPrefix(baseFont)) baseFont.remove_prefix(7);
    // A linear search, as the table is not sorted.
    for (const auto& alias : kNames) {
        if (alias.name == baseFont) return alias.font;
    }
    return std::nullopt;
}

// Valid because the first 14 entries are the own names in enumeration order, as the static_assert
// ensures.
std::string_view StandardFontName(StandardFont font) { return kNames[static_cast<size_t>(font)].name; }

}  // namespace kp::fonts
