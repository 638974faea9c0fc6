/*
 * Encodes code points as UTF-8, either one at a time or a whole string; ToUtf8 builds a fresh
 * string from the string form.
 */
#include "platform/Utf8.h"

namespace pw {

void AppendUtf8(std::string& out, char32_t c) {
    // Invalid values are replaced before the length is chosen, so they go out as the three bytes
    // of U+FFFD.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes carry 11 bits: U+00E9 gives 0xC3 0xA9, that is 0xC0 | 0x03 and 0x80 | 0x29.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf8(std::string& out, std::u32string_view text) {
    // ASCII, which most text is, goes through a buffer appended a piece at a time, not byte by byte.
    out.reserve(out.size() + text.size());
    char buffer[512];
    size_t used = 0;
    for (const char32_t c : text) {
        if (c < 0x80) {
            buffer[used++] = static_cast<char>(c);
            // A full buffer falls through to the flush. The character is already in the buffer, so
            // nothing more is written for it.
            if (used < sizeof buffer) continue;
        }
        out.append(buffer, used);
        used = 0;
        if (c >= 0x80) AppendUtf8(out, c);
    }
    out.append(buffer, used);
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

}  // namespace pw
