// Fuzz target: a whole load, then the "Preserve Text Format" text of the first pages (page fonts, ToUnicode
// maps, the content interpreter, inline images and the layout) over bytes in memory. Text is measured with a
// fixed advance so that the target does not depend on installed fonts. The engine's own errors are accepted
// outcomes; crashes, leaks, hangs, unbounded memory and any other exception are not.
#include <cstdint>

#include "DocumentFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kp::fuzz::FuzzFirstPages(data, size, [](kp::TkpPDFDocument& document, int32_t page) {
        const pw::TStringList lines = document.GetFormattedPageText(page);
        volatile int count = lines.Count();
        (void)count;
    });
}
