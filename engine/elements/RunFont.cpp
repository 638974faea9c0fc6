#include "engine/elements/RunFont.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Numbers.h"

namespace kp {

namespace {

// PDF and PostScript names of the common faces, and what they are called among the screen fonts.
constexpr std::pair<std::string_view, std::string_view> kFaceNames[] = {
    {"Times-Roman", "Times New Roman"},   {"Helvetica", "Arial"},           {"Courier", "Courier New"},
    {"TimesNewRomanPS", "TimesNewRoman"}, {"TimesNewRomanPSMT", "TimesNewRoman"},
    {"CourierNewPS", "CourierNew"},       {"CourierNewPSMT", "CourierNew"}, {"SymbolPS", "Symbol"},
    {"SymbolPSMT", "Symbol"},             {"ArialPS", "Arial"},             {"ArialPSMT", "Arial"},
};

// Whether text with its spaces left out is name. Compares in place: every run asks this of every installed
// font, and a copy per comparison dominated the formatted conversion of long documents.
bool EqualsWithoutSpaces(std::string_view text, std::string_view name) {
    size_t at = 0;
    for (const char c : text) {
        if (c == ' ') continue;
        if (at == name.size() || name[at] != c) return false;
        ++at;
    }
    return at == name.size();
}

}  // namespace

std::string MapFaceName(std::string_view face, const std::vector<std::string>& installedFonts) {
    std::string_view name = face;
    for (const auto& [pdfName, screenName] : kFaceNames) {
        if (name == pdfName) {
            name = screenName;
            break;
        }
    }
    for (const std::string& installed : installedFonts) {
        if (EqualsWithoutSpaces(installed, name)) return installed;
    }
    return std::string(name);
}

void SetUpRunFont(TkpPDFTextElement& element, const TkpPDFFontList* pageFonts, const RunFontRequest& request,
                  const std::vector<std::string>& installedFonts) {
    SetUpRunFont(element.Font, pageFonts, request, installedFonts);
    element.Color = request.Color;
}

void SetUpRunFont(pw::TFont& font, const TkpPDFFontList* pageFonts, const RunFontRequest& request,
                  const std::vector<std::string>& installedFonts) {
    std::string face = font.Name();
    if (const TkpPDFFontObject* pageFont = pageFonts ? pageFonts->Find(request.ResourceName) : nullptr) {
        face = pageFont->BaseFont;
        if (pageFont->Bold || pageFont->Italic) {
            font.SetStyle(static_cast<pw::FontStyles>((pageFont->Bold ? pw::fsBold : 0) |
                                                       (pageFont->Italic ? pw::fsItalic : 0)));
        }
    }
    font.SetName(MapFaceName(face, installedFonts));
    if (request.HasSize) {
        const long double product = request.Size * request.TextVScale * request.CtmVScale;
        // A product that is no number (infinite matrices) leaves the default size.
        if (std::isfinite(product)) {
            const int64_t points = std::clamp<int64_t>(pw::RoundHalfEven(product), -kMaxRunFontSize, kMaxRunFontSize);
            font.SetSize(static_cast<int>(points));
        }
    }
}

double PixelHeightIn(const pw::TFont& font, TkpMeasurementUnit unit, const UnitConverter& units) {
    return units.FromPixels(font.Height(), unit);
}

}  // namespace kp
