#pragma once
// The words of a page grouped by direction for the modes that order text by position, after the options'
// changes to their characters and without the hidden words the options leave out.

#include <cstddef>
#include <vector>

#include "engine/unicode/TextWords.h"
#include "engine/unicode/UnicodeTextOptions.h"

namespace kp::unicode {

// Applies the character options to every word (ApplyCharacterOptions) and returns the indexes of the words
// to show, one list per direction that has any: upright, then turned 90, 180 and 270 degrees, then diagonal.
std::vector<std::vector<size_t>> WordsByDirection(WordList& words, const UnicodeTextOptions& options);

}  // namespace kp::unicode
