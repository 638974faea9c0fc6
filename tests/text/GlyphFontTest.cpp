// GlyphFont: codes, Unicode text and widths of fonts built into small documents. The predefined CMaps come
// from poppler-data and the standard fonts' widths from fonts-urw-base35 (both installed by scripts/setup).
#include "engine/text/GlyphFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/text/ExPDFDocument.h"
#include "engine/text/Page.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// A one-page document whose font /F1 is object 4 with the given body; objects 5 and up are the test's.
test::PdfBuilder FontPdf(const std::string& fontBody) {
    auto pdf = test::PdfBuilder::OnePage("/Resources << /Font << /F1 4 0 R >> >>");
    pdf.Object(4, fontBody);
    return pdf;
}

// The path of a file of tests/fixtures/glyphs/ (made by make_truetype_fixtures.py there).
std::string GlyphFixture(const std::string& name) { return std::string(PAGEWREN_FIXTURES) + "/glyphs/" + name; }

// The bytes of a file of tests/fixtures/glyphs/.
std::string GlyphFixtureBytes(const std::string& name) {
    std::ifstream file(GlyphFixture(name), std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + name);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The document and the GlyphFont read from its /F1.
struct LoadedFont {
    explicit LoadedFont(const test::PdfBuilder& pdf) {
        document.LoadFromMemory(pdf.Build());
        Read();
    }
    explicit LoadedFont(const std::string& fixture) {
        if (!document.LoadFromFile(GlyphFixture(fixture))) throw std::runtime_error("cannot load " + fixture);
        Read();
    }
    void Read() {
        const Page page(document.Loaded(), 1);
        const TkpPDFDictObject* dictionary = page.FontDictionary("F1");
        if (dictionary == nullptr) throw std::runtime_error("the test document has no font /F1");
        font = std::make_unique<GlyphFont>(document.Loaded(), *dictionary);
    }
    TkpExPDFDocument document;
    std::unique_ptr<GlyphFont> font;
};

// The text of every code of bytes, joined.
std::u32string TextOf(const GlyphFont& font, std::string_view bytes) {
    std::u32string text;
    for (const CharCode code : font.Codes(bytes)) text += font.Unicode(code);
    return text;
}

constexpr CharCode One(uint32_t value) { return CharCode{value, 1}; }
constexpr CharCode Two(uint32_t value) { return CharCode{value, 2}; }

struct CodeCase {
    CharCode code;
    std::u32string text;
    double width;
    const char* why;
};

void ExpectCodes(const GlyphFont& font, const std::vector<CodeCase>& cases) {
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(font.Unicode(row.code), row.text);
        EXPECT_NEAR(font.Width(row.code), row.width, 1e-9);
    }
}

TEST(GlyphFont, SimpleFontDifferencesOverTheBaseEncodingAndWidths) {
    const LoadedFont loaded(FontPdf(
        "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Custom /FirstChar 1 /LastChar 4"
        " /Widths [500 600 700 (x)] /FontDescriptor << /MissingWidth 333 >>"
        " /Encoding << /BaseEncoding /WinAnsiEncoding"
        "   /Differences [1 /fi /uni20AC /seven.oldstyle /f_f_i /notaglyphname 128 /e#61cute] >> >>"));
    const GlyphFont& font = *loaded.font;
    EXPECT_EQ(font.Kind(), GlyphFontKind::Type1);
    EXPECT_FALSE(font.IsComposite());
    ExpectCodes(font, {
        {One(1), U"\uFB01", 0.5, "a ligature name of the glyph list"},
        {One(2), U"\u20AC", 0.6, "a uniXXXX name"},
        {One(3), U"7", 0.7, "a name with a suffix is read without it"},
        {One(4), U"ffi", 0.333, "a /Widths element that is no number: /MissingWidth"},
        {One(5), U"\uFFFD", 0.333, "an unknown name is no character; past /Widths: /MissingWidth"},
        {One(0x41), U"A", 0.333, "the base encoding where no difference applies"},
        {One(0x93), U"\u201C", 0.333, "WinAnsi's left double quote"},
        {One(128), U"\u00E9", 0.333, "a name escape (#61) is decoded; the difference replaces the euro"},
        {One(0), U"\uFFFD", 0.333, "a code the encoding leaves empty"},
    });
    EXPECT_EQ(font.BaseFont(), "ABCDEF+Custom");
}

