/*
 * Tests how a PDF text run gets its screen font. MapFaceName turns a PDF base font name into the
 * name of an installed font. SetUpRunFont takes a resource name, a Tf size, two vertical scales
 * and a color, and sets the run's face, style, point size and pixel height from the page's font
 * list. PixelHeightIn then gives that height in the caller's unit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/elements/RunFont.h"

namespace kp {
namespace {

// Names absent from this list stay as given: "ArialMT" keeps its name, and lowercase "helvetica"
// is not mapped, so the lookup is case-sensitive. "Tahoma" is here because it is the face expected
// when no page font matches.
const std::vector<std::string> kInstalled = {"Arial", "Courier New", "Symbol", "Tahoma", "Times New Roman"};

TEST(RunFont, FaceNamesMapOntoInstalledFonts) {
    struct Row {
        const char* pdf;
        const char* screen;
    } rows[] = {
        {"Times-Roman", "Times New Roman"}, {"Helvetica", "Arial"},           {"Courier", "Courier New"},
        {"TimesNewRomanPSMT", "Times New Roman"}, {"TimesNewRomanPS", "Times New Roman"},
        {"CourierNewPSMT", "Courier New"},  {"SymbolPS", "Symbol"},           {"ArialPSMT", "Arial"},
        {"TimesNewRoman", "Times New Roman"}, {"ArialMT", "ArialMT"},         {"helvetica", "helvetica"},
        {"Arial", "Arial"},                 {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(MapFaceName(row.pdf, kInstalled), row.screen) << row.pdf;
    // With fonts installed, the same input gives "Times New Roman", so the installed list decides
    // which of the two spellings comes back.
    EXPECT_EQ(MapFaceName("TimesNewRomanPSMT", {}), "TimesNewRoman") << "nothing installed: the table's name";
}

// "F2" is added twice, first as bold italic Times-Roman and then as plain Courier. The row
// expecting Times New Roman with bold and italic shows that the first record with a resource name
// is the one used.
TkpPDFFontList PageFonts() {
    TkpPDFFontList fonts;
    for (auto [resource, base, bold, italic] : {std::tuple{"F1", "Arial", true, false},
                                                std::tuple{"F2", "Times-Roman", true, true},
                                                std::tuple{"F2", "Courier", false, false}}) {
        auto font = std::make_unique<TkpPDFFontObject>();
        font->ResourceName = resource;
        font->BaseFont = base;
        font->Bold = bold;
        font->Italic = italic;
        fonts.Add(std::move(font));
    }
    return fonts;
}

TEST(RunFont, FaceStyleAndSizeOfTheRun) {
    const TkpPDFFontList fonts = PageFonts();
    struct Row {
        const char* resource;
        bool hasSize;
        // size is the Tf operand, ty the text matrix's vertical scale and my the CTM's. points is
        // the expected Size() and height the expected pixel Height(). For example, 1 × 10.5 gives
        // 10.5 points, which rounds to 10 and then to 13.33 pixels, shown as -13.
        long double size, ty, my;
        const char* name;
        pw::FontStyles style;
        int points, height;
        const char* why;
    } rows[] = {
        {"F1", true, 12, 1, 1, "Arial", pw::fsBold, 12, -16, "12 points at 96 pixels per inch"},
        {"F1", true, 10, 1, 1, "Arial", pw::fsBold, 10, -13, "13.33 pixels"},
        {"F1", true, 12, 1, -1, "Arial", pw::fsBold, -12, 16, "a flipped transformation: a cell height"},
        {"F1", true, 1, 10.5, 1, "Arial", pw::fsBold, 10, -13, "10.5 rounds to even"},
        {"F1", true, 1, 11.5, 1, "Arial", pw::fsBold, 12, -16, "11.5 rounds to even"},
        {"F2", true, 9, 1, 1, "Times New Roman", pw::fsBold | pw::fsItalic, 9, -12, "the first record of a name"},
        {"F9", true, 12, 1, 1, "Tahoma", 0, 12, -16, "no page font: the default face"},
        {"F1", false, 12, 1, 1, "Arial", pw::fsBold, 8, -11, "no Tf size: the default size"},
        {"F1", true, 1e300L, 1e300L, 1, "Arial", pw::fsBold, kMaxRunFontSize, -133333, "a huge size is bounded"},
        {"F1", true, std::numeric_limits<long double>::infinity(), 1, 1, "Arial", pw::fsBold, 8, -11,
         "an infinite size leaves the default"},
    };
    // Each row fills a fresh element, and the color is checked every time to show that it passes
    // through unchanged whatever font is chosen.
    for (const Row& row : rows) {
        TkpPDFTextElement element;
        RunFontRequest request;
        request.ResourceName = row.resource;
        request.HasSize = row.hasSize;
        request.Size = row.size;
        request.TextVScale = row.ty;
        request.CtmVScale = row.my;
        request.Color = 0x0000FF;
        SetUpRunFont(element, &fonts, request, kInstalled);
        EXPECT_EQ(element.Font.Name(), row.name) << row.why;
        EXPECT_EQ(element.Font.Style(), row.style) << row.why;
        EXPECT_EQ(element.Font.Height(), row.height) << row.why;
        EXPECT_EQ(element.Font.Size(), row.points) << row.why;
        EXPECT_EQ(element.Color, 0x0000FF);
    }
    TkpPDFTextElement element;
    // A null font list is allowed and falls back to the default face.
    SetUpRunFont(element, nullptr, RunFontRequest{"F1", true, 12, 1, 1, 0}, kInstalled);
    EXPECT_EQ(element.Font.Name(), "Tahoma") << "a page without fonts";
}

TEST(RunFont, PixelHeightInTheCallersUnit) {
    // 96 pixels per inch, so a 12-point font is 12 × 96 / 72 = 16 pixels, or 12 × 20 = 240 twips.
    // The heights stay negative in every unit.
    const UnitConverter units(96);
    pw::TFont font;
    font.SetSize(12);
    EXPECT_DOUBLE_EQ(PixelHeightIn(font, muPixels, units), -16);
    EXPECT_DOUBLE_EQ(PixelHeightIn(font, muPoints, units), -12);
    EXPECT_DOUBLE_EQ(PixelHeightIn(font, muInches, units), -12.0 / 72);
    EXPECT_DOUBLE_EQ(PixelHeightIn(font, muTwips, units), -240);
}

}  // namespace
}  // namespace kp
