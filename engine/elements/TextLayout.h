#pragma once
// The layout of formatted text: a page's elements placed on a character grid 7 pixels wide and 14 high by
// their positions, so that indentation, gaps between runs and the distances between lines survive as spaces
// and empty lines ("Preserve Text Format").

#include "engine/elements/PageElements.h"
#include "engine/text/Page.h"
#include "platform/StringList.h"
#include "platform/TextMeasurer.h"

namespace kp {

// A gap or a distance between lines never gives more spaces or empty lines than this: far past any real
// page, it keeps a run placed at 1e300 from asking for a line of billions of spaces.
inline constexpr int64_t kMaxLayoutRepeat = 10000;

// Sorts elements (positions in pixels) by Y and then, among equal Y, by X, exactly as selection sorts with
// exchanges would (the order of equal keys is theirs), and builds the lines: every text line carries a new
// text element describing its first run; empty lines carry nothing. Non-finite positions count as 0.
pw::TStringList LayoutTextLines(TkpPDFPageElementList& elements);

// "Preserve Text Format": the page's text runs (in pixels, continued runs sized with measurer) laid out by
// LayoutTextLines. Each text line carries a text element describing its first run.
pw::TStringList FormattedPageText(const Page& page, const pw::TextMeasurer& measurer);

}  // namespace kp
