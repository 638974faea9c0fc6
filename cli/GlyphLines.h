#pragma once
// The glyph view of pagewren-cli (--elements glyph): one JSON object per line for every glyph a page shows,
// page by page in content order (README.md, "Glyph view", describes every field). It lets every decision
// made on glyphs be traced back to the character the file shows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/ExProPDFDocument.h"

namespace cli {

// The JSON lines of the glyphs of every page of the loaded document, or of the pages pageRange names in its
// order, each ending with a line feed, handed to write page by page as they are made (a page's lines in one
// call), so that a document of millions of glyphs is never held whole. Lines that would pass outputBudget
// bytes (by default app::OutputBudget(document, app::kElementBytesPerFileByte)) raise app::ENotEnoughMemory.
// Returns the pages whose glyphs went past the glyph emitter's bounds (engine/glyphs/GlyphScan.h), which are
// cut short.
std::vector<int32_t> WriteGlyphLines(kp::TkpPDFDocument& document, const std::optional<std::string>& pageRange,
                                     const std::function<void(std::string_view)>& write,
                                     std::optional<uint64_t> outputBudget = std::nullopt);
// The warning for a page cut short.
std::string TruncatedPageWarning(int32_t page);

}  // namespace cli
