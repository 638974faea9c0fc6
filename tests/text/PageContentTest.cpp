/*
 * Checks how a loaded PDF's pages turn their /Contents entries into text, both for valid forms and
 * for ones that must raise errors. The ContentForms fixture builds one eleven-page document whose
 * page tree lists the pages in order, so each test can pick a case by page number. The tests cover
 * page text, the collected stream list, raw and joined stream bytes, and range-based extraction
 * through ExtractText.
 */
#include <gtest/gtest.h>

#include "engine/document/DocumentErrors.h"
#include "engine/filters/FilterErrors.h"
#include "engine/syntax/SyntaxErrors.h"
#include "engine/text/ExPDFDocument.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

using Lines = std::vector<std::string>;

// Copies the string list into a vector so EXPECT_EQ can compare whole results and print them on
// failure.
Lines LinesOf(const pw::TStringList& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
    return lines;
}

// One page per form of /Contents; each page's comment gives its number.
class ContentForms : public ::testing::Test {
protected:
    void SetUp() override {
        test::PdfBuilder pdf;
        const std::vector<std::string> contents = {
            "/Contents 20 0 R",            // 1: a reference to a stream
            "/Contents [21 0 R 22 0 R]",   // 2: an array of references
            "/Contents 30 0 R",            // 3: a reference to an array
            "",                            // 4: no /Contents
            "/Contents 23 0 R",            // 5: a stream with an indirect /Filter
            "/Contents [24 0 R 25 0 R]",   // 6: streams that run together when joined
            "/Contents 31 0 R",            // 7: a reference to a dictionary
            "/Contents [21 0 R 5]",        // 8: an array element that is no stream
            "/Contents 26 0 R",            // 9: an unsupported filter
            "/Contents (not a stream)",    // 10: a direct value of another kind
            "/Contents [22 0 R 21 0 R]",   // 11: the streams of page 2 the other way round
        };
        std::string kids;
        for (size_t i = 0; i < contents.size(); ++i) {
            // Page objects start at 3, so page n is object n + 2; for example, contents[0] becomes
            // object 3, which is page 1.
            const int number = static_cast<int>(3 + i);
            kids += std::to_string(number) + " 0 R ";
            pdf.Object(number, "<< /Type /Page /Parent 2 0 R " + contents[i] + " >>");
        }
        pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
        // /Count and /Kids both come from the contents list. Every page inherits this one
        // /MediaBox through /Parent.
        pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) +
                          " /MediaBox [0 0 612 792] >>");
        pdf.Stream(20, "", "BT /F1 12 Tf 72 712 Td (One) Tj ET");
        pdf.Stream(21, "", "(A) Tj");
        pdf.Stream(22, "", "0 -14 Td (B) Tj");
        // /Filter here is a reference to object 32, which holds the filter name, so the name has
        // to be resolved before the stream can be decoded.
        pdf.Stream(23, "/Filter 32 0 R", "28 48 65 78 29 20 54 6A>");  // "(Hex) Tj"
        pdf.Stream(24, "", "BT (A) Tj");
        pdf.Stream(25, "", "ET");
        pdf.Stream(26, "/Filter /Foo", "(x) Tj");
        pdf.Object(30, "[21 0 R 22 0 R]");
        pdf.Object(31, "<< /Not /AStream >>");
        pdf.Object(32, "/ASCIIHexDecode");
        doc.LoadFromMemory(pdf.Build());
        // Asserting in SetUp stops each test early if the page tree did not load as built.
        ASSERT_EQ(doc.PageCount(), static_cast<int32_t>(contents.size()));
    }
    // Page numbers are 1-based. The Failures test shows page 0 raising an index error for -1.
    Lines Text(int page) { return LinesOf(doc.GetPageText(page)); }

    TkpExPDFDocument doc;
};

TEST_F(ContentForms, FormsOfContents) {
    EXPECT_EQ(Text(1), (Lines{"", "One"}));
    EXPECT_EQ(Text(2), (Lines{"A", "", "B"})) << "each stream is scanned with fresh state";
    EXPECT_EQ(Text(3), (Lines{"A", "", "B"}));
    EXPECT_EQ(Text(4), Lines{});
    EXPECT_EQ(Text(5), Lines{"Hex"});
    // A direct string as /Contents yields no text and no error, while the dictionary on page 7
    // raises an error.
    EXPECT_EQ(Text(10), Lines{});
    EXPECT_EQ(doc.CollectPageContent(2).size(), 2u);
    // A reference to an array resolves to the same streams as the array written inline.
    EXPECT_EQ(doc.CollectPageContent(2), doc.CollectPageContent(3));
    EXPECT_EQ(doc.CollectPageContent(11).front(), doc.CollectPageContent(2).back()) << "array order";
}

TEST_F(ContentForms, ReadingAndJoining) {
    EXPECT_EQ(doc.ReadContentStream(*doc.CollectPageContent(1).front()), "BT /F1 12 Tf 72 712 Td (One) Tj ET")
        << "without /Filter the raw bytes come back";
    EXPECT_EQ(doc.JoinedPageContent(5), "(Hex) Tj");
    EXPECT_EQ(doc.JoinedPageContent(6), "BT (A) TjET") << "nothing is inserted between streams";
    EXPECT_EQ(doc.JoinedPageContent(4), "");
}

TEST_F(ContentForms, Failures) {
    EXPECT_ERROR(doc.GetPageText(7), document::EUnexpectedObjectError, "Unexpected PDF object encountered");
    EXPECT_ERROR(doc.GetPageText(8), document::EUnexpectedObjectError, "Unexpected PDF object encountered");
    EXPECT_ERROR(doc.GetPageText(9), filters::EUnsupportedFilterError, "Unsupported filter (/Foo)");
    // GetPageText reports the list index, which is the page number minus one, so page 12 shows as
    // 11.
    EXPECT_ERROR(doc.GetPageText(0), pw::EListError, "List index out of bounds (-1)");
    EXPECT_ERROR(doc.GetPageText(12), pw::EListError, "List index out of bounds (11)");
    // One bad page in the range makes the whole call fail, even though page 1 reads fine.
    EXPECT_ERROR(doc.ExtractText("1,9"), filters::EUnsupportedFilterError, "Unsupported filter (/Foo)");
    // ExtractText reports the page number itself rather than the list index.
    EXPECT_ERROR(doc.ExtractText("1,12"), document::EInvalidPageError, "Invalid page number (12)");
}

TEST_F(ContentForms, ExtractTextFollowsTheRange) {
    // Output follows the order of the range, not page order, and a repeated page is emitted each
    // time.
    EXPECT_EQ(LinesOf(doc.ExtractText("2,1")), (Lines{"A", "", "B", "", "One"}));
    EXPECT_EQ(LinesOf(doc.ExtractText("1,1")), (Lines{"", "One", "", "One"}));
    // Page 4 has no /Contents, so only page 5 adds lines.
    EXPECT_EQ(LinesOf(doc.ExtractText("4-5")), Lines{"Hex"});
}

TEST(PlainText, DocumentWithoutPages) {
    test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [] /Count 0 >>");
    TkpExPDFDocument doc;
    doc.LoadFromMemory(pdf.Build());
    ASSERT_EQ(doc.PageCount(), 0);
    // With no pages, an empty range is reported as 1-0 and raises an error, whereas a blank range
    // below returns an empty list.
    EXPECT_ERROR(doc.ExtractText(""), document::EInvalidPageError, "Invalid page range (1-0)");
    EXPECT_EQ(doc.ExtractText(" ").Count(), 0);
}

}  // namespace
}  // namespace kp
