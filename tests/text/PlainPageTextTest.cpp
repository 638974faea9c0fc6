#include "engine/text/PlainText.h"

#include "engine/text/ExPDFDocument.h"

#include <gtest/gtest.h>

#include "engine/document/DocumentErrors.h"
#include "engine/filters/FilterErrors.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

std::string Fixture(const std::string& name) { return std::string(PAGEWREN_FIXTURES) + "/text/" + name; }

// The output-file form must be byte for byte the lines of GetPageText with CR LF after each.
TEST(PlainPageText, SameBytesAsThePageTextLinesOnRealFiles) {
    for (const char* name : {"rl-canvas-winansi.pdf", "gs-groff-ms-twocol.pdf", "lo-writer-trivial.pdf",
                             "pdftex-minimal-xrefstream.pdf", "q-rc4-40-empty.pdf"}) {
        TkpExPDFDocument doc;
        doc.LoadFromFile(Fixture(name));
        ASSERT_GT(doc.PageCount(), 0) << name;
        for (int32_t page = 1; page <= doc.PageCount(); ++page) {
            std::string text = "before";
            AppendPlainPageText(Page(doc.Loaded(), page), text);
            EXPECT_EQ(text, "before" + doc.GetPageText(page).Text()) << name << " page " << page;
        }
    }
}

TEST(PlainPageText, AFailingPageAddsNothing) {
    auto pdf = test::PdfBuilder::OnePage("/Contents [4 0 R 5 0 R]");
    pdf.Stream(4, "", "(A) Tj");
    pdf.Stream(5, "/Filter /Foo", "(B) Tj");
    TkpExPDFDocument doc;
    doc.LoadFromMemory(pdf.Build());
    std::string text = "kept\r\n";
    EXPECT_ERROR(AppendPlainPageText(Page(doc.Loaded(), 1), text), filters::EUnsupportedFilterError,
                 "Unsupported filter (/Foo)");
    EXPECT_EQ(text, "kept\r\n");
    EXPECT_ERROR(Page(doc.Loaded(), 2), pw::EListError, "List index out of bounds (1)");
}

// /Contents may name one stream any number of times: a page whose text would pass the limit adds nothing
// and says so; exactly the limit is still enough.
TEST(PlainPageText, StopsAtTheStreamThatPassesTheLimit) {
    std::string contents;
    for (int i = 0; i < 50; ++i) contents += "4 0 R ";
    auto pdf = test::PdfBuilder::OnePage("/Contents [" + contents + "]");
    pdf.Stream(4, "", "BT (Hello) Tj ET");
    TkpExPDFDocument doc;
    doc.LoadFromMemory(pdf.Build());
    const Page page(doc.Loaded(), 1);
    std::string whole = "kept";
    EXPECT_TRUE(AppendPlainPageText(page, whole));
    ASSERT_EQ(whole.size(), 4 + 50 * std::string("Hello\r\n").size());
    std::string text = "kept";
    EXPECT_TRUE(AppendPlainPageText(page, text, whole.size())) << "a limit of exactly the text is enough";
    EXPECT_EQ(text, whole);
    text = "kept";
    EXPECT_FALSE(AppendPlainPageText(page, text, whole.size() - 1));
    EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace kp
