#include "cli/GlyphLines.h"

#include <charconv>
#include <cmath>

#include "app/DocumentConversion.h"
#include "engine/glyphs/PageGlyphs.h"

namespace cli {
namespace {

using kp::glyphs::GlyphRotation;

// Three decimals at most, trailing zeros dropped; a value that is no finite number is null.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::fabs(value) < 0.0005) value = 0;  // no "-0"
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        out += "null";
        return;
    }
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    out.append(buffer, end);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A JSON string of Unicode text: quotes, backslashes and control characters escaped, surrogates and values
// past U+10FFFF (which no text should hold) written as U+FFFD.
void AppendString(std::string& out, std::u32string_view text) {
    out += '"';
    for (char32_t c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
            AppendUtf8(out, c);
        }
    }
    out += '"';
}

void AppendString(std::string& out, std::string_view bytes) {
    std::u32string text;
    for (const char byte : bytes) text += static_cast<char32_t>(static_cast<uint8_t>(byte));
    AppendString(out, text);
}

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

void AppendGlyph(std::string& out, int32_t pageNumber, const kp::glyphs::GlyphPage& page,
                 const kp::glyphs::GlyphRecord& glyph) {
    out += "{\"page\":";
    out += std::to_string(pageNumber);
    out += ",\"text\":";
    AppendString(out, page.TextOf(glyph));
    char code[16];
    std::snprintf(code, sizeof code, "%0*X", glyph.CodeLength * 2, glyph.Code);
    out += ",\"code\":\"";
    out += code;
    out += "\",\"x\":";
    AppendNumber(out, glyph.X);
    out += ",\"y\":";
    AppendNumber(out, glyph.Y);
    out += ",\"width\":";
    AppendNumber(out, glyph.Width());
    out += ",\"height\":";
    AppendNumber(out, glyph.Ascent - glyph.Descent);
    out += ",\"font\":";
    AppendString(out, glyph.Font < page.Fonts.size() ? std::string_view(page.Fonts[glyph.Font].Name) : "");
    out += ",\"size\":";
    AppendNumber(out, glyph.FontSize);
    out += ",\"render\":";
    out += std::to_string(glyph.RenderMode);
    out += ",\"rotation\":";
    out += std::to_string(RotationDegrees(glyph.Rotation));
    if (glyph.ActualText >= 0 && static_cast<size_t>(glyph.ActualText) < page.ActualTexts.size()) {
        out += ",\"actual\":";
        AppendString(out, page.ActualTexts[static_cast<size_t>(glyph.ActualText)]);
    }
    out += "}\n";
}

}  // namespace

std::string GlyphLines(kp::TkpPDFDocument& document, const std::optional<std::string>& pageRange,
                       std::optional<uint64_t> outputBudget) {
    const uint64_t budget = outputBudget ? *outputBudget : app::OutputBudget(document, app::kElementBytesPerFileByte);
    kp::glyphs::GlyphFontCache fonts(document.Loaded());
    std::string lines;
    for (const int32_t number : app::DocumentPages(document, pageRange)) {
        const kp::Page page(document.Loaded(), number);
        const kp::glyphs::GlyphPage glyphs = kp::glyphs::PageGlyphs(page, fonts);
        for (const kp::glyphs::GlyphRecord& glyph : glyphs.Glyphs) {
            AppendGlyph(lines, number, glyphs, glyph);
            if (lines.size() > budget) throw app::ENotEnoughMemory();
        }
    }
    return lines;
}

}  // namespace cli
