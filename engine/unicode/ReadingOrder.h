#pragma once
// ReadingOrder: the words of one direction cut into blocks in reading order, by recursive cuts along empty
// strips (an XY-cut). A group of words with an empty strip at least 0.8 em wide from its top to its bottom
// is read column by column, left to right (the column gutters; a column is at least 4 em wide, so bullets
// and line numbers stay with their lines); otherwise, one with empty strips across at least half an em high
// is read band by band, top to bottom, where bands that share a column gutter are read as one group first
// (so that paragraphs of two columns that happen to end at one height do not make the columns interleave);
// a group that neither cut divides is a block.
//
// Three cases go before the cuts. A group of at least three parts between gutters whose rows mostly run
// across them and whose cells are short (2.5 words on average) is a table: one block, read row by row (of
// two parts, only when every row has a cell in both: two parts of short lines may be an index's columns,
// which read one after the other). Columns of which one
// spans less than a quarter of the group's height (a table's column standing out past the text beside it)
// give way to the cuts across. On a page with columns, a band of at most two rows at the top (the bottom) that stands
// 2 em of its size apart from the rest is a header (footer), read first (last), so that a footer at the left
// margin is not read as the end of the left column.
//
// The page's words are sorted once along and once across; each cut filters its group's lists into its
// parts, keeping their order, and at most kMaxCutDepth levels are made: O(n log n + n * depth) for n words.
//
// A word's box is its extent along the baseline and, across, from 0.8 of its size above the baseline to
// 0.2 below: lines set at the usual 1.2 sizes apart touch, paragraphs set further apart do not.

#include <cstddef>
#include <vector>

#include "engine/unicode/TextWords.h"

namespace kp::unicode {

inline constexpr int kMaxCutDepth = 32;

// The blocks of the chosen words (indexes into words, all of one direction), in reading order.
std::vector<std::vector<size_t>> ReadingBlocks(const std::vector<TextWord>& words, const std::vector<size_t>& chosen);

}  // namespace kp::unicode
