#include "cli/CliRun.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/FailureMessage.h"
#include "app/TextFile.h"
#include "app/UnicodeConversion.h"
#include "cli/ElementLines.h"
#include "cli/GlyphLines.h"
#include "cli/InputFiles.h"
#include "cli/OrderedConversion.h"
#include "engine/elements/ExProPDFDocument.h"
#include "platform/Ansi.h"
#include "platform/Exception.h"
#include "platform/Screen.h"

namespace cli {

namespace {

// Where the output of the document at path goes: OUTPUT/<name>.txt, or .jsonl for the element view.
std::string OutputPath(const CliOptions& options, const std::string& path) {
    return (std::filesystem::path(options.OutputFolder) /
            (app::OutputBaseName(path) + (options.ElementKinds ? ".jsonl" : options.WordBoxes ? ".tsv" : ".txt")))
        .string();
}

// The text of one document, exactly as the batch driver would write it, or the message of its failure.
DocumentResult ConvertOne(const CliOptions& options, kp::TkpPDFDocument& document, const std::string& path) {
    DocumentResult result;
    try {
        // The password of --password is offered once; without it a locked document is an error.
        app::PasswordSource passwords;
        if (options.Password) {
            passwords = [&](int attempt) { return attempt == 1 ? options.Password : std::nullopt; };
        }
        // The load's warnings are kept with the result, to be written in the document's turn; a repair's
        // second try may repeat one of the first try's, which is written once. A damaged file may warn many
        // thousands of times, so what was seen is looked up in a set.
        std::unordered_set<std::string> seen;
        document.OnWarning = [&result, &seen](void*, const std::string& text) {
            if (seen.insert(text).second) result.Warnings.push_back(text);
        };
        struct Disconnect {
            kp::TkpPDFDocument& document;
            ~Disconnect() { document.OnWarning = nullptr; }
        } disconnect{document};
        app::LoadDocument(document, path, passwords);
        if (options.ElementKinds) {
            if (*options.ElementKinds != 0) {
                result.Text = ElementLines(document, *options.ElementKinds, options.Unit, options.PageRange);
            }
            if (options.Glyphs && *options.ElementKinds == 0 && !options.ToStdout) {
                // Glyph lines run to hundreds of megabytes: written to their file page by page, never held.
                const std::string output = OutputPath(options, path);
                app::CheckOutputIsNotInput(path, output);
                app::TextFileWriter writer(output);
                const auto truncated = WriteGlyphLines(document, options.PageRange,
                                                       [&writer](std::string_view lines) { writer.Write(lines); });
                writer.Commit();
                for (const int32_t page : truncated) result.Warnings.push_back(TruncatedPageWarning(page));
                result.Written = true;
            } else if (options.Glyphs) {
                const auto truncated = WriteGlyphLines(document, options.PageRange,
                                                       [&result](std::string_view lines) { result.Text += lines; });
                for (const int32_t page : truncated) result.Warnings.push_back(TruncatedPageWarning(page));
            }
        } else {
            result.Text = options.WordBoxes ? app::UnicodeWordBoxes(document, options.Unicode, options.PageRange)
                                            : app::ConvertLoadedDocument(document, options.Kind, options.PageRange,
                                                                         std::nullopt, options.Unicode);
            if (options.Utf8 && options.Kind != app::TextKind::Unicode) result.Text = pw::AnsiToUtf8(result.Text);
        }
        result.Converted = true;
    } catch (...) {
        // Whatever the engine raised ends only this document.
        result.Text.clear();
        result.Text.shrink_to_fit();
        result.Error = app::CurrentFailureMessage();
    }
    return result;
}

// The "[3/40] path" line on a terminal, rewritten in place.
class ProgressLine {
public:
    ProgressLine(bool shown, size_t total) : shown_(shown), total_(total) {}
    ~ProgressLine() { Clear(); }
    void Show(size_t done, const std::string& path) {
        if (!shown_) return;
        std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done, total_, path.c_str());
        std::fflush(stderr);
        visible_ = true;
    }
    void Clear() {
        if (!visible_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        visible_ = false;
    }

private:
    bool shown_;
    size_t total_;
    bool visible_ = false;
};

void ReportFailure(const std::string& path, const std::string& message) {
    // One line: the message was made one line when it was caught.
    std::string line = path + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

int RunConversion(const CliOptions& given) {
    const std::vector<std::string> documents = ExpandPaths(given.Paths);
    // Fewer documents than jobs leave workers free: the Unicode text's pages share them.
    CliOptions options = given;
    if (!documents.empty() && static_cast<size_t>(options.Jobs) > documents.size()) {
        options.Unicode.PageWorkers = static_cast<unsigned>(static_cast<size_t>(options.Jobs) / documents.size());
    }
    if (!options.ToStdout) {
        std::error_code error;
        std::filesystem::create_directories(options.OutputFolder, error);
        if (error) {
            ReportFailure(options.OutputFolder, "cannot create the output folder: " + error.message());
            return kExitFailed;
        }
    }

    bool anyFailed = false;
    // Text going to the same terminal would run through the progress line: then it is not shown.
    const bool textOnTerminal = options.ToStdout && ::isatty(STDOUT_FILENO) == 1;
    ProgressLine progress(!options.Quiet && documents.size() > 1 && ::isatty(STDERR_FILENO) == 1 && !textOnTerminal,
                          documents.size());
    // Each worker loads its documents into a document object of its own, reused from one path to the next.
    auto makeConverter = [&]() -> ConvertOneFn {
        auto document = std::make_shared<kp::TkpPDFDocument>();
        // Sizes in pixels are at the front end's screen resolution: the engine never reads it itself.
        document->SetPixelsPerInch(pw::PixelsPerInch());
        document->SetAcceptAnyVersion(options.AnyVersion);
        document->SetRepairDamaged(options.Repair);
        return [&options, document](const std::string& path) { return ConvertOne(options, *document, path); };
    };
    auto commit = [&](size_t index, DocumentResult&& result) {
        const std::string& path = documents[index];
        if (result.Converted && !result.Written) {
            try {
                if (options.ToStdout) {
                    if (std::fwrite(result.Text.data(), 1, result.Text.size(), stdout) != result.Text.size()) {
                        throw pw::EWriteError();
                    }
                } else {
                    const std::string output = OutputPath(options, path);
                    app::CheckOutputIsNotInput(path, output);
                    app::WriteTextFile(output, result.Text);
                }
            } catch (...) {
                result.Converted = false;
                result.Error = app::CurrentFailureMessage();
            }
        }
        // A failure is its one line; warnings belong to documents that were converted.
        if (result.Converted && !options.Quiet && !result.Warnings.empty()) {
            progress.Clear();
            for (const std::string& warning : result.Warnings) ReportFailure(path, pw::OneLineMessage(warning));
        }
        if (!result.Converted) {
            anyFailed = true;
            progress.Clear();
            ReportFailure(path, result.Error);
        }
        progress.Show(index + 1, path);
    };
    ConvertInOrder(documents, options.Jobs, makeConverter, commit);
    progress.Clear();
    if (std::fflush(stdout) != 0) anyFailed = true;
    return anyFailed ? kExitFailed : kExitConverted;
}

}  // namespace cli
