#pragma once
// The reading mode of the Unicode text. For each direction of text on the page (upright first, then turned
// a quarter, half and three quarters, then diagonal), the words' blocks come in reading order
// (ReadingOrder.h), each block's rows (TextLines.h) a line; blocks are separated by a blank line.
//
// A line ending with a hyphen attached to a letter, followed in its block by a line that starts with a
// lower-case letter, gets the word finished without the hyphen ("exam-" "ple" is "example", on the first
// line; the next keeps the rest); "non-" "English" and "COVID-" "19" keep theirs; a soft hyphen at a
// line's end always joins. KeepHyphens keeps every hyphen.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/glyphs/GlyphRecord.h"
#include "engine/unicode/TextWords.h"
#include "engine/unicode/UnicodeTextOptions.h"

namespace kp::unicode {

std::u32string ReadingPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options);

// The words of the page in reading order, each with its block, its line in the block and its place in the
// line (all from 0), for a word-box listing; hyphens are not joined here.
struct PlacedWord {
    uint32_t Block = 0, Line = 0, Word = 0;
    PageBox Box;
    std::u32string Text;
};
std::vector<PlacedWord> ReadingPageWords(const glyphs::GlyphPage& page, const UnicodeTextOptions& options);

}  // namespace kp::unicode
