#include "engine/unicode/ReadingOrder.h"

#include <algorithm>

namespace kp::unicode {
namespace {

constexpr double kMinGutter = 0.8;     // em: the narrowest empty strip that parts columns
constexpr double kMinColumnWidth = 4;  // em: the narrowest column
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
std::vector<std::vector<size_t>> Split(const std::vector<TextWord>& words, const std::vector<size_t>& group,
                                       ExtentOf extent, double minGap, std::vector<Extent>* gaps = nullptr) {
    // The extents are worked out once and sorted with their words: this runs at every level of the cuts.
    struct Item {
        Extent Span;
        double Size;
        size_t Index;
    };
    std::vector<Item> items;
    items.reserve(group.size());
    for (const size_t index : group) items.push_back({extent(words[index]), words[index].FontSize, index});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.Span.Low != b.Span.Low ? a.Span.Low < b.Span.Low : a.Index < b.Index;
    });
    std::vector<std::vector<size_t>> parts;
    double reach = 0;
    double reachSize = 0;  // the size of the word that reaches furthest: the gap's other side
    for (const Item& item : items) {
        if (!parts.empty() && item.Span.Low - reach >= minGap * std::max(reachSize, item.Size)) {
            if (gaps != nullptr) gaps->push_back({reach, item.Span.Low});
            parts.emplace_back();
        } else if (parts.empty()) {
            parts.emplace_back();
        } else if (item.Span.High <= reach) {
            parts.back().push_back(item.Index);
            continue;
        }
        reach = item.Span.High;
        reachSize = item.Size;
        parts.back().push_back(item.Index);
    }
    return parts;
}

// The group's columns: Split along the baseline at gutters, where a part narrower than kMinColumnWidth em
// (a column of bullets, of line or paragraph numbers) is no column of its own but joins the part after it
// (the last joins the one before), so that a list item keeps its bullet.
std::vector<std::vector<size_t>> Columns(const std::vector<TextWord>& words, const std::vector<size_t>& group,
                                         std::vector<Extent>* gutters = nullptr) {
    std::vector<Extent> found;
    std::vector<std::vector<size_t>> parts = Split(words, group, Along, kMinGutter, &found);
    const auto narrow = [&words](const std::vector<size_t>& part) {
        double start = words[part.front()].Start, end = words[part.front()].End, size = 0;
        for (const size_t index : part) {
            start = std::min(start, words[index].Start);
            end = std::max(end, words[index].End);
            size = std::max(size, words[index].FontSize);
        }
        return end - start < kMinColumnWidth * size;
    };
    for (size_t at = 0; parts.size() > 1 && at < parts.size();) {
        if (!narrow(parts[at])) {
            ++at;
            continue;
        }
        const size_t into = at + 1 < parts.size() ? at + 1 : at - 1;
        parts[into].insert(parts[into].end(), parts[at].begin(), parts[at].end());
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(at));
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(at < found.size() ? at : found.size() - 1));
        if (into < at) --at;
    }
    if (gutters != nullptr) *gutters = std::move(found);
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
        bool Leaf = false;  // known to be a block: a band with no gutter, which no cut divides
    };
    std::vector<Pending> pending;
    if (!chosen.empty()) pending.push_back({chosen, 0, false});
    // Parts are pushed last first, so that the first is read first.
    const auto pushInOrder = [&pending](std::vector<Pending>& parts) {
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(std::move(*part));
    };
    while (!pending.empty()) {
        Pending item = std::move(pending.back());
        pending.pop_back();
        if (item.Leaf || item.Depth >= kMaxCutDepth || item.Group.size() <= 1) {
            blocks.push_back(std::move(item.Group));
            continue;
        }
        const int depth = item.Depth + 1;
        std::vector<Pending> parts;
        for (auto& column : Columns(words, item.Group)) parts.push_back({std::move(column), depth, false});
        if (parts.size() > 1) {
            pushInOrder(parts);
            continue;
        }
        parts.clear();
        std::vector<std::vector<size_t>> bands = Split(words, item.Group, Across, kMinBandGap);
        if (bands.size() <= 1) {
            blocks.push_back(std::move(item.Group));
            continue;
        }
        // Bands that share a column gutter with the band before them are read with it, as one group. A band
        // without a gutter is a block: it was cut at every gap across, so no cut divides it.
        std::vector<Extent> previousGutters;
        for (auto& band : bands) {
            std::vector<Extent> gutters;
            Columns(words, band, &gutters);
            if (!parts.empty() && !gutters.empty() && SharesGutter(previousGutters, gutters)) {
                Pending& joined = parts.back();
                joined.Group.insert(joined.Group.end(), band.begin(), band.end());
                joined.Leaf = false;
            } else {
                parts.push_back({std::move(band), depth, gutters.empty()});
            }
            previousGutters = std::move(gutters);
        }
        pushInOrder(parts);
    }
    return blocks;
}

}  // namespace kp::unicode
