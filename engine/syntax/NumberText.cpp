/*
 * Wraps the platform's number conversions and converts colours to and from PDF RGB component text.
 * A colour is a 32-bit value with red in its low byte. A value whose top byte is 0xFF is an index
 * into a table of system colours.
 */
#include "engine/syntax/NumberText.h"

#include <array>
#include <charconv>

namespace kp {

double ParseNumber(std::string_view text) { return pw::StrToFloat(text); }

// Uses general format with 15 significant digits.
std::string FormatNumber(double value) { return pw::FloatToStrF(value, pw::FloatFormat::General, 15, 0); }

std::string FormatNumberFixed(double value, pw::FloatFormat format, int precision, int digits) {
    return pw::FloatToStrF(value, format, precision, digits);
}

bool TryParseInteger(std::string_view text, int32_t& value) { return pw::TryStrToInt(text, value); }

namespace {

// The classic default values of the Windows system colours, by index (scroll bar, background, ...).
constexpr std::array<uint32_t, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

uint32_t ResolveColour(uint32_t colour) {
    // Any top byte other than 0xFF is dropped, so 0x12345678 gives 0x345678. With 0xFF, the low
    // byte is an index, so 0xFF000005 gives 0xFFFFFF and an index of 31 or more gives 0.
    if ((colour & 0xFF000000u) != 0xFF000000u) return colour & 0xFFFFFF;
    const uint32_t index = colour & 0xFF;
    return index < kSystemColours.size() ? kSystemColours[index] : 0;
}

std::string Component(uint32_t value) {
    char buffer[32];
    // Uses four decimals, so 128 gives "0.5020".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value / 255.0, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string ColorToPDF(uint32_t colour) {
    const uint32_t rgb = ResolveColour(colour);
    // Red comes first from the low byte, so 0x0000FF gives "1.0000 0.0000 0.0000".
    return Component(rgb & 0xFF) + " " + Component(rgb >> 8 & 0xFF) + " " + Component(rgb >> 16 & 0xFF);
}

int32_t ParseRGBColor(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    uint32_t value = 0;
    unsigned shift = 0;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view token = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // A token starting with 'r', such as the rg operator, ends the scan. "1 0.5 0 rg" gives
        // 255 + (128 << 8) = 0x80FF.
        if (!token.empty() && token.front() == 'r') break;
        // Rounding is half to even, so 0.5 * 255 = 127.5 becomes 128 and 0.3 * 255 = 76.5 becomes
        // 76.
        const int64_t component = pw::RoundHalfEven(static_cast<long double>(ParseNumber(token)) * 255);
        // Components past the third have no byte of their own in a 32-bit colour.
        if (shift < 32) value += static_cast<uint32_t>(component) << shift;
        shift += 8;
    }
    // The value is returned as signed, so a fourth component of 1 sets the top byte and makes the
    // result negative.
    return static_cast<int32_t>(value);
}

}  // namespace kp
