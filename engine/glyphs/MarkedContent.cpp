/*
 * Decodes PDF text strings into UTF-32 and tracks nested marked content so that glyphs can be tied
 * to an /ActualText span. DecodeTextString picks the decoding from a leading byte-order mark:
 * UTF-16BE, UTF-8, or else PDFDocEncoding through its glyph-name table. MarkedContent counts every
 * open level, keeps a stack entry for levels up to kMaxDepth, and holds at most one span open at a
 * time.
 */
#include "engine/glyphs/MarkedContent.h"

#include "engine/fonts/Encodings.h"
#include "engine/fonts/GlyphNames.h"

namespace kp::glyphs {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string FromUtf16(std::string_view bytes) {
    std::u32string text;
    // An odd trailing byte is dropped; a high surrogate joins a following low one, e.g. D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and an unpaired surrogate becomes U+FFFD.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto unit = static_cast<char32_t>(static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]));
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
            const auto low = static_cast<char32_t>(static_cast<uint8_t>(bytes[at + 2]) << 8 |
                                                   static_cast<uint8_t>(bytes[at + 3]));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
                continue;
            }
        }
        text += unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit;
    }
    return text;
}

std::u32string FromUtf8(std::string_view bytes) {
    std::u32string text;
    size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[at]);
        // The lead byte's high bits give the count of continuation bytes; a continuation byte or
        // 0xF8..0xFF as lead gives 4, which is rejected. E.g. C3 A9: extra 1, value (0xC3 & 0x1F)
        // << 6 | 0x29 = 0xE9.
        const size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
        char32_t value = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        // Checks that every continuation byte lies inside the input before any is read.
        bool valid = extra < 4 && at + extra < bytes.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(bytes[at + k]);
            valid = (next & 0xC0) == 0x80;
            value = value << 6 | (next & 0x3F);
        }
        if (!valid || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            text += kReplacement;  // a broken sequence costs its lead byte only
            ++at;
            continue;
        }
        text += value;
        at += extra + 1;
    }
    return text;
}

std::u32string FromPdfDoc(std::string_view bytes) {
    const fonts::EncodingTable& table = fonts::EncodingTableOf(fonts::BaseEncoding::PDFDoc);
    std::u32string text;
    for (const char byte : bytes) {
        const auto code = static_cast<uint8_t>(byte);
        const std::string_view name = table[code];
        if (name.empty()) {
            // Control characters have no glyph name; tabs and line ends keep their meaning in a text string.
            text += code < 0x20 ? static_cast<char32_t>(code) : kReplacement;
            continue;
        }
        const std::u32string value = fonts::GlyphNameToUnicode(name);
        text += value.empty() ? std::u32string(1, kReplacement) : value;
    }
    return text;
}

}  // namespace

std::u32string DecodeTextString(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF) {
        return FromUtf16(bytes.substr(2));
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return FromUtf8(bytes.substr(3));
    return FromPdfDoc(bytes);
}

void MarkedContent::Begin(std::optional<std::u32string> actualText) {
    ++depth_;
    // Levels past kMaxDepth are only counted, so their EMC balances without touching the stack.
    if (depth_ > kMaxDepth) return;
    int32_t span = -1;
    // A span opens only when none is open: an /ActualText nested inside another is dropped, and
    // its glyphs belong to the outer span.
    if (actualText && openSpan_ < 0) {
        span = static_cast<int32_t>(spans_.size());
        spans_.push_back(std::move(*actualText));
        openSpan_ = span;
    }
    spanOfLevel_.push_back(span);
}

void MarkedContent::End() {
    if (depth_ == 0) return;
    // Compares the depth before the decrement: a level closed while past kMaxDepth pushed no
    // entry.
    if (depth_-- > kMaxDepth) return;
    // Closing the level that opened the span lets a later BDC open a new one.
    if (spanOfLevel_.back() >= 0) openSpan_ = -1;
    spanOfLevel_.pop_back();
}

void MarkedContent::CloseTo(size_t depth) {
    while (depth_ > depth) End();
}

}  // namespace kp::glyphs
