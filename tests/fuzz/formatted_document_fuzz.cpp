// Fuzz target: a whole load, then the "Preserve Text Format" text of the first pages (page fonts, ToUnicode
// maps, the content interpreter, inline images and the layout) over bytes in memory. Text is measured with a
// fixed advance so that the target does not depend on installed fonts. The engine's own errors are accepted
// outcomes; crashes, leaks, hangs, unbounded memory and any other exception are not.
#include <cstdint>
#include <string_view>

#include "engine/elements/ExProPDFDocument.h"
#include "platform/Exception.h"
#include "platform/TextMeasurer.h"

namespace {
// Pages past this many add nothing new to what one input can reach, only time.
constexpr int32_t kMaxPagesPerInput = 8;
const pw::FixedAdvanceMeasurer kMeasurer(7);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kp::TkpPDFDocument document;
    document.SetTextMeasurer(&kMeasurer);
    document.OnWarning = [](void*, const std::string&) {};
    try {
        document.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const pw::Exception&) {
        return 0;
    }
    for (int32_t page = 1; page <= document.PageCount() && page <= kMaxPagesPerInput; ++page) {
        try {
            const pw::TStringList lines = document.GetFormattedPageText(page);
            volatile int count = lines.Count();
            (void)count;
        } catch (const pw::Exception&) {
            // A page whose content cannot be read ends with the engine's error; the next page goes on.
        }
    }
    return 0;
}
