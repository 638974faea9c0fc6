#include "app/UnicodeConversion.h"

#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/DocumentConversion.h"
#include "support/PdfBuilder.h"

namespace app {
namespace {

using test::Fixture;

// A document of `pages` pages, each with its own content stream naming its page, set in two fonts; the
// pages listed in broken have a Flate stream that does not inflate.
std::string NumberedPagesPdf(int pages, const std::vector<int>& broken = {}) {
    kp::test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int page = 0; page < pages; ++page) kids += std::to_string(10 + 2 * page) + " 0 R ";
    pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    pdf.Object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    pdf.Object(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
    for (int page = 0; page < pages; ++page) {
        const int number = 10 + 2 * page;
        pdf.Object(number, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                               std::to_string(number + 1) + " 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> >>");
        const std::string text = "BT /F1 12 Tf 72 720 Td (Page " + std::to_string(page + 1) +
                                 " of the book) Tj /F2 10 Tf 0 -30 Td (caf\\351 and more words) Tj ET";
        if (std::find(broken.begin(), broken.end(), page + 1) != broken.end()) {
            pdf.Stream(number + 1, "/Filter /FlateDecode", "not deflated at all");
        } else {
            pdf.Stream(number + 1, "", text);
        }
    }
    return pdf.Build();
}

std::string Converted(kp::TkpPDFDocument& document, unsigned workers, kp::unicode::UnicodeMode mode,
                      const std::optional<std::string>& pages = std::nullopt,
                      std::optional<uint64_t> budget = std::nullopt) {
    UnicodeOutput output;
    output.Mode = mode;
    output.PageWorkers = workers;
    return ConvertLoadedDocumentToUnicode(document, output, pages, budget);
}

// Pages converted on several threads give the very bytes one thread gives, over more pages than one batch
// holds, for every mode, a page range in its own order and real files with embedded and composite fonts.
TEST(UnicodePageWorkers, TheTextIsTheSameOnAnyNumberOfThreads) {
    kp::TkpPDFDocument numbered;
    numbered.LoadFromMemory(NumberedPagesPdf(75));
    const std::string reading = Converted(numbered, 1, kp::unicode::UnicodeMode::Reading);
    ASSERT_NE(reading.find("Page 75 of the book"), std::string::npos);
    ASSERT_NE(reading.find("caf\xC3\x98 and"), std::string::npos) << "code 351 of the standard encoding is Oslash";
    for (const auto mode : {kp::unicode::UnicodeMode::Reading, kp::unicode::UnicodeMode::Layout,
                            kp::unicode::UnicodeMode::Raw}) {
        const std::string one = Converted(numbered, 1, mode);
        for (const unsigned workers : {2u, 3u, 100u}) EXPECT_EQ(Converted(numbered, workers, mode), one) << workers;
        const std::optional<std::string> range = "70-75,3,1-2";
        EXPECT_EQ(Converted(numbered, 4, mode, range), Converted(numbered, 1, mode, range));
    }
    for (const char* name : {"gs-groff-ms-twocol.pdf", "google-docs-type0.pdf", "lo-writer-pdf15.pdf"}) {
        kp::TkpPDFDocument document;
        document.LoadFromFile(Fixture(name));
        EXPECT_EQ(Converted(document, 4, kp::unicode::UnicodeMode::Reading),
                  Converted(document, 1, kp::unicode::UnicodeMode::Reading))
            << name;
    }
}

// A page that fails fails the document as it does on one thread: the first failure in page order is the
// one raised, and text past the output budget before it raises the budget's error instead.
TEST(UnicodePageWorkers, FailuresAreRaisedInPageOrder) {
    kp::TkpPDFDocument document;
    document.LoadFromMemory(NumberedPagesPdf(60, {40, 12}));
    std::string oneMessage;
    try {
        Converted(document, 1, kp::unicode::UnicodeMode::Reading);
        FAIL() << "a page that does not inflate fails the document";
    } catch (const std::exception& error) {
        oneMessage = error.what();
    }
    for (const unsigned workers : {2u, 7u}) {
        try {
            Converted(document, workers, kp::unicode::UnicodeMode::Reading);
            ADD_FAILURE() << workers << " workers: nothing raised";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), oneMessage) << workers;
        }
    }
    // Pages 1-11 come to some 11 times a page's text: a budget of 5 pages' text is spent before page 12.
    const std::string firstPage = Converted(document, 1, kp::unicode::UnicodeMode::Reading, "1");
    for (const unsigned workers : {1u, 2u}) {
        EXPECT_THROW(Converted(document, workers, kp::unicode::UnicodeMode::Reading, std::nullopt, 5 * firstPage.size()),
                     ENotEnoughMemory)
            << workers;
    }
}

}  // namespace
}  // namespace app