TEST(GlyphFont, TrueTypeEncodings) {
    struct Case {
        const char* font;
        CharCode code;
        std::u32string text;
    };
    const Case cases[] = {
        {"/Subtype /TrueType /BaseFont /SomeSans", One(0xE9), U"\u00E9"},  // WinAnsi without /Encoding
        {"/Subtype /TrueType /BaseFont /SomeSans", One(0x80), U"\u20AC"},
        {"/Subtype /TrueType /BaseFont /SomeSans /FontDescriptor << /Flags 4 >>", One(0x41), U"A"},  // symbolic
        {"/Subtype /TrueType /BaseFont /SomeSans /Encoding /MacRomanEncoding", One(0x8E), U"\u00E9"},
        {"/Subtype /TrueType /BaseFont /SomeSans /Encoding /NoSuchEncoding", One(0xE9), U"\u00E9"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.font);
        const LoadedFont loaded(FontPdf(std::string("<< /Type /Font ") + row.font + " >>"));
        EXPECT_EQ(loaded.font->Kind(), GlyphFontKind::TrueType);
        EXPECT_EQ(loaded.font->Unicode(row.code), row.text);
    }
}

TEST(GlyphFont, StandardFontsWithoutWidthsUseTheUrwMetrics) {
    struct Case {
        const char* baseFont;
        CharCode code;
        std::u32string text;
        double width;
    };
    const Case cases[] = {
        {"Helvetica", One('A'), U"A", 0.667},
        {"ABCDEF+Helvetica-Bold", One('A'), U"A", 0.722},   // a subset prefix
        {"Arial,Bold", One('A'), U"A", 0.722},              // an alias
        {"Symbol", One('a'), U"\u03B1", 0.631},             // the built-in encoding: alpha
        {"ZapfDingbats", One('!'), U"\u2701", 0.974},       // a1
        {"Helvetica", One(0xFF), U"\uFFFD", 0.0},           // StandardEncoding leaves FF empty
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.baseFont);
        const LoadedFont loaded(FontPdf(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + row.baseFont +
                                        " >>"));
        EXPECT_EQ(loaded.font->Unicode(row.code), row.text);
        EXPECT_NEAR(loaded.font->Width(row.code), row.width, 1e-9);
    }
}

TEST(GlyphFont, Type3WidthsScaleByTheFontMatrix) {
    struct Case {
        const char* matrix;
        double width;
    };
    const Case cases[] = {
        {"[0.001 0 0 0.001 0 0]", 0.5},
        {"[0.01 0 0 0.01 0 0]", 5.0},
        {"[0.01 0 0]", 0.5},  // not a matrix: the default scale
        {"(x)", 0.5},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.matrix);
        const LoadedFont loaded(FontPdf(std::string("<< /Type /Font /Subtype /Type3 /FontMatrix ") + row.matrix +
                                        " /FirstChar 65 /Widths [500 250]"
                                        " /Encoding << /Differences [65 /A /g7] >> >>"));
        const GlyphFont& font = *loaded.font;
        EXPECT_EQ(font.Kind(), GlyphFontKind::Type3);
        EXPECT_NEAR(font.Width(One(65)), row.width, 1e-9);
        EXPECT_NEAR(font.Width(One(66)), row.width / 2, 1e-9);
        EXPECT_EQ(TextOf(font, "AB"), U"A\uFFFD") << "a glyph name that means nothing gives no character";
    }
}

TEST(GlyphFont, ToUnicodeWinsAndTheEncodingFillsItsGaps) {
    auto pdf = FontPdf("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding"
                       " /ToUnicode 5 0 R >>");
    pdf.Stream(5, "",
               "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
               "1 begincodespacerange <00> <FF> endcodespacerange\n"
               "1 beginbfrange <41> <43> [<0058> <D835DC00>] endbfrange\n"
               "1 beginbfchar <44> <00660066> endbfchar\n"
               "endcmap end end\n");
    const LoadedFont loaded(pdf);
    EXPECT_EQ(TextOf(*loaded.font, "ABCDE"), U"X\U0001D400Cff" U"E")
        << "the bfrange array for 41..42, the encoding for 43 (past the array) and 45";
    EXPECT_NEAR(loaded.font->Width(One('A')), 0.667, 1e-9) << "the text comes from ToUnicode, the width not";
}

