#pragma once
// The raw mode of the Unicode text: a page's words in content order, a space between two words of one line
// (where a white-space glyph stood between them, or their gap is at least 0.03 em; CJK ideographs closer
// than half an em get none), a new line where the baseline moves by half the font size or more, or the
// direction changes. Each line ends with a line feed.

#include <string>

#include "engine/glyphs/GlyphRecord.h"
#include "engine/unicode/TextWords.h"
#include "engine/unicode/UnicodeTextOptions.h"

namespace kp::unicode {

std::u32string RawPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options);

// The options' changes to the words' texts: ligatures expanded, U+FFFD dropped.
void ApplyCharacterOptions(WordList& words, const UnicodeTextOptions& options);

// Whether c is a CJK ideograph or kana, between which no space is written.
bool IsIdeographic(char32_t c);

// Whether a space is written between two words that follow one another on a line: a white-space glyph stood
// between them, or their gap is at least 0.03 em (but not between ideographs closer than half an em), or the
// second starts more than 0.2 em back inside the first (drawn over it).
bool SpaceBetween(const TextWord& previous, const TextWord& word);

}  // namespace kp::unicode
