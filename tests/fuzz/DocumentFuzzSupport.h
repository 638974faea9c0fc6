#pragma once
// What the document-level fuzz targets share: a whole load of the fuzzer's bytes with its first pages handed
// on, and a fixed document loaded once for targets that vary something else. Text is measured with a fixed
// advance so that no target depends on installed fonts.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/elements/ExProPDFDocument.h"
#include "platform/Exception.h"
#include "platform/TextMeasurer.h"

namespace kp::fuzz {

inline const pw::FixedAdvanceMeasurer& FuzzMeasurer() {
    static const pw::FixedAdvanceMeasurer measurer(7);
    return measurer;
}

// Loads the bytes and calls visit(document, page) for each of the first pages. The engine's own errors are
// accepted outcomes: of the load (nothing is visited) or of one page (the next page goes on).
template <class Visit>
int FuzzFirstPages(const uint8_t* data, size_t size, Visit&& visit) {
    // Pages past this many add nothing new to what one input can reach, only time.
    constexpr int32_t kMaxPagesPerInput = 8;
    kp::TkpPDFDocument document;
    document.SetTextMeasurer(&FuzzMeasurer());
    document.OnWarning = [](void*, const std::string&) {};
    try {
        document.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const pw::Exception&) {
        return 0;
    }
    for (int32_t page = 1; page <= document.PageCount() && page <= kMaxPagesPerInput; ++page) {
        try {
            visit(document, page);
        } catch (const pw::Exception&) {
        }
    }
    return 0;
}

// A document loaded once from bytes the target builds itself, kept for the whole run; a load that fails, or
// that check refuses, aborts: the target would test nothing.
template <class Check>
kp::TkpPDFDocument& LoadOnce(const std::string& bytes, Check&& check) {
    auto* loaded = new kp::TkpPDFDocument;
    loaded->OnWarning = [](void*, const std::string&) {};
    if (!loaded->LoadFromMemory(bytes) || !check(*loaded)) std::abort();
    loaded->SetTextMeasurer(&FuzzMeasurer());
    return *loaded;
}

}  // namespace kp::fuzz
