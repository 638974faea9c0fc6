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

// What one page may write in empty lines and in spaces over all its gaps (leading indentation included).
// The largest page PDF allows is 14,400 units square (200 in): at 96 pixels per inch about 1,372 lines of
// 14 pixels and 2,743 columns of 7, so its whole grid holds under 3.8 million cells. The budgets lie far
// above that (73 times the lines, 2.6 times every cell of the grid), yet a page whose content moves
// thousands of times by huge distances, each gap within kMaxLayoutRepeat, can no longer write millions
// of lines or a line of many megabytes. Once a budget is spent, further gaps of that kind give nothing:
// every run's text is still written, each distinct Y still starts its own line.
inline constexpr int64_t kMaxPageEmptyLines = 100000;
inline constexpr int64_t kMaxPageSpaces = 10000000;

// Sorts elements (positions in pixels) by Y and then, among equal Y, by X, exactly as selection sorts with
// exchanges would (the order of equal keys is theirs), and builds the lines: every text line carries a new
// text element describing its first run; empty lines carry nothing. Non-finite positions count as 0. The
// page writes at most kMaxPageEmptyLines empty lines and kMaxPageSpaces spaces, taken by the gaps in the
// order of the lines.
pw::TStringList LayoutTextLines(TkpPDFPageElementList& elements);

// "Preserve Text Format": the page's text runs (in pixels, continued runs sized with measurer) laid out by
// LayoutTextLines. Each text line carries a text element describing its first run.
pw::TStringList FormattedPageText(const Page& page, const pw::TextMeasurer& measurer);

}  // namespace kp
