#include "engine/unicode/ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kp::unicode {
namespace {

constexpr double kMinGutter = 0.8;     // em: the narrowest empty strip that parts columns
constexpr double kMinColumnWidth = 4;  // em: the narrowest column
constexpr double kMinBandGap = 0.5;    // em: the lowest empty strip that parts bands
constexpr double kRowTolerance = 0.5;  // em: baselines this close are one row
// A table: rows that mostly run across its gutters, with cells of at most this many words on average.
constexpr double kMaxTableCellWords = 2.5;
constexpr size_t kMinTableColumns = 3;
// A page's header or footer: at most this many rows at the top or the bottom, at least this many em apart
// from the rest.
constexpr size_t kMaxMarginRows = 2;
constexpr double kMinMarginGap = 2;
// Columns are columns of a group when each spans at least this share of its height.
constexpr double kMinColumnHeight = 0.25;
constexpr double kBoxAbove = 0.8;      // em of a word's box above its baseline
constexpr double kBoxBelow = 0.2;

struct Extent {
    double Low = 0, High = 0;
};

// A group of words held twice, in the two orders the cuts scan: by where they start along the baseline and
// by where they start across it (ties by index). Parts of a group are filtered from its lists, which keeps
// them in order, so the page's words are sorted once and never again.
struct Group {
    std::vector<size_t> ByAlong;
    std::vector<size_t> ByAcross;
};

class Cutter {
public:
    Cutter(const std::vector<TextWord>& words, const std::vector<size_t>& chosen)
        : words_(words), along_(words.size()), across_(words.size()), part_(words.size(), 0) {
        for (const size_t index : chosen) {
            const TextWord& word = words[index];
            along_[index] = {word.Start, word.End};
            across_[index] = {word.Baseline - kBoxAbove * word.FontSize, word.Baseline + kBoxBelow * word.FontSize};
        }
    }

    Group Whole(const std::vector<size_t>& chosen) const {
        Group group{chosen, chosen};
        SortBy(group.ByAlong, along_);
        SortBy(group.ByAcross, across_);
        return group;
    }

    // The group's columns, read left to right (none when there is one): parts along the baseline at gutters,
    // where a part narrower than kMinColumnWidth em (a column of bullets, of line or paragraph numbers) is no
    // column of its own but joins the part after it (the last joins the one before), so that a list item
    // keeps its bullet. The gutters left between the columns go to gutters.
    std::vector<Group> Columns(const Group& group, std::vector<Extent>* gutters = nullptr) {
        std::vector<Extent> found;
        const size_t count = Split(group.ByAlong, along_, kMinGutter, found);
        if (count > 1) {
            // Each part's reach and size, then narrow parts folded into their neighbours; alive lists the
            // parts left, in order, and into where each folded part went.
            struct Reach {
                double Start = 0, End = 0, Size = 0;
                bool Seen = false;
            };
            std::vector<Reach> reach(count);
            for (const size_t index : group.ByAlong) {
                Reach& r = reach[part_[index]];
                const TextWord& word = words_[index];
                if (!r.Seen) r = {word.Start, word.End, 0, true};
                r.Start = std::min(r.Start, word.Start);
                r.End = std::max(r.End, word.End);
                r.Size = std::max(r.Size, word.FontSize);
            }
            std::vector<size_t> alive(count);
            std::vector<size_t> into(count);
            for (size_t at = 0; at < count; ++at) alive[at] = into[at] = at;
            const auto narrow = [&reach](size_t part) {
                return reach[part].End - reach[part].Start < kMinColumnWidth * reach[part].Size;
            };
            for (size_t at = 0; alive.size() > 1 && at < alive.size();) {
                if (!narrow(alive[at])) {
                    ++at;
                    continue;
                }
                const size_t target = at + 1 < alive.size() ? at + 1 : at - 1;
                Reach& joined = reach[alive[target]];
                const Reach& folded = reach[alive[at]];
                joined = {std::min(joined.Start, folded.Start), std::max(joined.End, folded.End),
                          std::max(joined.Size, folded.Size), true};
                into[alive[at]] = alive[target];
                alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
                found.erase(found.begin() + static_cast<std::ptrdiff_t>(at < found.size() ? at : found.size() - 1));
                if (target < at) --at;
            }
            // Each original part's column: follow where it was folded to its live part.
            std::vector<size_t> column(count, 0);
            for (size_t at = 0; at < alive.size(); ++at) column[alive[at]] = at;
            std::vector<size_t> final(count);
            for (size_t part = 0; part < count; ++part) {
                size_t live = part;
                while (into[live] != live) live = into[live];
                final[part] = column[live];
            }
            if (gutters != nullptr) *gutters = std::move(found);
            if (alive.size() == 1) return {};
            for (const size_t index : group.ByAlong) part_[index] = static_cast<uint32_t>(final[part_[index]]);
            return Distribute(group, alive.size());
        }
        if (gutters != nullptr) *gutters = std::move(found);
        return {};
    }

