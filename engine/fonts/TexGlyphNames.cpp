#include "engine/fonts/TexGlyphNames.h"

#include <algorithm>
#include <array>

namespace kp::fonts {

namespace {

struct TexName {
    std::string_view name;
    std::u32string_view text;
};

// Sorted by name in byte order, so the lookup can search it by halves.
constexpr std::array kTexNames = std::to_array<TexName>({
    {"Germandbls", U"\u1E9E"},          // LATIN CAPITAL LETTER SHARP S
    {"Ng", U"\u014A"},                  // LATIN CAPITAL LETTER ENG
    {"SS", U"SS"},                      // the capital form of germandbls in T1 fonts
    {"angbracketleft", U"\u27E8"},      // MATHEMATICAL LEFT ANGLE BRACKET
    {"angbracketright", U"\u27E9"},     // MATHEMATICAL RIGHT ANGLE BRACKET
    {"circledivide", U"\u2298"},        // CIRCLED DIVISION SLASH
    {"circledot", U"\u2299"},           // CIRCLED DOT OPERATOR
    {"compwordmark", U"\u200C"},        // the invisible ligature breaker: ZERO WIDTH NON-JOINER
    {"cwm", U"\u200C"},                 // the same, as some fonts name it
    {"diamondmath", U"\u22C4"},         // DIAMOND OPERATOR
    {"dotlessj", U"\u0237"},            // LATIN SMALL LETTER DOTLESS J (the glyph list gives a private use code)
    {"epsilon1", U"\u03F5"},            // GREEK LUNATE EPSILON SYMBOL
    {"follows", U"\u227B"},             // SUCCEEDS
    {"greatermuch", U"\u226B"},         // MUCH GREATER-THAN
    {"lessmuch", U"\u226A"},            // MUCH LESS-THAN
    {"mapsto", U"\u21A6"},              // RIGHTWARDS ARROW FROM BAR
    {"ng", U"\u014B"},                  // LATIN SMALL LETTER ENG
    {"owner", U"\u220B"},               // CONTAINS AS MEMBER
    {"perthousandzero", U"\u2030"},     // the zero that completes a per mille sign drawn from percent
    {"pi1", U"\u03D6"},                 // GREEK PI SYMBOL
    {"rho1", U"\u03F1"},                // GREEK RHO SYMBOL
    {"similarequal", U"\u2243"},        // ASYMPTOTICALLY EQUAL TO
    {"star", U"\u22C6"},                // STAR OPERATOR
    {"triangle", U"\u25B3"},            // WHITE UP-POINTING TRIANGLE
    {"triangleinv", U"\u25BD"},         // WHITE DOWN-POINTING TRIANGLE
    {"triangleleft", U"\u25C1"},        // WHITE LEFT-POINTING TRIANGLE
    {"triangleright", U"\u25B7"},       // WHITE RIGHT-POINTING TRIANGLE
    {"visiblespace", U"\u2423"},        // OPEN BOX
});
static_assert(std::is_sorted(kTexNames.begin(), kTexNames.end(),
                             [](const TexName& a, const TexName& b) { return a.name < b.name; }));

}  // namespace

std::u32string_view FindTexGlyphName(std::string_view name) {
    const auto it = std::lower_bound(kTexNames.begin(), kTexNames.end(), name,
                                     [](const TexName& entry, std::string_view key) { return entry.name < key; });
    if (it == kTexNames.end() || it->name != name) return {};
    return it->text;
}

}  // namespace kp::fonts
