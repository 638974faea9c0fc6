// The words and the raw mode of the Unicode text, on the glyph fixtures (tests/fixtures/glyphs) and on small
// documents built for one rule each.
#include "engine/unicode/RawText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/glyphs/PageGlyphs.h"
#include "engine/text/ExPDFDocument.h"
#include "engine/unicode/TextWords.h"
#include "platform/Utf8.h"
#include "support/PdfBuilder.h"

namespace kp::unicode {
namespace {

// The raw text of every page of a document, pages joined with a form feed.
std::string RawText(TkpExPDFDocument& document, const UnicodeTextOptions& options = {}) {
    glyphs::GlyphFontCache fonts(document.Loaded());
    std::string text;
    for (int32_t number = 1; number <= document.PageCount(); ++number) {
        const glyphs::GlyphPage page = glyphs::PageGlyphs(Page(document.Loaded(), number), fonts);
        text += pw::ToUtf8(RawPageText(page, options)) + "\f";
    }
    return text;
}

std::string FixtureRawText(const std::string& name, const UnicodeTextOptions& options = {}) {
    TkpExPDFDocument document;
    document.LoadFromFile(std::string(PAGEWREN_FIXTURES) + "/glyphs/" + name + ".pdf");
    return RawText(document, options);
}

std::string ContentRawText(const std::string& content, const UnicodeTextOptions& options = {}) {
    auto pdf = test::PdfBuilder::OnePage("/MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >>");
    pdf.Stream(4, "", content);
    pdf.Object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    TkpExPDFDocument document;
    document.LoadFromMemory(pdf.Build());
    return RawText(document, options);
}

struct FixtureCase {
    const char* name;
    const char* text;
};

TEST(RawText, GlyphFixtures) {
    // Each page's lines, then the form feed the test puts between pages.
    const FixtureCase cases[] = {
        {"kerned-tj", "Field report\nWords spaced by moves\n\f"},                     // TJ kerning, Td moves
        {"tounicode-bfrange", "XYZ123\U0001D400ffi\n\f"},
        {"ligature-differences",
         "fiflffi\u2019\u2022\u20ACffi\u00E9\U0001F600a\u0237\u2423\n\f"},  // ligatures as letters
        {"cjk-predefined-cmap", "\u65E5\u672C\u8A9E\u3053\u3093\u306B\u3061\u306F" "A\n\f"},
        {"type3", "ABBA BA\n\f"},
        {"nested-form", "Page\nOuter\nInner\nAfter\n\f"},
        {"widget-appearance", "Name: Filled\n\f"},
        {"actualtext", "hyphenation\nCaf\u00E9 x\n\f"},  // the spans' texts stand for their glyphs
        {"invisible-text", "Hidden layer\nShown\n\f"},
        {"rotated-text", "Up\nWide\n\fTurned\n\f"},
        {"identity-h-truetype", "Hi\u00E9!\uFFFD\n\f"},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FixtureRawText(c.name), c.text);
    }
}

TEST(RawText, OptionsChangeCharactersAndHiddenText) {
    UnicodeTextOptions options;
    options.ExpandLigatures = false;
    EXPECT_EQ(FixtureRawText("tounicode-bfrange", options), "XYZ123\U0001D400ffi\n\f") << "a ToUnicode text stays";
    EXPECT_EQ(FixtureRawText("ligature-differences", options).substr(0, 9), "\uFB01\uFB02\uFB03");
    options = {};
    options.IncludeHidden = false;
    EXPECT_EQ(FixtureRawText("invisible-text", options), "Shown\n\f");
    options = {};
    options.DropUnknown = true;
    EXPECT_EQ(FixtureRawText("identity-h-truetype", options), "Hi\u00E9!\n\f");
}

TEST(RawText, WordRules) {
    const struct {
        const char* name;
        const char* content;
        const char* text;
    } cases[] = {
        // A space glyph pulled back by TJ so that the words touch: still a space (pdftotext joins them).
        {"space_glyph_between_touching_words", "BT /F1 10 Tf 72 700 Td [(App) -1000 ( ) 1000 (Rating)] TJ ET",
         "App Rating\n\f"},
        // A gap of 0.2 em without a space glyph is a space; 0.02 em is none.
        {"gaps", "BT /F1 10 Tf 72 700 Td [(ab) -200 (cd) -20 (ef)] TJ ET", "ab cdef\n\f"},
        // An accent glyph over its letter (Helvetica's dieresis, code 310 of the standard encoding) is the
        // letter's combining mark, after the letter, whether drawn after it or before it (TeX's \accent); one
        // that stands beside a letter stays the spacing accent it is.
        {"accent_after_its_letter",
         "BT /F1 10 Tf 72 700 Td (Zu) Tj ET BT /F1 10 Tf 79.2 702 Td (\\310) Tj ET BT /F1 10 Tf 83.67 700 Td (rich) Tj ET",
         "Zu\xCC\x88rich\n\f"},
        {"accent_before_its_letter",
         "BT /F1 10 Tf 72 700 Td (Z) Tj ET BT /F1 10 Tf 79.2 702 Td (\\310) Tj ET BT /F1 10 Tf 78.11 700 Td (urich) Tj ET",
         "Zu\xCC\x88rich\n\f"},
        {"accent_beside_a_letter", "BT /F1 10 Tf 72 700 Td (u\\310 x) Tj ET", "u\xC2\xA8 x\n\f"},
        // Words wholly outside the page (above it, left of it) are not shown; one crossing its edge is.
        {"off_the_page", "BT /F1 10 Tf 72 805 Td (above) Tj -100 -105 Td (left) Tj 94 0 Td (edge) Tj ET", "edge\n\f"},
        // A heading drawn twice 0.3 pt apart, glyph by glyph (fake bold): once.
        {"fake_bold_glyph_by_glyph", "BT /F1 10 Tf 72 700 Td [(H) 692 (H) 30 (i)] TJ ET", "Hi\n\f"},
        // A baseline half an em away is a new line; a superscript's smaller size only a new word.
        {"lines_and_sizes", "BT /F1 10 Tf 72 700 Td (line) Tj 0 -12 Td (next) Tj /F1 6 Tf 4 Ts (2) Tj ET",
         "line\nnext2\n\f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContentRawText(c.content), c.text);
    }
}

TEST(TextWords, FramesFollowTheRotation) {
    glyphs::GlyphRecord glyph;
    glyph.X = 100;
    glyph.Y = 50;
    glyph.AdvanceX = 0;
    glyph.AdvanceY = 8;
    glyph.Rotation = glyphs::GlyphRotation::Degrees90;
    const GlyphFrame frame = FrameOf(glyph);
    EXPECT_DOUBLE_EQ(frame.Along, 50);     // down the page
    EXPECT_DOUBLE_EQ(frame.Across, -100);  // lines of text turned clockwise follow one another leftwards
    EXPECT_DOUBLE_EQ(frame.Advance, 8);
}

}  // namespace
}  // namespace kp::unicode
