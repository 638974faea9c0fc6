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
    {"arrowbothv", U"\u2195"},          // UP DOWN ARROW
    {"arrowdblbothv", U"\u21D5"},       // UP DOWN DOUBLE ARROW
    {"bardbl", U"\u2225"},              // PARALLEL TO
    {"circledivide", U"\u2298"},        // CIRCLED DIVISION SLASH
    {"circledot", U"\u2299"},           // CIRCLED DOT OPERATOR
    {"compwordmark", U"\u200C"},        // the invisible ligature breaker: ZERO WIDTH NON-JOINER
    {"contintegraldisplay", U"\u222E"}, // CONTOUR INTEGRAL, the large form of the math extension fonts
    {"contintegraltext", U"\u222E"},    // CONTOUR INTEGRAL
    {"coproductdisplay", U"\u2210"},    // N-ARY COPRODUCT
    {"coproducttext", U"\u2210"},       // N-ARY COPRODUCT
    {"cwm", U"\u200C"},                 // the same, as some fonts name it
    {"diamondmath", U"\u22C4"},         // DIAMOND OPERATOR
    {"dotlessj", U"\u0237"},            // LATIN SMALL LETTER DOTLESS J (the glyph list gives a private use code)
    {"epsilon1", U"\u03F5"},            // GREEK LUNATE EPSILON SYMBOL
    {"follows", U"\u227B"},             // SUCCEEDS
    {"greatermuch", U"\u226B"},         // MUCH GREATER-THAN
    {"integraldisplay", U"\u222B"},     // INTEGRAL
    {"integraltext", U"\u222B"},        // INTEGRAL
    {"intersectiondisplay", U"\u22C2"}, // N-ARY INTERSECTION
    {"intersectionsq", U"\u2293"},      // SQUARE CAP
    {"intersectiontext", U"\u22C2"},    // N-ARY INTERSECTION
    {"latticetop", U"\u22A4"},          // DOWN TACK
    {"lessmuch", U"\u226A"},            // MUCH LESS-THAN
    {"mapsto", U"\u21A6"},              // RIGHTWARDS ARROW FROM BAR
    {"negationslash", U"\u0338"},       // COMBINING LONG SOLIDUS OVERLAY: the slash that negates the next relation
    {"ng", U"\u014B"},                  // LATIN SMALL LETTER ENG
    {"openbullet", U"\u25E6"},          // WHITE BULLET
    {"owner", U"\u220B"},               // CONTAINS AS MEMBER
    {"perthousandzero", U"\u2030"},     // the zero that completes a per mille sign drawn from percent
    {"pi1", U"\u03D6"},                 // GREEK PI SYMBOL
    {"precedes", U"\u227A"},            // PRECEDES
    {"productdisplay", U"\u220F"},      // N-ARY PRODUCT
    {"producttext", U"\u220F"},         // N-ARY PRODUCT
    {"rho1", U"\u03F1"},                // GREEK RHO SYMBOL
    {"similarequal", U"\u2243"},        // ASYMPTOTICALLY EQUAL TO
    {"square", U"\u25A1"},              // WHITE SQUARE
    {"squaresolid", U"\u25A0"},         // BLACK SQUARE
    {"star", U"\u22C6"},                // STAR OPERATOR
    {"subsetsqequal", U"\u2291"},       // SQUARE IMAGE OF OR EQUAL TO
    {"summationdisplay", U"\u2211"},    // N-ARY SUMMATION
    {"summationtext", U"\u2211"},       // N-ARY SUMMATION
    {"supersetsqequal", U"\u2292"},     // SQUARE ORIGINAL OF OR EQUAL TO
    {"triangle", U"\u25B3"},            // WHITE UP-POINTING TRIANGLE
    {"triangleinv", U"\u25BD"},         // WHITE DOWN-POINTING TRIANGLE
    {"triangleleft", U"\u25C1"},        // WHITE LEFT-POINTING TRIANGLE
    {"triangleright", U"\u25B7"},       // WHITE RIGHT-POINTING TRIANGLE
    {"turnstileleft", U"\u22A2"},       // RIGHT TACK
    {"turnstileright", U"\u22A3"},      // LEFT TACK
    {"uniondisplay", U"\u22C3"},        // N-ARY UNION
    {"unionmulti", U"\u228E"},          // MULTISET UNION
    {"unionsq", U"\u2294"},             // SQUARE CUP
    {"uniontext", U"\u22C3"},           // N-ARY UNION
    {"visiblespace", U"\u2423"},        // OPEN BOX
    {"wreathproduct", U"\u2240"},       // WREATH PRODUCT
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
