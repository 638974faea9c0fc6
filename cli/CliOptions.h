#pragma once
// The command line of pagewren-cli:
//   pagewren-cli [--plain | --formatted | --unicode [--reading | --layout | --raw] [UNICODE OPTIONS]]
//                [-o DIR | --stdout] [--pages RANGE] [--password PW] [--any-version] [--repair] [-j N] [--utf8]
//                [-q] [--elements [KINDS] [--unit UNIT]] PATH...

#include <optional>
#include <string>
#include <vector>

#include "app/DocumentConversion.h"

namespace cli {

// Exit statuses: every document converted, some document failed, the command line was wrong.
inline constexpr int kExitConverted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct CliOptions {
    app::TextKind Kind = app::TextKind::Plain;
    app::UnicodeOutput Unicode;  // --unicode: the mode and how the text is written
    bool WordBoxes = false;      // --tsv: the Unicode text's word boxes instead of its text
    std::string OutputFolder = ".";
    bool ToStdout = false;
    std::optional<std::string> PageRange;
    std::optional<std::string> Password;
    bool AnyVersion = false;  // accept headers newer than PDF 1.6
    bool Repair = false;      // rebuild damaged cross-reference data from the objects in the file
    int Jobs = 0;  // 0: one per core
    bool Utf8 = false;
    bool Quiet = false;
    // --elements: the page elements of these kinds as JSON lines instead of text.
    std::optional<kp::TkpPageElementKinds> ElementKinds;
    kp::TkpMeasurementUnit Unit = kp::muPixels;  // --unit
    bool Glyphs = false;  // --elements with "glyph": the glyph lines of every page, after the elements' lines
    std::vector<std::string> Paths;
};

// Fills options from the command line. Returns the exit status to stop with (after --help or --version,
// or a usage error, whose message went to standard error), or nothing when the conversion should run.
std::optional<int> ParseCommandLine(int argc, char** argv, CliOptions& options);

}  // namespace cli
