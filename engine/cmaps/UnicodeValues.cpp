// UTF-16BE destination strings decoded to characters, and the advance of a bfrange base value.
#include "engine/cmaps/UnicodeValues.h"

namespace kp {

// DecodeUtf16Value reads big-endian 16-bit units. It joins a high surrogate with a following low
// one into one code point and turns each unpaired surrogate into U+FFFD. AdvanceLastCharacter adds
// a bfrange offset to the last code point of a decoded base, refusing any result that is not a
// character.
std::u32string DecodeUtf16Value(std::string_view bytes) {
    std::u32string text;
    const auto unitAt = [&](size_t at) {
        return static_cast<char16_t>((static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]));
    };
    size_t at = 0;
    while (at + 1 < bytes.size()) {
        const char16_t unit = unitAt(at);
        at += 2;
        // A high surrogate without a low partner is replaced on its own; the unit after it is read
        // afresh, not swallowed.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (at + 1 < bytes.size()) {
                const char16_t low = unitAt(at);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    at += 2;
                    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                    text.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            text.push_back(kReplacementCharacter);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            text.push_back(kReplacementCharacter);
        } else {
            text.push_back(unit);
        }
    }
    if (at < bytes.size()) text.push_back(static_cast<uint8_t>(bytes[at]));
    return text;
}

std::optional<std::u32string> AdvanceLastCharacter(const std::u32string& base, uint32_t offset) {
    if (base.empty()) return std::u32string();  // <> maps every code of its range to no text
    // The sum is taken in 64 bits, so a large offset cannot wrap around into a small,
    // valid-looking code point.
    const uint64_t advanced = static_cast<uint64_t>(base.back()) + offset;
    if (advanced > 0x10FFFF || (advanced >= 0xD800 && advanced <= 0xDFFF)) return std::nullopt;
    std::u32string text = base;
    text.back() = static_cast<char32_t>(advanced);
    return text;
}

}  // namespace kp
