// Fuzz target: a whole load, then GetPageElements of the first pages with every kind (text, image, path,
// field) over bytes in memory: image XObjects and their pictures (each JPEG decoded, since its pixels are
// asked for), paths, and the form fields built from the page's /Annots and the document's field records,
// however the file arranges them. The engine's own errors are accepted outcomes; crashes, leaks, hangs,
// unbounded memory and any other exception are not.
#include <cstdint>

#include "DocumentFuzzSupport.h"

namespace {
constexpr kp::TkpPageElementKinds kEveryKind = kp::pekText | kp::pekImage | kp::pekPath | kp::pekField;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kp::fuzz::FuzzFirstPages(data, size, [](kp::TkpPDFDocument& document, int32_t page) {
        const auto list = document.GetPageElements(page, kEveryKind, page % 2 == 0 ? kp::muPoints : kp::muPixels);
        for (int32_t i = 0; i < list->Count(); ++i) {
            const auto* image = kp::ElementAs<kp::TkpPDFImageElement>(list->Items(i));
            if (image != nullptr && image->Image != nullptr) {
                volatile const pw::Bitmap* pixels = image->Image->Bitmap();
                (void)pixels;
            }
        }
    });
}
