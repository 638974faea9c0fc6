#pragma once
// TextLines: the words of one direction put into lines and blocks.
//
// Rows: words sorted by baseline, a row taking each word whose baseline is within half the font size of the
// row's first; a word drawn twice over itself (same text, within 0.1 em along and 0.2 em across) is kept once. Lines: a row's words in order along the baseline, cut where the gap between two words is more
// than 1.5 em (a gutter between columns, a table's cells). Blocks: lines in order down the page, a line
// joining the block whose last line stands just above it (at most 2 em from baseline to baseline) and
// overlaps it along the baseline, in a size within 20%; otherwise it starts a block. Everything is sorting
// plus passes over what is still open, so a page of n words costs O(n log n) and the blocks open at a time.

#include <cstddef>
#include <vector>

#include "engine/unicode/TextWords.h"

namespace kp::unicode {

struct TextLine {
    std::vector<size_t> Words;  // indexes into the words given, in order along the baseline
    double Start = 0, End = 0;  // along the baseline
    double Baseline = 0;        // the first word's
    double FontSize = 0;        // the largest
};

struct TextBlock {
    std::vector<TextLine> Lines;  // top to bottom
    double Start = 0, End = 0;
    double Top = 0, Bottom = 0;   // across: the first line's baseline less its size, the last line's baseline
};

// The rows of words (indexes into words, which are all of one direction), top to bottom, each in order
// along the baseline.
std::vector<std::vector<size_t>> WordRows(const std::vector<TextWord>& words, const std::vector<size_t>& chosen);
// The lines of rows: each row cut at its wide gaps.
std::vector<TextLine> RowLines(const std::vector<TextWord>& words, const std::vector<std::vector<size_t>>& rows);
// The blocks of lines given top to bottom.
std::vector<TextBlock> LineBlocks(const std::vector<TextLine>& lines);

}  // namespace kp::unicode
