#include "engine/unicode/ReadingOrder.h"

#include <algorithm>

namespace kp::unicode {
namespace {

constexpr double kMinGutter = 0.8;     // em: the narrowest empty strip that parts columns
constexpr double kMinBandGap = 0.5;    // em: the lowest empty strip that parts bands
constexpr double kBoxAbove = 0.8;      // em of a word's box above its baseline
constexpr double kBoxBelow = 0.2;

struct Extent {
    double Low = 0, High = 0;
};

Extent Along(const TextWord& word) { return {word.Start, word.End}; }
Extent Across(const TextWord& word) { return {word.Baseline - kBoxAbove * word.FontSize, word.Baseline + kBoxBelow * word.FontSize}; }

// The group's words split where an empty strip at least minGap em wide (em of the larger size of the two
// words on either side) crosses it along extent; the gaps found are returned in gaps (their low and high
// edges).
template <typename ExtentOf>
std::vector<std::vector<size_t>> Split(const std::vector<TextWord>& words, std::vector<size_t> group, ExtentOf extent,
                                       double minGap, std::vector<Extent>* gaps = nullptr) {
    std::stable_sort(group.begin(), group.end(),
                     [&](size_t a, size_t b) { return extent(words[a]).Low < extent(words[b]).Low; });
    std::vector<std::vector<size_t>> parts;
    double reach = 0;
    double reachSize = 0;  // the size of the word that reaches furthest: the gap's other side
    for (const size_t index : group) {
        const TextWord& word = words[index];
        const Extent e = extent(word);
        if (!parts.empty() && e.Low - reach >= minGap * std::max(reachSize, word.FontSize)) {
            if (gaps != nullptr) gaps->push_back({reach, e.Low});
            parts.emplace_back();
        } else if (parts.empty()) {
            parts.emplace_back();
        } else if (e.High <= reach) {
            parts.back().push_back(index);
            continue;
        }
        reach = e.High;
        reachSize = word.FontSize;
        parts.back().push_back(index);
    }
    return parts;
}

bool SharesGutter(const std::vector<Extent>& a, const std::vector<Extent>& b) {
    for (const Extent& x : a) {
        for (const Extent& y : b) {
            if (x.Low < y.High && y.Low < x.High) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<size_t>> ReadingBlocks(const std::vector<TextWord>& words, const std::vector<size_t>& chosen) {
    std::vector<std::vector<size_t>> blocks;
    struct Pending {
        std::vector<size_t> Group;
        int Depth = 0;
    };
    std::vector<Pending> pending;
    if (!chosen.empty()) pending.push_back({chosen, 0});
    while (!pending.empty()) {
        Pending item = std::move(pending.back());
        pending.pop_back();
        std::vector<std::vector<size_t>> parts;
        if (item.Depth < kMaxCutDepth && item.Group.size() > 1) {
            parts = Split(words, item.Group, Along, kMinGutter);
            if (parts.size() == 1) {
                // Bands, then bands that share a column gutter joined again.
                std::vector<std::vector<size_t>> bands = Split(words, item.Group, Across, kMinBandGap);
                parts.clear();
                std::vector<Extent> previousGutters;
                for (auto& band : bands) {
                    std::vector<Extent> gutters;
                    Split(words, band, Along, kMinGutter, &gutters);
                    if (!parts.empty() && !gutters.empty() && SharesGutter(previousGutters, gutters)) {
                        parts.back().insert(parts.back().end(), band.begin(), band.end());
                    } else {
                        parts.push_back(std::move(band));
                    }
                    previousGutters = std::move(gutters);
                }
            }
        }
        if (parts.size() <= 1) {
            blocks.push_back(std::move(item.Group));
            continue;
        }
        // The first part is read first: pushed last.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back({std::move(*part), item.Depth + 1});
    }
    return blocks;
}

}  // namespace kp::unicode
