#pragma once
// The writing direction of characters, as far as the words of a page need it: Hebrew, Arabic and the other
// right-to-left scripts against every other letter; digits, punctuation, symbols and marks take none.

#include <string_view>

namespace kp::unicode {

enum class Strong { None, LeftToRight, RightToLeft };

// The direction of c's script: RightToLeft for letters of right-to-left scripts (U+0590..U+08FF,
// U+FB1D..U+FDFF, U+FE70..U+FEFF, U+10800..U+10FFF, U+1E800..U+1EFFF), LeftToRight for other letters and
// ideographs, None for digits, punctuation, symbols, spaces and combining marks.
Strong StrongOf(char32_t c);

// The direction of the first character of text that has one.
Strong FirstStrongOf(std::u32string_view text);

// The same, answered without a call for one ASCII character: what almost every glyph of most text is.
inline Strong GlyphStrongOf(std::u32string_view text) {
    if (text.size() == 1 && text[0] < 0x80) {
        const char32_t c = text[0];
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ? Strong::LeftToRight : Strong::None;
    }
    return FirstStrongOf(text);
}

}  // namespace kp::unicode
