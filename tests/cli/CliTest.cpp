// pagewren-cli end to end: the built program run on real files, its exit status, standard output and
// standard error compared whole.
#include <gtest/gtest.h>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "../app/AppTestSupport.h"
#include "app/DocumentConversion.h"
#include "engine/document/DocumentErrors.h"
#include "support/PdfBuilder.h"

// The process environment, handed unchanged to every spawned program so it runs under the test's
// own variables.
extern char** environ;

namespace cli {
namespace {

using namespace app::test;

// What one run of the program left behind: its exit status and the whole bytes it wrote to
// standard output and standard error.
struct Outcome {
    // Stays -1 when the program could not be spawned or ended without a normal exit, so it never
    // matches the 0, 1 or 2 the tests expect.
    int status = -1;
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
protected:
    // Spawns the built program with the given arguments, waits for it and returns its status and
    // captured streams; args is taken by value because argv holds pointers into its strings, which
    // must stay where they are until the spawn.
    Outcome Run(std::vector<std::string> args) {
        // argv[0] is the program's path itself; posix_spawn, unlike posix_spawnp, uses it as
        // given, with no PATH search.
        args.insert(args.begin(), PAGEWREN_CLI);
        std::vector<char*> argv;
        // Nothing is added to args after this loop, so these char pointers stay valid.
        for (std::string& arg : args) argv.push_back(arg.data());
        // The argument vector passed to posix_spawn must end with a null pointer.
        argv.push_back(nullptr);
        const std::string outPath = temp / "stdout.bin";
        const std::string errPath = temp / "stderr.bin";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both streams go to files in the test's folder, opened with O_TRUNC so each run starts
        // from empty files and a second Run in one test never sees the first run's bytes.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome outcome;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // Blocks until the child ends, so both files are complete before they are read below.
            waitpid(pid, &status, 0);
            // Only a normal exit yields a status; a child ended by a signal leaves -1.
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Read whole after the wait; the tests compare these bytes entire, CR LF included.
        outcome.out = ReadFile(outPath);
        outcome.err = ReadFile(errPath);
        return outcome;
    }

    // The text the batch driver writes for a document: every page's lines, CR LF after each.
    static std::string Expected(const std::string& path, const std::optional<std::string>& pages = std::nullopt,
                                app::TextKind kind = app::TextKind::Plain) {
        // Calls the same conversion the program uses, in this process, so each comparison is
        // against the library's bytes for that document, kind and page selection rather than
        // against a stored copy.
        kp::TkpPDFDocument document;
        return app::ConvertDocument(document, path, kind, {}, pages);
    }

    // A one-page PDF whose page has the given content stream, in the test's folder.
    void WriteOnePagePdf(const std::string& name, const std::string& content) {
        // The page's /Contents names object 4, which the next line makes the content stream.
        auto pdf = kp::test::PdfBuilder::OnePage("/Contents 4 0 R");
        pdf.Stream(4, "", content);
        WriteFile(temp / name, pdf.Build());
    }

    // A fresh folder per test; joining it with "/" gives the path strings passed as arguments.
    TempFolder temp;
};

TEST_F(CliTest, UsageErrorsHelpAndVersion) {
    // Exit status 2 marks a usage error: no input, -o together with --stdout, two text kinds, zero
    // jobs, an unknown option.
    EXPECT_EQ(Run({}).status, 2);
    EXPECT_EQ(Run({"-o", temp / "x", "--stdout", Fixture("lo-writer-trivial.pdf")}).status, 2);
    EXPECT_EQ(Run({"--plain", "--formatted", Fixture("lo-writer-trivial.pdf")}).status, 2);
    EXPECT_EQ(Run({"-j", "0", Fixture("lo-writer-trivial.pdf")}).status, 2);
    EXPECT_EQ(Run({"--bogus", Fixture("lo-writer-trivial.pdf")}).status, 2);
    // A usage error is found before anything is written, so the -o folder of the second run was
    // never created.
    EXPECT_FALSE(fs::exists(temp / "x"));

    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--plain", "--formatted", "--stdout", "--pages", "--password", "--any-version", "--jobs", "--utf8", "--quiet"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can only match at the start, so this checks that the output begins
    // with the program name and a space.
    EXPECT_EQ(version.out.rfind("pagewren-cli ", 0), 0u) << version.out;
}

TEST_F(CliTest, WritesTheDriversTextToFilesOrStandardOutput) {
    const std::string canvas = Fixture("rl-canvas-winansi.pdf");
    const std::string groff = Fixture("gs-groff-ms-twocol.pdf");
    // The -o folder does not exist yet, two levels deep; the run must create it and name each
    // output after its input with .txt, while -q leaves both streams empty.
    const Outcome toFiles = Run({"--plain", "-q", "-o", temp / "new/deeper", canvas, groff});
    EXPECT_EQ(toFiles.status, 0);
    EXPECT_EQ(toFiles.err, "");
    EXPECT_EQ(toFiles.out, "");
    const std::string canvasText = Expected(canvas);
    // Guards the comparisons below: if the conversion gave nothing, they would pass on two empty
    // strings.
    ASSERT_NE(canvasText.find("Closing remarks"), std::string::npos);
    EXPECT_EQ(ReadFile(temp / "new/deeper/rl-canvas-winansi.txt"), canvasText);
    EXPECT_EQ(ReadFile(temp / "new/deeper/gs-groff-ms-twocol.txt"), Expected(groff));

    // With --stdout the texts follow one another in argument order, groff before canvas here, with
    // nothing between them.
    const Outcome toStdout = Run({"--plain", "--stdout", groff, canvas});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, Expected(groff) + canvasText) << "argument order, nothing between documents";

