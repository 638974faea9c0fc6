/*
 * Turns the command line into CliOptions. A bare "--elements" is first rewritten to
 * "--elements=all", so that CLI11 does not take the path after it as its list of kinds. The flags
 * and options are then declared to CLI11 and parsed, and a check made after parsing rejects the
 * Unicode text's options beside another kind. Last, the text kind, the Unicode settings, the
 * element kinds and unit, and the job count are derived from what was parsed. The result is an
 * exit code when parsing ends the run (help, version, usage error), and nothing when conversion
 * should go on.
 */
#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <thread>

#include "cli/ElementLines.h"

namespace cli {

namespace {

constexpr const char* kAllKinds = "--elements=all";

// Whether an argument after "--elements" is meant as its list of kinds: a word or words joined by commas,
// without the "." or "/" of a path and not an option.
bool MeantAsKinds(std::string_view arg) {
    // "text,image" counts as a list of kinds; "doc.pdf", "in/" and "-q" do not.
    return !arg.empty() && arg.front() != '-' && arg.find_first_of("./") == std::string_view::npos;
}

// "--elements" not followed by a list of kinds stands for all kinds: the next argument is a path then.
std::vector<char*> WithElementDefaults(int argc, char** argv) {
    // Only the pointers are copied; a replaced entry points at the constant kAllKinds, and the
    // vector takes the place of argv for the parse.
    std::vector<char*> args(argv, argv + argc);
    for (size_t i = 1; i < args.size(); ++i) {
        if (std::string_view(args[i]) != "--elements") continue;
        // "--elements text doc.pdf" stays as it is; "--elements doc.pdf" becomes "--elements=all
        // doc.pdf", and so does a "--elements" that is the last argument.
        if (i + 1 < args.size() && MeantAsKinds(args[i + 1])) continue;
        args[i] = const_cast<char*>(kAllKinds);
    }
    return args;
}

// A --elements list split into the page-element kinds it names and whether it names "glyph"; nothing when a
// word is neither.
struct ElementList {
    kp::TkpPageElementKinds Kinds = 0;
    bool Glyphs = false;
};
std::optional<ElementList> ParseElementList(std::string_view list) {
    ElementList parsed;
    std::string others;  // the list without "glyph"
    // The loop runs while start <= size so that a trailing empty word is still visited; an empty
    // list yields one empty word. min() turns npos into size, so the last word runs to the end and
    // start then passes size, which ends the loop.
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view word = list.substr(start, comma - start);
        if (word == "glyph") {
            parsed.Glyphs = true;
        } else {
            // The comma goes only between kept words: "text,glyph,image" leaves "text,image".
            others += others.empty() ? "" : ",";
            others += word;
        }
        start = comma + 1;
    }
    // "glyph" alone asks for no page elements; otherwise the other words name their kinds ("" for all).
    if (parsed.Glyphs && others.empty()) return parsed;
    // "glyph,text" asks for glyphs and the text kind; an empty list reaches here as "" and names
    // all kinds.
    const auto kinds = ParseElementKinds(others);
    // One unknown word rejects the whole list; the check at option declaration turns this into a
    // usage error.
    if (!kinds) return std::nullopt;
    parsed.Kinds = *kinds;
    return parsed;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CliOptions& options) {
    // argc and argv are pointed at the rewritten arguments so that CLI11 parses them instead of
    // the originals.
    std::vector<char*> args = WithElementDefaults(argc, argv);
    argc = static_cast<int>(args.size());
    argv = args.data();
    CLI::App command{"Converts PDF documents into text files, one .txt file per PDF.", "pagewren-cli"};
    command.set_version_flag("--version", std::string("pagewren-cli ") + PAGEWREN_VERSION);
    bool plain = false;
    bool formatted = false;
    auto* plainFlag = command.add_flag("--plain", plain, "plain text: the strings of each page in content order, in Windows-1252");
    auto* formattedFlag = command.add_flag("--formatted", formatted, "\"Preserve Text Format\": the text laid out on a character grid as on the page");
    // Giving both is a CLI11 parse error, which ends in kExitUsage below.
    plainFlag->excludes(formattedFlag);
    bool unicode = false, reading = false, layout = false, raw = false;
    bool keepHyphens = false, bom = false, noPageBreaks = false;
    std::string eol = "lf", ligatures = "expand", hidden = "include", unknown = "fffd";
    auto* unicodeFlag = command.add_flag(
        "--unicode", unicode, "Unicode text in UTF-8 (the default kind): the words of the pages, in reading order "
                              "(--reading, the default), on a character grid (--layout) or in content order (--raw)");
    unicodeFlag->excludes(plainFlag)->excludes(formattedFlag);
    auto* readingFlag = command.add_flag("--reading", reading, "with --unicode: blocks and columns in reading order");
    auto* layoutFlag = command.add_flag("--layout", layout, "with --unicode: columns and indentation kept on a grid");
    auto* rawFlag = command.add_flag("--raw", raw, "with --unicode: words in the order the content shows them");
    // Together with the next line, this makes the three orders pairwise exclusive, so at most one
    // of them is set.
    readingFlag->excludes(layoutFlag)->excludes(rawFlag);
    layoutFlag->excludes(rawFlag);
    // Collects every option that only applies to the Unicode text; they are checked against the
    // other kinds after parsing.
    std::vector<CLI::Option*> unicodeOptions = {readingFlag, layoutFlag, rawFlag};
    unicodeOptions.push_back(command.add_flag("--keep-hyphens", keepHyphens,
                                              "with --unicode: keep every hyphen at a line's end"));
    unicodeOptions.push_back(command.add_flag("--bom", bom, "with --unicode: begin with a byte order mark"));
    unicodeOptions.push_back(command.add_option("--eol", eol, "with --unicode: line ends, lf (default) or crlf")
                                 ->check(CLI::IsMember({"lf", "crlf"})));
    unicodeOptions.push_back(command.add_flag("--no-page-breaks", noPageBreaks,
                                              "with --unicode: no form feed after each page"));
    unicodeOptions.push_back(command.add_option("--ligatures", ligatures,
                                                "with --unicode: expand (default: \"fi\" for U+FB01) or keep")
                                 ->check(CLI::IsMember({"expand", "keep"})));
    unicodeOptions.push_back(command.add_option("--hidden", hidden,
                                                "with --unicode: include (default) or exclude invisible text "
                                                "(render mode 3, as scanned documents' OCR layers are)")
                                 ->check(CLI::IsMember({"include", "exclude"})));
    unicodeOptions.push_back(command.add_option("--unknown", unknown,
                                                "with --unicode: fffd (default: U+FFFD for characters nothing "
                                                "tells) or drop")
                                 ->check(CLI::IsMember({"fffd", "drop"})));
    bool tsv = false;
    unicodeOptions.push_back(command.add_flag("--tsv", tsv,
                                              "with --unicode: each word's box as tab-separated values, as pdftotext "
                                              "-tsv writes them (DIR/<name>.tsv), instead of the text"));
    auto* outputOption = command.add_option("-o,--output", options.OutputFolder,
                                            "folder for DIR/<name>.txt, created when missing (default: the current folder)");
    outputOption->type_name("DIR");
    auto* stdoutFlag = command.add_flag("--stdout", options.ToStdout,
                                        "write each document's text to standard output, in argument order");
    outputOption->excludes(stdoutFlag);
    command.add_option("--pages", options.PageRange, "pages to convert, in this order, e.g. 1-3,7 (default: all)")
        ->type_name("RANGE");
    command.add_option("--password", options.Password, "user password offered once for encrypted documents")
        ->type_name("PW");
    command.add_flag("--any-version", options.AnyVersion,
                     "accept PDF 1.7 and later: any %PDF-1.x or %PDF-2.x header is read as PDF 1.6");
    command.add_flag("--repair", options.Repair,
                     "read damaged documents (a wrong startxref, a truncated file, broken cross-reference data) "
                     "from the objects found in the file, with a warning");
    // PositiveNumber rejects 0 and negative counts given on the command line.
    command.add_option("-j,--jobs", options.Jobs, "documents converted at once (default: the number of cores); fewer documents share the rest among the pages of their Unicode text")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    command.add_flag("--utf8", options.Utf8, "write UTF-8 instead of the Windows-1252 bytes");
    command.add_flag("-q,--quiet", options.Quiet, "no progress line and no warnings");
    std::string kindsText;
    std::string unitText = "px";
    auto* elementsOption = command.add_option(
        "--elements", kindsText,
        "write each page's elements as JSON lines (DIR/<name>.jsonl) instead of text; KINDS: text,image,path,field "
        "or all (default), and glyph: every character shown, with its Unicode text, place and font (after the "
        "other kinds' lines)");
    // expected(0, 1) lets the option appear without a value. The check returns an empty string to
    // accept and a message to reject; this is what lets the list be dereferenced without a test
    // further down.
    elementsOption->type_name("[KINDS]")->expected(0, 1)->check([](const std::string& text) {
        return ParseElementList(text) ? std::string() : "unknown element kinds: " + text;
    });
    // Element lines replace the text, so no text kind can be combined with them.
    elementsOption->excludes(plainFlag)->excludes(formattedFlag)->excludes(unicodeFlag);
    // needs() makes "--unit" without "--elements" a usage error.
    command.add_option("--unit", unitText, "unit of the element positions: px (default), pt, in, mm, twips")
        ->type_name("UNIT")
        ->needs(elementsOption)
        ->check(CLI::IsMember({"px", "pt", "in", "mm", "twips"}));
    command.add_option("PATH", options.Paths, "PDF files, or folders whose PDF files (subfolders included) are converted")
        ->required();
    try {
        command.parse(argc, argv);
        // The Unicode text's options belong to that kind: they cannot go with another. Checked here rather
        // than declared to CLI11, whose help would list every one of them beside --plain and --formatted.
        for (CLI::Option* other : {plainFlag, formattedFlag, elementsOption}) {
            // For example, "--plain --bom" or "--elements --tsv" throws ExcludesError, which the
            // ParseError handler below reports as a usage error.
            if (other->count() == 0) continue;
            for (CLI::Option* option : unicodeOptions) {
                if (option->count() > 0) throw CLI::ExcludesError(option->get_name(), other->get_name());
            }
        }
    } catch (const CLI::CallForHelp& e) {
        // Help and version print their text, and the code from exit() becomes the program's exit
        // code.
        return command.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return command.exit(e);
    } catch (const CLI::ParseError& e) {
        // exit() prints the parse error; its own return code is replaced by kExitUsage.
        command.exit(e);
        return kExitUsage;
    }
    // Plain unless --formatted; with --elements and no other kind, this Plain is what stays.
    options.Kind = formatted ? app::TextKind::Formatted : app::TextKind::Plain;
    // The Unicode text unless another kind is asked for.
    if (unicode || (!plain && !formatted && elementsOption->count() == 0)) {
        using kp::unicode::UnicodeMode;
        // Reached with --unicode, or when no kind and no --elements are given at all.
        options.Kind = app::TextKind::Unicode;
        // Layout is tested first and then raw, with reading as the fallback; the exclusions above
        // leave at most one of them true.
        options.Unicode.Mode = layout ? UnicodeMode::Layout : raw ? UnicodeMode::Raw : UnicodeMode::Reading;
        options.Unicode.Text.KeepHyphens = keepHyphens;
        options.Unicode.Text.ExpandLigatures = ligatures == "expand";
        options.Unicode.Text.IncludeHidden = hidden == "include";
        options.Unicode.Text.DropUnknown = unknown == "drop";
        options.Unicode.ByteOrderMark = bom;
        options.Unicode.CrLf = eol == "crlf";
        options.Unicode.PageBreaks = !noPageBreaks;
        options.WordBoxes = tsv;
        // Newer headers and damaged files are read for this kind without being asked.
        options.AnyVersion = true;
        options.Repair = true;
    }
    if (elementsOption->count() > 0) {
        // kindsText is "all" after the rewrite of a bare "--elements", and the check above has
        // already rejected any list that does not parse.
        const auto list = ParseElementList(kindsText);
        options.ElementKinds = list->Kinds;
        options.Glyphs = list->Glyphs;
        // unitText is one of the five units accepted by its IsMember check, or "px" when --unit is
        // absent.
        options.Unit = *ParseElementUnit(unitText);
    }
    // hardware_concurrency() may return 0 when the count is unknown; max() still leaves one job.
    if (options.Jobs == 0) options.Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No exit code: the caller goes on with the filled options.
    return std::nullopt;
}

}  // namespace cli
