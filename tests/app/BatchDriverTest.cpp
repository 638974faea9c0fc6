/*
 * Tests BatchDriver's export loop against FakeWindow, which keeps the window state in plain fields
 * and logs the busy, enable and preview calls in order. Each test fills the file queue and the
 * output folder, runs ExportFiles through Export, and then checks the files written under a
 * temporary folder, what is left in the queue, the status text and the log. Expected text comes
 * from the engine's own page text, so the tests check which pages and files are written rather
 * than the extraction itself. Errors leave ExportFiles as exceptions, which EXPECT_ERROR matches
 * by type and message.
 */
#include "app/BatchDriver.h"

#include <gtest/gtest.h>

#include <deque>

#include "AppTestSupport.h"
#include "engine/document/DocumentErrors.h"
#include "engine/filters/FilterErrors.h"
#include "support/ErrorMatchers.h"
#include "support/PdfBuilder.h"

namespace app {
namespace {

using namespace app::test;

// The window state the driver touches, as plain fields, with a log of the calls that change it.
struct FakeWindow : IConversionWindow {
    std::string OutputFolder() const override { return outputFolder; }
    void SetOutputFolder(const std::string& folder) override { outputFolder = folder; }
    void ShowOutputFolder(const std::string& folder) override { label = folder; }
    bool Busy() const override { return busy; }
    void SetBusy(bool value) override {
        busy = value;
        log.push_back(value ? "busy" : "idle");
    }
    int FileCount() const override { return static_cast<int>(files.size()); }
    // The driver reads the first path and removes it with DeleteFirstFile, so the front of the
    // deque is always the next input.
    std::string FirstFilePath() const override { return files.front(); }
    void DeleteFirstFile() override { files.pop_front(); }
    bool PreserveTextFormat() const override { return preserveTextFormat; }
    bool UnicodeText() const override { return unicodeText; }
    void SetExportEnabled(bool enabled) override {
        exportEnabled = enabled;
        log.push_back(enabled ? "enabled" : "disabled");
    }
    void SetStatusText(const std::string& text) override { status = text; }
    void ShowPreview(const std::string& path) override { log.push_back("preview " + path); }

    std::string outputFolder;
    std::string label;
    bool busy = false;
    std::deque<std::string> files;
    bool preserveTextFormat = false;
    bool unicodeText = false;
    // Starts enabled, as the window is before a run; the tests expect it enabled again after both
    // success and failure.
    bool exportEnabled = true;
    std::string status;
    std::vector<std::string> log;
};

// The lines of every page of a fixture, each followed by CR LF, read through the engine's page text.
std::string ExpectedText(const std::string& path) {
    kp::TkpPDFDocument doc;
    doc.LoadFromFile(path);
    std::string text;
    // Pages run from 1 to PageCount, so a document with no pages gives an empty string.
    for (int page = 1; page <= doc.PageCount(); ++page) text += doc.GetPageText(page).Text();
    return text;
}

class BatchDriverTest : public ::testing::Test {
protected:
    // Each run uses a new driver over the same window and document, so anything carried between
    // runs lives only in those two.
    void Export() { BatchDriver(window, doc).ExportFiles(); }
    TempFolder temp;
    FakeWindow window;
    kp::TkpPDFDocument doc;
};

TEST_F(BatchDriverTest, EmptyListDoesNothing) {
    window.outputFolder = temp / "never/";
    Export();
    // With no files nothing is logged: there is no busy and idle pair, and the output folder is
    // not created.
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(window.status, "");
    EXPECT_FALSE(fs::exists(temp / "never"));
}

TEST_F(BatchDriverTest, ConvertsTheListInOrderAndReportsTheLastOutput) {
    fs::create_directories(temp.Path() / "in");
    fs::copy_file(Fixture("rl-canvas-winansi.pdf"), temp / "in/annual.report.pdf");
    window.outputFolder = temp / "out/";
    // There are three inputs, the last a copy of the first under a name with two dots. Its output
    // must therefore be annual.txt and equal the first file's output.
    window.files = {Fixture("rl-canvas-winansi.pdf"), Fixture("gs-groff-ms-twocol.pdf"), temp / "in/annual.report.pdf"};
    Export();

    EXPECT_TRUE(window.files.empty());
    EXPECT_FALSE(window.busy);
    EXPECT_TRUE(window.exportEnabled);
    // The status names only the last output written.
    EXPECT_EQ(window.status, "Complete Export File " + temp / "out/annual.txt");
    // Busy and disabled come before the files, and idle and enabled come after them. Each file is
    // previewed by its input path, in queue order.
    EXPECT_EQ(window.log, (std::vector<std::string>{"busy", "disabled", "preview " + Fixture("rl-canvas-winansi.pdf"),
                                                    "preview " + Fixture("gs-groff-ms-twocol.pdf"),
                                                    "preview " + temp / "in/annual.report.pdf", "idle", "enabled"}));

    const std::string canvas = ReadFile(temp / "out/rl-canvas-winansi.txt");
    EXPECT_EQ(canvas, ExpectedText(Fixture("rl-canvas-winansi.pdf"))) << "pages 1, 2, 3 with nothing between";
    EXPECT_NE(canvas.find("\r\nOur na357ve first draft"), std::string::npos) << "escapes are not decoded";
    // The text ends with the CR LF of its last line.
    EXPECT_EQ(canvas.substr(canvas.size() - 2), "\r\n");
    EXPECT_EQ(ReadFile(temp / "out/gs-groff-ms-twocol.txt"), ExpectedText(Fixture("gs-groff-ms-twocol.pdf")));
    EXPECT_EQ(ReadFile(temp / "out/annual.txt"), canvas) << "the name is cut at its first dot";
}

TEST_F(BatchDriverTest, SameBaseNameOverwritesAndDocumentWithoutPagesGivesAnEmptyFile) {
    fs::create_directories(temp.Path() / "a");
    fs::create_directories(temp.Path() / "b");
    kp::test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [] /Count 0 >>");
    WriteFile(temp / "a/doc.pdf", pdf.Build());
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "b/doc.pdf");
    fs::create_directories(temp.Path() / "out");
    WriteFile(temp / "out/doc.txt", "old content");
    window.outputFolder = temp / "out/";

