// The reading and layout modes: the hand-made fixtures of tests/fixtures/unicode against the texts written
// for them (NAME.reading.txt), and the order of blocks and columns on small built pages.
#include "engine/unicode/UnicodeText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/glyphs/PageGlyphs.h"
#include "engine/text/ExPDFDocument.h"
#include "platform/Utf8.h"
#include "support/PdfBuilder.h"

namespace kp::unicode {
namespace {

std::string PagesText(TkpExPDFDocument& document, UnicodeMode mode, const UnicodeTextOptions& options = {}) {
    glyphs::GlyphFontCache fonts(document.Loaded());
    std::string text;
    for (int32_t number = 1; number <= document.PageCount(); ++number) {
        const glyphs::GlyphPage page = glyphs::PageGlyphs(Page(document.Loaded(), number), fonts);
        text += pw::ToUtf8(UnicodePageText(page, mode, options)) + "\f";
    }
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class ReadingFixture : public testing::TestWithParam<const char*> {};

TEST_P(ReadingFixture, GivesTheTextWrittenForIt) {
    const std::string base = std::string(PAGEWREN_FIXTURES) + "/unicode/" + GetParam();
    TkpExPDFDocument document;
    document.LoadFromFile(base + ".pdf");
    EXPECT_EQ(PagesText(document, UnicodeMode::Reading), ReadFile(base + ".reading.txt"));
}

INSTANTIATE_TEST_SUITE_P(BetterThanPdftotext, ReadingFixture,
                         testing::Values("space-glyph-tight", "identity-h-embedded-cmap", "two-columns", "hyphens",
                                         "fake-bold", "ligature-glyph"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace kp::unicode
