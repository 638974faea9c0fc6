// Repair: damaged cross-reference data are rebuilt from one scan of the file for object headers and
// trailers, when the document asks for it, and only then.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "engine/document/DocumentErrors.h"
#include "engine/document/RepairScan.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

using test::PdfBuilder;
using test::RecordingDocument;

// The page's /Marker entry, or "" when it has none.
std::string Marker(RecordingDocument& doc) {
    // Reads the /Marker entry of page 1's dictionary.
    const auto* marker = As<TkpPDFStringObject>(doc.PageDict(1).Lookup("/Marker"));
    return marker ? marker->StringValue() : "";
}

TEST(RepairScan, FindsObjectHeadersAndTrailersOnly) {
    // Each expected object is a tuple of number, generation, byte offset of the header, and
    // whether stream data follow.
    struct Case { std::string file; std::vector<std::tuple<int64_t, int32_t, int64_t, bool>> objects; std::vector<int64_t> trailers; const char* why; };
    const Case cases[] = {
        {"1 0 obj\n<<>>\nendobj\n12 3 obj 5 endobj", {{1, 0, 0, false}, {12, 3, 20, false}}, {}, "headers at the start and after endobj"},
        {"x 7 0 R 8 0 obj null endobj", {{8, 0, 8, false}}, {}, "a reference is no header"},
        {"4 0 obj<</Length 9>>stream\n9 0 obj trailer\nendstream endobj trailer<<>>",
         {{4, 0, 0, true}}, {60}, "headers and trailers inside stream data are passed over"},
        {"5 0 obj<<>>stream\n1 0 obj", {{5, 0, 0, true}}, {}, "a file cut short inside stream data"},
        {"15 0 obj 25 0 obj 123456789012 0 obj", {{15, 0, 0, false}, {25, 0, 9, false}}, {},
         "a number is read whole, and one with too many digits is no header"},
        {"2\n0\r\nobj\n3 0 objx 4 0 obj%c\nnull", {{2, 0, 0, false}, {4, 0, 18, false}}, {},
         "any white space between the fields; the keyword must end there"},
        {"xtrailer trailer", {}, {9}, "a trailer keyword stands alone"},
    };
    for (const Case& c : cases) {
        // ScanForObjects works on the raw bytes and returns the headers and trailer offsets in
        // file order.
        const RepairScan scan = ScanForObjects(c.file);
        std::vector<std::tuple<int64_t, int32_t, int64_t, bool>> found;
        for (const auto& object : scan.Objects) found.emplace_back(object.Number, object.Generation, object.Offset, object.Stream);
        EXPECT_EQ(found, c.objects) << c.why;
        EXPECT_EQ(scan.Trailers, c.trailers) << c.why;
    }
}

// Damaged files that load only with repair, and what they give then.
struct DamagedCase {
    std::string bytes;
    const char* why;
    // Every case built below keeps the default "right", so a repaired load must find the page that
    // carries that marker.
    std::string marker = "right";
};

std::vector<DamagedCase> DamagedFiles() {
    std::vector<DamagedCase> cases;
    cases.push_back({PdfBuilder::OnePage("/Marker (right)").StartXRef("999999").Build(), "startxref past the end"});
    {
        const std::string whole = PdfBuilder::OnePage("/Marker (right)").Build();
        // The cuts are made relative to where the cross-reference table starts: either just before
        // it, or 30 bytes into it.
        const size_t table = whole.find("\nxref\n");
        cases.push_back({whole.substr(0, table), "cut before its table: no trailer, the catalog is searched"});
        cases.push_back({whole.substr(0, table + 30), "cut inside its table"});
    }
    {
        // The table's entry for the page points at the page tree's header.
        const std::string plain = PdfBuilder::OnePage("/Marker (right)").Build();
        // This is the offset of the page tree's header in the unaltered file, which is then
        // written into page 3's table entry.
        const auto pages = static_cast<long>(plain.find("2 0 obj"));
        cases.push_back({PdfBuilder::OnePage("/Marker (right)").OffsetOf(3, pages).Build(),
                         "an entry that points at another object"});
        cases.push_back({PdfBuilder::OnePage("/Marker (right)").OffsetOf(3, pages + 3).Build(),
                         "an entry that points into another object"});
    }
    cases.push_back({PdfBuilder::OnePage("/Marker (right)").XRefStream().StartXRef("7").Build(),
                     "a cross-reference stream is the only trailer"});
    {
        PdfBuilder packed;
        packed.Object(1, "<< /Type /Catalog /Pages 2 0 R >>").Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
        packed.Compressed(5, 3, "<< /Type /Page /Parent 2 0 R /Marker (right) >>").XRefStream().StartXRef("0");
        cases.push_back({packed.Build(), "the page inside an object stream"});
    }
    {
        PdfBuilder updated = PdfBuilder::OnePage("/Marker (old)");
        // A second section redefines page 3 with the right marker. The rebuilt data must prefer
        // this later copy over the first section's "old" one.
        updated.NewSection().Object(3, "<< /Type /Page /Parent 2 0 R /Marker (right) >>").StartXRef("1");
        cases.push_back({updated.Build(), "an update's version of an object wins"});
    }
    return cases;
}

