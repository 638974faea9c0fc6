/*
 * Checks the output budget of ElementLines: a forty-page document, each page drawing the same text
 * run and line, is turned into JSON lines without a limit, then with a limit equal to that
 * output's size and with one byte less. The first limited call must return the same text; the
 * second must throw the not-enough-memory error.
 */
#include "cli/ElementLines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/DocumentConversion.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace cli {
namespace {

// Forty pages drawing one content stream: the element lines up to the budget are written unchanged, one
// byte more fails in words.
TEST(ElementLines, OutputPastItsBudgetFailsInWords) {
    kp::test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Kids are objects 3 to 42, one per page.
    for (int page = 0; page < 40; ++page) kids += std::to_string(3 + page) + " 0 R ";
    pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count 40 >>");
    for (int page = 0; page < 40; ++page) {
        pdf.Object(3 + page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 100 0 R"
                             " /Resources << /Font << /F1 101 0 R >> >> >>");
    }
    // Every page shares this content stream and font 101, so each gives one text run and one path.
    pdf.Stream(100, "", "BT /F1 12 Tf 72 720 Td (Hello) Tj ET 10 10 m 100 100 l S");
    pdf.Object(101, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    kp::TkpPDFDocument doc;
    doc.LoadFromMemory(pdf.Build());
    const kp::TkpPageElementKinds all = *ParseElementKinds("all");

    const std::string whole = ElementLines(doc, all, kp::muPixels, std::nullopt);
    // 80 lines: 40 pages times one text run and one path.
    ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 80) << "a text run and a path per page";
    // A budget equal to the output's size is still enough.
    EXPECT_EQ(ElementLines(doc, all, kp::muPixels, std::nullopt, whole.size()), whole);
    EXPECT_ERROR(ElementLines(doc, all, kp::muPixels, std::nullopt, whole.size() - 1), app::ENotEnoughMemory,
                 "Not enough memory to convert this document");
}

}  // namespace
}  // namespace cli
