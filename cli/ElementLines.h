#pragma once
// The element view of pagewren-cli (--elements): for each page, the elements GetPageElements returns, one
// JSON object per line (README.md, "Element view", describes every field).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/elements/ExProPDFDocument.h"

namespace cli {

// The kinds a --elements list names ("text,image,path,field", "all", or empty for all of them), or nothing
// when the list names something else.
std::optional<kp::TkpPageElementKinds> ParseElementKinds(std::string_view list);
// The unit a --unit name gives (px, pt, in, mm, twips), or nothing.
std::optional<kp::TkpMeasurementUnit> ParseElementUnit(std::string_view name);

// The JSON lines of the loaded document's elements of the asked kinds, in unit, for every page or for the
// pages pageRange names, in its order; each line ends with a line feed. Text is written as UTF-8. Lines
// that would pass outputBudget bytes (by default app::OutputBudget(document, app::kElementBytesPerFileByte))
// raise app::ENotEnoughMemory.
std::string ElementLines(kp::TkpPDFDocument& document, kp::TkpPageElementKinds kinds, kp::TkpMeasurementUnit unit,
                         const std::optional<std::string>& pageRange,
                         std::optional<uint64_t> outputBudget = std::nullopt);

}  // namespace cli
