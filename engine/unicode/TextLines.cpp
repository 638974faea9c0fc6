#include "engine/unicode/TextLines.h"

#include <algorithm>
#include <cmath>

namespace kp::unicode {
namespace {

constexpr double kRowBaselineTolerance = 0.5;  // em
// Two words with the same text this close (em along, em across) are one drawn twice: fake bold, or a
// button's label drawn by the page and again by its appearance. No word repeats itself closer than the
// width of a space.
constexpr double kDuplicateAlong = 0.3;
constexpr double kDuplicateAcross = 0.2;

}  // namespace

std::vector<std::vector<size_t>> WordRows(const std::vector<TextWord>& words, const std::vector<size_t>& chosen) {
    std::vector<size_t> order = chosen;
    // Words mostly come in order already (content order, or a block's order from the top): then the sorts,
    // which would each take a buffer, are passed over.
    const auto byBaseline = [&words](size_t a, size_t b) { return words[a].Baseline < words[b].Baseline; };
    if (!std::is_sorted(order.begin(), order.end(), byBaseline)) std::stable_sort(order.begin(), order.end(), byBaseline);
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
        const auto byStart = [&words](size_t a, size_t b) { return words[a].Start < words[b].Start; };
        if (!std::is_sorted(row.begin(), row.end(), byStart)) std::stable_sort(row.begin(), row.end(), byStart);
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

}  // namespace kp::unicode
