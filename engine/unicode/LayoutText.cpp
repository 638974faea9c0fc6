/*
 * Lays a page's words out on a character grid, one direction at a time. GridOf gives each
 * direction's column width and left edge, WordRows gives its rows, and each word is padded with
 * spaces to its column.
 */
#include "engine/unicode/LayoutText.h"

#include <algorithm>
#include <cmath>

#include "engine/unicode/RawText.h"
#include "engine/unicode/TextDirections.h"
#include "engine/unicode/TextLines.h"

namespace kp::unicode {
namespace {

// A row this many sizes below the one before it is one line further down.
constexpr double kLineSpacing = 1.2;
// However far apart two rows are, or when a row sits above the one before it, they are parted by
// at most this many line ends.
constexpr long kMaxLineEnds = 4;
// No line is padded past this many columns, whatever a stray far-off word says.
constexpr long kMaxColumn = 1000;

// The average width of one character of the words, and the leftmost edge.
struct Grid {
    double CharWidth = 1;
    double Left = 0;
};

Grid GridOf(const std::vector<TextWord>& words, const std::vector<size_t>& chosen) {
    double width = 0;
    size_t characters = 0;
    double left = words[chosen.front()].Start;
    for (const size_t index : chosen) {
        const TextWord& word = words[index];
        width += std::max(0.0, word.End - word.Start);
        characters += word.Text.size();
        left = std::min(left, word.Start);
    }
    double charWidth = characters == 0 ? 0 : width / static_cast<double>(characters);
    // No width, no characters or a NaN leaves charWidth at 0.1 or below. Half the first word's
    // font size is used instead, never less than 0.1, so the column division never divides by
    // zero.
    if (!(charWidth > 0.1)) charWidth = std::max(0.1, words[chosen.front()].FontSize / 2);
    return Grid{charWidth, left};
}

}  // namespace

std::u32string LayoutPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options) {
    WordList list = PageWords(page);
    const std::vector<TextWord>& words = list.Words;
    std::u32string text;
    for (const std::vector<size_t>& direction : WordsByDirection(list, options)) {
        const Grid grid = GridOf(words, direction);
        if (!text.empty()) text += U'\n';  // directions apart
        const TextWord* previousRow = nullptr;
        for (const std::vector<size_t>& row : WordRows(words, direction)) {
            const TextWord& first = words[row.front()];
            if (previousRow != nullptr) {
                const double step = (first.Baseline - previousRow->Baseline) / (kLineSpacing * first.FontSize);
                // Example: baselines 24 apart at font size 10 give step 2, so two line ends. A row
                // above the one before it gives a negative step, which is clamped to one.
                const long ends = std::clamp(std::lround(step), 1L, kMaxLineEnds);
                text.append(static_cast<size_t>(ends), U'\n');
            }
            long cursor = 0;
            const TextWord* previous = nullptr;
            for (const size_t index : row) {
                const TextWord& word = words[index];
                const double place = (word.Start - grid.Left) / grid.CharWidth;
                // A NaN or infinite place goes to column 0, and columns are capped at kMaxColumn.
                // One far-off word therefore pads a line with at most 1000 spaces.
                const long column = std::clamp(std::isfinite(place) ? std::lround(place) : 0L, 0L, kMaxColumn);
                if (column > cursor) {
                    text.append(static_cast<size_t>(column - cursor), U' ');
                    cursor = column;
                } else if (previous != nullptr && SpaceBetween(*previous, word)) {
                    text += U' ';
                    ++cursor;
                }
                text += word.Text;
                cursor += static_cast<long>(word.Text.size());
                previous = &word;
            }
            previousRow = &first;
        }
        text += U'\n';
    }
    return text;
}

}  // namespace kp::unicode