    // Cross-reference stream and object streams.
    const Outcome compressed = Run({"--plain", "--stdout", Fixture("pdftex-minimal-xrefstream.pdf")});
    EXPECT_EQ(compressed.status, 0);
    // The text opens with CR LF, an empty first line, then the words as the converter joins them;
    // only the first bytes are checked.
    EXPECT_EQ(compressed.out.rfind("\r\nLoremipsumdolorsitamet,", 0), 0u) << compressed.out.substr(0, 80);

    // Literal strings holding single bytes above 0x7F; in plain mode they come out as the same
    // single bytes.
    WriteOnePagePdf("cafe.pdf", "BT 72 700 Td (Caf\xE9 \x80 \x9D) Tj 0 -14 Td (na\xEFve) Tj ET");
    // The two Td moves give two lines, and as above the output opens with CR LF.
    EXPECT_EQ(Run({"--plain", "--stdout", temp / "cafe.pdf"}).out, "\r\nCaf\xE9 \x80 \x9D\r\nna\xEFve\r\n");
    // --utf8 leaves ASCII as it is and widens each of the high bytes into a multibyte UTF-8
    // sequence.
    const Outcome utf8 = Run({"--plain", "--utf8", "--stdout", temp / "cafe.pdf"});
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(utf8.out, "\r\nCaf\xC3\xA9 \xE2\x82\xAC \xC2\x9D\r\nna\xC3\xAFve\r\n");
    EXPECT_EQ(Run({"--plain", "--utf8", "-o", temp / "u", temp / "cafe.pdf"}).status, 0);
    // The file written with -o holds exactly the bytes --stdout gave.
    EXPECT_EQ(ReadFile(temp / "u/cafe.txt"), utf8.out);
}

TEST_F(CliTest, ElementsAsJsonLines) {
    // A blue stroked line of width 2 (RG sets the stroke colour), a red filled rectangle (rg sets
    // the fill colour), then one text run.
    WriteOnePagePdf("shapes.pdf", "0 0 1 RG 2 w 72 72 m 144 72 l S 1 0 0 rg 10 20 30 40 re f BT 72 700 Td (Caf\xE9 \"x\") Tj ET");
    const std::string shapes = temp / "shapes.pdf";
    const Outcome paths = Run({"--elements", "path", "--unit", "pt", "--stdout", shapes});
    EXPECT_EQ(paths.status, 0);
    EXPECT_EQ(paths.err, "");
    // The y values fit a 792-point page counted from the top: the line at y 72 becomes 792 - 72 =
    // 720, and the rectangle from 20 up to 60 spans y1 772 to y2 732, its x, y being the corner
    // 10, 732.
    EXPECT_EQ(paths.out,
              "{\"page\":1,\"kind\":\"path\",\"x\":72,\"y\":720,\"width\":72,\"height\":0,\"filled\":false,"
              "\"stroked\":true,\"closed\":false,\"fillColor\":\"#000000\",\"strokeColor\":\"#0000ff\",\"lineWidth\":2,"
              "\"segments\":[{\"type\":\"line\",\"x1\":72,\"y1\":720,\"x2\":144,\"y2\":720}]}\n"
              "{\"page\":1,\"kind\":\"path\",\"x\":10,\"y\":732,\"width\":30,\"height\":40,\"filled\":true,"
              "\"stroked\":false,\"closed\":false,\"fillColor\":\"#ff0000\",\"strokeColor\":\"#000000\",\"lineWidth\":2,"
              "\"segments\":[{\"type\":\"rect\",\"x1\":10,\"y1\":772,\"x2\":40,\"y2\":732}]}\n");
    // Text in UTF-8 with JSON escapes; without a list every kind, and the next argument is a path.
    const Outcome all = Run({"--elements", "--stdout", shapes});
    EXPECT_EQ(all.status, 0);
    // Without --unit the 72-point text origin comes out as 96, four thirds of its value in points;
    // with --unit pt, as above, 72 stays 72.
    EXPECT_NE(all.out.find("\"kind\":\"text\",\"x\":96,"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("\"text\":\"Caf\xC3\xA9 \\\"x\\\"\""), std::string::npos) << all.out;
    // chars counts characters, not bytes: C, a, f, the accented letter, space, quote, x, quote
    // make 8, though the UTF-8 text is longer.
    EXPECT_NE(all.out.find("\"chars\":8}"), std::string::npos) << all.out;
    // Three lines: the two paths and the one text run.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 3);
    // Files get the extension .jsonl; the page range applies.
    EXPECT_EQ(Run({"-q", "--elements", "text,path", "--pages", "1", "-o", temp / "out", shapes}).status, 0);
    // Written to a file, with one page selected and two kinds named, the lines are the same bytes
    // --stdout gave with every kind.
    EXPECT_EQ(ReadFile(temp / "out/shapes.jsonl"), all.out);
    // A kind the page has none of gives empty output.
    EXPECT_EQ(Run({"--elements", "field", "--stdout", shapes}).out, "") << "no fields";

    // An unknown kind, an unknown unit, --unit without --elements and a second text kind each end
    // with usage status 2.
    EXPECT_EQ(Run({"--elements", "text,bogus", shapes}).status, 2);
    EXPECT_EQ(Run({"--elements", "text", "--unit", "furlong", shapes}).status, 2);
    EXPECT_EQ(Run({"--unit", "pt", shapes}).status, 2) << "--unit goes with --elements";
    EXPECT_EQ(Run({"--elements", "text", "--formatted", shapes}).status, 2);
    EXPECT_NE(Run({"--help"}).out.find("--elements"), std::string::npos);
}

TEST_F(CliTest, GlyphViewAsJsonLines) {
    // One Type1 Helvetica font with no font descriptor, on a 612 by 792 page.
    auto pdf = kp::test::PdfBuilder::OnePage("/MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >>");
    pdf.Stream(4, "", "BT /F1 10 Tf 72 700 Td (A\"\\\\) Tj /Span << /ActualText <FEFF00E9> >> BDC (e) Tj EMC ET");
    pdf.Object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    WriteFile(temp / "glyphs.pdf", pdf.Build());
    const std::string path = temp / "glyphs.pdf";
    // Helvetica's widths: A 667, quotedbl 355, backslash 278, e 556; no descriptor: ascent 0.95, descent -0.35.
    const std::string expected =
        "{\"page\":1,\"text\":\"A\",\"code\":\"41\",\"x\":72,\"y\":92,\"width\":6.67,\"height\":13,"
        "\"font\":\"Helvetica\",\"size\":10,\"render\":0,\"rotation\":0}\n"
        "{\"page\":1,\"text\":\"\\\"\",\"code\":\"22\",\"x\":78.67,\"y\":92,\"width\":3.55,\"height\":13,"
        "\"font\":\"Helvetica\",\"size\":10,\"render\":0,\"rotation\":0}\n"
        "{\"page\":1,\"text\":\"\\\\\",\"code\":\"5C\",\"x\":82.22,\"y\":92,\"width\":2.78,\"height\":13,"
        "\"font\":\"Helvetica\",\"size\":10,\"render\":0,\"rotation\":0}\n"
        "{\"page\":1,\"text\":\"e\",\"code\":\"65\",\"x\":85,\"y\":92,\"width\":5.56,\"height\":13,"
        "\"font\":\"Helvetica\",\"size\":10,\"render\":0,\"rotation\":0,\"actual\":\"\xC3\xA9\"}\n";
    // Each width is the font width times the size over 1000, A: 667 × 10 / 1000 = 6.67; x advances
    // by it, 72, 78.67, 82.22, 85; height 13 = (0.95 + 0.35) × 10; y 92 = 792 - 700; code is the
    // byte in hex, and only the glyph in the span carries actual.
    const Outcome out = Run({"--elements", "glyph", "--stdout", path});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.err, "");
    EXPECT_EQ(out.out, expected);
    // Into a file, page by page; with other kinds their lines come first.
    EXPECT_EQ(Run({"-q", "--elements", "glyph", "-o", temp / "out", path}).status, 0);
    // Written with -o, the glyph lines are the same bytes as on standard output.
    EXPECT_EQ(ReadFile(temp / "out/glyphs.jsonl"), expected);
    const Outcome both = Run({"--elements", "text,glyph", "--unit", "pt", "--stdout", path});
    EXPECT_EQ(both.status, 0);
    // The text element lines come first, at offset 0, and the glyph lines are the exact tail of
    // the output.
    EXPECT_EQ(both.out.find("{\"page\":1,\"kind\":\"text\""), 0u) << both.out;
    EXPECT_EQ(both.out.substr(both.out.size() - expected.size()), expected);
    // An unknown kind next to glyph is still a usage error.
    EXPECT_EQ(Run({"--elements", "glyph,bogus", path}).status, 2);
    EXPECT_NE(Run({"--help"}).out.find("glyph"), std::string::npos);
}

TEST_F(CliTest, UnicodeTextModesAndOptions) {
    const std::string columns = std::string(PAGEWREN_FIXTURES) + "/unicode/two-columns.pdf";
    const std::string reading = ReadFile(std::string(PAGEWREN_FIXTURES) + "/unicode/two-columns.reading.txt");
    const Outcome standard = Run({"--unicode", "--stdout", columns});
    EXPECT_EQ(standard.status, 0);
    EXPECT_EQ(standard.err, "");
    // The Unicode kind in reading mode is checked against a stored reading-order text.
    EXPECT_EQ(standard.out, reading) << "reading mode is the default";
    // The Unicode kind is the command line's default, its options usable without naming it.
    EXPECT_EQ(Run({"--stdout", columns}).out, reading);
    // --layout alone implies the Unicode kind, giving the same bytes as with --unicode named.
    EXPECT_EQ(Run({"--layout", "--stdout", columns}).out, Run({"--unicode", "--layout", "--stdout", columns}).out);
    EXPECT_EQ(Run({"--unicode", "--reading", "--stdout", columns}).out, reading);
    // Each option changes the bytes as it says; into a file they are the same bytes.
    const auto crlf = [](std::string text) {
        // Puts a CR before each LF; the search restarts two bytes on, past the new CR and its LF,
        // so "a\nb\n" has finds at 1 and then 4 and becomes "a\r\nb\r\n".
        for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, 1, '\r');
        return text;
    };
    // --eol crlf equals that transformation of the default output.
    EXPECT_EQ(Run({"--unicode", "--eol", "crlf", "--stdout", columns}).out, crlf(reading));
    // --bom puts the three-byte UTF-8 byte order mark before the default output.
    EXPECT_EQ(Run({"--unicode", "--bom", "--stdout", columns}).out, "\xEF\xBB\xBF" + reading);
    // --no-page-breaks differs from the default only by dropping its final byte.
    EXPECT_EQ(Run({"--unicode", "--no-page-breaks", "--stdout", columns}).out, reading.substr(0, reading.size() - 1));
    EXPECT_EQ(Run({"-q", "--unicode", "-o", temp / "u", columns}).status, 0);
    // The file written with -o equals what --stdout gave.
    EXPECT_EQ(ReadFile(temp / "u/two-columns.txt"), reading);
    const std::string ligatures = std::string(PAGEWREN_FIXTURES) + "/unicode/ligature-glyph.pdf";
    // keep leaves the ligature character's UTF-8 bytes in the text; expand leaves none of them.
    EXPECT_NE(Run({"--unicode", "--ligatures", "keep", "--stdout", ligatures}).out.find("\xEF\xAC\x81"), std::string::npos)
        << "U+FB01 kept";
    EXPECT_EQ(Run({"--unicode", "--ligatures", "expand", "--stdout", ligatures}).out.find("\xEF\xAC\x81"), std::string::npos);
    // The layout mode keeps the columns side by side: a line holds words of both.
    const Outcome layout = Run({"--unicode", "--layout", "--stdout", columns});
    EXPECT_NE(layout.out.find("The river rises in the northern hills and"), std::string::npos) << layout.out;
    EXPECT_NE(layout.out.find("Fishing boats"), std::string::npos);
    // With the columns side by side, the text takes fewer lines than in reading mode.
    EXPECT_LT(std::count(layout.out.begin(), layout.out.end(), '\n'), std::count(reading.begin(), reading.end(), '\n'));
    // The word boxes: pdftotext -tsv's columns, a page row, then the words in reading order.
    const Outcome tsv = Run({"--unicode", "--tsv", "--stdout", columns});
    EXPECT_EQ(tsv.status, 0);
    // The output starts with the header row, then a level-1 row covering the whole 612 by 792 page
    // with conf -1 and the ###PAGE### marker, then a level-5 word row whose left is 72.00.
    EXPECT_EQ(tsv.out.find("level\tpage_num\tpar_num\tblock_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n"
                           "1\t1\t0\t0\t0\t0\t0.00\t0.00\t612.00\t792.00\t-1\t###PAGE###\n"
                           "5\t1\t0\t0\t0\t0\t72.00\t"),
              0u)
        << tsv.out.substr(0, 300);
    // Word rows carry conf 100, unlike the page row's -1.
    EXPECT_NE(tsv.out.find("\t100\tFishing\n"), std::string::npos);
    EXPECT_EQ(Run({"-q", "--unicode", "--tsv", "-o", temp / "t", columns}).status, 0);
    // The .tsv file holds the same bytes as standard output.
    EXPECT_EQ(ReadFile(temp / "t/two-columns.tsv"), tsv.out);
    // Usage errors: a mode or option of this kind with another kind, two modes, two kinds, unknown values.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--plain", "--layout", columns}, {"--formatted", "--bom", columns},
          {"--elements", "--raw", columns}, {"--unicode", "--layout", "--raw", columns},
          {"--unicode", "--plain", columns}, {"--unicode", "--eol", "cr", columns},
          {"--unicode", "--elements", columns}, {"--unicode", "--hidden", "maybe", columns}}) {
        // Each set must fail with status 2; the message names the first two arguments of the
        // failing set.
        EXPECT_EQ(Run(args).status, 2) << args[0] << " " << args[1];
    }
}

