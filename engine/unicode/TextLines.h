#pragma once
// TextLines: the words of one direction put into rows: words sorted by baseline, a row taking each word
// whose baseline is within half the font size of the row's first, in order along the baseline; a word drawn
// twice over itself (same text, within 0.3 em along and 0.2 em across: a fake-bold heading drawn twice, a
// shadow, a button's label drawn by the page and by its appearance) is kept once. Sorting only: O(n log n) for n words.

#include <cstddef>
#include <vector>

#include "engine/unicode/TextWords.h"

namespace kp::unicode {

// The rows of the chosen words (indexes into words, all of one direction), top to bottom.
std::vector<std::vector<size_t>> WordRows(const std::vector<TextWord>& words, const std::vector<size_t>& chosen);

}  // namespace kp::unicode
