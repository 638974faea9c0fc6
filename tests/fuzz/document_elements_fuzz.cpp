// Fuzz target: a whole load, then GetPageElements of the first pages with every kind (text, image, path,
// field) over bytes in memory: image XObjects and their pictures (each JPEG decoded, since its pixels are
// asked for), paths, and the form fields built from the page's /Annots and the document's field records,
// however the file arranges them. The engine's own errors are accepted outcomes; crashes, leaks, hangs,
// unbounded memory and any other exception are not.
#include <cstdint>
#include <string_view>

#include "engine/elements/ExProPDFDocument.h"
#include "platform/Exception.h"
#include "platform/TextMeasurer.h"

namespace {
// Pages past this many add nothing new to what one input can reach, only time.
constexpr int32_t kMaxPagesPerInput = 8;
const pw::FixedAdvanceMeasurer kMeasurer(7);
constexpr kp::TkpPageElementKinds kEveryKind = kp::pekText | kp::pekImage | kp::pekPath | kp::pekField;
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
            const auto list = document.GetPageElements(page, kEveryKind, page % 2 == 0 ? kp::muPoints : kp::muPixels);
            for (int32_t i = 0; i < list->Count(); ++i) {
                const auto* image = kp::ElementAs<kp::TkpPDFImageElement>(list->Items(i));
                if (image != nullptr && image->Image != nullptr) {
                    volatile const pw::TBitmap* pixels = image->Image->Bitmap();
                    (void)pixels;
                }
            }
        } catch (const pw::Exception&) {
            // A page whose content or fields cannot be read ends with the engine's error; the next page goes on.
        }
    }
    return 0;
}