// With repair turned on, each damaged file loads with one page and its marker. It also emits
// exactly one kRepaired warning, reports the repair status, and leaves no reader behind.
TEST(Repair, RebuildsDamagedCrossReferenceData) {
    for (const DamagedCase& c : DamagedFiles()) {
        SCOPED_TRACE(c.why);
        RecordingDocument doc;
        doc.SetRepairDamaged(true);
        ASSERT_NO_THROW(doc.LoadFromMemory(c.bytes)) << c.why;
        ASSERT_EQ(doc.PageCount(), 1) << c.why;
        EXPECT_EQ(Marker(doc), c.marker) << c.why;
        EXPECT_EQ(doc.warnings, std::vector<std::string>{std::string(document::msg::kRepaired)}) << c.why;
        EXPECT_NE(std::find(doc.statuses.begin(), doc.statuses.end(), document::msg::kStatusRepair), doc.statuses.end())
            << c.why;
        EXPECT_EQ(doc.Reader(), nullptr) << c.why;
    }
}

// Without SetRepairDamaged, each damaged file either throws or loads wrong content, and nothing
// reports a repair.
TEST(Repair, OffOnlyTheFirstTryCounts) {
    for (const DamagedCase& c : DamagedFiles()) {
        RecordingDocument doc;
        bool loaded = false;
        try {
            doc.LoadFromMemory(c.bytes);
            // A load that does not throw still counts as failed unless it yields the single page
            // with the right marker.
            loaded = doc.PageCount() == 1 && Marker(doc) == c.marker;
        } catch (const std::exception&) {
        }
        EXPECT_FALSE(loaded) << c.why;
        EXPECT_TRUE(doc.warnings.empty()) << c.why;
        EXPECT_EQ(std::find(doc.statuses.begin(), doc.statuses.end(), document::msg::kStatusRepair), doc.statuses.end())
            << c.why;
    }
}

// Even with repair on, these files keep the first error's message and no repair warning is
// emitted.
TEST(Repair, BeyondRepairTheFirstErrorStands) {
    struct Case { std::string bytes; const char* message; const char* why; };
    // Node 2 lists itself as its only kid, so the cross-reference data are sound and the loop
    // remains.
    const std::string loop = PdfBuilder::OnePage().Object(2, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>").Build();
    const Case cases[] = {
        {"%PDF-1.4\nno objects at all\n", "Error reading document. Unable to read offset", "nothing to rebuild from"},
        {loop, "The page tree refers to itself at object 2 0", "a fault the table is not the cause of"},
        {"%PDX-1.4\n1 0 obj << >> endobj", "Invalid PDF Header (%PDX-1.)", "the header is never repaired"},
        {"%PDF-1.7\n1 0 obj << >> endobj", "Unsupported PDF Version (%PDF-1.7)", "nor the version"},
    };
    for (const Case& c : cases) {
        RecordingDocument doc;
        doc.SetRepairDamaged(true);
        try {
            doc.LoadFromMemory(c.bytes);
            ADD_FAILURE() << c.why << ": loaded";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.why;
        }
        EXPECT_TRUE(doc.warnings.empty()) << c.why;
    }
}

TEST(Repair, StreamDataAreReadUpToEndstreamWhenTheirLengthIsWrong) {
    // The data "BT (text) Tj ET" are 15 bytes, so a /Length of 3 is too short and 40 too long.
    for (const char* length : {"3", "40"}) {
        const std::string bytes = PdfBuilder::OnePage("/Contents 4 0 R").Stream(4, "", "BT (text) Tj ET", length).Build();
        RecordingDocument off;
        // Without repair, a wrong length makes the read miss endstream and fail.
        EXPECT_ERROR(off.LoadFromMemory(bytes), syntax::EEndStreamError, "Expected PDF endstream");

        RecordingDocument doc;
        doc.SetRepairDamaged(true);
        ASSERT_NO_THROW(doc.LoadFromMemory(bytes)) << length;
        const auto* content = As<TkpPDFStreamObject>(
            doc.Loaded().Resolve<TkpPDFObject>(doc.PageDictionary(1)->Lookup("/Contents")));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->Data->View(), "BT (text) Tj ET") << length;
        // Here the warning names the stream's object, instead of the general kRepaired one.
        EXPECT_EQ(doc.warnings, std::vector<std::string>{
                                    "The length of the stream at object 4 0 is wrong: its data were read up to endstream"});
    }
}

TEST(Repair, APasswordAcceptedBeforeTheDamageIsNotAskedAgain) {
    // RC4 40-bit, user password "kiwi40"; the entry of page 1's content stream points at page 2's. The
    // damage shows only after the password was accepted, while the catalog is walked.
    RecordingDocument doc;
    doc.SetRepairDamaged(true);
    int asked = 0;
    // Called with the number of tries so far. The first try offers the empty password and later
    // tries offer "kiwi40", while continueAsking stays true below three tries.
    doc.OnPassword = [&](void*, std::string& password, bool& continueAsking, int tries) {
        ++asked;
        password = tries == 0 ? "" : "kiwi40";
        continueAsking = tries < 3;
    };
    ASSERT_NO_THROW(doc.LoadFromFile(test::Fixture("load/R1-rc4-entry-at-another-object.pdf")));
    // Two calls prove that the repaired second pass reuses the accepted password instead of asking
    // again.
    EXPECT_EQ(asked, 2) << "the empty password, then the user password, once";
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.warnings, std::vector<std::string>{std::string(document::msg::kRepaired)});
}

}  // namespace
}  // namespace kp