    // Both inputs map to out/doc.txt, and the one later in the queue wins. Here the document
    // without pages goes last and replaces the old content with an empty file.
    window.files = {temp / "b/doc.pdf", temp / "a/doc.pdf"};
    Export();
    EXPECT_EQ(ReadFile(temp / "out/doc.txt"), "") << "the second file overwrote the first";

    // In the reversed order the fixture's text is written last.
    window.files = {temp / "a/doc.pdf", temp / "b/doc.pdf"};
    Export();
    EXPECT_EQ(ReadFile(temp / "out/doc.txt"), ExpectedText(Fixture("lo-writer-trivial.pdf")));
}

TEST_F(BatchDriverTest, AnErrorEndsTheRunAfterRemovingTheFailingItem) {
    window.outputFolder = temp / "out/";
    window.status = "before";
    window.files = {Fixture("lo-writer-trivial.pdf"), Fixture("bad2.pdf"), Fixture("rl-canvas-winansi.pdf")};
    // The first file is written, the second raises after it has already left the queue, and the
    // run stops with the third file still queued.
    EXPECT_ERROR(Export(), kp::document::EOffsetError, "Error reading document. Unable to read offset");
    EXPECT_EQ(window.files, std::deque<std::string>{Fixture("rl-canvas-winansi.pdf")});
    // Busy and export are restored even though ExportFiles threw.
    EXPECT_FALSE(window.busy);
    EXPECT_TRUE(window.exportEnabled);
    // A failed run leaves the status alone, even though one file was written before the error.
    EXPECT_EQ(window.status, "before");
    EXPECT_TRUE(fs::exists(temp / "out/lo-writer-trivial.txt")) << "files already written remain";
    EXPECT_FALSE(fs::exists(temp / "out/bad2.txt"));

    // A content stream the pipeline cannot decode fails the same way, from the extraction.
    window.files = {Fixture("unfilterable.pdf")};
    // This error comes from extracting the text rather than loading the file. The file is still
    // removed from the queue and nothing is written for it.
    EXPECT_ERROR(Export(), kp::filters::EUnsupportedFilterError, "Unsupported filter (/PlateDecode)");
    EXPECT_TRUE(window.files.empty());
    EXPECT_FALSE(fs::exists(temp / "out/unfilterable.txt"));
}

TEST_F(BatchDriverTest, ALockedDocumentIsItsFilesErrorAndNoEmptyText) {
    window.outputFolder = temp / "out/";
    fs::create_directories(temp.Path() / "out");
    WriteFile(temp / "out/q-rc4-40-userpw.txt", "earlier");
    window.files = {Fixture("q-rc4-40-userpw.pdf"), Fixture("lo-writer-trivial.pdf")};
    // Without a password source, the locked file raises at once and is dropped from the queue; the
    // file after it is not converted.
    EXPECT_ERROR(Export(), pw::Exception, "The document is protected by a password");
    EXPECT_EQ(ReadFile(temp / "out/q-rc4-40-userpw.txt"), "earlier") << "an earlier output is left untouched";
    EXPECT_EQ(window.files, std::deque<std::string>{Fixture("lo-writer-trivial.pdf")});

    // With a source of passwords: each refusal asks again, nothing ends the asking.
    std::vector<int> attempts;
    // The source receives the attempt number, counted from 1. It answers a wrong password first
    // and nothing after that.
    auto answers = [&](int attempt) -> std::optional<std::string> {
        attempts.push_back(attempt);
        return attempt == 1 ? std::optional<std::string>("pear") : std::nullopt;
    };
    window.files = {Fixture("q-rc4-40-userpw.pdf")};
    EXPECT_ERROR(BatchDriver(window, doc, answers).ExportFiles(), pw::Exception, "Invalid password");
    // The wrong first answer leads to a second request. The run then fails with the wrong-password
    // message and leaves the earlier output as it was.
    EXPECT_EQ(attempts, (std::vector<int>{1, 2}));
    EXPECT_EQ(ReadFile(temp / "out/q-rc4-40-userpw.txt"), "earlier");

    window.files = {Fixture("q-rc4-40-userpw.pdf"), Fixture("lo-writer-trivial.pdf")};
    // A source that always gives the right password lets the locked file convert, and the second
    // file follows it.
    BatchDriver(window, doc, [](int) { return std::optional<std::string>("kiwi40"); }).ExportFiles();
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // that line.
    EXPECT_EQ(ReadFile(temp / "out/q-rc4-40-userpw.txt").rfind("Report 1 on Open questions\r\n", 0), 0u);
    EXPECT_EQ(window.status, "Complete Export File " + temp / "out/lo-writer-trivial.txt");
}

TEST_F(BatchDriverTest, AnOutputThatWouldBeTheInputIsThatFilesError) {
    // A PDF named x.txt in the output folder would be replaced by its own text.
    fs::create_directories(temp.Path() / "out");
    // A PDF under a .txt name: its base name is trivial, so the output path equals the input path.
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "out/trivial.txt");
    window.outputFolder = temp / "out/";
    window.files = {temp / "out/trivial.txt"};
    EXPECT_ERROR(Export(), pw::Exception,
                 "The output file " + temp / "out/trivial.txt" + " would replace the document itself");
    // The input is left byte for byte as it was.
    EXPECT_EQ(ReadFile(temp / "out/trivial.txt"), ReadFile(Fixture("lo-writer-trivial.pdf")));
}

