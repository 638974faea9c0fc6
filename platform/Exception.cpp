/*
 * Builds the platform's error messages: FillMessage substitutes placeholders, ReadableToken and
 * OneLineMessage escape bytes through the shared AppendHexByte, and EFOpenError fills the
 * open-file pattern.
 */
#include "platform/Exception.h"

namespace pw {

std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> fills) {
    std::string out;
    out.reserve(pattern.size() + 16);
    auto next = fills.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder is taken only while fills remain; extra %s or %d stay literal, extra fills
        // are ignored, and a trailing '%' is copied as it is. E.g. "a %s b %d" with {"x"} gives "a
        // x b %d".
        if (next != fills.end() && pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
            out.append(*next++);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

std::string FillMessage(std::string_view pattern, int64_t fill) {
    const std::string text = std::to_string(fill);
    // The number is written as decimal text and fills the first %s or %d.
    return FillMessage(pattern, {text});
}

namespace {

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 15]);
}

}  // namespace

std::string ReadableToken(std::string_view token) {
    // The cut comes before escaping, so the limit counts input bytes; escaped output can reach
    // four times that, plus the dots.
    const bool cut = token.size() > kMaxQuotedToken;
    if (cut) token = token.substr(0, kMaxQuotedToken);
    std::string out;
    out.reserve(token.size() + 8);
    for (const char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out.push_back(c);
        } else {
            AppendHexByte(out, byte);
        }
    }
    if (cut) out += "...";
    return out;
}

std::string OneLineMessage(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            AppendHexByte(out, byte);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

EFOpenError::EFOpenError(std::string_view fileName, std::string_view systemText)
    : Exception(FillMessage(msg::kCannotOpenFile, {fileName, systemText})) {}

}  // namespace pw
