#pragma once
// The codespace ranges of a CMap: which byte sequences of a show string form one character code. A range
// <8140> <9FFC> holds every two-byte sequence whose first byte lies in 81..9F and whose second lies in
// 40..FC; each byte is checked against its own bounds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kp {

struct CodespaceRange {
    uint8_t length = 1;  // 1 to 4 bytes
    std::array<uint8_t, 4> low{};
    std::array<uint8_t, 4> high{};

    bool Holds(std::string_view code) const;
};

class CodespaceRanges {
public:
    // Adds the range of the two code strings; refused (false) when their lengths differ or lie outside 1..4,
    // or when kMaxCodespaceRanges are held already.
    bool Add(std::string_view low, std::string_view high);
    void Add(const CodespaceRange& range);

    bool Empty() const { return ranges_.empty(); }
    const std::vector<CodespaceRange>& Ranges() const { return ranges_; }

    // The byte length of the code that starts at position at of bytes (at < bytes.size()): the shortest range
    // the bytes fully match. Bytes that match no range take the length of the shortest range whose first
    // byte matches, else of the shortest range; without ranges, noRangeLength. Never more than the bytes
    // left, never less than 1.
    size_t CodeLengthAt(std::string_view bytes, size_t at, size_t noRangeLength) const;

private:
    std::vector<CodespaceRange> ranges_;
};

}  // namespace kp