    // The group's bands, read top to bottom (none when there is one): parts across at empty strips at least
    // kMinBandGap em high; the strips go to gaps.
    std::vector<Group> Bands(const Group& group, std::vector<Extent>* gaps = nullptr) {
        std::vector<Extent> found;
        const size_t count = Split(group.ByAcross, across_, kMinBandGap, found);
        if (gaps != nullptr) *gaps = std::move(found);
        return count > 1 ? Distribute(group, count) : std::vector<Group>{};
    }

    // Whether a group with gutters is a table rather than columns of text: cut at its gutters (narrow parts
    // too), its rows mostly hold words on both sides of a gutter, and its cells are short. Columns of text
    // hold several words in each of their lines; a table read column by column loses its rows. One with two
    // parts has a cell in both on every row; one row with short cells (a table's row standing apart, a
    // form's line of fields) is one too.
    bool IsTable(const Group& group) {
        std::vector<Extent> unused;
        const size_t parts = Split(group.ByAlong, along_, kMinGutter, unused);
        if (parts < 2) return false;
        size_t rows = 0, spanning = 0, cells = 0, cellsInRow = 0;
        std::vector<size_t> rowOfPart(parts, 0);  // the last row (from 1) a part had a word in
        double rowBaseline = 0, rowSize = 0;
        for (const size_t index : group.ByAcross) {
            const TextWord& word = words_[index];
            if (rows == 0 || std::fabs(word.Baseline - rowBaseline) > kRowTolerance * std::max(rowSize, word.FontSize)) {
                if (cellsInRow >= 2) ++spanning;
                ++rows;
                rowBaseline = word.Baseline;
                rowSize = word.FontSize;
                cellsInRow = 0;
            }
            if (rowOfPart[part_[index]] != rows) {
                rowOfPart[part_[index]] = rows;
                ++cells;
                ++cellsInRow;
            }
        }
        if (cellsInRow >= 2) ++spanning;
        // Two parts of several rows may as well be two columns of short lines (an index, a list of names),
        // which read column by column: such a table has a cell in both parts on every row (an index's
        // columns rarely end together, nor do their entries all keep to one line).
        if (parts < kMinTableColumns && rows > 1 && spanning < rows) return false;
        return spanning * 2 >= rows &&
               static_cast<double>(group.ByAcross.size()) <= kMaxTableCellWords * static_cast<double>(cells);
    }

    // Whether one of the columns spans less than kMinColumnHeight of the group's height.
    bool Lopsided(const Group& group, const std::vector<Group>& columns) const {
        const auto height = [this](const std::vector<size_t>& byAcross) {
            double bottom = across_[byAcross.front()].High;
            for (const size_t index : byAcross) bottom = std::max(bottom, across_[index].High);
            return bottom - across_[byAcross.front()].Low;
        };
        const double whole = height(group.ByAcross);
        return std::any_of(columns.begin(), columns.end(),
                           [&](const Group& column) { return height(column.ByAcross) < kMinColumnHeight * whole; });
    }

    // The number of rows of a group, up to limit + 1.
    size_t RowsUpTo(const Group& group, size_t limit) const {
        std::vector<double> baselines;
        for (const size_t index : group.ByAcross) {
            const TextWord& word = words_[index];
            const bool known = std::any_of(baselines.begin(), baselines.end(), [&word](double baseline) {
                return std::fabs(word.Baseline - baseline) <= kRowTolerance * word.FontSize;
            });
            if (known) continue;
            baselines.push_back(word.Baseline);
            if (baselines.size() > limit) break;
        }
        return baselines.size();
    }

