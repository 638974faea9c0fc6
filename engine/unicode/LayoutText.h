#pragma once
// The layout mode of the Unicode text: the page's words on a character grid, so that columns, tables and
// indentation stay where they are, as with pdftotext -layout. For each direction of text (upright first),
// one grid column is the average width of a character of that text; a word starts at the column of its
// left edge (one space after the word before it when that column is already taken), rows of words
// (TextLines.h) become lines, and the vertical gap between two rows gives one to four line ends.

#include <string>

#include "engine/glyphs/GlyphRecord.h"
#include "engine/unicode/UnicodeTextOptions.h"

namespace kp::unicode {

std::u32string LayoutPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options);

}  // namespace kp::unicode