TEST_F(BatchDriverTest, OutputFolderRules) {
    // Without a trailing "/" the value names its parent folder.
    window.outputFolder = temp / "out";
    window.files = {Fixture("lo-writer-trivial.pdf")};
    Export();
    // The folder is rewritten as the parent with a trailing slash, and the text lands directly in
    // temp.
    EXPECT_EQ(window.outputFolder, temp.Path().string() + "/");
    EXPECT_TRUE(fs::exists(temp / "lo-writer-trivial.txt"));

    // Only one missing level is created; writing into a folder that is still missing fails.
    window.outputFolder = temp / "x/y/";
    window.files = {Fixture("lo-writer-trivial.pdf")};
    // The error is raised when the output file is opened, and by then the failing file has already
    // left the queue.
    EXPECT_ERROR(Export(), pw::EFOpenError,
                 "Cannot open file \"" + temp / "x/y/lo-writer-trivial.txt" + "\". No such file or directory");
    EXPECT_FALSE(fs::exists(temp / "x"));
    EXPECT_TRUE(window.files.empty());
}

TEST_F(BatchDriverTest, EmptyOutputFolderBecomesTheDefault) {
    const char* oldHome = std::getenv("HOME");
    // HOME is saved so that it can be put back, because the driver builds the default folder from
    // it as HOME/Export/.
    const std::string saved = oldHome ? oldHome : "";
    setenv("HOME", temp.Path().c_str(), 1);
    window.files = {Fixture("lo-writer-trivial.pdf")};
    Export();
    if (oldHome) setenv("HOME", saved.c_str(), 1);
    // The default is both stored as the output folder and shown in the label.
    EXPECT_EQ(window.outputFolder, temp / "Export/");
    EXPECT_EQ(window.label, temp / "Export/");
    EXPECT_TRUE(fs::exists(temp / "Export/lo-writer-trivial.txt"));
}