TEST_F(CliTest, PageRanges) {
    const std::string canvas = Fixture("rl-canvas-winansi.pdf");
    // Pages come out in the order listed, 3 before 1, not in page order.
    const Outcome reversed = Run({"--plain", "--stdout", "--pages", "3,1", canvas});
    EXPECT_EQ(reversed.status, 0);
    EXPECT_EQ(reversed.out, Expected(canvas, "3") + Expected(canvas, "1"));
    // The two pages differ, so the comparison above really tests the order.
    EXPECT_NE(Expected(canvas, "3"), Expected(canvas, "1"));

    // 2-7 runs past the last page of both documents; each gets its own error line, in argument
    // order, as path, colon and message, neither writes text, and the status is 1.
    const Outcome outside = Run({"--plain", "--stdout", "--pages", "2-7", canvas, Fixture("lo-writer-trivial.pdf")});
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.err, canvas + ": Invalid page range (2-7)\n" + Fixture("lo-writer-trivial.pdf") +
                               ": Invalid page range (2-7)\n");
    EXPECT_EQ(outside.out, "");
}

TEST_F(CliTest, AFailingDocumentIsReportedAndTheNextOneConverted) {
    // The operands 72 700 sit on the line before their Td operator.
    WriteOnePagePdf("operand.pdf", "BT 72 700\nTd (x) Tj ET");

    const std::string good = Fixture("lo-writer-trivial.pdf");
    const std::string missing = temp / "missing.pdf";
    // A damaged file, a good one, one with an unsupported filter, the split-operand one and a path
    // that does not exist: every one is tried in order, and any failure makes the status 1.
    const Outcome outcome = Run({"--plain", "--stdout", Fixture("bad2.pdf"), good, Fixture("unfilterable.pdf"),
                                 temp / "operand.pdf", missing});
    EXPECT_EQ(outcome.status, 1);
    // Operands on the line before their operator are read: that document converts.
    EXPECT_EQ(outcome.out, Expected(good) + "\r\nx\r\n");
    // One line per failure, in argument order; documents that convert add nothing to standard
    // error.
    EXPECT_EQ(outcome.err, Fixture("bad2.pdf") + ": Error reading document. Unable to read offset\n" +
                               Fixture("unfilterable.pdf") + ": Unsupported filter (/PlateDecode)\n" +
                               missing + ": Cannot open file \"" + missing + "\". No such file or directory\n");

    const Outcome toFiles = Run({"--plain", "-o", temp / "out", Fixture("unfilterable.pdf")});
    EXPECT_EQ(toFiles.status, 1);
    EXPECT_FALSE(fs::exists(temp / "out/unfilterable.txt")) << "a failed document writes no file";
}

