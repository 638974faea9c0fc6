/*
 * Decodes and encodes ASCIIHex data. A table built at compile time gives every byte its digit
 * value or one of three classes (skip, end, illegal), and DecodeDigits walks the input through it,
 * pairing digits into bytes; Decode first insists on the closing ">", and HexEncode writes
 * upper-case pairs.
 */
#include "engine/filters/AsciiHexFilter.h"

#include <array>

#include "engine/filters/FilterErrors.h"

namespace kp {

namespace {

constexpr uint8_t kSkip = 16;     // space, LF, CR, TAB
constexpr uint8_t kEnd = 17;      // ">"
constexpr uint8_t kIllegal = 18;  // everything else

// The class of every byte: its digit value for 0-9, A-F and a-f (lower case counts as upper case).
constexpr std::array<uint8_t, 256> MakeHexClasses() {
    std::array<uint8_t, 256> table{};
    // Every byte starts illegal; digits, the four whitespace bytes and ">" are then overwritten,
    // so the class values 16 to 18 never clash with digit values 0 to 15.
    for (auto& entry : table) entry = kIllegal;
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<uint8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) table[c] = table[c + ('a' - 'A')] = static_cast<uint8_t>(c - 'A' + 10);
    table[' '] = table['\n'] = table['\r'] = table['\t'] = kSkip;
    table['>'] = kEnd;
    return table;
}
constexpr std::array<uint8_t, 256> kHexClasses = MakeHexClasses();

constexpr char kUpperDigits[] = "0123456789ABCDEF";

std::string HexEncode(std::string_view bytes) {
    // The buffer starts filled with ">" so its last character is already the marker; the loop
    // overwrites the first two characters per byte.
    std::string out(bytes.size() * 2 + 1, '>');
    char* p = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        *p++ = kUpperDigits[b >> 4];
        *p++ = kUpperDigits[b & 15];
    }
    return out;
}

}  // namespace

std::vector<uint8_t> TkpAsciiHexFilter::DecodeDigits(std::string_view digits, uint64_t maxSize) {
    // Two digits make one byte, so the output never passes half the input (plus a lone final digit).
    std::vector<uint8_t> out(digits.size() / 2 + 1);
    size_t count = 0;
    int high = -1;
    for (const char c : digits) {
        const uint8_t cls = kHexClasses[static_cast<uint8_t>(c)];
        if (cls < 16) {
            if (high < 0) {
                high = cls;
            } else {
                out[count++] = static_cast<uint8_t>(high << 4 | cls);
                high = -1;
            }
        } else if (cls == kEnd) {
            // Everything after the first ">" is ignored, illegal bytes included.
            break;
        } else if (cls == kIllegal) {
            throw pw::Exception(std::string(filters::msg::kIllegalCharacter));
        }
    }
    // An odd digit count pads the last digit: "ABC" gives 0xAB and 0xC0.
    if (high >= 0) out[count++] = static_cast<uint8_t>(high << 4);
    // The ceiling is checked only once the whole input has been decoded into the buffer.
    if (count > maxSize) filters::RaiseDecodedSizeLimit(maxSize);
    out.resize(count);
    return out;
}

std::vector<uint8_t> TkpAsciiHexFilter::Decode(std::string_view input, uint64_t maxSize) {
    // Empty input has no marker and fails the same way.
    if (input.empty() || input.back() != '>') throw pw::Exception(std::string(filters::msg::kEndOfDataMarker));
    return DecodeDigits(input.substr(0, input.size() - 1), maxSize);
}

std::unique_ptr<pw::MemoryStream> TkpAsciiHexFilter::DecodeStream(const pw::MemoryStream& data) const {
    auto result = std::make_unique<pw::MemoryStream>(Decode(data.View()));
    result->Seek(0, pw::SeekOrigin::End);
    return result;
}

std::string TkpAsciiHexFilter::DecodeString(std::string_view text) const {
    return ThroughStream(text, [this](const pw::MemoryStream& input) { return DecodeStream(input); });
}

std::unique_ptr<pw::MemoryStream> TkpAsciiHexFilter::EncodeStream(const pw::MemoryStream& data) const {
    return std::make_unique<pw::MemoryStream>(std::string_view(HexEncode(data.View())));
}

// The text form calls HexEncode directly rather than going through a stream.
std::string TkpAsciiHexFilter::EncodeString(std::string_view text) const { return HexEncode(text); }

}  // namespace kp
