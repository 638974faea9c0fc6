/*
 * Tests ReadAfm, which reads the character metric lines of an AFM text into widths looked up by
 * code (0 to 255) and by glyph name. The sample holds CRLF endings, a second FontName, several
 * spellings of character lines and duplicates. The other tests feed single lines that must be
 * skipped in part or in whole, pure junk, and more lines than kMaxAfmCharacters.
 */
#include "engine/fonts/AfmMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace kp::fonts {
namespace {

// Code 65 appears twice, and name A appears twice under different codes. This shows that codes and
// names are kept apart, with the first line winning for each; the kern pair must not add V.
constexpr std::string_view kSmallAfm =
    "StartFontMetrics 4.1\n"
    "Comment A hand-written file in the shape of the URW ones\n"
    "FontName Sample-Regular\r\n"
    "FontName Second-Name\n"
    "StartCharMetrics 7\n"
    "C 32 ; WX 278 ; N space ; B 0 0 0 0 ;\n"
    "C 65 ; WX 667 ; N A ; B 14 0 654 718 ;\r\n"
    "C 66;WX 667.5;N B;B 74 0 627 718;\n"
    "  C 67 ; W 722 0 ; N C ;\n"
    "CH <44> ; WX 722 ; N D ;\n"
    "C -1 ; WX 500 ; N unencoded ;\n"
    "C 65 ; WX 1 ; N Aagain ;\n"
    "C 70 ; WX 2 ; N A ;\n"
    "EndCharMetrics\n"
    "StartKernData\nStartKernPairs 1\nKPX A V -70\nEndKernPairs\nEndKernData\n"
    "EndFontMetrics\n";

// GlyphCount is 7 because the line C 70 ; N A gives code 70 a width but adds no second entry for
// A.
TEST(AfmMetrics, ReadsNamesAndWidths) {
    const AfmMetrics metrics = ReadAfm(kSmallAfm);
    EXPECT_EQ(metrics.FontName(), "Sample-Regular") << "the first FontName, without the CR";
    EXPECT_EQ(metrics.WidthOfCode(32), 278);
    EXPECT_EQ(metrics.WidthOfCode(65), 667) << "the first line for a code wins";
    EXPECT_EQ(metrics.WidthOfCode(66), 667.5) << "fields without blanks around the semicolons";
    EXPECT_EQ(metrics.WidthOfCode(67), 722) << "W gives the horizontal advance first";
    EXPECT_EQ(metrics.WidthOfCode(68), 722) << "CH <hex> code";
    EXPECT_EQ(metrics.WidthOfCode(70), 2) << "a code keeps its width even when its name came before";
    EXPECT_EQ(metrics.WidthOfCode(71), std::nullopt);
    EXPECT_EQ(metrics.WidthOfCode(-1), std::nullopt);
    EXPECT_EQ(metrics.WidthOfCode(256), std::nullopt);
    EXPECT_EQ(metrics.WidthOfGlyph("A"), 667) << "the first line for a name wins";
    EXPECT_EQ(metrics.WidthOfGlyph("unencoded"), 500) << "C -1: by name only";
    EXPECT_EQ(metrics.WidthOfGlyph("Aagain"), 1);
    EXPECT_EQ(metrics.WidthOfGlyph("V"), std::nullopt);
    EXPECT_EQ(metrics.GlyphNameOfCode(66), "B");
    EXPECT_EQ(metrics.GlyphNameOfCode(69), "");
    EXPECT_EQ(metrics.GlyphCount(), 7u) << "A once";
}

// Each line is read alone as a whole file. A bad code drops only the lookup by code, a name that
// is too long drops only the lookup by name, and a bad width drops the whole line.
TEST(AfmMetrics, SkipsWhatItCannotRead) {
    struct Case {
        std::string line;
        std::optional<double> byCode;  // width of code 65
        std::optional<double> byName;  // width of glyph "A"
        const char* reason;
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"C 65 ; N A ;", none, none, "no width"},
        {"C 65 ; WX abc ; N A ;", none, none, "width not a number"},
        {"C 65 ; WX 12abc ; N A ;", none, none, "width with trailing junk"},
        {"C 65 ; WX inf ; N A ;", none, none, "width not finite"},
        {"C 65 ; WX nan ; N A ;", none, none, "width not finite"},
        {"C 65 ; WX 1e999 ; N A ;", none, none, "width out of range"},
        {std::string("C 65 ; WX 10\0 ; N A ;", 21), none, none, "a zero byte in the width"},
        {"C 65 ; WX", none, none, "field cut off"},
        {"C", none, none, "key alone"},
        {"C x ; WX 10 ; N A ;", none, 10, "code not a number: by name only"},
        {"C 99999999999999999999 ; WX 10 ; N A ;", none, 10, "code out of range: by name only"},
        {"C 256 ; WX 10 ; N A ;", none, 10, "code past 255: by name only"},
        {"CH <4G> ; WX 10 ; N A ;", none, 10, "hexadecimal code with a bad digit: by name only"},
        {"C 65 ; WX 10 ; N " + std::string(200, 'A') + " ;", 10, none, "name too long: by code only"},
        {"C 65 ; WX -250 ; N A ;", -250, -250, "a negative width is a width"},
        {"Comment C 65 ; WX 10 ; N A ;", none, none, "not a character line"},
        {"CC A 2 ; PCC B 0 0 ;", none, none, "composite lines are not character lines"},
    };
    // Every case is judged by code 65 and glyph A; none means that lookup found nothing.
    for (const auto& c : cases) {
        const AfmMetrics metrics = ReadAfm(c.line);
        EXPECT_EQ(metrics.WidthOfCode(65), c.byCode) << c.reason;
        EXPECT_EQ(metrics.WidthOfGlyph("A"), c.byName) << c.reason;
    }
}

TEST(AfmMetrics, JunkGivesNothing) {
    for (const std::string& junk : {std::string(), std::string("\n\n\r\r"), std::string(1000, ';'),
                                   std::string("%PDF-1.4\n1 0 obj << >> endobj\n"), std::string(5000, '\0')}) {
        const AfmMetrics metrics = ReadAfm(junk);
        EXPECT_EQ(metrics.GlyphCount(), 0u);
        EXPECT_EQ(metrics.FontName(), "");
        for (int code = 0; code < 256; ++code) EXPECT_EQ(metrics.WidthOfCode(code), std::nullopt);
    }
}

// Every line has code -1, so each adds a name only; the names g0 onward make the kept count land
// exactly on kMaxAfmCharacters.
TEST(AfmMetrics, CharacterLinesAreBounded) {
    // More character lines than any font has: the ones past the limit are not kept.
    std::string text;
    for (size_t k = 0; k < kMaxAfmCharacters + 10; ++k) text += "C -1 ; WX 1 ; N g" + std::to_string(k) + " ;\n";
    const AfmMetrics metrics = ReadAfm(text);
    EXPECT_EQ(metrics.GlyphCount(), kMaxAfmCharacters);
    EXPECT_EQ(metrics.WidthOfGlyph("g" + std::to_string(kMaxAfmCharacters - 1)), 1);
    EXPECT_EQ(metrics.WidthOfGlyph("g" + std::to_string(kMaxAfmCharacters)), std::nullopt);
}

}  // namespace
}  // namespace kp::fonts