TEST_F(CliTest, FoldersAreSearchedWithTheirSubfoldersInSortedOrder) {
    // The folder holds an upper-case .PDF, a lower-case .pdf, a subfolder, and a .txt file whose
    // bytes are a PDF.
    fs::create_directories(temp.Path() / "in/sub");
    fs::copy_file(Fixture("gs-groff-ms-twocol.pdf"), temp / "in/B.PDF");
    fs::copy_file(Fixture("rl-canvas-winansi.pdf"), temp / "in/a.pdf");
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "in/sub/c.pdf");
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "in/notes.txt");
    const Outcome outcome = Run({"--plain", "--stdout", temp / "in", Fixture("lo-writer-trivial.pdf")});
    EXPECT_EQ(outcome.status, 0);
    // The order is B.PDF, a.pdf, sub/c.pdf, then the explicit argument: upper-case B sorts before
    // lower-case a, .PDF counts regardless of case, and notes.txt is skipped although it holds a
    // PDF.
    EXPECT_EQ(outcome.out, Expected(Fixture("gs-groff-ms-twocol.pdf")) + Expected(Fixture("rl-canvas-winansi.pdf")) +
                               Expected(Fixture("lo-writer-trivial.pdf")) + Expected(Fixture("lo-writer-trivial.pdf")));
    // "in/sub/.." names the same folder and gives the same three documents, the output above
    // without the explicit document's text.
    EXPECT_EQ(Run({"--plain", "--stdout", temp / "in/sub/.."}).out, outcome.out.substr(0, outcome.out.size() - Expected(Fixture("lo-writer-trivial.pdf")).size()));
}

