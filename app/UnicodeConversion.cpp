#include "app/UnicodeConversion.h"

#include <cmath>
#include <cstdio>

#include "app/DocumentConversion.h"
#include "engine/glyphs/PageGlyphs.h"
#include "engine/unicode/ReadingText.h"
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
    kp::glyphs::GlyphPage glyphs;
    for (const int32_t number : pages) {
        kp::glyphs::ReadPageGlyphs(kp::Page(document.Loaded(), number), fonts, glyphs);
        const std::u32string page = kp::unicode::UnicodePageText(glyphs, output.Mode, output.Text);
        if (output.CrLf) {
            for (const char32_t c : page) {
                if (c == U'\n') text += '\r';
                pw::AppendUtf8(text, c);
            }
        } else {
            pw::AppendUtf8(text, page);
        }
        if (output.PageBreaks) text += '\f';
        if (text.size() > budget) throw ENotEnoughMemory();
    }
    return text;
}

namespace {

void AppendField(std::string& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "\t%.2f", std::isfinite(value) ? value : 0.0);
    out += text;
}

}  // namespace

std::string UnicodeWordBoxes(kp::TkpPDFDocument& document, const UnicodeOutput& output,
                             const std::optional<std::string>& pageRange, std::optional<uint64_t> outputBudget) {
    const kp::TkpPageNumbers pages = DocumentPages(document, pageRange);
    const uint64_t budget = outputBudget ? *outputBudget : OutputBudget(document, kTextBytesPerFileByte);
    kp::glyphs::GlyphFontCache fonts(document.Loaded());
    std::string text = "level\tpage_num\tpar_num\tblock_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext";
    text += output.CrLf ? "\r\n" : "\n";
    kp::glyphs::GlyphPage glyphs;
    for (const int32_t number : pages) {
        kp::glyphs::ReadPageGlyphs(kp::Page(document.Loaded(), number), fonts, glyphs);
        const std::string page = std::to_string(number);
        text += "1\t" + page + "\t0\t0\t0\t0";
        AppendField(text, 0);
        AppendField(text, 0);
        AppendField(text, glyphs.Width);
        AppendField(text, glyphs.Height);
        text += "\t-1\t###PAGE###";
        text += output.CrLf ? "\r\n" : "\n";
        for (const kp::unicode::PlacedWord& word : kp::unicode::ReadingPageWords(glyphs, output.Text)) {
            text += "5\t" + page + "\t0\t" + std::to_string(word.Block) + "\t" + std::to_string(word.Line) + "\t" +
                    std::to_string(word.Word);
            const kp::unicode::PageBox& box = word.Box;
            AppendField(text, box.Left);
            AppendField(text, box.Top);
            AppendField(text, box.Width);
            AppendField(text, box.Height);
            text += "\t100\t";
            // A tab or line end inside a word's text would break the row: written as a space.
            for (char32_t c : word.Text) pw::AppendUtf8(text, c == U'\t' || c == U'\n' || c == U'\r' ? U' ' : c);
            text += output.CrLf ? "\r\n" : "\n";
        }
        if (text.size() > budget) throw ENotEnoughMemory();
    }
    return text;
}

}  // namespace app