    // The page's words as header, body and footer: a band of at most kMaxMarginRows rows at the top (the
    // bottom) that stands at least kMinMarginGap em of its size apart from the rest is the header (footer).
    // They are read before and after the body, whatever columns the body has: a footer at the left margin
    // is not the end of the left column. Only a page that has columns is looked at: on one without, the
    // cuts across read a header and a footer where they stand anyway.
    std::vector<Group> Margins(Group whole) {
        if (Columns(whole).empty()) return {std::move(whole)};
        std::vector<Extent> gaps;
        std::vector<Group> bands = Bands(whole, &gaps);
        if (bands.size() < 2) return {std::move(whole)};
        const auto apart = [&](const Group& band, const Extent& gap) {
            double size = 0;
            for (const size_t index : band.ByAcross) size = std::max(size, words_[index].FontSize);
            return gap.High - gap.Low >= kMinMarginGap * size && RowsUpTo(band, kMaxMarginRows) <= kMaxMarginRows;
        };
        const bool header = apart(bands.front(), gaps.front());
        const bool footer = bands.size() > (header ? 2u : 1u) && apart(bands.back(), gaps.back());
        if (!header && !footer) return {std::move(whole)};
        std::vector<Group> parts;
        const size_t first = header ? 1 : 0;
        const size_t last = footer ? bands.size() - 1 : bands.size();
        if (header) parts.push_back(std::move(bands.front()));
        Group body;
        for (size_t at = first; at < last; ++at) {
            body.ByAlong.insert(body.ByAlong.end(), bands[at].ByAlong.begin(), bands[at].ByAlong.end());
            body.ByAcross.insert(body.ByAcross.end(), bands[at].ByAcross.begin(), bands[at].ByAcross.end());
        }
        // The bands' along lists are each in order, not together.
        SortBy(body.ByAlong, along_);
        parts.push_back(std::move(body));
        if (footer) parts.push_back(std::move(bands.back()));
        return parts;
    }

private:
    // Sorts order by the low edges of extent, ties by index. The keys are sorted beside their indexes, which
    // keeps the comparisons in the cache; words in content order are often in order already across.
    static void SortBy(std::vector<size_t>& order, const std::vector<Extent>& extent) {
        const auto before = [&extent](size_t a, size_t b) {
            return extent[a].Low != extent[b].Low ? extent[a].Low < extent[b].Low : a < b;
        };
        if (std::is_sorted(order.begin(), order.end(), before)) return;
        struct Keyed {
            double Low;
            size_t Index;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(order.size());
        for (const size_t index : order) keyed.push_back({extent[index].Low, index});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.Low != b.Low ? a.Low < b.Low : a.Index < b.Index;
        });
        for (size_t at = 0; at < order.size(); ++at) order[at] = keyed[at].Index;
    }

    // Numbers the parts of words (sorted by extent's low edge) that an empty strip at least minGap em wide
    // (em of the larger size of the two words on either side) separates, into part_; the gaps found go to
    // gaps (their low and high edges). Returns the number of parts.
    size_t Split(const std::vector<size_t>& sorted, const std::vector<Extent>& extent, double minGap,
                 std::vector<Extent>& gaps) {
        size_t parts = 0;
        double reach = 0;
        double reachSize = 0;  // the size of the word that reaches furthest: the gap's other side
        for (const size_t index : sorted) {
            const Extent& span = extent[index];
            const double size = words_[index].FontSize;
            if (parts > 0 && span.Low - reach >= minGap * std::max(reachSize, size)) {
                gaps.push_back({reach, span.Low});
                ++parts;
            } else if (parts == 0) {
                parts = 1;
            } else if (span.High <= reach) {
                part_[index] = static_cast<uint32_t>(parts - 1);
                continue;
            }
            reach = span.High;
            reachSize = size;
            part_[index] = static_cast<uint32_t>(parts - 1);
        }
        return parts;
    }

    // The group's words sent to the parts part_ gives them, each part's lists in the group's orders.
    std::vector<Group> Distribute(const Group& group, size_t count) const {
        std::vector<Group> parts(count);
        for (const size_t index : group.ByAlong) parts[part_[index]].ByAlong.push_back(index);
        for (const size_t index : group.ByAcross) parts[part_[index]].ByAcross.push_back(index);
        return parts;
    }

    const std::vector<TextWord>& words_;
    std::vector<Extent> along_;   // by word index: along the baseline
    std::vector<Extent> across_;  // across it: the word's box from kBoxAbove em above the baseline to kBoxBelow
    std::vector<uint32_t> part_;  // by word index: the part the last cut put it in
};