TEST_F(CliTest, ParallelRunsGiveTheSameOutputAsOneWorker) {
    // Good documents, two that fail and one opened with an empty password, so the output mixes
    // text and error lines.
    const char* names[] = {"rl-canvas-winansi.pdf", "gs-groff-ms-twocol.pdf", "bad2.pdf", "lo-writer-trivial.pdf",
                           "unfilterable.pdf", "q-rc4-40-empty.pdf"};
    for (int copy = 0; copy < 3; ++copy) {
        // Three identical sets, set0 to set2, under one folder.
        const fs::path folder = temp.Path() / "in" / ("set" + std::to_string(copy));
        fs::create_directories(folder);
        for (const char* name : names) fs::copy_file(Fixture(name), folder / name);
    }
    // The same base name in every set: the last one in order must win, as with one worker.
    fs::copy_file(Fixture("rl-canvas-winansi.pdf"), temp / "in/set2/lo-writer-trivial.pdf", fs::copy_options::overwrite_existing);

    // One worker gives the reference status and bytes; bad2.pdf and unfilterable.pdf make the
    // status 1.
    const Outcome one = Run({"--plain", "-j", "1", "--stdout", temp / "in"});
    EXPECT_EQ(one.status, 1);
    for (const char* jobs : {"2", "4", "16"}) {
        const Outcome many = Run({"--plain", "-j", jobs, "--stdout", temp / "in"});
        EXPECT_EQ(many.status, one.status) << jobs;
        // Any number of workers must give the same standard output and standard error, byte for
        // byte.
        EXPECT_EQ(many.out, one.out) << jobs;
        EXPECT_EQ(many.err, one.err) << jobs;
        // Each worker count writes into its own folder; the three lo-writer-trivial.pdf inputs
        // share one output name there, and the file must hold set2's content, the canvas text.
        EXPECT_EQ(Run({"--plain", "-j", jobs, "-o", temp / ("out" + std::string(jobs)), temp / "in"}).status, 1);
        EXPECT_EQ(ReadFile(temp / ("out" + std::string(jobs)) + "/lo-writer-trivial.txt"),
                  Expected(Fixture("rl-canvas-winansi.pdf")));
    }
}

