// The glyph emitter on small documents built for each rule: the text state's spacing, TJ numbers, the
// matrices and the displayed page, forms and their bounds, annotation states, marked content.
#include "engine/glyphs/GlyphScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/glyphs/PageGlyphs.h"
#include "engine/text/ExPDFDocument.h"
#include "support/PdfBuilder.h"

namespace kp::glyphs {
namespace {

// A page whose /F1 is Helvetica (a 556, b 556, space 278 from its AFM widths), with the given content;
// extra objects from number 10 up, extra page entries after the others.
struct GlyphDocument {
    explicit GlyphDocument(const std::string& content, const std::vector<std::string>& objects = {},
                           const std::string& pageEntries = "", const std::string& extraResources = "") {
        const std::string fontEntry = extraResources.find("/Font") == std::string::npos ? "/Font << /F1 5 0 R >> " : "";
        auto pdf = test::PdfBuilder::OnePage("/MediaBox [0 0 612 792] /Contents 4 0 R /Resources << " + fontEntry +
                                             extraResources + " >> " + pageEntries);
        pdf.Stream(4, "", content);
        pdf.Object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        for (size_t at = 0; at < objects.size(); ++at) {
            const std::string& body = objects[at];
            const int number = 10 + static_cast<int>(at);
            if (const size_t split = body.find("\nstream\n"); split != std::string::npos) {
                pdf.Stream(number, body.substr(0, split), body.substr(split + 8));
            } else {
                pdf.Object(number, body);
            }
        }
        document.LoadFromMemory(pdf.Build());
        fonts = std::make_unique<GlyphFontCache>(document.Loaded());
        const Page page(document.Loaded(), 1);
        glyphs = PageGlyphs(page, *fonts);
    }
    std::string Text() const {
        std::string text;
        for (const GlyphRecord& glyph : glyphs.Glyphs) {
            for (const char32_t c : glyphs.TextOf(glyph)) text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }
    TkpExPDFDocument document;
    std::unique_ptr<GlyphFontCache> fonts;
    GlyphPage glyphs;
};

// "entries\nstream\ndata": a stream object for GlyphDocument (its dictionary's entries, then its data).
std::string StreamObject(const std::string& entries, const std::string& data) {
    return entries + "\nstream\n" + data;
}

TEST(GlyphScan, SpacingMovesThePenButNotTheAdvance) {
    // Tc 2, Tw 5, Tz 50 at 10 pt: each advance is the width only; the spacing is kept apart.
    const GlyphDocument doc("BT /F1 10 Tf 2 Tc 5 Tw 50 Tz 100 700 Td (a b) Tj ET");
    ASSERT_EQ(doc.Text(), "a b");
    const auto& g = doc.glyphs.Glyphs;
    EXPECT_NEAR(g[0].X, 100, 1e-9);
    EXPECT_NEAR(g[0].Y, 92, 1e-9);
    EXPECT_NEAR(g[0].Width(), 2.78, 1e-9);
    EXPECT_NEAR(g[0].Displacement, 1, 1e-9);        // Tc only, halved by Tz
    EXPECT_NEAR(g[1].X, 103.78, 1e-9);
    EXPECT_NEAR(g[1].Displacement, 3.5, 1e-9);      // Tc and Tw: code 32 is a space
    EXPECT_NEAR(g[2].X, 103.78 + 1.39 + 3.5, 1e-9);
    EXPECT_FALSE(g[1].SpaceBefore);
    EXPECT_TRUE(g[2].SpaceBefore);
    EXPECT_NEAR(g[0].FontSize, 10, 1e-9);
}

TEST(GlyphScan, TjNumbersBelongToTheGlyphBeforeThem) {
    const GlyphDocument doc("BT /F1 10 Tf 100 700 Td [-1000 (a) -500 (b) 250] TJ (a) Tj ET");
    ASSERT_EQ(doc.Text(), "aba");
    const auto& g = doc.glyphs.Glyphs;
    EXPECT_NEAR(g[0].X, 110, 1e-9);  // a number before the first glyph moves the pen only
    EXPECT_NEAR(g[0].Displacement, 5, 1e-9);
    EXPECT_NEAR(g[1].X, 110 + 5.56 + 5, 1e-9);
    EXPECT_NEAR(g[1].Displacement, -2.5, 1e-9);
    EXPECT_NEAR(g[2].X, 110 + 5.56 + 5 + 5.56 - 2.5, 1e-9);
    EXPECT_EQ(g[2].Order, 2u);
}

TEST(GlyphScan, MatricesRiseAndTheSavedState) {
    // cm scales by 2; Ts lifts the baseline; q/Q restores the matrix and the text state, not the text matrix.
    const GlyphDocument doc("q 2 0 0 2 0 0 cm BT /F1 10 Tf 3 Ts 50 300 Td (a) Tj ET Q "
                            "BT /F1 12 Tf 100 100 Td q /F1 30 Tf Q (b) Tj ET");
    ASSERT_EQ(doc.Text(), "ab");
    const auto& g = doc.glyphs.Glyphs;
    EXPECT_NEAR(g[0].X, 100, 1e-9);
    EXPECT_NEAR(g[0].Y, 792 - 606, 1e-9);
    EXPECT_NEAR(g[0].FontSize, 20, 1e-9);
    EXPECT_NEAR(g[0].Width(), 11.12, 1e-9);
    EXPECT_NEAR(g[1].Y, 692, 1e-9);
    EXPECT_NEAR(g[1].FontSize, 12, 1e-9);  // the 30 inside q/Q is gone
}

struct RotationCase {
    int rotate;
    double x, y;
    GlyphRotation rotation;
};

TEST(GlyphScan, TheDisplayedPageFollowsCropBoxAndRotate) {
    const RotationCase cases[] = {{0, 50, 42, GlyphRotation::Degrees0},
                                  {90, 650, 50, GlyphRotation::Degrees90},
                                  {180, 462, 650, GlyphRotation::Degrees180},
                                  {-90, 42, 462, GlyphRotation::Degrees270}};
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.rotate);
        const GlyphDocument doc("BT /F1 10 Tf 100 700 Td (a) Tj ET", {},
                                "/CropBox [562 742 50 50] /Rotate " + std::to_string(c.rotate));
        ASSERT_EQ(doc.glyphs.Glyphs.size(), 1u);
        EXPECT_NEAR(doc.glyphs.Glyphs[0].X, c.x, 1e-9);
        EXPECT_NEAR(doc.glyphs.Glyphs[0].Y, c.y, 1e-9);
        EXPECT_EQ(doc.glyphs.Glyphs[0].Rotation, c.rotation);
        const bool turned = c.rotate % 180 != 0;
        EXPECT_EQ(doc.glyphs.Width, turned ? 692 : 512);
    }
}

TEST(GlyphScan, VerticalFontsAdvanceDownwards) {
    const GlyphDocument doc(
        "BT /V 10 Tf 100 700 Td <00410042> Tj ET",
        {"<< /Type /Font /Subtype /Type0 /BaseFont /Vert /Encoding /Identity-V /DescendantFonts [11 0 R] >>",
         "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Vert /CIDSystemInfo << /Registry (Adobe) "
         "/Ordering (Identity) /Supplement 0 >> /DW 1000 >>"},
        "", "/Font << /F1 5 0 R /V 10 0 R >>");
    ASSERT_EQ(doc.glyphs.Glyphs.size(), 2u);
    const auto& g = doc.glyphs.Glyphs;
    EXPECT_TRUE(g[0].Vertical);
    // The default position vector puts the horizontal origin half a width left of the pen and 0.88 em
    // below it (y grows downwards on the displayed page).
    EXPECT_NEAR(g[0].X, 95, 1e-9);
    EXPECT_NEAR(g[0].Y, 92 + 8.8, 1e-9);
    EXPECT_NEAR(g[1].X, 95, 1e-9);
    EXPECT_NEAR(g[1].Y, 92 + 8.8 + 10, 1e-9);
}

TEST(GlyphScan, AnEmptyToUnicodeValueIsAGlyphWithoutText) {
    // A shaped cluster: its first glyph carries the cluster's text, the others map to nothing (<>).
    const std::string cmap =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <0000> <FFFF> "
        "endcodespacerange 2 beginbfchar <0001> <062D064E> <0002> <> endbfchar endcmap end end";
    const GlyphDocument doc(
        "BT /A 10 Tf 100 700 Td <000100020003> Tj ET",
        {"<< /Type /Font /Subtype /Type0 /BaseFont /Arabic /Encoding /Identity-H /ToUnicode 12 0 R "
         "/DescendantFonts [11 0 R] >>",
         "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Arabic /CIDSystemInfo << /Registry (Adobe) "
         "/Ordering (Identity) /Supplement 0 >> >>",
         StreamObject("", cmap)},
        "", "/Font << /F1 5 0 R /A 10 0 R >>");
    ASSERT_EQ(doc.glyphs.Glyphs.size(), 3u);
    EXPECT_EQ(doc.glyphs.TextOf(doc.glyphs.Glyphs[0]), U"\u062D\u064E");
    EXPECT_EQ(doc.glyphs.TextOf(doc.glyphs.Glyphs[1]), U"");
    EXPECT_EQ(doc.glyphs.TextOf(doc.glyphs.Glyphs[2]), U"\uFFFD") << "unmapped, and no other source: unknown";
}

TEST(GlyphScan, FormsRunOnceInsideThemselvesAndWithinBounds) {
    // Fm draws itself: its text shows once. Fan draws the next level four times over 20 levels (4^20 runs
    // without bounds): the page ends truncated, quickly.
    std::vector<std::string> objects = {StreamObject(
        "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 5 0 R >> "
        "/XObject << /Fm 10 0 R >> >>",
        "BT /F1 10 Tf 0 0 Td (a) Tj ET /Fm Do")};
    for (int level = 0; level < 20; ++level) {
        objects.push_back(StreamObject("/Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /N " +
                                           std::to_string(std::min(12 + level, 30)) + " 0 R >> /Font << /F1 5 0 R >> >>",
                                       "BT /F1 1 Tf (b) Tj ET /N Do /N Do /N Do /N Do"));
    }
    const GlyphDocument self("/Fm Do", objects, "", "/XObject << /Fm 10 0 R >>");
    EXPECT_EQ(self.Text(), "a");
    EXPECT_FALSE(self.glyphs.Truncated);
    const GlyphDocument fan("/Fan Do", objects, "", "/XObject << /Fan 11 0 R >>");
    EXPECT_TRUE(fan.glyphs.Truncated);
    EXPECT_GT(fan.glyphs.Glyphs.size(), 16u);
}

TEST(GlyphScan, TheTextsOfAPageAreBounded) {
    // Each code stands for 256 characters (the longest value a ToUnicode map holds); shown 70,000 times the
    // texts would pass the bound: the page ends truncated there.
    std::string value;
    for (int at = 0; at < 256; ++at) value += "0041";
    const std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange "
                             "<00> <FF> endcodespacerange 1 beginbfchar <01> <" + value + "> endbfchar endcmap end end";
    std::string codes(70000 * 2, '0');
    for (size_t at = 1; at < codes.size(); at += 2) codes[at] = '1';
    const GlyphDocument doc("BT /L 1 Tf <" + codes + "> Tj ET",
                            {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 11 0 R >>",
                             StreamObject("", cmap)},
                            "", "/Font << /F1 5 0 R /L 10 0 R >>");
    EXPECT_TRUE(doc.glyphs.Truncated);
    EXPECT_LE(doc.glyphs.Texts.size(), GlyphScan::kMaxTextCodePoints);
    EXPECT_EQ(doc.glyphs.Glyphs.size(), GlyphScan::kMaxTextCodePoints / 256);
}

TEST(GlyphScan, DamagedPartsShowNothingAndFailNothing) {
    // An unknown font, a form whose data fail to decode, an image XObject, operands of the wrong kind.
    const GlyphDocument doc(
        "BT /Missing 10 Tf (x) Tj /F1 10 Tf /Bad Do /Img Do (a) Tf 1 Tj [1 2] Tj (a) Tj ET",
        {StreamObject("/Subtype /Form /BBox [0 0 1 1] /Filter /FlateDecode", "not z"),
         StreamObject("/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray", "\x7f")},
        "", "/XObject << /Bad 10 0 R /Img 11 0 R >>");
    EXPECT_EQ(doc.Text(), "a");
}

TEST(GlyphScan, AppearanceStatesAndFlags) {
    // A check box shows the appearance its /AS names; a NoView annotation shows nothing.
    const std::string yes = StreamObject("/BBox [0 0 10 10] /Resources << /Font << /F1 5 0 R >> >>",
                                         "BT /F1 10 Tf 0 0 Td (y) Tj ET");
    const std::string off = StreamObject("/BBox [0 0 10 10] /Resources << /Font << /F1 5 0 R >> >>",
                                         "BT /F1 10 Tf 0 0 Td (o) Tj ET");
    const GlyphDocument doc(
        "", {"<< /Subtype /Widget /Rect [200 300 220 320] /AS /Yes /AP << /N << /Yes 12 0 R /Off 13 0 R >> >> >>",
             "<< /Subtype /Widget /F 32 /Rect [0 0 10 10] /AP << /N 12 0 R >> >>", yes, off},
        "/Annots [10 0 R 11 0 R]");
    ASSERT_EQ(doc.Text(), "y");
    // The 10x10 box is fitted into the 20x20 rectangle: twice the size, at the rectangle's corner.
    EXPECT_NEAR(doc.glyphs.Glyphs[0].X, 200, 1e-9);
    EXPECT_NEAR(doc.glyphs.Glyphs[0].Y, 792 - 300, 1e-9);
    EXPECT_NEAR(doc.glyphs.Glyphs[0].FontSize, 20, 1e-9);
}

TEST(GlyphScan, FieldValuesWhoseAppearanceShowsNoText) {
    // Objects 10-13 are widgets; 14 an empty appearance ("/Tx BMC EMC"), 15 a field holding the value
    // the widget 13 inherits with its type, appearance string and resources.
    const std::string empty = StreamObject("/BBox [0 0 100 20]", "/Tx BMC EMC");
    const std::string fieldEntries = "/DA (0 g /F1 10 Tf) /DR << /Font << /F1 5 0 R >> >>";
    const GlyphDocument doc(
        "", {"<< /Subtype /Widget /FT /Tx /Rect [100 700 200 720] /V (Alice) /AP << /N 14 0 R >> " + fieldEntries + " >>",
             "<< /Subtype /Widget /FT /Tx /Ff 4096 /Q 2 /Rect [100 600 300 650] /V <FEFF00620062000D00620062> " +
                 fieldEntries + " >>",
             "<< /Subtype /Widget /FT /Btn /Rect [100 500 120 520] /V (ab) /AP << /N 14 0 R >> " + fieldEntries + " >>",
             "<< /Subtype /Widget /Parent 15 0 R /Rect [100 400 200 420] >>", empty,
             "<< /FT /Ch /V (a b) /T (choice) /Kids [13 0 R] " + fieldEntries + " >>"},
        "/Annots [10 0 R 11 0 R 12 0 R 13 0 R]");
    // A text value, a multi-line one line by line, no button, an inherited choice value.
    ASSERT_EQ(doc.Text(), "Alicebbbba b");
    const std::vector<GlyphRecord>& glyphs = doc.glyphs.Glyphs;
    EXPECT_NEAR(glyphs[0].X, 102, 1e-9) << "two points inside the box's left edge";
    EXPECT_NEAR(glyphs[0].FontSize, 10, 1e-9);
    EXPECT_GT(glyphs[0].Y, 792 - 720);
    EXPECT_LT(glyphs[0].Y, 792 - 700);
    // Right-aligned: the line "bb" (2 x 5.56) ends two points inside the right edge; the next line is lower.
    EXPECT_NEAR(glyphs[5].X + 2 * 5.56, 298, 1e-6);
    EXPECT_NEAR(glyphs[7].Y - glyphs[5].Y, 11.5, 1e-6);
    EXPECT_LT(glyphs[5].Y, 792 - 600);
    EXPECT_GT(glyphs[5].Y, 792 - 650);
}

TEST(GlyphScan, ActualTextSpansCoverNestedSequences) {
    // The outer span wins over an inner one; a named property list gives a span too; a stray EMC and a
    // sequence left open change nothing after it.
    const GlyphDocument doc(
        "EMC BT /F1 10 Tf /Span << /ActualText (outer) >> BDC (a) Tj /Span << /ActualText (inner) >> BDC (b) Tj "
        "EMC EMC (a) Tj /Span /P1 BDC (b) Tj EMC /Tag BMC (a) Tj ET",
        {"<< /ActualText <FEFF00E9> >>"}, "", "/Properties << /P1 10 0 R >>");
    ASSERT_EQ(doc.Text(), "abab" "a");
    const auto& g = doc.glyphs.Glyphs;
    ASSERT_EQ(doc.glyphs.ActualTexts.size(), 2u);
    EXPECT_EQ(doc.glyphs.ActualTexts[0], U"outer");
    EXPECT_EQ(doc.glyphs.ActualTexts[1], U"\u00E9");
    const int32_t spans[] = {0, 0, -1, 1, -1};
    for (size_t at = 0; at < 5; ++at) EXPECT_EQ(g[at].ActualText, spans[at]) << at;
}

}  // namespace
}  // namespace kp::glyphs
