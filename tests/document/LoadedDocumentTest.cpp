/*
 * Exercises LoadedDocument, which holds what a load produced: an object store of indirect objects
 * under one document serial, page dictionaries and page sizes. Sample builds its contents by hand,
 * so reference chains, loops, nulls and wrong kinds can be set up without parsing a file. Resolve
 * and ResolveOptional follow references through the store to a wanted kind, and the tests list
 * which inputs give a value, nothing or an error. The last test loads a file with
 * RecordingDocument and checks that Loaded() shares the same store, pages and serial, follows a
 * resolution set afterwards and empties on Reset.
 */
#include "engine/document/LoadedDocument.h"

#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "engine/document/DocumentErrors.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// Every object in Sample is stored under this serial. kSerial + 1 gives a reference that belongs
// to another document.
constexpr int32_t kSerial = 1;

// Stores the body as object number `number`, generation 0, under kSerial.
void Store(LoadedDocument::Contents& contents, int32_t number, PDFObjectPtr body) {
    contents.Store.Add(std::make_unique<TkpPDFIndirectObject>(kSerial, number, 0, std::move(body)));
}

// Objects: 2 [7]; 3 -> 2 (a reference to a reference); 4 -> 5 -> 4 (a loop); 6 null; 7 (text).
LoadedDocument Sample() {
    LoadedDocument::Contents contents;
    contents.DocumentSerial = kSerial;
    auto array = std::make_unique<TkpPDFArrayObject>();
    array->AddInteger(7);
    Store(contents, 2, std::move(array));
    Store(contents, 3, std::make_unique<TkpPDFIndirectReference>(kSerial, 2, 0));
    Store(contents, 4, std::make_unique<TkpPDFIndirectReference>(kSerial, 5, 0));
    Store(contents, 5, std::make_unique<TkpPDFIndirectReference>(kSerial, 4, 0));
    Store(contents, 6, std::make_unique<TkpPDFNullObject>());
    Store(contents, 7, std::make_unique<TkpPDFStringObject>("(text)"));
    return LoadedDocument(std::move(contents), 96);
}

// Resolve and ResolveOptional differ only on null: Resolve raises for a null or a reference to
// one, while ResolveOptional gives nullptr. Both give nullptr for nothing, a missing reference,
// another document's reference or a loop, and both raise for another kind.
TEST(LoadedDocument, ResolveFollowsReferencesToOneKind) {
    const LoadedDocument doc = Sample();
    const TkpPDFIndirectReference toArray(kSerial, 3, 0), missing(kSerial, 9, 0), loop(kSerial, 4, 0),
        toNull(kSerial, 6, 0), toText(kSerial, 7, 0), otherDocument(kSerial + 1, 2, 0);
    const TkpPDFNullObject null;
    const TkpPDFIntegerObject seven(7);
    enum Outcome { Found, Absent, Raises };
    struct Row {
        const char* what;
        const TkpPDFObject* object;
        Outcome resolve;
        Outcome optional;
    };
    const Row rows[] = {
        {"a chain of references to an array", &toArray, Found, Found},
        {"nothing", nullptr, Absent, Absent},
        {"a reference the store lacks", &missing, Absent, Absent},
        {"another document's reference", &otherDocument, Absent, Absent},
        {"a reference loop", &loop, Absent, Absent},
        {"the null object", &null, Raises, Absent},
        {"a reference to the null object", &toNull, Raises, Absent},
        {"another kind", &seven, Raises, Raises},
        {"a reference to another kind", &toText, Raises, Raises},
    };
    // SCOPED_TRACE tags any failure with the row's text. Found requires the one-element array [7],
    // which reference 3 reaches through 2.
    auto check = [](Outcome outcome, auto&& resolve, const char* what) {
        SCOPED_TRACE(what);
        switch (outcome) {
            case Found: {
                const TkpPDFArrayObject* array = resolve();
                ASSERT_NE(array, nullptr);
                EXPECT_EQ(array->Count(), 1);
                break;
            }
            case Absent: EXPECT_EQ(resolve(), nullptr); break;
            case Raises:
                EXPECT_ERROR(resolve(), document::EUnexpectedObjectError, "Unexpected PDF object encountered");
                break;
        }
    };
    // Each row is checked twice, once per resolution function, against its own expected outcome.
    for (const Row& row : rows) {
        check(row.resolve, [&] { return doc.Resolve<TkpPDFArrayObject>(row.object); }, row.what);
        check(row.optional, [&] { return doc.ResolveOptional<TkpPDFArrayObject>(row.object); }, row.what);
    }
}

