// Golden texts: every real PDF under tests/fixtures/ is converted as pagewren-cli converts it without
// --password (empty password only; a document it does not open gives no text) and the result is compared
// byte for byte with the expected output checked in beside the PDF:
//   <name>.<kind>.txt   the text of a document that converts
//   <name>.<kind>.err   one line: the message of a load or conversion that fails
// The kinds are plain, formatted and unicode. The unicode kind is converted as pagewren-cli --unicode
// converts with its defaults (reading mode, UTF-8, LF, a form feed after each page), and like it reads
// documents of any version and repairs damaged ones; plain and formatted load with both left off.
// A PDF without either file fails, so a new fixture cannot go unchecked; kSkipped lists the exceptions.
// With PAGEWREN_REGENERATE_GOLDEN=1 in the environment the cases write these files instead of comparing
// them (scripts/golden does that); every change must be reviewed before it is committed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DocumentConversion.h"
#include "app/FailureMessage.h"

namespace {

namespace fs = std::filesystem;

// The kinds of text a golden file can hold; the kind's name is the middle part of the golden file's name.
struct TextKindEntry {
    app::TextKind Kind;
    const char* Name;
};
constexpr TextKindEntry kTextKinds[] = {
    {app::TextKind::Plain, "plain"},
    {app::TextKind::Formatted, "formatted"},
    {app::TextKind::Unicode, "unicode"},
};

// Fixtures (path relative to tests/fixtures/, kind) that have no golden file on purpose, with the reason.
const std::map<std::pair<std::string, std::string>, std::string> kSkipped = {};

const fs::path kFixtures = PAGEWREN_FIXTURES;

bool Regenerating() {
    const char* value = std::getenv("PAGEWREN_REGENERATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

bool HasPdfExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf";
}

// Every PDF under tests/fixtures/, relative to it, sorted.
std::vector<std::string> FixturePdfs() {
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(kFixtures)) {
        if (entry.is_regular_file() && HasPdfExtension(entry.path())) {
            pdfs.push_back(entry.path().lexically_relative(kFixtures).generic_string());
        }
    }
    std::sort(pdfs.begin(), pdfs.end());
    return pdfs;
}

struct GoldenCase {
    std::string Pdf;  // relative to tests/fixtures/
    TextKindEntry Kind;

    // <name>.<kind>.txt or <name>.<kind>.err beside the PDF.
    fs::path Golden(const char* ending) const {
        fs::path path = kFixtures / Pdf;
        return path.replace_extension().string() + "." + Kind.Name + ending;
    }
};

// Failure messages name the case by its file and kind, not by its bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.Pdf << " (" << golden.Kind.Name << ")"; }

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    for (const std::string& pdf : FixturePdfs()) {
        for (const TextKindEntry& kind : kTextKinds) cases.push_back({pdf, kind});
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<GoldenCase>& info) {
    std::string name = fs::path(info.param.Pdf).replace_extension().generic_string() + "_" + info.param.Kind.Name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    ASSERT_TRUE(out) << "cannot write " << path;
}

// The bytes of a golden file: the text, or the failure's message followed by a line end.
struct GoldenOutcome {
    bool Failed = false;
    std::string Bytes;
};

GoldenOutcome Convert(const GoldenCase& golden) {
    kp::TkpPDFDocument document;  // no OnPassword handler: only the empty password is tried
    if (golden.Kind.Kind == app::TextKind::Unicode) {
        // As pagewren-cli --unicode and the window load for this kind: newer headers are read and damaged
        // files repaired without being asked.
        document.SetAcceptAnyVersion(true);
        document.SetRepairDamaged(true);
    }
    try {
        return {false, app::ConvertDocument(document, (kFixtures / golden.Pdf).string(), golden.Kind.Kind)};
    } catch (...) {
        // The message as both front ends report it.
        return {true, app::CurrentFailureMessage() + "\n"};
    }
}

// One line of text with CR, control and non-ASCII bytes spelled out, cut at a readable length.
std::string Printable(const std::string& bytes, size_t lineStart) {
    constexpr size_t kShown = 160;
    std::string shown;
    for (size_t i = lineStart; i < bytes.size() && i < lineStart + kShown && bytes[i] != '\n'; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return "\"" + shown + "\"";
}

// Compares whole files, but reports only where they part: the first differing line of each.
void ExpectSameBytes(const std::string& expected, const std::string& actual, const fs::path& golden) {
    if (expected == actual) return;
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const size_t offset = static_cast<size_t>(mismatch.first - expected.begin());
    const size_t lineStart = expected.rfind('\n', offset == 0 ? 0 : offset - 1);
    const size_t start = lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1;
    const auto line = std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(start), '\n') + 1;
    ADD_FAILURE() << golden.string() << " differs from the conversion at byte " << offset << " (line " << line
                  << "); expected " << expected.size() << " bytes, got " << actual.size() << "\n"
                  << "  expected: " << Printable(expected, start) << "\n"
                  << "  actual:   " << Printable(actual, start) << "\n"
                  << "If the change is intended, run scripts/golden and review the diff.";
}

class GoldenText : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenText, MatchesTheCheckedInOutput) {
    const GoldenCase& golden = GetParam();
    const auto skipped = kSkipped.find({golden.Pdf, golden.Kind.Name});
    if (skipped != kSkipped.end()) GTEST_SKIP() << skipped->second;

