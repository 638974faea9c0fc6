#include "app/UnicodeConversion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "app/DocumentConversion.h"
#include "engine/glyphs/PageGlyphs.h"
#include "engine/unicode/ReadingText.h"
#include "engine/unicode/UnicodeText.h"
#include "platform/Utf8.h"

namespace app {

namespace {

// Pages converted side by side go in batches of this many per worker: each batch's texts are appended in
// page order before the next batch starts, so the text held apart from the result stays small.
constexpr size_t kPagesPerWorkerBatch = 16;

// The page's text in UTF-8 as output asks for it, appended to text.
void AppendPageText(const kp::glyphs::GlyphPage& glyphs, const UnicodeOutput& output, std::string& text) {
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
}

// Runs work(worker) on workers threads, this one included, and waits for them. A thread the system will not
// start leaves its share to the others.
void RunWorkers(size_t workers, const std::function<void(size_t)>& work) {
    std::vector<std::thread> threads;
    for (size_t worker = 1; worker < workers; ++worker) {
        try {
            threads.emplace_back(work, worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    work(0);
    for (std::thread& thread : threads) thread.join();
}


void AppendField(std::string& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "\t%.2f", std::isfinite(value) ? value : 0.0);
    out += text;
}

}  // namespace

std::string ConvertLoadedDocumentToUnicode(kp::TkpPDFDocument& document, const UnicodeOutput& output,
                                           const std::optional<std::string>& pageRange,
                                           std::optional<uint64_t> outputBudget) {
    const kp::TkpPageNumbers pages = DocumentPages(document, pageRange);
    const uint64_t budget = outputBudget ? *outputBudget : OutputBudget(document, kTextBytesPerFileByte);
    kp::glyphs::GlyphFontCache fonts(document.Loaded());
    std::string text = output.ByteOrderMark ? "\xEF\xBB\xBF" : "";
    const size_t workers = std::clamp<size_t>(output.PageWorkers, 1, std::max<size_t>(pages.size(), 1));
    // Each worker reuses its glyph page from one page to the next.
    std::vector<kp::glyphs::GlyphPage> glyphs(workers);
    if (workers == 1) {
        for (const int32_t number : pages) {
            kp::glyphs::ReadPageGlyphs(kp::Page(document.Loaded(), number), fonts, glyphs[0]);
            AppendPageText(glyphs[0], output, text);
            if (text.size() > budget) throw ENotEnoughMemory();
        }
        return text;
    }
    // The document is immutable once loaded and the font cache serves every thread; each page's text is
    // made apart and taken in page order, a page's failure raised in its turn as it would be in one thread.
    const size_t batch = workers * kPagesPerWorkerBatch;
    std::vector<std::string> pageTexts(batch);
    std::vector<std::exception_ptr> failures(batch);
    for (size_t first = 0; first < pages.size(); first += batch) {
        const size_t count = std::min(batch, pages.size() - first);
        std::atomic<size_t> next{0};
        RunWorkers(workers, [&](size_t worker) {
            for (size_t at = next++; at < count; at = next++) {
                try {
                    pageTexts[at].clear();
                    kp::glyphs::ReadPageGlyphs(kp::Page(document.Loaded(), pages[first + at]), fonts, glyphs[worker]);
                    AppendPageText(glyphs[worker], output, pageTexts[at]);
                } catch (...) {
                    failures[at] = std::current_exception();
                }
            }
        });
        for (size_t at = 0; at < count; ++at) {
            if (failures[at]) std::rethrow_exception(failures[at]);
            text += pageTexts[at];
            if (text.size() > budget) throw ENotEnoughMemory();
        }
    }
    return text;
}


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
