#pragma once
// The Unicode values of ToUnicode CMaps: destination strings are UTF-16BE, one or more units, with surrogate
// pairs for characters beyond the BMP and several characters for a ligature ("ffi" is three).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kp {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The characters of a UTF-16BE destination string. A surrogate without its partner becomes U+FFFD; an odd
// last byte is taken as a unit of its own (<41> is "A"), as some producers write one-byte values.
std::u32string DecodeUtf16Value(std::string_view bytes);

// The value of the code offset places into a bfrange with base value base: the last character of the base
// advanced by offset, the characters before it kept. The whole code point is advanced, so <00FF> + 1 gives
// U+0100 and a surrogate pair carries into its high half. Nothing when the result is no character (beyond
// U+10FFFF or a surrogate). An empty base (<>) gives empty text for every code: glyphs with no text of their
// own, as the further glyphs of a shaped cluster are.
std::optional<std::u32string> AdvanceLastCharacter(const std::u32string& base, uint32_t offset);

}  // namespace kp
