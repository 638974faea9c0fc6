// The reading and layout modes: the hand-made fixtures of tests/fixtures/unicode against the texts written
// for them (NAME.reading.txt), and the order of blocks and columns on small built pages.
#include "engine/unicode/UnicodeText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// A one-page document drawing lines of Helvetica 10: each (x, y, text) in PDF coordinates.
struct Line {
    int X, Y;
    const char* Text;
};
// The reading text of a one-page document whose content is content and whose /F1 is Helvetica with the
// font entries given (objects from 6 up as the extra streams give them).
std::string OnePageText(const std::string& content, const std::string& fontEntries,
                        const std::vector<std::string>& streams = {}) {
    test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                  "/Resources << /Font << /F1 5 0 R >> >> >>");
    pdf.Stream(4, "", content);
    pdf.Object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica " + fontEntries + " >>");
    for (size_t at = 0; at < streams.size(); ++at) pdf.Stream(6 + static_cast<int>(at), "", streams[at]);
    TkpExPDFDocument document;
    document.LoadFromMemory(pdf.Build());
    return PagesText(document, UnicodeMode::Reading);
}

std::string ReadingText(const std::vector<Line>& lines) {
    std::string content;
    for (const Line& line : lines) {
        content += "BT /F1 10 Tf " + std::to_string(line.X) + " " + std::to_string(line.Y) + " Td (" + line.Text + ") Tj ET\n";
    }
    return OnePageText(content, "/Encoding /WinAnsiEncoding");
}

// Lines of a text column: "left N" or "right N" repeated into lines of about 40 characters.
std::vector<Line> Column(int x, int top, int count, const char* word) {
    static std::vector<std::string> texts;  // kept alive for the Line views
    std::vector<Line> lines;
    for (int n = 0; n < count; ++n) {
        std::string text;
        for (int k = 0; k < 6; ++k) text += std::string(word) + std::to_string(n) + (k < 5 ? " " : "");
        texts.push_back(text);
    }
    const size_t first = texts.size() - static_cast<size_t>(count);
    for (int n = 0; n < count; ++n) lines.push_back({x, top - 12 * n, texts[first + static_cast<size_t>(n)].c_str()});
    return lines;
}

