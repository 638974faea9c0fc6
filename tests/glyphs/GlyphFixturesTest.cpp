// The glyph emitter on the hand-made fixtures of tests/fixtures/glyphs: each NAME.pdf against NAME.expected
// (one line per glyph: text, origin x and y on the displayed page, and the /ActualText span's text when the
// glyph is in one; "# page N" starts a page). Positions agree within 0.05 pt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/glyphs/PageGlyphs.h"
#include "engine/text/ExPDFDocument.h"
#include "platform/Utf8.h"

namespace kp::glyphs {
namespace {

// One tab-separated line of NAME.expected. ActualText is empty when the line has no fourth column.
struct ExpectedGlyph {
    std::string Text;
    double X = 0, Y = 0;
    std::string ActualText;
};

// The expected glyphs of each page of a fixture.
std::vector<std::vector<ExpectedGlyph>> ReadExpected(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    // The list starts with one page, so lines before any mark belong to page 1. The first "# page"
    // mark adds no page and each later mark adds one. For example, "# page 1", lines, "# page 2",
    // lines gives two pages.
    std::vector<std::vector<ExpectedGlyph>> pages(1);
    std::string line;
    bool pageMarks = false;
    while (std::getline(file, line)) {
        if (line.rfind("# page ", 0) == 0) {
            if (pageMarks) pages.emplace_back();
            pageMarks = true;
            continue;
        }
        std::vector<std::string> columns;
        std::stringstream fields(line);
        // An empty line has no columns, so it fails the three-column check and throws. A
        // non-numeric x or y makes std::stod throw.
        for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
        if (columns.size() < 3) throw std::runtime_error("bad line in " + path + ": " + line);
        pages.back().push_back(ExpectedGlyph{columns[0], std::stod(columns[1]), std::stod(columns[2]),
                                             columns.size() > 3 ? columns[3] : std::string()});
    }
    return pages;
}

class GlyphFixture : public testing::TestWithParam<const char*> {};

TEST_P(GlyphFixture, GlyphsMatchTheExpectedTextsAndOrigins) {
    const std::string base = std::string(PAGEWREN_FIXTURES) + "/glyphs/" + GetParam();
    const auto expected = ReadExpected(base + ".expected");
    TkpExPDFDocument document;
    document.LoadFromFile(base + ".pdf");
    // A fixture without any "# page" marks must therefore be a one-page document.
    ASSERT_EQ(document.PageCount(), static_cast<int32_t>(expected.size()));
    // One font cache serves every page of the document.
    GlyphFontCache fonts(document.Loaded());
    for (int32_t number = 1; number <= document.PageCount(); ++number) {
        SCOPED_TRACE("page " + std::to_string(number));
        const Page page(document.Loaded(), number);
        const GlyphPage glyphs = PageGlyphs(page, fonts);
        const auto& want = expected[static_cast<size_t>(number - 1)];
        // This is an ASSERT, not an EXPECT, so the loop below never indexes past the end of the
        // emitted glyphs.
        ASSERT_EQ(glyphs.Glyphs.size(), want.size());
        for (size_t at = 0; at < want.size(); ++at) {
            const GlyphRecord& glyph = glyphs.Glyphs[at];
            SCOPED_TRACE("glyph " + std::to_string(at) + " '" + want[at].Text + "'");
            EXPECT_EQ(pw::ToUtf8(glyphs.TextOf(glyph)), want[at].Text);
            EXPECT_NEAR(glyph.X, want[at].X, 0.05);
            EXPECT_NEAR(glyph.Y, want[at].Y, 0.05);
            // A negative ActualText index means the glyph is in no span. Otherwise it indexes the
            // page's ActualTexts.
            const std::string actual =
                glyph.ActualText < 0 ? "" : pw::ToUtf8(glyphs.ActualTexts[static_cast<size_t>(glyph.ActualText)]);
            EXPECT_EQ(actual, want[at].ActualText);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HandMade, GlyphFixture,
                         testing::Values("kerned-tj", "tounicode-bfrange", "ligature-differences",
                                         "cjk-predefined-cmap", "type3", "nested-form", "widget-appearance",
                                         "actualtext", "invisible-text", "rotated-text", "symbolic-truetype",
                                         "identity-h-truetype", "builtin-encoding-cff"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Hyphens become underscores so the name is a valid test name:
                             // "kerned-tj" becomes "kerned_tj".
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace kp::glyphs