TEST_F(BatchDriverTest, TheCheckBoxChoosesFormattedText) {
    window.outputFolder = temp / "out/";
    // The check box switches the run to formatted page lines.
    window.preserveTextFormat = true;
    window.files = {Fixture("rl-canvas-winansi.pdf")};
    Export();
    EXPECT_TRUE(window.files.empty());

    // Every page's formatted lines, pages 1 to 3, CR LF after each line, nothing between pages.
    kp::TkpPDFDocument document;
    document.LoadFromFile(Fixture("rl-canvas-winansi.pdf"));
    std::string expected;
    for (int32_t page = 1; page <= document.PageCount(); ++page) {
        const pw::TStringList lines = document.GetFormattedPageText(page);
        for (int line = 0; line < lines.Count(); ++line) expected += lines.Strings(line) + "\r\n";
    }
    const std::string text = ReadFile(temp / "out/rl-canvas-winansi.txt");
    EXPECT_EQ(text, expected);
    // The title 72 points (96 pixels) in and 72 points down, 18 points high: 14 leading spaces, and
    // nearest((96 - 24) / 14) = 5 empty lines before it.
    EXPECT_EQ(text.rfind("\r\n\r\n\r\n\r\n\r\n              Closing remarks \x97 page 1\r\n", 0), 0u) << text.substr(0, 120);
    // Plain text keeps the octal escape as the characters 357, while formatted text holds the
    // single byte 0xEF, which is octal 357.
    EXPECT_NE(text.find("Our na\xEFve first draft"), std::string::npos) << "escapes decoded by the interpreter";
}

TEST_F(BatchDriverTest, TheUnicodeBoxChoosesTheUnicodeKindInTheModeThePreserveBoxGives) {
    const std::string pdf = std::string(PAGEWREN_FIXTURES) + "/unicode/two-columns.pdf";
    struct Case {
        bool preserve;
        kp::unicode::UnicodeMode mode;
    };
    // Reading mode is expected when the preserve box is off, and layout mode when it is on.
    for (const Case& c : {Case{false, kp::unicode::UnicodeMode::Reading}, Case{true, kp::unicode::UnicodeMode::Layout}}) {
        SCOPED_TRACE(c.preserve ? "layout" : "reading");
        window.outputFolder = temp / "out/";
        window.preserveTextFormat = c.preserve;
        window.unicodeText = true;
        window.files = {pdf};
        BatchDriver driver(window, doc);
        // Driving the run by hand exposes the job the driver builds for the first file.
        // EndRun(false) closes that run before the full export below.
        ASSERT_TRUE(driver.BeginRun());
        const ExportJob job = driver.NextJob();
        EXPECT_EQ(job.Kind, TextKind::Unicode);
        EXPECT_EQ(job.Unicode.Mode, c.mode);
        EXPECT_FALSE(job.Unicode.ByteOrderMark);
        EXPECT_FALSE(job.Unicode.CrLf);
        EXPECT_TRUE(job.Unicode.PageBreaks);
        driver.EndRun(false);

        Export();
        EXPECT_TRUE(window.files.empty());
        UnicodeOutput output;
        output.Mode = c.mode;
        kp::TkpPDFDocument document;
        const std::string text = ReadFile(temp / "out/two-columns.txt");
        // The written file equals a direct conversion with the same mode and otherwise default
        // output settings, so the driver adds nothing of its own.
        EXPECT_EQ(text, ConvertDocument(document, pdf, TextKind::Unicode, {}, std::nullopt, output));
        // The two modes differ on two columns: reading mode gives one column after the other, as written by
        // hand; layout mode puts them side by side.
        const std::string reading = ReadFile(std::string(PAGEWREN_FIXTURES) + "/unicode/two-columns.reading.txt");
        // The hand-written reading file matches only in reading mode.
        EXPECT_EQ(text == reading, !c.preserve);
    }
}

}  // namespace
}  // namespace app
