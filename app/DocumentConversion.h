#pragma once
// Converting one document: load, pages, lines. Both front ends (the desktop driver and the command line)
// call this, so a document's text is the same whichever of them wrote it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/elements/ExProPDFDocument.h"
#include "platform/StringList.h"

namespace app {

namespace msg {
// The passwords offered were all refused.
inline constexpr std::string_view kInvalidPassword = "Invalid password";
// The document opens only with a password, and none was offered.
inline constexpr std::string_view kPasswordRequired = "The document is protected by a password";
}  // namespace msg

// Asked for the password of an encrypted document whose empty password was refused; attempt counts from 1.
// Nothing means: stop asking.
using PasswordSource = std::function<std::optional<std::string>(int attempt)>;

// Plain: the literal strings of each page's content. Formatted: "Preserve Text Format".
enum class TextKind { Plain, Formatted };

// The pages of the loaded document a conversion visits: 1..PageCount in order, or those pageRange names in its
// order (kp::TkpExPDFDocument::ParsePageRange).
kp::TkpPageNumbers DocumentPages(kp::TkpPDFDocument& document, const std::optional<std::string>& pageRange);

// The text of the loaded document as its output file holds it: for every page 1..PageCount in order, or for
// the pages pageRange names in its order (kp::TkpExPDFDocument::ParsePageRange), the lines of that page,
// every line followed by CR LF, bytes unchanged, nothing between pages. A document without pages gives "".
std::string ConvertLoadedDocument(kp::TkpPDFDocument& document, TextKind kind,
                                  const std::optional<std::string>& pageRange = std::nullopt);

// Loads path into document, replacing what it held. An encrypted document is tried with the empty password,
// then with what passwords gives, until one is accepted or it gives nothing; a document that stays locked
// raises kInvalidPassword (a password was offered) or kPasswordRequired, so that it is that file's error
// and no empty text is taken for its content.
void LoadDocument(kp::TkpPDFDocument& document, const std::string& path, const PasswordSource& passwords);

// LoadDocument, then the text as ConvertLoadedDocument gives it.
std::string ConvertDocument(kp::TkpPDFDocument& document, const std::string& path, TextKind kind,
                            const PasswordSource& passwords = {},
                            const std::optional<std::string>& pageRange = std::nullopt);

// The output file's base name: the file name of path without its folder, cut before its first ".".
std::string OutputBaseName(const std::string& path);

}  // namespace app
