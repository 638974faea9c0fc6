#pragma once
// The glyph view of a page: every character its content streams show, then those of the normal appearances
// of its visible annotations (widgets included), in that order, placed on the page as a viewer displays it
// (GlyphRecord.h: the crop box, else the media box, turned by /Rotate).

#include "engine/glyphs/GlyphFontCache.h"
#include "engine/glyphs/GlyphRecord.h"
#include "engine/text/Page.h"

namespace kp::glyphs {

// The glyphs of page, its fonts read through fonts (the cache of the page's document). A page content
// stream that fails to decode raises as it does for the other text kinds; a form or appearance that fails
// to decode, a font that cannot be read and a resource of the wrong kind show nothing and fail nothing.
GlyphPage PageGlyphs(const Page& page, GlyphFontCache& fonts);
// The same into a page object that is emptied first and whose storage is kept, so that a run over many
// pages grows its buffers once rather than once a page.
void ReadPageGlyphs(const Page& page, GlyphFontCache& fonts, GlyphPage& into);

}  // namespace kp::glyphs
