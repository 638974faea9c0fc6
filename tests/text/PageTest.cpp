// The page view: what it resolves, once, and where a malformed entry is first raised.
#include "engine/text/Page.h"

#include <gtest/gtest.h>

#include "engine/document/DocumentErrors.h"
#include "engine/text/ExPDFDocument.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

TkpExPDFDocument& Load(TkpExPDFDocument& document, test::PdfBuilder pdf) {
    document.LoadFromMemory(pdf.Build());
    return document;
}

TEST(PageView, ResolvesEachResourceOnceThroughReferences) {
    auto pdf = test::PdfBuilder::OnePage("/Resources 5 0 R /Contents 4 0 R /Annots [6 0 R]");
    pdf.Stream(4, "", "BT /F1 12 Tf (Hi) Tj ET");
    pdf.Object(5, "<< /Font << /F1 7 0 R >> /XObject 8 0 R >>");
    pdf.Object(6, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>");
    pdf.Object(7, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 9 0 R >>");
    pdf.Object(8, "<< >>");
    pdf.Stream(9, "", "1 beginbfchar <48> <0041> endbfchar");
    TkpExPDFDocument document;
    const Page page(Load(document, pdf).Loaded(), 1);

    ASSERT_NE(page.Resources(), nullptr);
    const TkpPDFDictObject* font = page.FontDictionary("F1");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(page.FontDictionary("F1"), font) << "the same dictionary, from the page's table";
    EXPECT_EQ(page.FontDictionary("F2"), nullptr) << "a name the fonts lack";
    const ToUnicodeMap* map = page.FontToUnicode(*font);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(page.FontToUnicode(*font), map) << "read once per font";
    EXPECT_NE(page.XObjects(), nullptr);
    ASSERT_NE(page.Annotations(), nullptr);
    EXPECT_EQ(page.Annotations()->Count(), 1);
    EXPECT_EQ(page.JoinedContent(), "BT /F1 12 Tf (Hi) Tj ET");
    EXPECT_DOUBLE_EQ(page.HeightInPoints(), 792);
}

// Resource entries that are null or of another kind count as absent; the media box is read only by the
// services that need a size, so a page whose media box is of the wrong kind still gives its plain text.
TEST(PageView, MalformedResourcesAreAbsentAndAMalformedMediaBoxIsRaisedWhereNeeded) {
    auto pdf = test::PdfBuilder::OnePage("/Resources 5 /MediaBox (letter) /Contents 4 0 R");
    pdf.Stream(4, "", "BT (Hello) Tj ET");
    TkpExPDFDocument document;
    const Page page(Load(document, pdf).Loaded(), 1);

    EXPECT_EQ(PlainPageText(page).Text(), "Hello\r\n");
    EXPECT_EQ(page.Resources(), nullptr);
    EXPECT_EQ(page.FontDictionary("F1"), nullptr);
    EXPECT_ERROR(page.HeightInPoints(), document::EUnexpectedObjectError, "Unexpected PDF object encountered");
    EXPECT_ERROR(Page(document.Loaded(), 2), pw::EListError, "List index out of bounds (1)");
}

}  // namespace
}  // namespace kp
