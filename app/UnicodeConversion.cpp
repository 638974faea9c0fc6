#include "app/UnicodeConversion.h"

#include "app/DocumentConversion.h"
#include "engine/glyphs/PageGlyphs.h"
#include "engine/unicode/UnicodeText.h"
#include "platform/Utf8.h"

namespace app {

std::string ConvertLoadedDocumentToUnicode(kp::TkpPDFDocument& document, const UnicodeOutput& output,
                                           const std::optional<std::string>& pageRange,
                                           std::optional<uint64_t> outputBudget) {
    const kp::TkpPageNumbers pages = DocumentPages(document, pageRange);
    const uint64_t budget = outputBudget ? *outputBudget : OutputBudget(document, kTextBytesPerFileByte);
    kp::glyphs::GlyphFontCache fonts(document.Loaded());
    std::string text = output.ByteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const int32_t number : pages) {
        const kp::glyphs::GlyphPage glyphs = kp::glyphs::PageGlyphs(kp::Page(document.Loaded(), number), fonts);
        for (const char32_t c : kp::unicode::UnicodePageText(glyphs, output.Mode, output.Text)) {
            if (c == U'\n' && output.CrLf) text += '\r';
            pw::AppendUtf8(text, c);
        }
        if (output.PageBreaks) text += '\f';
        if (text.size() > budget) throw ENotEnoughMemory();
    }
    return text;
}

}  // namespace app