// With TkpPDFObject as the wanted kind every value matches, so nothing can raise. Unresolvable
// references give nullptr, and direct values come back as the same pointer.
TEST(LoadedDocument, ResolveAnyKindGivesTheDirectValueAndNeverRaises) {
    const LoadedDocument doc = Sample();
    const TkpPDFIndirectReference toArray(kSerial, 3, 0), missing(kSerial, 9, 0), loop(kSerial, 4, 0),
        toNull(kSerial, 6, 0);
    const TkpPDFNullObject null;
    const TkpPDFIntegerObject seven(7);
    EXPECT_EQ(doc.Resolve<TkpPDFObject>(&toArray)->ObjectType(), otArray);
    const TkpPDFIndirectObject* stored = doc.StoredObject(2, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(doc.Resolve<TkpPDFObject>(stored), stored->Body.get()) << "indirect objects to their values";
    EXPECT_EQ(doc.Resolve<TkpPDFObject>(&missing), nullptr);
    EXPECT_EQ(doc.Resolve<TkpPDFObject>(&loop), nullptr);
    EXPECT_EQ(doc.Resolve<TkpPDFObject>(&null), &null);
    // The reference reaches the null stored as object 6, not the local null object, so only IsNull
    // is checked.
    EXPECT_TRUE(doc.Resolve<TkpPDFObject>(&toNull)->IsNull());
    EXPECT_EQ(doc.Resolve<TkpPDFObject>(&seven), &seven);
    EXPECT_EQ(doc.Resolve<TkpPDFIntegerObject>(&seven), &seven) << "a direct value of the kind as it is";
    EXPECT_EQ(doc.StoredObject(2, 1), nullptr) << "another generation is another object";
}

TEST(LoadedDocument, TheLoadHandsOverItsResults) {
    test::RecordingDocument doc;
    // Before any load there are no pages. Page numbers start at 1, so page 1 asks for index 0 of
    // an empty list.
    EXPECT_EQ(doc.Loaded().PageCount(), 0) << "before a load: no pages";
    EXPECT_ERROR(doc.Loaded().PageDictionary(1), pw::EListError, "List index out of bounds (0)");
    doc.LoadFromMemory(test::PdfBuilder::Simple(3).Build());
    const LoadedDocument& loaded = doc.Loaded();
    EXPECT_EQ(loaded.PageCount(), 3);
    EXPECT_EQ(&loaded.Store(), &doc.ObjectStore()) << "the document's store is the loaded one";
    EXPECT_EQ(loaded.PageDictionary(2), doc.PageDictionary(2));
    EXPECT_EQ(loaded.DocumentSerial(), doc.DocumentSerial());
    EXPECT_EQ(doc.Reader(), nullptr) << "nothing is read from the file afterwards";
    // Page 4 of three pages maps to index 3, one past the end.
    EXPECT_ERROR(loaded.PageDictionary(4), pw::EListError, "List index out of bounds (3)");
    doc.SetPixelsPerInch(144);
    double width = 0, height = 0;
    doc.Loaded().GetPageSize(1, muPixels, width, height);
    // At 144 pixels per inch, 1224 pixels is 8.5 inches.
    EXPECT_DOUBLE_EQ(width, 1224) << "the loaded document follows the resolution set afterwards";
    EXPECT_EQ(doc.Loaded().PageCount(), 3);
    // Reset clears what Loaded() returns, so the page count drops back to 0.
    doc.Reset();
    EXPECT_EQ(doc.Loaded().PageCount(), 0);
}

}  // namespace
}  // namespace kp
