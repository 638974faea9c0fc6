/*
 * Sends a page to the reading, layout or raw text builder that the mode names, with the options as
 * given.
 */
#include "engine/unicode/UnicodeText.h"

#include "engine/unicode/LayoutText.h"
#include "engine/unicode/RawText.h"
#include "engine/unicode/ReadingText.h"

namespace kp::unicode {

std::u32string UnicodePageText(const glyphs::GlyphPage& page, UnicodeMode mode, const UnicodeTextOptions& options) {
    switch (mode) {
        case UnicodeMode::Reading: return ReadingPageText(page, options);
        case UnicodeMode::Layout: return LayoutPageText(page, options);
        case UnicodeMode::Raw: break;
    }
    // Raw, and any value no case names, takes content order.
    return RawPageText(page, options);
}

}  // namespace kp::unicode