TEST_F(CliTest, FormattedTextIsTheDriversFormattedText) {
    const std::string canvas = Fixture("rl-canvas-winansi.pdf");
    const std::string groff = Fixture("gs-groff-ms-twocol.pdf");
    const std::string formatted = Expected(canvas, std::nullopt, app::TextKind::Formatted);
    // Formatted text differs from plain, so the comparisons below tell the two kinds apart.
    ASSERT_NE(formatted, Expected(canvas));
    const Outcome out = Run({"--formatted", "--stdout", canvas, groff});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.out, formatted + Expected(groff, std::nullopt, app::TextKind::Formatted));
    // The page list reaches the formatted conversion as written, 3 before 1.
    EXPECT_EQ(Run({"--formatted", "--stdout", "--pages", "3,1", canvas}).out,
              Expected(canvas, std::string("3,1"), app::TextKind::Formatted));
    EXPECT_EQ(Run({"--formatted", "-q", "-j", "4", "-o", temp / "f", canvas, groff}).status, 0);
    EXPECT_EQ(ReadFile(temp / "f/rl-canvas-winansi.txt"), formatted) << "four workers, the same bytes";
    const Outcome utf8 = Run({"--formatted", "--utf8", "--stdout", canvas});
    // Under --utf8, formatted text writes its non-ASCII characters as UTF-8.
    EXPECT_NE(utf8.out.find("Closing remarks \xE2\x80\x94 page 1"), std::string::npos);
}

