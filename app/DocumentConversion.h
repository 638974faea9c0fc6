#pragma once
// Converting one document: load, pages, lines. Both front ends (the desktop driver and the command line)
// call this, so a document's text is the same whichever of them wrote it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/FailureMessage.h"
#include "app/UnicodeOutput.h"
#include "engine/elements/ExProPDFDocument.h"
#include "platform/Exception.h"
#include "platform/StringList.h"

namespace app {

namespace msg {
// The passwords offered were all refused.
inline constexpr std::string_view kInvalidPassword = "Invalid password";
// The document opens only with a password, and none was offered.
inline constexpr std::string_view kPasswordRequired = "The document is protected by a password";
}  // namespace msg

// A document whose output would pass its budget (OutputBudget): what() is msg::kNotEnoughMemory
// (FailureMessage.h), the message of memory that ran out.
class ENotEnoughMemory : public pw::Exception {
public:
    ENotEnoughMemory() : pw::Exception(std::string(msg::kNotEnoughMemory)) {}
};

// How much output one document may give. A content stream may be drawn by any number of pages, so a file
// of a few kilobytes can ask for gigabytes of text; the output of a document is held in memory until it is
// written, so it gets a budget: a fixed amount plus a multiple of the file's size. Real documents stay far
// below it: their plain and formatted text is at most about twice the file's size, their element lines
// about 14 times (one JSON object of some 250 bytes per text run), and 256 MB is more than any document
// of a few megabytes gives in any kind.
inline constexpr uint64_t kOutputBudgetFixed = uint64_t{256} << 20;
inline constexpr uint64_t kTextBytesPerFileByte = 16;
inline constexpr uint64_t kElementBytesPerFileByte = 64;

// kOutputBudgetFixed plus bytesPerFileByte times the size of the file the document was loaded from (its
// WorkFileName; 0 for a document loaded from memory or a file no longer there), saturating.
uint64_t OutputBudget(const kp::TkpPDFDocument& document, uint64_t bytesPerFileByte);

// Asked for the password of an encrypted document whose empty password was refused; attempt counts from 1.
// Nothing means: stop asking.
using PasswordSource = std::function<std::optional<std::string>(int attempt)>;

// Plain: the literal strings of each page's content. Formatted: "Preserve Text Format". Unicode: the
// words of the pages' glyphs in UTF-8 (UnicodeConversion.h), written as a UnicodeOutput says.
enum class TextKind { Plain, Formatted, Unicode };

// The pages of the loaded document a conversion visits: 1..PageCount in order, or those pageRange names in its
// order (kp::TkpExPDFDocument::ParsePageRange).
kp::TkpPageNumbers DocumentPages(kp::TkpPDFDocument& document, const std::optional<std::string>& pageRange);

// The text of the loaded document as its output file holds it: for every page 1..PageCount in order, or for
// the pages pageRange names in its order (kp::TkpExPDFDocument::ParsePageRange), the lines of that page,
// every line followed by CR LF, bytes unchanged, nothing between pages (the Unicode kind: as unicode says). A document without pages gives "".
// Text that would pass outputBudget bytes (by default OutputBudget(document, kTextBytesPerFileByte)) raises
// ENotEnoughMemory.
std::string ConvertLoadedDocument(kp::TkpPDFDocument& document, TextKind kind,
                                  const std::optional<std::string>& pageRange = std::nullopt,
                                  std::optional<uint64_t> outputBudget = std::nullopt,
                                  const UnicodeOutput& unicode = {});

// Loads path into document, replacing what it held. An encrypted document is tried with the empty password,
// then with what passwords gives, until one is accepted or it gives nothing; a document that stays locked
// raises kInvalidPassword (a password was offered) or kPasswordRequired, so that it is that file's error
// and no empty text is taken for its content.
void LoadDocument(kp::TkpPDFDocument& document, const std::string& path, const PasswordSource& passwords);

// LoadDocument, then the text as ConvertLoadedDocument gives it.
std::string ConvertDocument(kp::TkpPDFDocument& document, const std::string& path, TextKind kind,
                            const PasswordSource& passwords = {},
                            const std::optional<std::string>& pageRange = std::nullopt,
                            const UnicodeOutput& unicode = {});

// The output file's base name: the file name of path without its folder, cut before its first ".".
std::string OutputBaseName(const std::string& path);

}  // namespace app
