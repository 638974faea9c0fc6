/*
 * Exercises the load walk that follows references from a PDF's roots, reads each reachable
 * indirect object and keeps it in the document's object store. Each test builds a file with
 * PdfBuilder and loads it through RecordingDocument, which records warnings. The test then looks
 * up stored objects by serial, number and generation 0 to check their presence, their data or
 * their UseCount. The cases cover indirect and unusable stream lengths, shared and cyclic
 * references, free entries and warnings, very long chains, and headers that disagree with the
 * cross-reference table. The last tests cover the Fetch operations, which resolve a reference to
 * one expected kind, and the base class that their errors share with the loaded document's
 * resolution.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "engine/document/DocumentErrors.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

using test::PdfBuilder;
using test::RecordingDocument;

// Returns null when IndexOf gives a negative index, so tests can compare with nullptr instead of
// passing -1 to Items. Only generation 0 is looked up.
TkpPDFIndirectObject* Stored(RecordingDocument& doc, int32_t number) {
    const int32_t index = doc.ObjectStore().IndexOf(doc.DocumentSerial(), number, 0);
    return index < 0 ? nullptr : doc.ObjectStore().Items(index);
}

// Object 11 holds 16, the exact length of "BT (Hello) Tj ET". The walk has to resolve and store 11
// before it can cut the data of 10, so both end up in the store.
TEST(LoadWalk, IndirectLengthIsStoredBeforeTheDataAreRead) {
    PdfBuilder pdf = PdfBuilder::OnePage("/Contents 10 0 R");
    // The length is given as a reference to object 11 instead of a number.
    pdf.Stream(10, "", "BT (Hello) Tj ET", "11 0 R");
    pdf.Object(11, "16");
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    TkpPDFIndirectObject* contents = Stored(doc, 10);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(As<TkpPDFStreamObject>(contents->Body.get())->Data->ToString(), "BT (Hello) Tj ET");
    EXPECT_NE(Stored(doc, 11), nullptr);
}

TEST(LoadWalk, MissingLengthIsMeasuredUpToEndstream) {
    PdfBuilder pdf = PdfBuilder::OnePage("/Contents 10 0 R");
    // Object 12 is free, so /Length 12 0 R resolves to nothing. The data is then measured between
    // the end-of-line after "stream" and the one before "endstream", which gives the seven bytes
    // "abc def" without the CR LF.
    pdf.Object(10, "<< /Length 12 0 R >>\nstream\r\nabc def\r\nendstream").Free(12);
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    EXPECT_EQ(As<TkpPDFStreamObject>(Stored(doc, 10)->Body.get())->Data->ToString(), "abc def");
}

// Resources 10 is reached from both pages, and annotation 11 points back to page 3 and to itself.
// The walk must read 10 once and must stop at 11's self-reference instead of looping.
TEST(LoadWalk, SharedObjectsAreReadOnceAndCyclesEnd) {
    PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] >>");
    pdf.Object(3, "<< /Type /Page /Resources 10 0 R /Annots [11 0 R] >>");
    pdf.Object(4, "<< /Type /Page /Resources 10 0 R >>");
    pdf.Object(10, "<< /Font << >> >>");
    pdf.Object(11, "<< /Type /Annot /P 3 0 R /Self 11 0 R >>");
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    EXPECT_EQ(Stored(doc, 10)->UseCount, 2) << "read once, the second reference only counts";
    EXPECT_NE(Stored(doc, 11), nullptr);
    int copies = 0;
    // Counts every stored entry whose number is 11, so a second copy stored under the same number
    // would show up as 2.
    for (int32_t i = 0; i < doc.ObjectStore().Count(); ++i) copies += doc.ObjectStore().Items(i)->ObjectNumber == 11;
    EXPECT_EQ(copies, 1);
}

TEST(LoadWalk, WarningsAndAbsentObjects) {
    // /Bad names object 0, which is never valid. /Free points at a free entry. The array mixes a
    // direct dictionary with a reference to stream 12, and only the reference leads to a stored
    // object.
    PdfBuilder pdf = PdfBuilder::OnePage("/Bad 0 0 R /Free 10 0 R /Arr [<< /Length 1 >> 12 0 R]");
    pdf.Free(10);
    pdf.Stream(12, "", "x");
    pdf.Object(13, "[14 0 R]");
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    // Exactly one warning is expected, so neither the free entry nor the direct dictionary in the
    // array may warn.
    EXPECT_EQ(doc.warnings, (std::vector<std::string>{"Invalid Object number in PDF (0)"}));
    EXPECT_EQ(Stored(doc, 10), nullptr) << "a free entry resolves to nothing";
    EXPECT_NE(Stored(doc, 12), nullptr);

    // A stream met directly as an array item: only the load walk's own roots can hold one.
    doc.warnings.clear();
    TkpPDFArrayObject array;
    array.Add(std::make_unique<TkpPDFStreamObject>(std::make_unique<TkpPDFDictObject>()));
    // Only the warning from this direct walk remains, because the list was cleared above.
    doc.LoadReachable(&array);
    EXPECT_EQ(doc.warnings, (std::vector<std::string>{"Stream Object found inside Array!"}));
}

TEST(LoadWalk, LongReferenceChainsDoNotExhaustTheStack) {
    // 20000 objects each naming the next: walked with an explicit stack.
    PdfBuilder pdf = PdfBuilder::OnePage("/Chain 10 0 R");
    // A recursive walk would nest one call per link, so 20000 links would nest 20000 calls.
    const int length = 20000;
    // Object 10 + i names 11 + i, so objects 10 to 20009 form the chain and object 20010 ends it.
    for (int i = 0; i < length; ++i) pdf.Object(10 + i, "<< /Next " + std::to_string(11 + i) + " 0 R >>");
    pdf.Object(10 + length, "(end)");
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    // Finding the last object stored shows that the whole chain was walked.
    EXPECT_NE(Stored(doc, 10 + length), nullptr);
}

TEST(LoadWalk, MismatchedObjectHeadersAndSelfReferringStreamsDoNotLoop) {
    PdfBuilder pdf = PdfBuilder::OnePage("/X 10 0 R /S 12 0 R");
    // Object 10 refers to itself, and stream 12's dictionary names 12.
    pdf.Object(10, "<< /Back 10 0 R >>");
    pdf.Stream(12, "/Me 12 0 R", "data");
    std::string bytes = pdf.Build();
    // The table sends 10 to a header that says 11: every visit of 10 0 R would read it again.
    bytes.replace(bytes.find("10 0 obj"), 8, "11 0 obj");
    RecordingDocument doc;
    EXPECT_NO_THROW(doc.LoadFromMemory(bytes));
    // The object read at 10's offset is expected under the number its header gives, 11.
    EXPECT_NE(Stored(doc, 11), nullptr);
    ASSERT_NE(Stored(doc, 12), nullptr);
    // Although the stream's dictionary refers to the stream itself, its data is still read in
    // full.
    EXPECT_EQ(As<TkpPDFStreamObject>(Stored(doc, 12)->Body.get())->Data->ToString(), "data");
}

TEST(LoadWalk, FetchOperations) {
    PdfBuilder pdf = PdfBuilder::Simple(1);
    pdf.Object(10, "[1 2 3]");
    pdf.Object(11, "12 0 R");
    pdf.Object(12, "(text)");
    pdf.Object(13, "/Name");
    pdf.Object(14, "<< /K /V >>");
    pdf.Object(15, "16 0 R");
    pdf.Object(16, "15 0 R");
    pw::MemoryStream file{std::string_view(pdf.Build())};  // outlives the document's reader
    RecordingDocument doc;
    // Only the file structure is read and no load walk runs, so the store starts empty and every
    // object below is fetched on demand.
    doc.ReadFileStructure(file);
    TkpPDFIndirectReference ref10(doc.DocumentSerial(), 10, 0), ref11(doc.DocumentSerial(), 11, 0),
        ref13(doc.DocumentSerial(), 13, 0), ref14(doc.DocumentSerial(), 14, 0), ref15(doc.DocumentSerial(), 15, 0);
    // With the storing flag false the array is parsed and returned but not kept. With true it is
    // kept, which raises the store count to 1.
    EXPECT_EQ(doc.FetchArray(&ref10, false)->Count(), 3);
    EXPECT_EQ(doc.ObjectStore().Count(), 0) << "outside storing mode nothing is stored";
    EXPECT_EQ(doc.FetchArray(&ref10, true)->Count(), 3);
    EXPECT_EQ(doc.ObjectStore().Count(), 1);
    // Object 11 is a reference to 12, so FetchString follows it one step. Text keeps the string's
    // parentheses.
    EXPECT_EQ(doc.FetchString(&ref11)->Text, "(text)");
    EXPECT_EQ(doc.FetchName(&ref13)->Text, "/Name");
    // The dictionary << /K /V >> has a single key.
    EXPECT_EQ(doc.FetchDict(&ref14, false)->Count(), 1);
    TkpPDFNullObject null;
    // A direct null is not a dictionary, and the fetch raises instead of returning null. The next
    // line gets the same error by asking for an array where a dictionary is stored.
    EXPECT_ERROR(doc.FetchDict(&null, false), document::EUnexpectedObjectError, "Unexpected PDF object encountered");
    EXPECT_ERROR(doc.FetchArray(&ref14, false), document::EUnexpectedObjectError, "Unexpected PDF object encountered");
    // Objects 15 and 16 refer to each other, so following them must end with a loop error instead
    // of running forever.
    EXPECT_THROW(doc.FetchString(&ref15), document::EReferenceLoopError);
    EXPECT_EQ(doc.FetchObject(12)->ObjectNumber, 12);
    EXPECT_EQ(doc.FetchStored(12)->UseCount, 1);
    // Entry 0 is the head of the free list and has offset 0. Number 99 lies beyond the table, and
    // the list error names that index.
    EXPECT_EQ(doc.GetObjectOffset(0), 0);
    EXPECT_ERROR(doc.GetObjectOffset(99), pw::EListError, "List index out of bounds (99)");
}

TEST(LoadWalk, BothUnexpectedObjectErrorsShareOneBase) {
    RecordingDocument doc;
    doc.LoadFromMemory(PdfBuilder::Simple(1).Build());
    TkpPDFNameObject name("/N");
    // The load's fetch operations and the loaded document's resolution raise the document's class, which
    // shares the syntax layer's base: a front end catches either with one handler and gets the same text.
    auto caught = [](auto&& operation) {
        try {
            operation();
        } catch (const syntax::EUnexpectedObject& e) {
            return std::string(e.what());
        }
        return std::string("nothing raised");
    };
    // A name is neither an array nor a reference, so both the load's fetch and the loaded
    // document's Resolve must raise.
    EXPECT_EQ(caught([&] { doc.FetchArray(&name, false); }), "Unexpected PDF object encountered");
    EXPECT_EQ(caught([&] { doc.Loaded().Resolve<TkpPDFArrayObject>(&name); }), "Unexpected PDF object encountered");
}

}  // namespace
}  // namespace kp
