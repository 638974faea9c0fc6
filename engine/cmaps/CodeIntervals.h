#pragma once
// Disjoint intervals of character codes, one family per code length, each pointing at the definition (a
// bfchar, bfrange, cidchar, ... entry) that covers it. A later definition replaces the earlier ones over its
// span, as later entries of a CMap override earlier ones; older intervals are cut, never copied per code, so
// a range of 2^32 codes costs one interval.

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

#include "engine/cmaps/CharCode.h"

namespace kp {

class CodeIntervals {
public:
    // Points codes low..high of the given length (1 to 4) at definition; low <= high.
    void Assign(uint8_t length, uint32_t low, uint32_t high, uint32_t definition) {
        auto& segments = byLength_[length - 1];
        auto at = segments.lower_bound(low);
        if (at != segments.begin()) {
            auto previous = std::prev(at);
            if (previous->second.high >= low) {
                const Segment cut = previous->second;
                previous->second.high = low - 1;
                if (cut.high > high) segments.emplace(high + 1, Segment{cut.high, cut.definition});
            }
        }
        at = segments.lower_bound(low);
        while (at != segments.end() && at->first <= high) {
            const Segment covered = at->second;
            at = segments.erase(at);
            if (covered.high > high) {
                segments.emplace(high + 1, covered);
                break;
            }
        }
        segments.emplace(low, Segment{high, definition});
    }

    // The definition covering code, if any.
    std::optional<uint32_t> Find(CharCode code) const {
        if (code.length < 1 || code.length > byLength_.size()) return std::nullopt;
        const auto& segments = byLength_[code.length - 1];
        auto after = segments.upper_bound(code.value);
        if (after == segments.begin()) return std::nullopt;
        const auto& [low, segment] = *std::prev(after);
        if (segment.high < code.value) return std::nullopt;
        return segment.definition;
    }

    bool Empty() const {
        for (const auto& segments : byLength_) {
            if (!segments.empty()) return false;
        }
        return true;
    }

private:
    struct Segment {
        uint32_t high;
        uint32_t definition;
    };
    // Keyed by the low end of each interval.
    std::array<std::map<uint32_t, Segment>, 4> byLength_;
};

}  // namespace kp