TEST(GlyphFont, ToUnicodeOfASimpleFontWrittenWithTwoByteCodes) {
    auto pdf = FontPdf("<< /Type /Font /Subtype /TrueType /BaseFont /F /ToUnicode 5 0 R >>");
    pdf.Stream(5, "", "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                      "1 beginbfchar <0041> <03A9> endbfchar\n");
    const LoadedFont loaded(pdf);
    EXPECT_EQ(TextOf(*loaded.font, "AB"), U"\u03A9B");
}

// A composite font over Identity-H: two-byte codes, /W in both forms, /DW for the rest.
TEST(GlyphFont, IdentityHWithToUnicodeAndBothFormsOfW) {
    auto pdf = FontPdf("<< /Type /Font /Subtype /Type0 /BaseFont /XYZ+Font /Encoding /Identity-H"
                       " /DescendantFonts [6 0 R] /ToUnicode 5 0 R >>");
    pdf.Stream(5, "", "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                      "2 beginbfchar <0001> <0048> <0002> <0069> endbfchar\n");
    pdf.Object(6, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /XYZ+Font /DW 800"
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                  " /W [1 [500 600] 10 20 250 15 [7 0 R]] >>");
    pdf.Object(7, "300");
    const LoadedFont loaded(pdf);
    const GlyphFont& font = *loaded.font;
    EXPECT_EQ(font.Kind(), GlyphFontKind::Type0);
    EXPECT_FALSE(font.Vertical());
    const auto codes = font.Codes(std::string("\x00\x01\x00\x02\x00\x0C\x00\x0F\x00\x30\x00", 11));
    ASSERT_EQ(codes.size(), 6u);
    EXPECT_EQ(codes[0], Two(1));
    EXPECT_EQ(codes[5], (CharCode{0, 1})) << "a last byte alone is a short code";
    ExpectCodes(font, {
        {Two(1), U"H", 0.5, "the array form"},
        {Two(2), U"i", 0.6, "the array form, second element"},
        {Two(12), U"\uFFFD", 0.25, "the range form; no ToUnicode entry and no Adobe collection"},
        {Two(15), U"\uFFFD", 0.3, "a later entry overrides, its width through a reference"},
        {Two(0x30), U"\uFFFD", 0.8, "/DW; 0030 is not passed off as '0'"},
    });
    EXPECT_TRUE(GlyphFont::IsSingleByteSpace(One(32)));
    EXPECT_FALSE(GlyphFont::IsSingleByteSpace(Two(32))) << "word spacing is for one-byte codes only";
}

TEST(GlyphFont, IdentityHWithoutToUnicodeGivesNoGlyphNumbersAsText) {
    const LoadedFont loaded(FontPdf(
        "<< /Type /Font /Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>] >>"));
    EXPECT_EQ(TextOf(*loaded.font, std::string("\x00\x41\x00\x42", 4)), U"\uFFFD\uFFFD");
    EXPECT_NEAR(loaded.font->Width(Two(0x41)), 1.0, 1e-9) << "the default /DW";
}

// Predefined encodings: code -> CID through poppler-data's CMap, CID -> Unicode through the collection's
// UCS2 CMap. The collection comes from the encoding or from /CIDSystemInfo.
TEST(GlyphFont, PredefinedEncodingsThroughTheirAdobeCollection) {
    ASSERT_NE(PredefinedCMaps::Default().Find("90ms-RKSJ-H"), nullptr)
        << "poppler-data's cMap folder is missing; run scripts/setup";
    struct Case {
        const char* encoding;
        const char* systemInfo;
        std::string bytes;
        std::u32string text;
        size_t codes;
    };
    const Case cases[] = {
        {"/90ms-RKSJ-H", "(Adobe) /Ordering (Japan1)", "A\x82\xA0\xB1", U"A\u3042\uFF71", 3},
        {"/90ms-RKSJ-H", "(Adobe) /Ordering (Identity)", "\x82\xA0", U"\u3042", 1},  // the encoding decides
        {"/UniGB-UCS2-H", "(Adobe) /Ordering (GB1)", "\x4E\x2D\x65\x87", U"\u4E2D\u6587", 2},
        {"/Identity-H", "(Adobe) /Ordering (Japan1)", std::string("\x03\x4B", 2), U"\u3042", 1},  // CID 843
        {"/Identity-H", "(Other) /Ordering (Japan1)", std::string("\x03\x4B", 2), U"\uFFFD", 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.encoding + std::string(" ") + row.systemInfo);
        const LoadedFont loaded(FontPdf(std::string("<< /Type /Font /Subtype /Type0 /BaseFont /MS-Mincho /Encoding ") +
                                        row.encoding + " /DescendantFonts [<< /Subtype /CIDFontType0"
                                        " /CIDSystemInfo << /Registry " + row.systemInfo + " /Supplement 2 >> >>] >>"));
        EXPECT_EQ(loaded.font->Codes(row.bytes).size(), row.codes);
        EXPECT_EQ(TextOf(*loaded.font, row.bytes), row.text);
    }
}

TEST(GlyphFont, SingleByteSpaceOfAMixedWidthEncoding) {
    const LoadedFont loaded(FontPdf("<< /Type /Font /Subtype /Type0 /Encoding /90ms-RKSJ-H"
                                    " /DescendantFonts [<< /Subtype /CIDFontType0 /W [231 [250]] >>] >>"));
    const auto codes = loaded.font->Codes("\x82\xA0 ");
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_FALSE(GlyphFont::IsSingleByteSpace(codes[0]));
    EXPECT_TRUE(GlyphFont::IsSingleByteSpace(codes[1]));
    EXPECT_NEAR(loaded.font->Width(codes[1]), 0.25, 1e-9) << "the space is CID 231 in 90ms-RKSJ-H";
}

TEST(GlyphFont, EmbeddedEncodingCMapWithUsecmap) {
    auto pdf = FontPdf("<< /Type /Font /Subtype /Type0 /Encoding 5 0 R /DescendantFonts [<< /Subtype"
                       " /CIDFontType0 /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) >> >>] >>");
    pdf.Stream(5, "/Type /CMap /CMapName /Custom-H",
               "/CMapName /Custom-H def /WMode 1 def /90ms-RKSJ-H usecmap\n"
               "1 begincidchar <41> 843 endcidchar\n");
    const LoadedFont loaded(pdf);
    EXPECT_TRUE(loaded.font->Vertical());
    EXPECT_EQ(TextOf(*loaded.font, "A\x82\xA0"), U"\u3042\u3042") << "its own mapping, then its parent's";
}

TEST(GlyphFont, VerticalMetricsFromW2AndDW2) {
    const LoadedFont loaded(FontPdf(
        "<< /Type /Font /Subtype /Type0 /Encoding /Identity-V /DescendantFonts [<< /Subtype /CIDFontType0"
        " /W [5 [600]] /DW2 [900 -1100] /W2 [5 [-900 300 800] 10 20 -500 100 400] >>] >>"));
    const GlyphFont& font = *loaded.font;
    EXPECT_TRUE(font.Vertical());
    struct Case {
        uint32_t cid;
        double w1y, vx, vy;
    };
    const Case cases[] = {
        {5, -0.9, 0.3, 0.8},    // the array form
        {15, -0.5, 0.1, 0.4},   // the range form
        {30, -1.1, 0.5, 0.9},   // /DW2, vx half the /DW width
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cid);
        const GlyphVerticalMetrics metrics = font.VerticalMetrics(Two(row.cid));
        EXPECT_NEAR(metrics.w1y, row.w1y, 1e-9);
        EXPECT_NEAR(metrics.vx, row.vx, 1e-9);
        EXPECT_NEAR(metrics.vy, row.vy, 1e-9);
    }
    const GlyphVerticalMetrics fallback =
        LoadedFont(FontPdf("<< /Subtype /Type0 /Encoding /Identity-V /DescendantFonts [<< >>] >>"))
            .font->VerticalMetrics(Two(1));
    EXPECT_NEAR(fallback.w1y, -1.0, 1e-9);
    EXPECT_NEAR(fallback.vy, 0.88, 1e-9);
}

// Damaged and hostile fonts: every entry of the wrong kind or size reads as absent or is bounded; the font
// is still made and gives defaults.
TEST(GlyphFont, HostileEntriesGiveDefaults) {
    struct Case {
        std::string font;
        std::string bytes;
        std::u32string text;
        std::vector<double> widths;  // one per code of bytes
    };
    const std::string manyWidths = [] {
        std::string widths = "[";
        for (int i = 0; i < 300; ++i) widths += std::to_string(i) + " ";
        return widths + "]";
    }();
    const Case cases[] = {
        {"/Subtype 5 /BaseFont (Helvetica) /Encoding 7 /Widths (x) /FirstChar /A /FontDescriptor [1]"
         " /ToUnicode (x)",
         "A", U"A", {0.0}},  // read as Type1 with StandardEncoding; no standard font, so no widths
        {"/Subtype /Type1 /BaseFont /F /Encoding << /BaseEncoding 3 /Differences [/x 300 /y -5 /z (s) 66 /quoteleft] >>"
         " /FirstChar 300 /Widths [1 2]",
         "AB", U"A\u2018", {0.0, 0.0}},  // names before a code, codes outside 0..255; /FirstChar outside
        {"/Subtype /TrueType /BaseFont /F /FirstChar 250 /Widths " + manyWidths, "\xFA\xFF",
         U"\u00FA\u00FF", {0.0, 0.005}},  // /Widths cut at code 255
        {"/Subtype /Type0 /Encoding [1] /DescendantFonts (x) /ToUnicode /Identity-H",
         std::string("\x00\x41", 2), U"\uFFFD", {1.0}},  // no encoding: Identity-H
        {"/Subtype /Type0 /Encoding /NoSuchCMap /DescendantFonts [<< /W << >> /DW (x) /W2 3 /DW2 [1] >>]",
         std::string("\x00\x41", 2), U"\uFFFD", {1.0}},
        {"/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /W [0 2147483647 500 4294967295 [7 8 9]"
         " -1 [5] 7] >>]",
         std::string("\x7F\xFF\x00\x00", 4), U"\uFFFD\uFFFD", {0.5, 0.5}},  // a huge range, kept as one
        {"/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /W [1 [2 (x) 4] 3 (y) 9 2.5 [600]] >>]",
         std::string("\x00\x01\x00\x02\x00\x09", 6), U"\uFFFD\uFFFD\uFFFD", {0.002, 1.0, 1.0}},
        // an element that is no width gives /DW; an entry that cannot be read ends the reading of /W
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.font);
        std::unique_ptr<LoadedFont> loaded;
        ASSERT_NO_THROW(loaded = std::make_unique<LoadedFont>(FontPdf("<< " + row.font + " >>")));
        EXPECT_EQ(TextOf(*loaded->font, row.bytes), row.text);
        const auto codes = loaded->font->Codes(row.bytes);
        ASSERT_EQ(codes.size(), row.widths.size());
        for (size_t i = 0; i < codes.size(); ++i) EXPECT_NEAR(loaded->font->Width(codes[i]), row.widths[i], 1e-9) << i;
    }
}

