/*
 * Tests how a loaded document walks the catalog's page tree: pages are numbered depth-first,
 * inheritable entries come down from the nearest ancestor, and page sizes come from the media box
 * converted to several units. Each test builds a small PDF in memory with PdfBuilder, loads it
 * into a RecordingDocument, then checks PageCount, PageDict, the catalog's page mode and layout,
 * and GetPageSize. Damaged trees, loops, over-deep nesting and a missing catalog must fail with
 * their exact message. A kid that has been freed is only skipped.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "engine/document/DocumentErrors.h"
#include "engine/syntax/SyntaxErrors.h"
#include "platform/Screen.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

using namespace document;
using test::PdfBuilder;
using test::RecordingDocument;

// Returns -999 when the key is absent or not an integer, so a missing entry never matches any
// value the tests expect.
int IntEntry(TkpPDFDictObject& dict, const char* key) {
    const auto* value = As<TkpPDFIntegerObject>(dict.Lookup(key));
    return value ? value->Value : -999;
}

// Root 2 has two nodes, 3 and 4, with three pages each. Depth-first order makes pages 1..6 the
// objects 5..10, which is what the /N check traces.
TEST(PageTree, DepthFirstOrderAndInheritance) {
    PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R /PageMode /UseOutlines >>");
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /MediaBox [0 0 612 792] /Resources << /R 1 >> >>");
    pdf.Object(3, "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R 7 0 R] /Rotate 90 >>");
    pdf.Object(4, "<< /Type /Pages /Parent 2 0 R /Kids [8 0 R 9 0 R 10 0 R] /MediaBox [0 0 100 200] >>");
    for (int n = 5; n <= 10; ++n) {
        std::string extra = " /N " + std::to_string(n);
        // Object 6, which is page 2, gets its own /Rotate and /Resources to override the inherited
        // ones, and a /B entry that must not show in its dictionary.
        if (n == 6) extra += " /Rotate 0 /Resources << /Own 1 >> /B [1 0 R]";
        pdf.Object(n, "<< /Type /Page /Parent " + std::string(n < 8 ? "3" : "4") + " 0 R" + extra + " >>");
    }
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    ASSERT_EQ(doc.PageCount(), 6);
    for (int page = 1; page <= 6; ++page) EXPECT_EQ(IntEntry(doc.PageDict(page), "/N"), page + 4);
    // Page 1 (object 5) has no /Rotate of its own and takes 90 from node 3.
    EXPECT_EQ(IntEntry(doc.PageDict(1), "/Rotate"), 90);
    EXPECT_EQ(IntEntry(doc.PageDict(2), "/Rotate"), 0) << "the page's own value wins";
    EXPECT_EQ(IntEntry(doc.PageDict(3), "/Rotate"), 90);
    // Page 4 (object 8) is under node 4, and neither node 4 nor the root has /Rotate, so nothing
    // is inherited.
    EXPECT_EQ(doc.PageDict(4).Lookup("/Rotate"), nullptr);
    EXPECT_NE(As<TkpPDFDictObject>(doc.PageDict(2).Lookup("/Resources"))->Lookup("/Own"), nullptr);
    // Page 1's /Resources comes from the root two levels up, since node 3 has none.
    EXPECT_NE(As<TkpPDFDictObject>(doc.PageDict(1).Lookup("/Resources"))->Lookup("/R"), nullptr);
    // The returned page dictionary lacks /Parent and /B, although object 6 carries both.
    EXPECT_EQ(doc.PageDict(2).Lookup("/Parent"), nullptr);
    EXPECT_EQ(doc.PageDict(2).Lookup("/B"), nullptr);
    EXPECT_EQ(doc.PageMode(), pmUseOutlines);
    // The catalog sets no /PageLayout, so the default plNone is reported.
    EXPECT_EQ(doc.PageLayout(), plNone);

    double width = 0, height = 0;
    doc.GetPageSize(1, muPoints, width, height);
    EXPECT_DOUBLE_EQ(width, 612);
    EXPECT_DOUBLE_EQ(height, 792);
    doc.GetPageSize(4, muPoints, width, height);
    EXPECT_DOUBLE_EQ(width, 100) << "the nearer ancestor's box";
    // Inches are points over 72: 612 / 72 = 8.5 and 792 / 72 = 11.
    doc.GetPageSize(1, muInches, width, height);
    EXPECT_DOUBLE_EQ(width, 8.5);
    EXPECT_DOUBLE_EQ(height, 11);
    // Before SetPixelsPerInch is called, pixels follow the platform's screen resolution.
    doc.GetPageSize(1, muPixels, width, height);
    EXPECT_DOUBLE_EQ(width, 612 * pw::PixelsPerInch() / 72.0);
    // Pixels are at the resolution the caller sets on the document, not at a process-wide one; it survives
    // loads, and values below 1 are ignored.
    doc.SetPixelsPerInch(144);
    doc.SetPixelsPerInch(0);
    doc.GetPageSize(1, muPixels, width, height);
    // At 144 pixels per inch: 612 * 144 / 72 = 1224 and 792 * 2 = 1584. The 0 passed just before
    // left 144 in place.
    EXPECT_DOUBLE_EQ(width, 1224);
    EXPECT_DOUBLE_EQ(height, 1584);
    EXPECT_EQ(doc.PixelsPerInch(), 144);
    // Millimetres: 8.5 inches * 25.4 = 215.9.
    doc.GetPageSize(1, muMM, width, height);
    EXPECT_NEAR(width, 215.9, 0.01);
    // Twips are twentieths of a point: 612 * 20 = 12240.
    doc.GetPageSize(1, muTwips, width, height);
    EXPECT_DOUBLE_EQ(width, 12240);
    // Page numbers are 1-based and become list index page - 1, so page 7 reports index 6 and page
    // 0 reports -1.
    EXPECT_ERROR(doc.GetPageSize(7, muPoints, width, height), pw::EListError, "List index out of bounds (6)");
    EXPECT_ERROR(doc.GetPageSize(0, muPoints, width, height), pw::EListError, "List index out of bounds (-1)");
}

// The media box may be an indirect array, may be absent, or may hold a non-number.
TEST(PageTree, MediaBoxRulesForGetPageSize) {
    PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R /PageLayout /TwoColumnLeft >>");
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] >>");
    pdf.Object(3, "<< /Type /Page /MediaBox 6 0 R >>");
    pdf.Object(4, "<< /Type /Page >>");
    pdf.Object(5, "<< /Type /Page /MediaBox [0 0 /A 1] >>");
    // Width is x2 - x1 = -90.5 - 10 = -100.5 and height is y2 - y1 = 120 - 20 = 100. No
    // normalisation is applied.
    pdf.Object(6, "[10 20 -90.5 120]");
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    EXPECT_EQ(doc.PageLayout(), plTwoColumnLeft);
    double width = 0, height = 0;
    doc.GetPageSize(1, muPoints, width, height);
    EXPECT_DOUBLE_EQ(width, -100.5) << "signs are kept";
    EXPECT_DOUBLE_EQ(height, 100);
    doc.GetPageSize(2, muPoints, width, height);
    EXPECT_DOUBLE_EQ(width, 612) << "no media box: US Letter";
    // The name /A in page 3's box fails only when that page's size is asked for, not at load.
    EXPECT_ERROR(doc.GetPageSize(3, muPoints, width, height), syntax::EUnexpectedObjectError,
                 "Unexpected PDF object encountered");
}

// Each case replaces some objects of a default catalog, node and page tree, then expects the load
// to throw with exactly that message.
TEST(PageTree, BadTrees) {
    struct Case { const char* name; std::vector<std::pair<int, std::string>> objects; const char* message; };
    const Case cases[] = {
        {"leaf without /Type", {{3, "<< /Parent 2 0 R >>"}}, "The page tree is damaged: object 3 0 is neither a page nor a node of pages"},
        {"unknown /Type", {{3, "<< /Type /Pg >>"}}, "The page tree is damaged: object 3 0 is neither a page nor a node of pages"},
        {"kid pointing at an ancestor", {{3, "<< /Type /Pages /Kids [2 0 R] >>"}}, "The page tree refers to itself at object 2 0"},
        {"shared subtree", {{2, "<< /Type /Pages /Kids [3 0 R 3 0 R] >>"}, {3, "<< /Type /Pages /Kids [] >>"}},
         "The page tree refers to itself at object 3 0"},
        {"/Type not a name", {{3, "<< /Type (Page) >>"}}, "The page tree is damaged: object 3 0 is neither a page nor a node of pages"},
        {"kid not a reference", {{2, "<< /Type /Pages /Kids [3] >>"}}, "The document is damaged: a reference was expected where an integer was found"},
        {"/Kids of the wrong kind", {{2, "<< /Type /Pages /Kids 5 >>"}}, "Unexpected PDF object encountered"},
        {"node not a dictionary", {{3, "[1 2]"}}, "The document is damaged: a dictionary was expected where an array was found"},
        {"catalog not a dictionary", {{1, "(catalog)"}}, "The document is damaged: a dictionary was expected where a string was found"},
        {"catalog without /Pages", {{1, "<< /Type /Catalog >>"}}, "Error reading document. The catalog has no page tree"},
        {"/Pages not a reference", {{1, "<< /Pages 2 >>"}}, "The document is damaged: a reference was expected where an integer was found"},
        {"/Metadata not a reference", {{1, "<< /Pages 2 0 R /Metadata << >> >>"}}, "The document is damaged: a reference was expected where a dictionary was found"},
    };
    // The std::map keeps the objects ordered by number and lets a case overwrite an entry of the
    // default tree by its number.
    for (const Case& c : cases) {
        PdfBuilder pdf;
        std::map<int, std::string> objects = {{1, "<< /Type /Catalog /Pages 2 0 R >>"},
                                              {2, "<< /Type /Pages /Kids [3 0 R] >>"},
                                              {3, "<< /Type /Page >>"}};
        // In the shared-subtree case object 3 is reached twice without being its own ancestor. It
        // is still reported as self-reference, so any second visit counts as a loop.
        for (const auto& [number, body] : c.objects) objects[number] = body;
        for (const auto& [number, body] : objects) pdf.Object(number, body);
        RecordingDocument doc;
        try {
            doc.LoadFromMemory(pdf.Build());
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }

    // Deeper than any real tree: refused, not a stack overflow.
    PdfBuilder deep;
    deep.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    // This builds a chain of single-kid nodes kMaxPageTreeDepth + 5 long. The depth limit is
    // reached before the chain ends.
    for (int n = 2; n < 2 + kMaxPageTreeDepth + 5; ++n) deep.Object(n, "<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] >>");
    RecordingDocument doc;
    EXPECT_ERROR(doc.LoadFromMemory(deep.Build()), EUnexpectedError, "The page tree is nested too deeply at object 258 0");
}

TEST(PageTree, MissingCatalogAndKidsWithoutPosition) {
    RecordingDocument noRoot;
    // The trailer is emptied, so it names no catalog.
    EXPECT_ERROR(noRoot.LoadFromMemory(PdfBuilder::Simple(1).Trailer("").Build()), ECatalogError,
                 "Error reading document. No catalog found");
    PdfBuilder freeRoot = PdfBuilder::Simple(1);
    // Freeing object 1 leaves the trailer's root pointing at a free entry, which counts as no
    // catalog at all.
    freeRoot.Free(1);
    RecordingDocument free;
    EXPECT_ERROR(free.LoadFromMemory(freeRoot.Build()), ECatalogError, "Error reading document. No catalog found");

    // A three-page document with object 4 freed still loads; that kid is dropped instead of
    // failing the load.
    PdfBuilder freeKid = PdfBuilder::Simple(3);
    freeKid.Free(4);
    RecordingDocument doc;
    doc.LoadFromMemory(freeKid.Build());
    EXPECT_EQ(doc.PageCount(), 2) << "a kid without a file position contributes no page";
}

}  // namespace
}  // namespace kp
