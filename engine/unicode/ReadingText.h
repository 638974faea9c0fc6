#pragma once
// The reading mode of the Unicode text. For each direction of text on the page (upright first, then turned
// a quarter, half and three quarters, then diagonal), the words' blocks come in reading order
// (ReadingOrder.h), each block's rows (TextLines.h) a line; blocks are separated by a blank line.
//
// A line ending with a hyphen attached to a letter, followed in its block by a line that starts with a
// lower-case letter, gets the word finished without the hyphen ("exam-" "ple" is "example", on the first
// line; the next keeps the rest); "non-" "English" and "COVID-" "19" keep theirs; a soft hyphen at a
// line's end always joins. KeepHyphens keeps every hyphen.

#include <string>

#include "engine/glyphs/GlyphRecord.h"
#include "engine/unicode/UnicodeTextOptions.h"

namespace kp::unicode {

std::u32string ReadingPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options);

}  // namespace kp::unicode