std::vector<Line> Joined(std::vector<std::vector<Line>> parts) {
    std::vector<Line> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Tables read by rows, headers and footers where they belong, columns of text one after the other.
TEST(ReadingOrder, TablesRowsColumnsAndMargins) {
    const std::string tableRows = "Name Item Qty Price\nAda tea 3 1.50\nBo coffee 12 2.25\nCy cake 7 3.00\n\f";
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::string text;
    } cases[] = {
        // A table whose rows stand apart and one set tight: both read row by row, not column by column.
        {"table_rows_apart",
         {{72, 700, "Name"}, {150, 700, "Item"}, {300, 700, "Qty"}, {380, 700, "Price"},
          {72, 684, "Ada"}, {150, 684, "tea"}, {300, 684, "3"}, {380, 684, "1.50"},
          {72, 668, "Bo"}, {150, 668, "coffee"}, {300, 668, "12"}, {380, 668, "2.25"},
          {72, 652, "Cy"}, {150, 652, "cake"}, {300, 652, "7"}, {380, 652, "3.00"}},
         tableRows},
        {"table_tight",
         {{72, 700, "Name"}, {150, 700, "Item"}, {300, 700, "Qty"}, {380, 700, "Price"},
          {72, 689, "Ada"}, {150, 689, "tea"}, {300, 689, "3"}, {380, 689, "1.50"},
          {72, 678, "Bo"}, {150, 678, "coffee"}, {300, 678, "12"}, {380, 678, "2.25"},
          {72, 667, "Cy"}, {150, 667, "cake"}, {300, 667, "7"}, {380, 667, "3.00"}},
         tableRows},
        // Two columns of text; the left one runs longer: each column whole, left first.
        {"columns_left_longer", Joined({Column(72, 700, 8, "left"), Column(320, 700, 3, "right")}),
         "left0 left0 left0 left0 left0 left0\nleft1 left1 left1 left1 left1 left1\nleft2 left2 left2 left2 left2 left2\n"
         "left3 left3 left3 left3 left3 left3\nleft4 left4 left4 left4 left4 left4\nleft5 left5 left5 left5 left5 left5\n"
         "left6 left6 left6 left6 left6 left6\nleft7 left7 left7 left7 left7 left7\n\n"
         "right0 right0 right0 right0 right0 right0\nright1 right1 right1 right1 right1 right1\n"
         "right2 right2 right2 right2 right2 right2\n\f"},
        // The same with a footer at the left margin well below both: the footer after both columns.
        {"footer_at_the_left_margin", Joined({Column(72, 700, 4, "left"), Column(320, 700, 4, "right"), {{72, 60, "Report page 1"}}}),
         "left0 left0 left0 left0 left0 left0\nleft1 left1 left1 left1 left1 left1\nleft2 left2 left2 left2 left2 left2\n"
         "left3 left3 left3 left3 left3 left3\n\nright0 right0 right0 right0 right0 right0\n"
         "right1 right1 right1 right1 right1 right1\nright2 right2 right2 right2 right2 right2\n"
         "right3 right3 right3 right3 right3 right3\n\nReport page 1\n\f"},
        // Two columns of short lines that end apart (an index): column after column, not row by row; two
        // parts with a cell in both on every row (names and values): row by row.
        {"index_columns",
         {{72, 700, "apple 12"}, {320, 700, "kiwi 30"}, {72, 688, "banana 14"}, {320, 688, "lemon 31"},
          {72, 676, "cherry 20"}},
         "apple 12\nbanana 14\ncherry 20\n\nkiwi 30\nlemon 31\n\f"},
        {"names_and_values",
         {{72, 700, "Name"}, {200, 700, "Ada Lovelace"}, {72, 688, "Born"}, {200, 688, "1815"}, {72, 676, "Field"},
          {200, 676, "mathematics"}},
         "Name Ada Lovelace\nBorn 1815\nField mathematics\n\f"},
        // A table whose last column stands out past the paragraph above it: still rows, not that column last
        // (rows that stand apart and share no gutter are blocks of their own).
        {"table_column_past_the_text",
         Joined({Column(72, 700, 3, "text"),
                 {{72, 640, "Land"}, {150, 640, "Capital"}, {450, 640, "Extra"},
                  {72, 624, "France"}, {150, 624, "Paris"}, {450, 624, "Rome"}}}),
         "text0 text0 text0 text0 text0 text0\ntext1 text1 text1 text1 text1 text1\ntext2 text2 text2 text2 text2 text2\n\n"
         "Land Capital Extra\n\nFrance Paris Rome\n\f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadingText(c.lines), c.text);
    }
}

// Hebrew set with a font whose ToUnicode map gives A ש, B ל, C ו, D ם (Helvetica's widths: A, B 6.67 and
// C, D 7.22 at 10 points): "שלום" is A B C D in reading order.
std::string HebrewText(const std::string& content) {
    const std::string cmap =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Hebrew def "
        "1 begincodespacerange <00> <FF> endcodespacerange 4 beginbfchar <41> <05E9> <42> <05DC> <43> <05D5> "
        "<44> <05DD> endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
    return OnePageText(content, "/ToUnicode 6 0 R", {cmap});
}

// Right-to-left words come in reading order whichever way the content draws their glyphs, and a line of
// them, numbers included, is read from right to left.
TEST(ReadingOrder, RightToLeftWordsAndLines) {
    const std::string shalom = "\u05E9\u05DC\u05D5\u05DD";
    const struct {
        const char* name;
        const char* content;
        std::string text;
    } cases[] = {
        // Drawn from left to right, as most producers write right-to-left text (visual order).
        {"visual_order", "BT /F1 10 Tf 72 700 Td (DCBA) Tj ET", shalom},
        // Drawn from right to left, each glyph moved back past itself (reading order).
        {"reading_order", "BT /F1 10 Tf 100 700 Td [(A) 1334 (B) 1389 (C) 1444 (D)] TJ ET", shalom},
        // Two words and a number between right-to-left words: the rightmost first.
        {"a_line_of_words", "BT /F1 10 Tf 72 700 Td (BA DCBA) Tj ET", shalom + " \u05E9\u05DC"},
        {"a_number_among_them", "BT /F1 10 Tf 72 700 Td (DCBA 2020 BA) Tj ET", "\u05E9\u05DC 2020 " + shalom},
        // Latin words beside them stay where they are.
        {"latin_beside", "BT /F1 10 Tf 72 700 Td (hello DCBA world) Tj ET", "hello " + shalom + " world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HebrewText(c.content), c.text + "\n\f");
    }
}

}  // namespace
}  // namespace kp::unicode
