#include "engine/unicode/ScriptDirection.h"

namespace kp::unicode {

Strong StrongOf(char32_t c) {
    if (c < 0x80) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ? Strong::LeftToRight : Strong::None;
    }
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF)) {
        // Arabic-Indic digits and the marks of these blocks go with whatever surrounds them.
        const bool neutral = (c >= 0x0591 && c <= 0x05BD) || (c >= 0x0610 && c <= 0x061A) ||
                             (c >= 0x064B && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
        return neutral ? Strong::None : Strong::RightToLeft;
    }
    // Latin-1 punctuation and symbols, combining marks, general punctuation, symbols and arrows, CJK
    // punctuation, private use and specials take no direction.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x2BFF) ||
        (c >= 0x3000 && c <= 0x303F) || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFE00 && c <= 0xFE6F) ||
        (c >= 0xFF00 && c <= 0xFF20) || c >= 0xFFF0) {
        return Strong::None;
    }
    return Strong::LeftToRight;
}

Strong FirstStrongOf(std::u32string_view text) {
    for (const char32_t c : text) {
        if (const Strong strong = StrongOf(c); strong != Strong::None) return strong;
    }
    return Strong::None;
}

}  // namespace kp::unicode
