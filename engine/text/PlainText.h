#pragma once
// Plain text: the bytes of every literal string of a page in content order, a new line where the content
// moves to another line (ContentScanner.cpp holds the byte rules). Each content stream of a page is scanned
// on its own with fresh state, so the last line of a stream ends with it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Page.h"
#include "platform/StringList.h"

namespace kp {

// The scan of one decoded content stream: the bytes of every literal string in content order, a new line
// where a line-moving operator (T*, Td, TD, or a Td/TD/Tm/TM whose vertical operand changes) came before the
// string. Any PDF white space delimits the operand before Td, TD, Tm or TM; an operand that is no number
// passes its operator over (no line break, the vertical position kept), so the scan never fails.
pw::TStringList ScanContentBytes(std::string_view content);
// The same scan with its lines appended to text, every line followed by CR LF.
void ScanContentBytesInto(std::string_view content, std::string& text);

// The lines of the page's content streams, in /Contents order.
pw::TStringList PlainPageText(const Page& page);
// The same lines appended to text, every line followed by CR LF, without a string list: the form of an
// output file. A page that fails adds nothing; its error reaches the caller unchanged. When text passes
// limit bytes after one of the page's content streams, the scan stops there, the page adds nothing and
// the answer is false (a /Contents array may name one stream of hundreds of megabytes any number of times).
bool AppendPlainPageText(const Page& page, std::string& text, size_t limit = SIZE_MAX);

}  // namespace kp
