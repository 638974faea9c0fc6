// Fuzz target: a whole load, then the glyphs of the first pages over bytes in memory: every font the pages
// select (CMaps, encodings, widths, font programs), their forms and annotation appearances, however the
// file arranges them; then the Unicode text of those glyphs in each mode (words, lines, cuts, the grid). The engine's own errors are accepted outcomes; crashes, leaks, hangs, unbounded memory
// and any other exception are not. Each glyph's text must lie within the page's texts and its coordinates be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "DocumentFuzzSupport.h"
#include "engine/glyphs/PageGlyphs.h"
#include "engine/unicode/UnicodeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<kp::glyphs::GlyphFontCache> fonts;
    return kp::fuzz::FuzzFirstPages(data, size, [&fonts](kp::TkpPDFDocument& document, int32_t number) {
        if (fonts == nullptr) fonts = std::make_unique<kp::glyphs::GlyphFontCache>(document.Loaded());
        const kp::glyphs::GlyphPage page = kp::glyphs::PageGlyphs(kp::Page(document.Loaded(), number), *fonts);
        for (const auto mode : {kp::unicode::UnicodeMode::Reading, kp::unicode::UnicodeMode::Layout,
                                kp::unicode::UnicodeMode::Raw}) {
            (void)kp::unicode::UnicodePageText(page, mode, kp::unicode::UnicodeTextOptions{});
        }
        for (const kp::glyphs::GlyphRecord& glyph : page.Glyphs) {
            if (glyph.TextStart + glyph.TextLength > page.Texts.size() || !std::isfinite(glyph.X) || !std::isfinite(glyph.Y)) {
                std::abort();
            }
        }
    });
}