TEST(GlyphFont, AToUnicodeStreamThatFailsToDecodeIsAbsent) {
    auto pdf = FontPdf("<< /Type /Font /Subtype /Type1 /BaseFont /F /ToUnicode 5 0 R >>");
    pdf.Stream(5, "/Filter /FlateDecode", "not deflated data");
    std::unique_ptr<LoadedFont> loaded;
    ASSERT_NO_THROW(loaded = std::make_unique<LoadedFont>(pdf));
    EXPECT_EQ(TextOf(*loaded->font, "Hi"), U"Hi") << "the encoding gives the text";
}

// The embedded programs of tests/fixtures/glyphs/ recover what the font dictionary does not say: the text of
// each code (the PDFs carry no /ToUnicode), the advances of a simple font without /Widths, and the extent.
TEST(GlyphFont, FontProgramFixtures) {
    struct Case {
        const char* file;
        std::string bytes;
        std::u32string text;
        std::vector<double> widths;  // one per code of bytes
        double ascent, descent;
    };
    const Case cases[] = {
        // (3,0) cmap at 0xF001..; post names H e l o; "glyph5" means nothing: the (3,1) cmap reversed gives '!'.
        // 2048 units per em; code 6 selects no glyph (no text, no width).
        {"symbolic-truetype.pdf", "\x01\x02\x03\x03\x04\x05\x06", U"Hello!\uFFFD",
         {0.75, 0.5, 0.25, 0.25, 0.5, 0.375, 0.0}, 0.9, -0.2},
        // CIDs 1..5 -> glyphs 2 1 3 4 5 through the /CIDToGIDMap stream: 'H' and 'i' from the (3,1) cmap,
        // "eacute" from post, '!' over U+E000 (private use), "glyph5" nothing; CID 9 is past the map.
        {"identity-h-truetype.pdf", std::string("\x00\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x09", 12),
         U"Hi\u00E9!\uFFFD\uFFFD", {0.6, 0.6, 0.6, 0.6, 0.6, 0.6}, 0.88, -0.12},
        // A bare CFF program's custom built-in encoding: 1 H, 2 i, 3 exclam; code 4 is not encoded.
        {"builtin-encoding-cff.pdf", "\x01\x02\x03\x04", U"Hi!\uFFFD", {0.7, 0.3, 0.25, 0.0}, 0.7, -0.1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        const LoadedFont loaded{std::string(row.file)};
        const GlyphFont& font = *loaded.font;
        EXPECT_EQ(TextOf(font, row.bytes), row.text);
        const auto codes = font.Codes(row.bytes);
        ASSERT_EQ(codes.size(), row.widths.size());
        for (size_t i = 0; i < codes.size(); ++i) EXPECT_NEAR(font.Width(codes[i]), row.widths[i], 1e-9) << i;
        EXPECT_NEAR(font.Ascent(), row.ascent, 1e-9);
        EXPECT_NEAR(font.Descent(), row.descent, 1e-9);
    }
}

// A document whose /F1 embeds one of the fixture programs as object 6: the font dictionary's entries as
// given, its descriptor (object 5) with the given entries (which name 6 0 R as /FontFile2 or /FontFile3).
test::PdfBuilder EmbeddingPdf(const std::string& fontEntries, const std::string& descriptorEntries,
                              const std::string& programFile) {
    auto pdf = FontPdf("<< /Type /Font " + fontEntries + " /FontDescriptor 5 0 R >>");
    pdf.Object(5, "<< /Type /FontDescriptor " + descriptorEntries + " >>");
    pdf.Stream(6, "", GlyphFixtureBytes(programFile));
    return pdf;
}

// The program is the last source of text: ToUnicode, a named encoding and /Differences come first, and a
// composite font reads the program only without a usable ToUnicode (a partial one is not guessed around).
TEST(GlyphFont, FontProgramComesLastInTheChain) {
    struct Case {
        const char* why;
        std::string font;
        std::string descriptor;
        const char* program;
        std::string bytes;
        std::u32string text;
    };
    const std::string symbolic = "/Subtype /TrueType /BaseFont /S";
    const std::string symbolicDescriptor = "/Flags 4 /FontFile2 6 0 R";
    const std::string cff = "/Subtype /Type1 /BaseFont /C";
    const std::string cffDescriptor = "/Flags 32 /FontFile3 6 0 R";
    const std::string type0 = "/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2"
                              " /FontDescriptor 5 0 R";
    const Case cases[] = {
        {"Differences win over the program", symbolic + " /Encoding << /Differences [1 /A /B] >>",
         symbolicDescriptor, "symbolic.ttf", "\x01\x02\x03", U"ABl"},
        {"ToUnicode wins over the program", symbolic + " /ToUnicode 7 0 R", symbolicDescriptor, "symbolic.ttf",
         "\x01\x02", U"Xe"},
        {"not flagged symbolic: the program is not asked", symbolic, "/Flags 32 /FontFile2 6 0 R", "symbolic.ttf",
         "\x01" "A", U"\uFFFD" "A"},
        {"a named encoding replaces the built-in one", cff + " /Encoding /WinAnsiEncoding", cffDescriptor,
         "builtin.cff", "\x01" "H", U"\uFFFD" "H"},
        {"Differences over the built-in encoding", cff + " /Encoding << /Differences [2 /o] >>", cffDescriptor,
         "builtin.cff", "\x01\x02\x03", U"Ho!"},
        {"Symbol keeps its own built-in encoding", "/Subtype /Type1 /BaseFont /Symbol", cffDescriptor,
         "builtin.cff", "a\x01", U"\u03B1\uFFFD"},
        {"Identity-H without /CIDToGIDMap: CID = glyph", type0 + " >>]", "/FontFile2 6 0 R", "identity.ttf",
         std::string("\x00\x01\x00\x02\x00\x03\x00\x06", 8), U"iH\u00E9\uFFFD"},
        {"Identity-H, /CIDToGIDMap /Identity", type0 + " /CIDToGIDMap /Identity >>]", "/FontFile2 6 0 R",
         "identity.ttf", std::string("\x00\x02", 2), U"H"},
        {"a partial ToUnicode: the program is not read", type0 + " >>] /ToUnicode 8 0 R", "/FontFile2 6 0 R",
         "identity.ttf", std::string("\x00\x01\x00\x02", 4), U"Z\uFFFD"},
        {"not Identity-H: the codes are no CIDs of the program", "/Subtype /Type0 /Encoding /UniGB-UCS2-H"
         " /DescendantFonts [<< /Subtype /CIDFontType2 /FontDescriptor 5 0 R >>]", "/FontFile2 6 0 R",
         "identity.ttf", std::string("\x00\x01", 2), U"\uFFFD"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        auto pdf = EmbeddingPdf(row.font, row.descriptor, row.program);
        pdf.Stream(7, "", "1 begincodespacerange <00> <FF> endcodespacerange\n1 beginbfchar <01> <0058> endbfchar\n");
        pdf.Stream(8, "", "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                          "1 beginbfchar <0001> <005A> endbfchar\n");
        const LoadedFont loaded(pdf);
        EXPECT_EQ(TextOf(*loaded.font, row.bytes), row.text);
    }
}

// Widths from the program only where the dictionary has none: /Widths all zero count as none, real /Widths
// win, and a standard font keeps its metrics.
TEST(GlyphFont, FontProgramAdvancesWhereWidthsAreMissing) {
    struct Case {
        const char* why;
        std::string font;
        double width;  // of code 2 ('e' in the symbolic program: 1024 of 2048 units)
    };
    const Case cases[] = {
        {"no /Widths", "/Subtype /TrueType /BaseFont /S", 0.5},
        {"/Widths all zero", "/Subtype /TrueType /BaseFont /S /FirstChar 1 /Widths [0 0 0]", 0.5},
        {"/Widths given", "/Subtype /TrueType /BaseFont /S /FirstChar 1 /Widths [0 300 0]", 0.3},
        {"a standard font keeps its metrics", "/Subtype /TrueType /BaseFont /Helvetica /Encoding"
         " << /Differences [2 /A] >>", 0.667},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        const LoadedFont loaded(EmbeddingPdf(row.font, "/Flags 4 /FontFile2 6 0 R", "symbolic.ttf"));
        EXPECT_NEAR(loaded.font->Width(One(2)), row.width, 1e-9);
    }
    // A non-symbolic TrueType font finds its glyphs through the encoding's characters and the (3,1) cmap.
    const LoadedFont plain(EmbeddingPdf("/Subtype /TrueType /BaseFont /P", "/Flags 32 /FontFile2 6 0 R",
                                        "identity.ttf"));
    EXPECT_NEAR(plain.font->Width(One('H')), 0.6, 1e-9);
    EXPECT_NEAR(plain.font->Width(One('x')), 0.0, 1e-9) << "no glyph for x";
}

// Programs that cannot be read count as absent; a damaged /CIDToGIDMap is bounded by the program.
TEST(GlyphFont, DamagedFontProgramsAreAbsent) {
    const std::string program = GlyphFixtureBytes("symbolic.ttf");
    struct Case {
        const char* why;
        std::string data;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a font", "this is not a font program"},
        {"cut in half", program.substr(0, program.size() / 2)},
        {"a header only", program.substr(0, 12)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        auto pdf = FontPdf("<< /Type /Font /Subtype /TrueType /BaseFont /S /FontDescriptor 5 0 R >>");
        pdf.Object(5, "<< /Flags 4 /FontFile2 6 0 R >>");
        pdf.Stream(6, "", row.data);
        std::unique_ptr<LoadedFont> loaded;
        ASSERT_NO_THROW(loaded = std::make_unique<LoadedFont>(pdf));
        EXPECT_EQ(TextOf(*loaded->font, "\x01" "A"), U"\uFFFD" "A") << "WinAnsi still gives 'A'";
        EXPECT_NEAR(loaded->font->Width(One(1)), 0.0, 1e-9);
    }
    // A /CIDToGIDMap of odd length with a glyph number past the program's count: no character, no crash.
    auto pdf = EmbeddingPdf("/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2"
                            " /FontDescriptor 5 0 R /CIDToGIDMap 7 0 R >>]",
                            "/FontFile2 6 0 R", "identity.ttf");
    pdf.Stream(7, "", std::string("\x00\x00\xFF\xFF\x00\x02\x00", 7));
    const LoadedFont loaded(pdf);
    EXPECT_EQ(TextOf(*loaded.font, std::string("\x00\x01\x00\x02\x00\x03", 6)), U"\uFFFDH\uFFFD");
}

// Fonts read at once on four threads from one loaded document (each opening its program with FreeType),
// and one of them shared by all: the same text as one thread reads. scripts/tsan runs this under
// ThreadSanitizer.
TEST(GlyphFontThreads, FourThreadsReadFontProgramsOfOneDocument) {
    TkpExPDFDocument document;
    ASSERT_TRUE(document.LoadFromFile(GlyphFixture("identity-h-truetype.pdf")));
    const Page page(document.Loaded(), 1);
    const TkpPDFDictObject* dictionary = page.FontDictionary("F1");
    ASSERT_NE(dictionary, nullptr);
    const GlyphFont shared(document.Loaded(), *dictionary);
    const std::string bytes("\x00\x01\x00\x02\x00\x03\x00\x04", 8);
    std::vector<std::u32string> own(4);
    std::vector<std::u32string> fromShared(4);
    std::vector<std::thread> threads;
    for (size_t at = 0; at < 4; ++at) {
        threads.emplace_back([&, at] {
            for (int round = 0; round < 5; ++round) {
                const GlyphFont font(document.Loaded(), *dictionary);
                own[at] = TextOf(font, bytes);
                fromShared[at] = TextOf(shared, bytes);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (size_t at = 0; at < 4; ++at) {
        EXPECT_EQ(own[at], U"Hi\u00E9!") << at;
        EXPECT_EQ(fromShared[at], U"Hi\u00E9!") << at;
    }
}

TEST(GlyphFont, AscentAndDescent) {
    struct Case {
        std::string font;
        double ascent, descent;
    };
    const Case cases[] = {
        {"/Subtype /Type1 /BaseFont /F /FontDescriptor << /Ascent 718 /Descent -207 >>", 0.718, -0.207},
        {"/Subtype /Type1 /BaseFont /Helvetica", 0.95, -0.35},  // no descriptor: the defaults
        {"/Subtype /TrueType /BaseFont /F /FontDescriptor << /Ascent 0 /Descent 120 >>", 0.95, -0.35},
        {"/Subtype /TrueType /BaseFont /F /FontDescriptor << /Ascent 5000 /Descent -3001 >>", 0.95, -0.35},
        {"/Subtype /TrueType /BaseFont /F /FontDescriptor << /Ascent (x) /Descent -250 >>", 0.95, -0.25},
        {"/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2"
         " /FontDescriptor << /Ascent 880 /Descent -120 >> >>]", 0.88, -0.12},  // the descendant's descriptor
        {"/Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FontBBox [0 -20 50 80]"
         " /FontDescriptor << /Ascent 700 >>", 0.8, -0.2},  // Type3: the box through the matrix
        {"/Subtype /Type3 /FontMatrix [0.01 0 0 -0.01 0 0] /FontBBox [0 -80 50 20]", 0.8, -0.2},  // flipped
        {"/Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 0 0]", 0.95, -0.35},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.font);
        const LoadedFont loaded(FontPdf("<< /Type /Font " + row.font + " >>"));
        EXPECT_NEAR(loaded.font->Ascent(), row.ascent, 1e-9);
        EXPECT_NEAR(loaded.font->Descent(), row.descent, 1e-9);
    }
}

}  // namespace
}  // namespace kp