TEST_F(CliTest, EncryptedDocuments) {
    const std::string locked = Fixture("q-rc4-40-userpw.pdf");
    // Only the empty password is tried: refused, the document is an error and no output is written; an
    // earlier output of the same name stays as it was.
    fs::create_directories(temp.Path() / "out");
    // A file with the output's name already exists; it must still hold "earlier" after the refused
    // run.
    WriteFile(temp / "out/q-rc4-40-userpw.txt", "earlier");
    const Outcome tried = Run({"--plain", "-o", temp / "out", locked});
    EXPECT_EQ(tried.status, 1);
    EXPECT_EQ(tried.err, locked + ": The document is protected by a password\n");
    EXPECT_EQ(ReadFile(temp / "out/q-rc4-40-userpw.txt"), "earlier");
    // Refused with --stdout as well: no bytes on standard output.
    EXPECT_EQ(Run({"--plain", "--stdout", locked}).out, "");

    // A wrong password for the locked document; the second, unencrypted document still converts as
    // usual.
    const Outcome wrong = Run({"--plain", "--stdout", "--password", "pear", locked, Fixture("lo-writer-trivial.pdf")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err, locked + ": Invalid password\n");
    EXPECT_EQ(wrong.out, Expected(Fixture("lo-writer-trivial.pdf"))) << "a password changes nothing for others";

    const Outcome right = Run({"--plain", "--stdout", "--password", "kiwi40", locked, Fixture("lo-writer-trivial.pdf")});
    EXPECT_EQ(right.status, 0);
    EXPECT_EQ(right.err, "");
    // The right password gives status 0, the locked document's text first and the other document's
    // text as the tail.
    EXPECT_EQ(right.out.rfind("Report 1 on Open questions\r\n", 0), 0u) << right.out.substr(0, 80);
    EXPECT_EQ(right.out.substr(right.out.size() - Expected(Fixture("lo-writer-trivial.pdf")).size()),
              Expected(Fixture("lo-writer-trivial.pdf")));

    // An empty user password opens the document without --password.
    const Outcome open = Run({"--plain", "--stdout", Fixture("q-rc4-40-empty.pdf")});
    EXPECT_EQ(open.status, 0);
    EXPECT_EQ(open.out.rfind("Closing remarks 227 page 1\r\n", 0), 0u) << open.out.substr(0, 80);

    // AES-256 with a user password (and a 1.7 header): the same rules.
    const std::string aes = std::string(PAGEWREN_FIXTURES) + "/security/enc-XI-R6_V5_U-view_O-master.pdf";
    // The AES document has a 1.7 header, so each run here needs --any-version; without a password
    // it gives no output.
    EXPECT_EQ(Run({"--plain", "--stdout", "--any-version", aes}).out, "");
    const Outcome aesWrong = Run({"--plain", "--stdout", "--any-version", "--password", "master1", aes});
    EXPECT_EQ(aesWrong.status, 1);
    EXPECT_EQ(aesWrong.err, aes + ": Invalid password\n");
    // The user password opens it, with nothing on standard error.
    const Outcome aesRight = Run({"--plain", "--stdout", "--any-version", "--password", "view", aes});
    EXPECT_EQ(aesRight.status, 0);
    EXPECT_EQ(aesRight.err, "");
    EXPECT_NE(aesRight.out.find("\r\nPotato 29\r\n"), std::string::npos) << aesRight.out.substr(0, 80);
}

// A 1.7 header is refused unless --any-version is given; then 1.7 and 2.0 headers give the text of the same
// bytes under a 1.6 header.
TEST_F(CliTest, NewerVersionsOnlyWhenAsked) {
    const std::string v17 = Fixture("v17-gs-groff-ms.pdf");
    const Outcome refused = Run({"--plain", "--stdout", v17});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, v17 + ": Unsupported PDF Version (%PDF-1.7)\n");
    EXPECT_EQ(refused.out, "");

    // The header is replaced by a string of the same eight bytes, so every byte offset in the file
    // stays valid.
    std::string bytes = ReadFile(v17);
    ASSERT_EQ(bytes.substr(0, 8), "%PDF-1.7");
    bytes.replace(0, 8, "%PDF-1.6");
    WriteFile(temp / "as16.pdf", bytes);
    bytes.replace(0, 8, "%PDF-2.0");
    WriteFile(temp / "as20.pdf", bytes);
    // The 1.6 copy converts without any flag, so its in-process text is the reference.
    const std::string text = Expected(temp / "as16.pdf");
    ASSERT_NE(text.find("\r\n"), std::string::npos) << "the 1.6 copy converts to lines of text";

    // With --any-version the 1.7 file and the 2.0 copy each give that same text, one after the
    // other.
    const Outcome accepted = Run({"--plain", "--stdout", "--any-version", v17, temp / "as20.pdf"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.err, "");
    EXPECT_EQ(accepted.out, text + text);
}

TEST_F(CliTest, RepairOnlyWhenAskedWithAWarning) {
    // bad2.pdf: "farbage" stands where "startxref" belongs.
    const std::string damaged = Fixture("bad2.pdf");
    const Outcome refused = Run({"--plain", "--stdout", damaged});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, damaged + ": Error reading document. Unable to read offset\n");

    // The expected repaired text is made in this process with repair switched on.
    kp::TkpPDFDocument document;
    document.SetRepairDamaged(true);
    const std::string text = app::ConvertDocument(document, damaged, app::TextKind::Plain);
    ASSERT_NE(text.find("Potato"), std::string::npos);
    const Outcome repaired = Run({"--plain", "--stdout", "--repair", damaged});
    EXPECT_EQ(repaired.status, 0);
    EXPECT_EQ(repaired.out, text);
    // Repair gives status 0 and one warning line naming the document.
    EXPECT_EQ(repaired.err, damaged + ": " + std::string(kp::document::msg::kRepaired) + "\n");
    const Outcome quiet = Run({"--plain", "--stdout", "--repair", "-q", damaged});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, text);
    EXPECT_EQ(quiet.err, "") << "-q hides warnings";

    // A stream's /Length is mended with a warning, but the page tree loops: the failure is its one line.
    auto looping = kp::test::PdfBuilder::OnePage("/Contents 4 0 R");
    // Object 2 is a Pages node whose only kid is itself.
    looping.Stream(4, "", "BT ET", "2").Object(2, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>");
    WriteFile(temp / "loop.pdf", looping.Build());
    const Outcome failed = Run({"--plain", "--stdout", "--repair", temp / "loop.pdf"});
    EXPECT_EQ(failed.status, 1);
    // Standard error holds only the page tree line, with no repair warning beside it.
    EXPECT_EQ(failed.err, temp / "loop.pdf" + ": The page tree refers to itself at object 2 0\n");
}

TEST_F(CliTest, AFailureIsOneReadableLine) {
    // A cross-reference offset field holding a terminal's title sequence, a NUL and a line break.
    std::string bytes = ReadFile(Fixture("bad2.pdf"));
    // Restores the startxref keyword so reading gets as far as the cross-reference offsets.
    bytes.replace(bytes.find("farbage"), 7, "startxref");
    // Ten bytes replace ten, keeping every later offset; the length argument is needed because the
    // literal holds a NUL, where the C-string constructor would stop.
    bytes.replace(bytes.find("0000000063"), 10, std::string("00\x1b]0;x\x07\0\n", 10));
    WriteFile(temp / "hostile.pdf", bytes);
    const Outcome outcome = Run({"--plain", "--stdout", temp / "hostile.pdf"});
    EXPECT_EQ(outcome.status, 1);
    // Control bytes, the NUL and the line break are shown as \xNN escapes inside quotes, so the
    // message stays on one line.
    EXPECT_EQ(outcome.err, (temp / "hostile.pdf") +
                               ": '00\\x1b]0;x\\x07\\x00\\x0a' is not a valid integer value\n");
}

}  // namespace
}  // namespace cli
