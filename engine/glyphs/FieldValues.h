#pragma once
// The values of text and choice fields whose appearance shows no text. Producers that set /NeedAppearances
// write empty appearance streams for filled fields and leave them to the viewer, which draws /V in the
// field's default appearance (/DA) within its /Rect; so is it done here, so that the value is not lost.

#include "engine/glyphs/EntryValues.h"
#include "engine/glyphs/GlyphFontCache.h"
#include "engine/glyphs/GlyphScan.h"

namespace kp::glyphs {

// Draws the value of the widget's field (/V of the widget or the nearest field above it) when the field
// is a text field or a choice field with a text value: its /DA font from /DR (the widget's or a field's
// above it) at the /DA size (0: sized to the box), its /Q alignment, each line of a multi-line value below
// the one before, down to the box's bottom. A field without those parts shows nothing; a value that the font's single-byte codes
// cannot all show is written with the Windows-1252 bytes it has ("?" for the others).
void RunFieldValue(GlyphScan& scan, GlyphFontCache& fonts, const TkpPDFDictObject& widget, const Box& rect,
                   const Matrix& display);

}  // namespace kp::glyphs
