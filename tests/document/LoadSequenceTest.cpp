/*
 * Tests a whole load from the outside: the order of its status and progress events, the defaults
 * and serial numbers of new documents, the setting that accepts newer versions, a clean load after
 * a failed one, file names, and the clear and init hooks a derived class adds to the reset. Files
 * are built in memory with PdfBuilder, and TempFile puts the bytes on disk for the cases that need
 * a path.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "engine/document/DocumentErrors.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

using namespace document;
using test::PdfBuilder;
using test::RecordingDocument;

// Writes the bytes under the system's temporary directory when built and deletes the file when
// destroyed, so the file lasts exactly as long as the object.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& bytes)
        : path_((std::filesystem::temp_directory_path() / name).string()) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any test opens the file.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The progress list records the values in the order the events report them, 10, 75, 30, 90, 60,
// 100, so it rises and falls; it is not sorted.
TEST(LoadSequence, EventsOfOneSuccessfulLoad) {
    RecordingDocument doc;
    EXPECT_TRUE(doc.LoadFromMemory(PdfBuilder::Simple(3).Build()));
    const std::vector<std::string> expected = {
        "Reading Cross-Reference Table", "<begin>", "Traversing Pages...", "Processing Annotations...",
        "Reading Outlines...", "Document read complete. Pages read = 3", "<end>"};
    EXPECT_EQ(doc.statuses, expected);
    EXPECT_EQ(doc.progress, (std::vector<int>{10, 75, 30, 90, 60, 100}));
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_FALSE(doc.IsEncrypted());
    EXPECT_TRUE(doc.IsOwner());
    EXPECT_EQ(doc.PDFVersion(), pvPDF14);
    EXPECT_EQ(doc.PageCount(), 3);
    // A null reader after a successful load shows that the stream reader is released once loading
    // ends.
    EXPECT_EQ(doc.Reader(), nullptr) << "the file is not read after the load";
}

// Each optional catalog entry adds its own status between the fixed ones: destinations, then
// annotations, AcroForm, name tree and outlines. An empty /Names dictionary is enough to add its
// step.
TEST(LoadSequence, OptionalCatalogEntriesAddTheirStatuses) {
    PdfBuilder pdf = PdfBuilder::OnePage("", "/Dests 4 0 R /AcroForm << /Fields [] >> /Names << >>");
    pdf.Object(4, "<< >>");
    RecordingDocument doc;
    doc.LoadFromMemory(pdf.Build());
    const std::vector<std::string> expected = {
        "Reading Cross-Reference Table", "<begin>", "Traversing Pages...", "Processing Destinations",
        "Processing Annotations...", "AcroForms Processed", "Processing Name Tree...", "Reading Outlines...",
        "Document read complete. Pages read = 1", "<end>"};
    EXPECT_EQ(doc.statuses, expected);
}

// Each new document takes the next serial, so two built in a row differ by one. A fresh document's
// first load keeps its serial; every later load resets first and takes a new one, which the loaded
// pages carry.
TEST(LoadSequence, DefaultsAndSerials) {
    TkpCustomPDFDocument first;
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_EQ(first.PDFVersion(), pvPDF14);
    EXPECT_EQ(first.MeasurementUnit(), muPixels);
    EXPECT_EQ(first.MergeOptions(), moIncludeOutlines | moIncludeFormFields);
    EXPECT_TRUE(first.ShowSetupDialog());
    EXPECT_GT(first.DocumentSerial(), 100);
    TkpCustomPDFDocument second;
    EXPECT_EQ(second.DocumentSerial(), first.DocumentSerial() + 1);

    const int32_t before = first.DocumentSerial();
    first.LoadFromMemory(PdfBuilder::Simple(1).Build());
    EXPECT_EQ(first.DocumentSerial(), before) << "a fresh component loads without a reset";
    first.LoadFromMemory(PdfBuilder::Simple(2).Build());
    EXPECT_GT(first.DocumentSerial(), before) << "the second load resets and takes a new serial";
    EXPECT_EQ(first.PageCount(), 2);
    EXPECT_EQ(first.Pages()[0]->DocumentSerial, first.DocumentSerial());
}

// The setting survives Reset: with it on, "%PDF-1.7" and "%PDF-2.0" both load as pvPDF16. Turned
// off again, the 2.0 header fails as an invalid header, not as an unsupported version.
TEST(LoadSequence, AcceptingNewerVersionsIsAPropertyThatStays) {
    std::string bytes = PdfBuilder::Simple(2).Build();
    bytes.replace(0, 8, "%PDF-1.7");
    TkpCustomPDFDocument doc;
    EXPECT_FALSE(doc.AcceptAnyVersion());
    EXPECT_ERROR(doc.LoadFromMemory(bytes), EUnsupportedVersion, "Unsupported PDF Version (%PDF-1.7)");

    doc.SetAcceptAnyVersion(true);
    doc.Reset();
    ASSERT_TRUE(doc.LoadFromMemory(bytes));
    EXPECT_EQ(doc.PDFVersion(), pvPDF16);
    EXPECT_EQ(doc.PageCount(), 2);
    bytes.replace(0, 8, "%PDF-2.0");
    doc.LoadFromMemory(bytes);
    EXPECT_TRUE(doc.AcceptAnyVersion()) << "survives Reset and loads";
    EXPECT_EQ(doc.PageCount(), 2);

    doc.SetAcceptAnyVersion(false);
    EXPECT_ERROR(doc.LoadFromMemory(bytes), EInvalidHeader, "Invalid PDF Header (%PDF-2.)");
}

// After the failed load the reader is gone, and a second load matches a fresh document in pages,
// stored objects and cross-reference entries, so the failed attempt leaves nothing behind.
TEST(LoadSequence, AfterAFailedLoadTheNextLoadIsClean) {
    RecordingDocument doc;
    PdfBuilder broken = PdfBuilder::Simple(2);
    broken.Object(3, "<< /Type /Thing >>");
    EXPECT_ERROR(doc.LoadFromMemory(broken.Build()), EUnexpectedError, "The page tree is damaged: object 3 0 is neither a page nor a node of pages");
    EXPECT_EQ(doc.Reader(), nullptr);
    doc.LoadFromMemory(PdfBuilder::Simple(4).Build());
    RecordingDocument fresh;
    fresh.LoadFromMemory(PdfBuilder::Simple(4).Build());
    EXPECT_EQ(doc.PageCount(), fresh.PageCount());
    EXPECT_EQ(doc.ObjectStore().Count(), fresh.ObjectStore().Count());
    EXPECT_EQ(doc.XRefTable().size(), fresh.XRefTable().size());
}

TEST(LoadSequence, FileNamesAndFilenameProperty) {
    TempFile file("pagewren_load_test.pdf", PdfBuilder::Simple(2).Build());
    // Strips the four characters of ".pdf", so the load must append the extension to find the
    // file.
    const std::string withoutExtension = file.Path().substr(0, file.Path().size() - 4);

    TkpCustomPDFDocument doc;
    EXPECT_TRUE(doc.LoadFromFile(withoutExtension));
    EXPECT_EQ(doc.WorkFileName(), file.Path()) << "\".pdf\" is appended to a name without extension";
    EXPECT_EQ(doc.Filename(), file.Path());
    EXPECT_EQ(doc.PageCount(), 2);

    TkpCustomPDFDocument assigned;
    // Setting Filename loads the file at once; setting it back to empty only clears the name and
    // leaves the document loaded.
    assigned.SetFilename(file.Path());
    EXPECT_TRUE(assigned.IsLoaded()) << "assigning Filename loads at once";
    assigned.SetFilename("");
    EXPECT_EQ(assigned.Filename(), "");
    EXPECT_TRUE(assigned.IsLoaded()) << "clearing the name does not unload";

    TkpCustomPDFDocument missing;
    EXPECT_ERROR(missing.LoadFromFile("/nonexistent/file.pdf"), pw::EFOpenError,
                 "Cannot open file \"/nonexistent/file.pdf\". No such file or directory");
    EXPECT_FALSE(missing.IsLoaded());
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

// A later class of the chain extends the document state; the reset that every new load makes runs its
// extensions, in order (its own state freed before the base's, set up after it).
struct ExtendedDocument : TkpCustomPDFDocument {
    std::vector<std::string> steps;
    // Frees this class's state before the base's, so its own clean-up can still use base state.
    void ClearState() override {
        steps.push_back("clear own");
        TkpCustomPDFDocument::ClearState();
    }
    // Sets up this class's state after the base's, so its setup can rely on a ready base.
    void InitState() override {
        TkpCustomPDFDocument::InitState();
        steps.push_back("init own");
    }
};

// Construction calls neither hook, and neither does the first load of a fresh document; the second
// load resets once, giving exactly one "clear own" and then one "init own", and the new serial
// shows that the reset ran.
TEST(LoadSequence, LaterClassesExtendTheStateThroughTheChain) {
    ExtendedDocument doc;
    EXPECT_TRUE(doc.steps.empty()) << "construction sets up each class's part without a virtual call";
    const std::string file = test::PdfBuilder::Simple(2).Build();
    doc.LoadFromMemory(file);
    EXPECT_TRUE(doc.steps.empty()) << "the first load starts from the fresh state";
    const int32_t serial = doc.DocumentSerial();
    doc.LoadFromMemory(file);
    EXPECT_EQ(doc.steps, (std::vector<std::string>{"clear own", "init own"}));
    EXPECT_NE(doc.DocumentSerial(), serial);
    EXPECT_EQ(doc.PageCount(), 2);
}

}  // namespace
}  // namespace kp
