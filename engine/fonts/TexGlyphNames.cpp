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
    {"Ifractur", U"\u2111"},            // BLACK-LETTER CAPITAL I, likewise
    {"Ng", U"\u014A"},                  // LATIN CAPITAL LETTER ENG
    {"Rfractur", U"\u211C"},            // BLACK-LETTER CAPITAL R, as the math symbol font spells it
    {"SS", U"SS"},                      // the capital form of germandbls in T1 fonts
    {"angbracketleft", U"\u27E8"},      // MATHEMATICAL LEFT ANGLE BRACKET
    {"angbracketleftBig", U"\u27E8"},   // MATHEMATICAL LEFT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketleftBigg", U"\u27E8"},  // MATHEMATICAL LEFT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketleftbig", U"\u27E8"},   // MATHEMATICAL LEFT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketleftbigg", U"\u27E8"},  // MATHEMATICAL LEFT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketright", U"\u27E9"},     // MATHEMATICAL RIGHT ANGLE BRACKET
    {"angbracketrightBig", U"\u27E9"},  // MATHEMATICAL RIGHT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketrightBigg", U"\u27E9"}, // MATHEMATICAL RIGHT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketrightbig", U"\u27E9"},  // MATHEMATICAL RIGHT ANGLE BRACKET: a larger size of the math extension font
    {"angbracketrightbigg", U"\u27E9"}, // MATHEMATICAL RIGHT ANGLE BRACKET: a larger size of the math extension font
    {"arrowbothv", U"\u2195"},          // UP DOWN ARROW
    {"arrowdblbothv", U"\u21D5"},       // UP DOWN DOUBLE ARROW
    {"backslashBig", U"\\"},            // REVERSE SOLIDUS: a larger size of the math extension font
    {"backslashBigg", U"\\"},           // REVERSE SOLIDUS: a larger size of the math extension font
    {"backslashbig", U"\\"},            // REVERSE SOLIDUS: a larger size of the math extension font
    {"backslashbigg", U"\\"},           // REVERSE SOLIDUS: a larger size of the math extension font
    {"bardbl", U"\u2225"},              // PARALLEL TO
    {"braceleftBig", U"{"},             // LEFT CURLY BRACKET: a larger size of the math extension font
    {"braceleftBigg", U"{"},            // LEFT CURLY BRACKET: a larger size of the math extension font
    {"braceleftbig", U"{"},             // LEFT CURLY BRACKET: a larger size of the math extension font
    {"braceleftbigg", U"{"},            // LEFT CURLY BRACKET: a larger size of the math extension font
    {"bracerightBig", U"}"},            // RIGHT CURLY BRACKET: a larger size of the math extension font
    {"bracerightBigg", U"}"},           // RIGHT CURLY BRACKET: a larger size of the math extension font
    {"bracerightbig", U"}"},            // RIGHT CURLY BRACKET: a larger size of the math extension font
    {"bracerightbigg", U"}"},           // RIGHT CURLY BRACKET: a larger size of the math extension font
    {"bracketleftBig", U"["},           // LEFT SQUARE BRACKET: a larger size of the math extension font
    {"bracketleftBigg", U"["},          // LEFT SQUARE BRACKET: a larger size of the math extension font
    {"bracketleftbig", U"["},           // LEFT SQUARE BRACKET: a larger size of the math extension font
    {"bracketleftbigg", U"["},          // LEFT SQUARE BRACKET: a larger size of the math extension font
    {"bracketrightBig", U"]"},          // RIGHT SQUARE BRACKET: a larger size of the math extension font
    {"bracketrightBigg", U"]"},         // RIGHT SQUARE BRACKET: a larger size of the math extension font
    {"bracketrightbig", U"]"},          // RIGHT SQUARE BRACKET: a larger size of the math extension font
    {"bracketrightbigg", U"]"},         // RIGHT SQUARE BRACKET: a larger size of the math extension font
    {"ceilingleftBig", U"\u2308"},      // LEFT CEILING: a larger size of the math extension font
    {"ceilingleftBigg", U"\u2308"},     // LEFT CEILING: a larger size of the math extension font
    {"ceilingleftbig", U"\u2308"},      // LEFT CEILING: a larger size of the math extension font
    {"ceilingleftbigg", U"\u2308"},     // LEFT CEILING: a larger size of the math extension font
    {"ceilingrightBig", U"\u2309"},     // RIGHT CEILING: a larger size of the math extension font
    {"ceilingrightBigg", U"\u2309"},    // RIGHT CEILING: a larger size of the math extension font
    {"ceilingrightbig", U"\u2309"},     // RIGHT CEILING: a larger size of the math extension font
    {"ceilingrightbigg", U"\u2309"},    // RIGHT CEILING: a larger size of the math extension font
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
    {"floorleftBig", U"\u230A"},        // LEFT FLOOR: a larger size of the math extension font
    {"floorleftBigg", U"\u230A"},       // LEFT FLOOR: a larger size of the math extension font
    {"floorleftbig", U"\u230A"},        // LEFT FLOOR: a larger size of the math extension font
    {"floorleftbigg", U"\u230A"},       // LEFT FLOOR: a larger size of the math extension font
    {"floorrightBig", U"\u230B"},       // RIGHT FLOOR: a larger size of the math extension font
    {"floorrightBigg", U"\u230B"},      // RIGHT FLOOR: a larger size of the math extension font
    {"floorrightbig", U"\u230B"},       // RIGHT FLOOR: a larger size of the math extension font
    {"floorrightbigg", U"\u230B"},      // RIGHT FLOOR: a larger size of the math extension font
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
    {"parenleftBig", U"("},             // LEFT PARENTHESIS: a larger size of the math extension font
    {"parenleftBigg", U"("},            // LEFT PARENTHESIS: a larger size of the math extension font
    {"parenleftbig", U"("},             // LEFT PARENTHESIS: a larger size of the math extension font
    {"parenleftbigg", U"("},            // LEFT PARENTHESIS: a larger size of the math extension font
    {"parenrightBig", U")"},            // RIGHT PARENTHESIS: a larger size of the math extension font
    {"parenrightBigg", U")"},           // RIGHT PARENTHESIS: a larger size of the math extension font
    {"parenrightbig", U")"},            // RIGHT PARENTHESIS: a larger size of the math extension font
    {"parenrightbigg", U")"},           // RIGHT PARENTHESIS: a larger size of the math extension font
    {"perthousandzero", U"\u2030"},     // the zero that completes a per mille sign drawn from percent
    {"pi1", U"\u03D6"},                 // GREEK PI SYMBOL
    {"precedes", U"\u227A"},            // PRECEDES
    {"prime", U"\u2032"},               // PRIME
    {"productdisplay", U"\u220F"},      // N-ARY PRODUCT
    {"producttext", U"\u220F"},         // N-ARY PRODUCT
    {"rho1", U"\u03F1"},                // GREEK RHO SYMBOL
    {"similarequal", U"\u2243"},        // ASYMPTOTICALLY EQUAL TO
    {"slashBig", U"/"},                 // SOLIDUS: a larger size of the math extension font
    {"slashBigg", U"/"},                // SOLIDUS: a larger size of the math extension font
    {"slashbig", U"/"},                 // SOLIDUS: a larger size of the math extension font
    {"slashbigg", U"/"},                // SOLIDUS: a larger size of the math extension font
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
    {"vextenddouble", U"\u2225"},       // PARALLEL TO: the double bar it stretches
    {"vextendsingle", U"\u2223"},       // DIVIDES: the single bar the math extension font stretches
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
