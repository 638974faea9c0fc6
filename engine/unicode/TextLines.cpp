#include "engine/unicode/TextLines.h"

#include <algorithm>
#include <cmath>

namespace kp::unicode {
namespace {

constexpr double kRowBaselineTolerance = 0.5;  // em
constexpr double kLineGap = 1.5;               // em: a wider gap cuts a row into lines
constexpr double kBlockLineSpacing = 2.0;      // em from baseline to baseline
constexpr double kBlockSizeTolerance = 0.2;
// Two words with the same text this close (em along, em across) are one drawn twice.
constexpr double kDuplicateAlong = 0.1;
constexpr double kDuplicateAcross = 0.2;

}  // namespace

std::vector<std::vector<size_t>> WordRows(const std::vector<TextWord>& words, const std::vector<size_t>& chosen) {
    std::vector<size_t> order = chosen;
    std::stable_sort(order.begin(), order.end(),
                     [&words](size_t a, size_t b) { return words[a].Baseline < words[b].Baseline; });
    std::vector<std::vector<size_t>> rows;
    double rowBaseline = 0;
    double rowSize = 0;
    for (const size_t index : order) {
        const TextWord& word = words[index];
        const double size = std::max(rowSize, word.FontSize);
        if (rows.empty() || word.Baseline - rowBaseline > kRowBaselineTolerance * size) {
            rows.emplace_back();
            rowBaseline = word.Baseline;
            rowSize = word.FontSize;
        } else {
            rowSize = std::max(rowSize, word.FontSize);
        }
        rows.back().push_back(index);
    }
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&words](size_t a, size_t b) { return words[a].Start < words[b].Start; });
        // A word drawn again over itself (a fake-bold heading drawn twice, a shadow) is one word.
        const auto duplicate = [&words](size_t a, size_t b) {
            const double size = std::max(words[a].FontSize, words[b].FontSize);
            return words[a].Text == words[b].Text && std::fabs(words[a].Start - words[b].Start) < kDuplicateAlong * size &&
                   std::fabs(words[a].Baseline - words[b].Baseline) < kDuplicateAcross * size;
        };
        row.erase(std::unique(row.begin(), row.end(), duplicate), row.end());
    }
    return rows;
}

std::vector<TextLine> RowLines(const std::vector<TextWord>& words, const std::vector<std::vector<size_t>>& rows) {
    std::vector<TextLine> lines;
    for (const auto& row : rows) {
        bool open = false;
        for (const size_t index : row) {
            const TextWord& word = words[index];
            if (open) {
                TextLine& line = lines.back();
                const double size = std::max(line.FontSize, word.FontSize);
                if (word.Start - line.End > kLineGap * size) open = false;
            }
            if (!open) {
                lines.push_back(TextLine{{}, word.Start, word.End, word.Baseline, word.FontSize});
                open = true;
            }
            TextLine& line = lines.back();
            line.Words.push_back(index);
            line.End = std::max(line.End, word.End);
            line.FontSize = std::max(line.FontSize, word.FontSize);
        }
    }
    return lines;
}

std::vector<TextBlock> LineBlocks(const std::vector<TextLine>& lines) {
    std::vector<TextBlock> blocks;
    std::vector<size_t> open;  // blocks whose last line is near enough above to take more
    for (const TextLine& line : lines) {
        // Blocks whose last line is too far above can take no line that comes later: they close.
        std::erase_if(open, [&](size_t b) {
            const TextLine& last = blocks[b].Lines.back();
            return line.Baseline - last.Baseline > kBlockLineSpacing * std::max(last.FontSize, line.FontSize);
        });
        size_t chosen = SIZE_MAX;
        for (const size_t b : open) {
            const TextLine& last = blocks[b].Lines.back();
            const bool below = line.Baseline > last.Baseline;
            const bool overlaps = line.Start < last.End && last.Start < line.End;
            const bool sized = std::fabs(line.FontSize - last.FontSize) <=
                               kBlockSizeTolerance * std::max(line.FontSize, last.FontSize);
            if (below && overlaps && sized) {
                chosen = b;
                break;
            }
        }
        if (chosen == SIZE_MAX) {
            chosen = blocks.size();
            blocks.push_back(TextBlock{{}, line.Start, line.End, line.Baseline - line.FontSize, line.Baseline});
            open.push_back(chosen);
        }
        TextBlock& block = blocks[chosen];
        block.Lines.push_back(line);
        block.Start = std::min(block.Start, line.Start);
        block.End = std::max(block.End, line.End);
        block.Bottom = line.Baseline;
    }
    return blocks;
}

}  // namespace kp::unicode