    const fs::path text = golden.Golden(".txt");
    const fs::path error = golden.Golden(".err");
    const GoldenOutcome outcome = Convert(golden);
    const fs::path& produced = outcome.Failed ? error : text;
    const fs::path& other = outcome.Failed ? text : error;

    if (Regenerating()) {
        WriteFile(produced, outcome.Bytes);
        fs::remove(other);
        return;
    }

    ASSERT_TRUE(fs::exists(text) || fs::exists(error))
        << "no golden file for " << golden.Pdf << " (" << text.filename().string() << " or "
        << error.filename().string() << "): run scripts/golden, review the new file and check it in";
    EXPECT_FALSE(fs::exists(text) && fs::exists(error))
        << "both " << text.filename().string() << " and " << error.filename().string() << " exist; one is stale";
    if (!fs::exists(produced)) {
        FAIL() << golden.Pdf << (outcome.Failed ? " fails to convert: " + outcome.Bytes
                                                : " converts, but its golden file records the failure: " +
                                                      ReadFile(error));
    }
    ExpectSameBytes(ReadFile(produced), outcome.Bytes, produced);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenText, testing::ValuesIn(GoldenCases()), CaseName);

// The golden files and the table agree: discovery finds the fixtures of every folder, every PDF has its
// golden files (checked here too because CTest runs the case list of the last build, which does not know a
// PDF added since), every golden file belongs to a PDF that is still there, and every skipped entry names
// an existing fixture.
TEST(GoldenFiles, PairUpWithTheFixtures) {
    const std::vector<std::string> pdfs = FixturePdfs();
    const std::set<std::string> known(pdfs.begin(), pdfs.end());
    std::set<std::string> stems;  // the PDFs' paths without ".pdf"
    for (const std::string& pdf : pdfs) stems.insert(fs::path(pdf).replace_extension().generic_string());

    for (const char* folder : {"document", "filters", "security", "text", "golden"}) {
        EXPECT_TRUE(std::any_of(pdfs.begin(), pdfs.end(),
                                [&](const std::string& pdf) { return pdf.rfind(std::string(folder) + "/", 0) == 0; }))
            << "no PDF found under tests/fixtures/" << folder;
    }

    // While regenerating, the cases write the missing files (they may run after this test).
    for (const GoldenCase& golden : Regenerating() ? std::vector<GoldenCase>{} : GoldenCases()) {
        if (kSkipped.count({golden.Pdf, golden.Kind.Name})) continue;
        EXPECT_TRUE(fs::exists(golden.Golden(".txt")) || fs::exists(golden.Golden(".err")))
            << golden.Pdf << " has no " << golden.Kind.Name << " golden file: run scripts/golden and review it";
    }

    for (const auto& entry : fs::recursive_directory_iterator(kFixtures)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        for (const TextKindEntry& kind : kTextKinds) {
            for (const char* ending : {".txt", ".err"}) {
                const std::string suffix = std::string(".") + kind.Name + ending;
                if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
                    continue;
                }
                const fs::path stem = entry.path().parent_path() / name.substr(0, name.size() - suffix.size());
                EXPECT_TRUE(stems.count(stem.lexically_relative(kFixtures).generic_string()))
                    << entry.path().lexically_relative(kFixtures).generic_string() << " has no PDF beside it";
            }
        }
    }

    for (const auto& [key, reason] : kSkipped) {
        EXPECT_TRUE(known.count(key.first)) << "skipped fixture " << key.first << " does not exist";
    }
}

}  // namespace
