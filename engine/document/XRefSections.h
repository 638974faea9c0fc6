#pragma once
// The decoded form of one cross-reference stream section, shared by the chain walk (CrossReference.cpp) and
// the stream reader (XRefStreams.cpp).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>


namespace kp {

struct XRefStreamSection {
    std::vector<uint8_t> Data;  // the entries: decoded, PNG rows undone
    int64_t Widths[3] = {0, 0, 0};
    std::vector<std::pair<int64_t, int64_t>> Subsections;  // (first object number, count)
    std::optional<int32_t> Prev;

    int64_t EntryWidth() const { return Widths[0] + Widths[1] + Widths[2]; }
    int64_t EntryCount() const {
        int64_t total = 0;
        for (const auto& subsection : Subsections) total += subsection.second;
        return total;
    }
};

}  // namespace kp
