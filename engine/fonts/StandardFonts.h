#pragma once
// The 14 standard fonts of PDF, recognised by their /BaseFont names and the common aliases producers write
// for them (Arial for Helvetica, TimesNewRoman for Times-Roman, CourierNew for Courier, ...).

#include <optional>
#include <string_view>

namespace kp::fonts {

enum class StandardFont {
    Helvetica, HelveticaBold, HelveticaOblique, HelveticaBoldOblique,
    TimesRoman, TimesBold, TimesItalic, TimesBoldItalic,
    Courier, CourierBold, CourierOblique, CourierBoldOblique,
    Symbol, ZapfDingbats,
};

// The standard font a /BaseFont names, after a subset prefix ("ABCDEF+": six capital letters and a plus) is
// taken off; nothing for any other font. Names are compared exactly, as PDF names are.
std::optional<StandardFont> StandardFontNamed(std::string_view baseFont);

// The font's own name ("Helvetica-BoldOblique").
std::string_view StandardFontName(StandardFont font);

}  // namespace kp::fonts
