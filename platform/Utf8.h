#pragma once
// Unicode text written as UTF-8.

#include <string>
#include <string_view>

namespace pw {

// Appends c in UTF-8; a surrogate or a value past U+10FFFF, which no text should hold, is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// Appends text in UTF-8, as AppendUtf8 of each character does.
void AppendUtf8(std::string& out, std::u32string_view text);
std::string ToUtf8(std::u32string_view text);

}  // namespace pw
