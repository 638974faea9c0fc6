#pragma once
// The Unicode text of a page: its glyphs (engine/glyphs) made into words and lines in one of three modes.
// Each line ends with a line feed; nothing marks the page's end (the writer of a document does).

#include <string>

#include "engine/glyphs/GlyphRecord.h"
#include "engine/unicode/UnicodeTextOptions.h"

namespace kp::unicode {

std::u32string UnicodePageText(const glyphs::GlyphPage& page, UnicodeMode mode, const UnicodeTextOptions& options);

}  // namespace kp::unicode