bool SharesGutter(const std::vector<Extent>& a, const std::vector<Extent>& b) {
    for (const Extent& x : a) {
        for (const Extent& y : b) {
            if (x.Low < y.High && y.Low < x.High) return true;
        }
    }
    return false;
}

// Merges the lists b into a, keeping the order of low edges (ties by index) that both hold.
void MergeInto(std::vector<size_t>& a, const std::vector<size_t>& b, const auto& before) {
    const size_t middle = a.size();
    a.insert(a.end(), b.begin(), b.end());
    std::inplace_merge(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(middle), a.end(), before);
}

}  // namespace

std::vector<std::vector<size_t>> ReadingBlocks(const std::vector<TextWord>& words, const std::vector<size_t>& chosen) {
    std::vector<std::vector<size_t>> blocks;
    if (chosen.empty()) return blocks;
    Cutter cutter(words, chosen);
    struct Pending {
        Group Words;
        int Depth = 0;
        bool Leaf = false;  // known to be a block: a band with no gutter, which no cut divides
    };
    std::vector<Pending> pending;
    std::vector<Group> margins = cutter.Margins(cutter.Whole(chosen));
    for (auto part = margins.rbegin(); part != margins.rend(); ++part) pending.push_back({std::move(*part), 0, false});
    // Parts are pushed last first, so that the first is read first.
    const auto pushInOrder = [&pending](std::vector<Pending>& parts) {
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(std::move(*part));
    };
    // Bands joined again keep both orders: by the start along and by the top across, ties by index.
    const auto alongBefore = [&words](size_t a, size_t b) {
        return words[a].Start != words[b].Start ? words[a].Start < words[b].Start : a < b;
    };
    const auto acrossBefore = [&words](size_t a, size_t b) {
        const double ta = words[a].Baseline - kBoxAbove * words[a].FontSize;
        const double tb = words[b].Baseline - kBoxAbove * words[b].FontSize;
        return ta != tb ? ta < tb : a < b;
    };
    while (!pending.empty()) {
        Pending item = std::move(pending.back());
        pending.pop_back();
        if (item.Leaf || item.Depth >= kMaxCutDepth || item.Words.ByAlong.size() <= 1) {
            blocks.push_back(std::move(item.Words.ByAcross));
            continue;
        }
        const int depth = item.Depth + 1;
        std::vector<Pending> parts;
        std::vector<Group> columns = cutter.Columns(item.Words);
        if (!columns.empty() && cutter.IsTable(item.Words)) {
            // A table is one block, read row by row.
            blocks.push_back(std::move(item.Words.ByAcross));
            continue;
        }
        const auto readColumns = [&] {
            for (Group& column : columns) parts.push_back({std::move(column), depth, false});
            pushInOrder(parts);
        };
        // Columns of which one is short beside the group (a table's column standing out past the text's
        // right edge) are no columns of the page: the cuts across come first there.
        if (!columns.empty() && !cutter.Lopsided(item.Words, columns)) {
            readColumns();
            continue;
        }
        std::vector<Group> bands = cutter.Bands(item.Words);
        if (bands.empty()) {
            if (!columns.empty()) {
                readColumns();
            } else {
                blocks.push_back(std::move(item.Words.ByAcross));
            }
            continue;
        }
        // Bands that share a column gutter with the band before them are read with it, as one group. A band
        // without a gutter is a block: it was cut at every gap across, so no cut divides it.
        std::vector<Extent> previousGutters;
        for (Group& band : bands) {
            std::vector<Extent> gutters;
            cutter.Columns(band, &gutters);
            if (!parts.empty() && !gutters.empty() && SharesGutter(previousGutters, gutters)) {
                Pending& joined = parts.back();
                MergeInto(joined.Words.ByAlong, band.ByAlong, alongBefore);
                MergeInto(joined.Words.ByAcross, band.ByAcross, acrossBefore);
                joined.Leaf = false;
            } else {
                parts.push_back({std::move(band), depth, gutters.empty()});
            }
            previousGutters = std::move(gutters);
        }
        if (parts.size() == 1 && !columns.empty()) {
            // The bands all joined again: the group reads as its columns after all.
            parts.clear();
            readColumns();
            continue;
        }
        pushInOrder(parts);
    }
    return blocks;
}

}  // namespace kp::unicode
