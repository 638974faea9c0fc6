/*
 * Tests the conversion helpers: naming the output after the input, converting all pages or a page
 * list, and keeping a page's or a document's output within its budgets. SharedContentPdf builds
 * small documents whose pages all draw one content stream, so many pages cost little input but
 * produce much output. SplitLines cuts the result at CR LF so the tests can count lines, spaces
 * and runs.
 */
#include "app/DocumentConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AppTestSupport.h"
#include "engine/document/DocumentErrors.h"
#include "engine/elements/TextLayout.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace app {
namespace {

using namespace app::test;

TEST(OutputBaseName, CutAtTheFirstDot) {
    EXPECT_EQ(OutputBaseName("/in/report.pdf"), "report");
    EXPECT_EQ(OutputBaseName("/in/report.final.pdf"), "report");
    EXPECT_EQ(OutputBaseName("/in/README"), "README");
    EXPECT_EQ(OutputBaseName("/in.dir/name"), "name") << "a dot in a folder name does not count";
    EXPECT_EQ(OutputBaseName("plain.pdf"), "plain");
}

TEST(ConvertDocument, PagesInOrderOrAsARangeNamesThem) {
    kp::TkpPDFDocument doc;
    const std::string all = ConvertDocument(doc, Fixture("rl-canvas-winansi.pdf"), TextKind::Plain);
    ASSERT_EQ(doc.PageCount(), 3);
    std::string pages[4];
    for (int page = 1; page <= 3; ++page) pages[page] = doc.GetPageText(page).Text();
    EXPECT_EQ(all, pages[1] + pages[2] + pages[3]);
    // A page list is taken in the order written, with ranges expanded and repeats kept: "3,1-2,2"
    // gives pages 3, 1, 2 and 2.
    EXPECT_EQ(ConvertLoadedDocument(doc, TextKind::Plain, "3,1-2,2"), pages[3] + pages[1] + pages[2] + pages[2]);
    // A page past PageCount raises, with the page number in the message.
    EXPECT_ERROR(ConvertLoadedDocument(doc, TextKind::Plain, "4"), kp::document::EInvalidPageError, "Invalid page number (4)");
}

// A document of `pages` pages that all draw content stream 100 with /F1 (Helvetica); each page's /Contents
// is `contents`.
std::string SharedContentPdf(int pages, const std::string& content, const std::string& contents = "100 0 R") {
    // Objects 1 and 2 are the catalog and the page tree, pages take 3 onward, the stream is 100
    // and the font 101. At most 97 pages therefore fit before page objects would reach 100.
    kp::test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // With two pages, kids becomes "3 0 R 4 0 R ".
    for (int page = 0; page < pages; ++page) kids += std::to_string(3 + page) + " 0 R ";
    pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    for (int page = 0; page < pages; ++page) {
        pdf.Object(3 + page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + contents +
                                 " /Resources << /Font << /F1 101 0 R >> >> >>");
    }
    pdf.Stream(100, "", content);
    pdf.Object(101, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    return pdf.Build();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    // Every line must end in CR LF; text left after the last CR LF is reported as a failure and
    // dropped.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The far-apart page of the issue: 2,000 short runs, each 100,000 units below or right of the one before.
// Without the page's budgets it gave some 19 million lines, or one line of 20 million spaces.
TEST(ConvertLoadedDocument, FarApartMovesStayWithinThePageBudgets) {
    constexpr int kRuns = 2000;
    for (const char* move : {"0 -100000", "100000 0"}) {
        std::string content = "BT /F1 12 Tf 72 720 Td\n";
        // The text object holds 2,000 Td moves, each followed by a one-byte run x.
        for (int k = 0; k < kRuns; ++k) content += std::string(move) + " Td (x) Tj\n";
        content += "ET\n";
        kp::TkpPDFDocument doc;
        doc.LoadFromMemory(SharedContentPdf(1, content));
        // Formatted text places runs by position, so the large moves turn into empty lines or
        // spaces.
        const std::vector<std::string> lines = SplitLines(ConvertLoadedDocument(doc, TextKind::Formatted));
        int64_t emptyLines = 0;
        int64_t spaces = 0;
        int64_t runs = 0;
        size_t longest = 0;
        size_t characters = 0;
        for (const std::string& line : lines) {
            characters += line.size();
            if (line.empty()) ++emptyLines;
            spaces += std::count(line.begin(), line.end(), ' ');
            runs += std::count(line.begin(), line.end(), 'x');
            longest = std::max(longest, line.size());
        }
        EXPECT_EQ(runs, kRuns) << move << ": every run is written";
        EXPECT_EQ(static_cast<size_t>(spaces + runs), characters) << move << ": nothing but spaces and runs";
        EXPECT_LE(emptyLines, kp::kMaxPageEmptyLines) << move;
        EXPECT_LE(spaces, kp::kMaxPageSpaces) << move;
        // A line can hold at most the spaces budget plus one x per run.
        EXPECT_LE(longest, static_cast<size_t>(kp::kMaxPageSpaces + kRuns)) << move;
        if (move[0] == '0') {
            // Moving down, the empty lines reach the budget exactly and each run still gets a line
            // of its own.
            EXPECT_EQ(emptyLines, kp::kMaxPageEmptyLines) << "the moves down spend the budget of empty lines";
            EXPECT_EQ(lines.size() - emptyLines, static_cast<size_t>(kRuns)) << "one line per run";
        } else {
            // Moving right, the spaces reach the budget exactly and every run shares a single
            // line.
            EXPECT_EQ(spaces, kp::kMaxPageSpaces) << "the moves right spend the budget of spaces";
            EXPECT_EQ(lines.size() - emptyLines, 1u) << "all runs on one line";
        }
    }
}

// Pages sharing one content stream: output up to the budget converts unchanged, one byte more fails in
// words, in both text kinds; a page whose /Contents names the stream many times counts every time.
TEST(ConvertLoadedDocument, OutputPastItsBudgetFailsInWords) {
    const std::string content = "BT /F1 12 Tf 72 720 Td (Hello) Tj 0 -28 Td (World) Tj ET";
    std::string repeated;
    // This gives fifty references to object 100 in one /Contents array.
    for (int i = 0; i < 50; ++i) repeated += "100 0 R ";
    struct Row {
        int pages;
        std::string contents;
        const char* why;
    } rows[] = {
        {40, "100 0 R", "forty pages, one stream"},
        {1, "[" + repeated + "]", "one page naming the stream fifty times"},
    };
    for (const Row& row : rows) {
        kp::TkpPDFDocument doc;
        doc.LoadFromMemory(SharedContentPdf(row.pages, content, row.contents));
        for (const TextKind kind : {TextKind::Plain, TextKind::Formatted}) {
            const std::string whole = ConvertLoadedDocument(doc, kind);
            ASSERT_GT(whole.size(), 100u) << row.why;
            // The fourth argument is the output budget in bytes. A budget equal to the output's
            // size converts it unchanged, and one byte less raises ENotEnoughMemory.
            EXPECT_EQ(ConvertLoadedDocument(doc, kind, std::nullopt, whole.size()), whole) << row.why;
            EXPECT_ERROR(ConvertLoadedDocument(doc, kind, std::nullopt, whole.size() - 1), ENotEnoughMemory,
                         "Not enough memory to convert this document");
        }
    }
}

TEST(OutputBudget, AFixedAmountPlusAMultipleOfTheFileSize) {
    kp::TkpPDFDocument doc;
    doc.LoadFromFile(Fixture("rl-canvas-winansi.pdf"));
    const uint64_t size = std::filesystem::file_size(Fixture("rl-canvas-winansi.pdf"));
    // The budget is kOutputBudgetFixed plus the factor times the size of the loaded file, for
    // either factor.
    EXPECT_EQ(OutputBudget(doc, kTextBytesPerFileByte), kOutputBudgetFixed + kTextBytesPerFileByte * size);
    EXPECT_EQ(OutputBudget(doc, kElementBytesPerFileByte), kOutputBudgetFixed + kElementBytesPerFileByte * size);
    doc.LoadFromMemory(SharedContentPdf(1, "BT (x) Tj ET"));
    // LoadFromMemory replaces the file-backed document, so the size term drops to zero.
    EXPECT_EQ(OutputBudget(doc, kTextBytesPerFileByte), kOutputBudgetFixed) << "no file: the fixed amount";
}

}  // namespace
}  // namespace app
