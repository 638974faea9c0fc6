/*
 * Writes every glyph of the chosen pages as one JSON line. WriteGlyphLines reads each page's
 * glyphs into one GlyphPage that is reused across pages, with a GlyphFontCache shared across
 * pages, builds that page's lines in one reused string and hands them to write once per page. The
 * page number and the font names, already quoted as JSON, are made once per page and shared by its
 * lines. A running total is checked against the byte budget after each glyph. Pages the glyph
 * reader marked as truncated are returned, for TruncatedPageWarning.
 */
#include "cli/GlyphLines.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "app/DocumentConversion.h"
#include "engine/glyphs/PageGlyphs.h"
#include "platform/Utf8.h"

namespace cli {
namespace {

using kp::glyphs::GlyphRotation;

// Three decimals at most, trailing zeros dropped; a value that is no finite number is null. Written from
// the value in thousandths as an integer: millions of these are written per document.
void AppendNumber(std::string& out, double value) {
    // The bound keeps value * 1000 within a long long: 1e15 gives 1e18, below the 9.2e18 limit.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        out += "null";
        return;
    }
    // Examples: 2.5 gives 2500, written "2.5"; 3 gives 3000, written "3"; -0.0004 rounds to 0 and
    // is written "0", with no minus sign.
    long long thousandths = std::llround(value * 1000);
    char buffer[32];
    // Digits are written backwards from the end of the buffer, so the result ends at end and
    // starts at at.
    char* end = buffer + sizeof buffer;
    char* at = end;
    const bool negative = thousandths < 0;
    // Negated in unsigned arithmetic, which is defined for every value.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(thousandths)
                                            : static_cast<unsigned long long>(thousandths);
    const unsigned fraction = static_cast<unsigned>(magnitude % 1000);
    magnitude /= 1000;
    if (fraction != 0) {
        char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
        // The fraction is nonzero here, so at least one digit stays: 500 keeps "5", 120 keeps
        // "12".
        int kept = 3;
        while (digits[kept - 1] == '0') --kept;
        for (int k = kept - 1; k >= 0; --k) *--at = digits[k];
        *--at = '.';
    }
    // A do-while so that a zero integer part still writes "0", as in "0.5".
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--at = '-';
    out.append(at, end);
}

// A JSON string of Unicode text: quotes, backslashes and control characters escaped, surrogates and values
// past U+10FFFF (which no text should hold) written as U+FFFD.
void AppendString(std::string& out, std::u32string_view text) {
    out += '"';
    for (char32_t c : text) {
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {  // the common case first
            out += static_cast<char>(c);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            pw::AppendUtf8(out, c);
        }
    }
    out += '"';
}

// Each byte becomes the code point of the same value, so byte 0xE9 is written as U+00E9 in two
// UTF-8 bytes.
void AppendString(std::string& out, std::string_view bytes) {
    std::u32string text;
    for (const char byte : bytes) text += static_cast<char32_t>(static_cast<uint8_t>(byte));
    AppendString(out, text);
}

// Diagonal glyphs, and any value the switch does not name, give -1.
int RotationDegrees(GlyphRotation rotation) {
    switch (rotation) {
        case GlyphRotation::Degrees0: return 0;
        case GlyphRotation::Degrees90: return 90;
        case GlyphRotation::Degrees180: return 180;
        case GlyphRotation::Degrees270: return 270;
        case GlyphRotation::Diagonal: break;
    }
    return -1;
}

// What every glyph line of a page repeats, written once per page: the page number and each font's name,
// both as JSON.
struct PageParts {
    std::string Page;
    std::vector<std::string> FontNames;
};

PageParts PartsOf(int32_t pageNumber, const kp::glyphs::GlyphPage& page) {
    PageParts parts{std::to_string(pageNumber), {}};
    for (const kp::glyphs::GlyphPageFont& font : page.Fonts) {
        std::string name;
        AppendString(name, std::string_view(font.Name));
        parts.FontNames.push_back(std::move(name));
    }
    return parts;
}

// Twenty-four bytes hold every long long, sign included.
void AppendInteger(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void AppendGlyph(std::string& out, const PageParts& parts, const kp::glyphs::GlyphPage& page,
                 const kp::glyphs::GlyphRecord& glyph) {
    out += "{\"page\":";
    out += parts.Page;
    out += ",\"text\":";
    AppendString(out, page.TextOf(glyph));
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += ",\"code\":\"";
    // CodeLength bytes, two hex digits each, highest first: code 0x41 of length 1 gives "41", of
    // length 2 gives "0041"; a length of zero gives "".
    for (int shift = glyph.CodeLength * 8 - 4; shift >= 0; shift -= 4) out += kHex[glyph.Code >> shift & 0xF];
    out += "\",\"x\":";
    AppendNumber(out, glyph.X);
    out += ",\"y\":";
    AppendNumber(out, glyph.Y);
    out += ",\"width\":";
    AppendNumber(out, glyph.Width());
    out += ",\"height\":";
    // The height is the ascent less the descent.
    AppendNumber(out, glyph.Ascent - glyph.Descent);
    out += ",\"font\":";
    // A font index past the page's fonts is written as an empty name.
    out += glyph.Font < parts.FontNames.size() ? std::string_view(parts.FontNames[glyph.Font]) : "\"\"";
    out += ",\"size\":";
    AppendNumber(out, glyph.FontSize);
    out += ",\"render\":";
    AppendInteger(out, glyph.RenderMode);
    out += ",\"rotation\":";
    AppendInteger(out, RotationDegrees(glyph.Rotation));
    // The key is written only when ActualText indexes the page's actual texts; otherwise it is
    // left out.
    if (glyph.ActualText >= 0 && static_cast<size_t>(glyph.ActualText) < page.ActualTexts.size()) {
        out += ",\"actual\":";
        AppendString(out, page.ActualTexts[static_cast<size_t>(glyph.ActualText)]);
    }
    out += "}\n";
}

}  // namespace

std::string TruncatedPageWarning(int32_t page) {
    return "page " + std::to_string(page) + " shows more text than the glyph view reads; the rest of it is left out";
}

std::vector<int32_t> WriteGlyphLines(kp::TkpPDFDocument& document, const std::optional<std::string>& pageRange,
                                     const std::function<void(std::string_view)>& write,
                                     std::optional<uint64_t> outputBudget) {
    std::vector<int32_t> truncated;
    const uint64_t budget = outputBudget ? *outputBudget : app::OutputBudget(document, app::kElementBytesPerFileByte);
    // Fonts are read once for the document and shared by every page.
    kp::glyphs::GlyphFontCache fonts(document.Loaded());
    uint64_t total = 0;
    std::string lines;
    kp::glyphs::GlyphPage glyphs;
    for (const int32_t number : app::DocumentPages(document, pageRange)) {
        const kp::Page page(document.Loaded(), number);
        kp::glyphs::ReadPageGlyphs(page, fonts, glyphs);
        const PageParts parts = PartsOf(number, glyphs);
        // Cleared per page; the string keeps its capacity for the next page.
        lines.clear();
        for (const kp::glyphs::GlyphRecord& glyph : glyphs.Glyphs) {
            AppendGlyph(lines, parts, glyphs, glyph);
            // The total counts the pages already written, so a page that passes the budget throws
            // after the earlier pages have gone to write and before any of its own lines do.
            if (total + lines.size() > budget) throw app::ENotEnoughMemory();
        }
        total += lines.size();
        write(lines);
        // A truncated page's lines are still written; only its number is kept for the warning.
        if (glyphs.Truncated) truncated.push_back(number);
    }
    return truncated;
}

}  // namespace cli
