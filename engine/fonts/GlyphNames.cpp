/*
 * Turns a glyph name into Unicode text. The public function cuts the name at its first dot and
 * splits it at underscores. Each component is tried against the TeX table, then the glyph list,
 * then the uni and u hexadecimal forms, and the first that yields text wins.
 */
#include "engine/fonts/GlyphNames.h"

#include <cstdint>

#include "engine/fonts/GlyphList.h"
#include "engine/fonts/TexGlyphNames.h"

namespace kp::fonts {

namespace {

// The value of an upper-case hexadecimal digit, or -1.
int UpperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a run of upper-case hexadecimal digits (at most 8 are ever passed), or -1.
int64_t UpperHexValue(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits) {
        const int digit = UpperHexDigit(c);
        if (digit < 0) return -1;
        // Cannot overflow: with at most 8 digits the value stays below 16 to the 8th.
        value = value * 16 + digit;
    }
    return value;
}

bool IsScalarValue(int64_t value) {
    return value >= 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// "uniXXXX[XXXX...]": every group must be a code point, or the component gives nothing.
bool AppendUniName(std::string_view digits, std::u32string& out) {
    // Whole groups only: "uni0041" gives A, "uni00410042" gives AB, and "uni004" fails.
    if (digits.empty() || digits.size() % 4 != 0) return false;
    std::u32string text;
    for (size_t at = 0; at < digits.size(); at += 4) {
        const int64_t value = UpperHexValue(digits.substr(at, 4));
        if (!IsScalarValue(value)) return false;
        text.push_back(static_cast<char32_t>(value));
    }
    // Appended only after every group passes, so a bad group leaves out unchanged.
    out += text;
    return true;
}

// "uXXXX" to "uXXXXXX".
bool AppendUName(std::string_view digits, std::u32string& out) {
    // The length limit and the scalar check bound the value: "u1F600" gives U+1F600, while
    // "u110000" fails as above 10FFFF.
    if (digits.size() < 4 || digits.size() > 6) return false;
    const int64_t value = UpperHexValue(digits);
    if (!IsScalarValue(value)) return false;
    out.push_back(static_cast<char32_t>(value));
    return true;
}

void AppendComponent(std::string_view component, std::u32string& out) {
    if (component.empty()) return;
    if (const auto text = FindTexGlyphName(component); !text.empty()) {
        out += text;
        return;
    }
    if (const auto text = FindInGlyphList(component); !text.empty()) {
        out += text;
        return;
    }
    // A uni name whose digits fail still reaches the u test with digits starting "ni", which the
    // 'n' always rejects.
    if (component.starts_with("uni") && AppendUniName(component.substr(3), out)) return;
    if (component.starts_with("u")) AppendUName(component.substr(1), out);
}

}  // namespace

std::u32string GlyphNameToUnicode(std::string_view name) {
    // With no dot, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    std::u32string text;
    while (!name.empty()) {
        const size_t underscore = name.find('_');
        AppendComponent(name.substr(0, underscore), text);
        // An empty component, as in "a__b", appends nothing and splitting goes on; a trailing "_"
        // leaves an empty name, which ends the loop.
        if (underscore == std::string_view::npos) break;
        name.remove_prefix(underscore + 1);
    }
    return text;
}

}  // namespace kp::fonts
