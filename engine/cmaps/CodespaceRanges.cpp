// Codespace matching: a byte-by-byte check of each range, shortest lengths first.
#include "engine/cmaps/CodespaceRanges.h"

#include <algorithm>

#include "engine/cmaps/CMapLimits.h"

namespace kp {

// Holds tests a candidate code byte by byte against one range. Add builds ranges from the low and
// high strings of a codespace entry; it refuses mismatched or oversized pairs and stops taking
// ranges at kMaxCodespaceRanges. CodeLengthAt tries lengths 1 to kMaxCodeBytes against every range
// and returns the first length that any range holds. Failing that, it falls back on a first-byte
// match, then on the shortest range.
bool CodespaceRange::Holds(std::string_view code) const {
    if (code.size() != length) return false;
    for (size_t k = 0; k < length; ++k) {
        const auto byte = static_cast<uint8_t>(code[k]);
        if (byte < low[k] || byte > high[k]) return false;
    }
    return true;
}

bool CodespaceRanges::Add(std::string_view low, std::string_view high) {
    if (low.size() != high.size() || low.empty() || low.size() > kMaxCodeBytes) return false;
    if (ranges_.size() >= kMaxCodespaceRanges) return false;
    CodespaceRange range;
    range.length = static_cast<uint8_t>(low.size());
    for (size_t k = 0; k < low.size(); ++k) {
        range.low[k] = static_cast<uint8_t>(low[k]);
        range.high[k] = static_cast<uint8_t>(high[k]);
    }
    ranges_.push_back(range);
    return true;
}

// Once the limit is reached the range is dropped without any indication to the caller.
void CodespaceRanges::Add(const CodespaceRange& range) {
    if (ranges_.size() < kMaxCodespaceRanges) ranges_.push_back(range);
}

size_t CodespaceRanges::CodeLengthAt(std::string_view bytes, size_t at, size_t noRangeLength) const {
    const size_t left = bytes.size() - at;
    // The clamp keeps the result between 1 and the bytes left, so a caller always advances and
    // never reads past the end.
    const auto clamp = [left](size_t length) { return std::clamp<size_t>(length, 1, left); };
    if (ranges_.empty()) return clamp(noRangeLength);
    for (size_t length = 1; length <= kMaxCodeBytes && length <= left; ++length) {
        const std::string_view code = bytes.substr(at, length);
        for (const auto& range : ranges_) {
            if (range.Holds(code)) return length;
        }
    }
    // With ranges <00>-<80> and <8140>-<9FFC>, the bytes 81 20 match neither range. Still, 0x81
    // lies within the second range's first-byte bounds, so 2 is returned.
    const auto first = static_cast<uint8_t>(bytes[at]);
    size_t firstByteMatch = kMaxCodeBytes + 1;
    size_t shortest = kMaxCodeBytes + 1;
    for (const auto& range : ranges_) {
        shortest = std::min<size_t>(shortest, range.length);
        if (first >= range.low[0] && first <= range.high[0]) firstByteMatch = std::min<size_t>(firstByteMatch, range.length);
    }
    return clamp(firstByteMatch <= kMaxCodeBytes ? firstByteMatch : shortest);
}

}  // namespace kp
