#pragma once
// The named and built-in encodings of simple fonts (code to glyph name), and /Differences applied over one.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kp::fonts {

// The glyph name of each code 0..255 of a built-in table; an empty name where the encoding has none.
using EncodingTable = std::array<std::string_view, 256>;

enum class BaseEncoding {
    Standard,      // the Type 1 standard encoding (StandardEncoding)
    WinAnsi,       // WinAnsiEncoding
    MacRoman,      // MacRomanEncoding
    MacExpert,     // MacExpertEncoding
    PDFDoc,        // PDFDocEncoding (text strings; some producers name it as a font encoding)
    Symbol,        // the built-in encoding of the standard font Symbol
    ZapfDingbats,  // the built-in encoding of the standard font ZapfDingbats
};

// The table of an encoding. Static storage.
const EncodingTable& EncodingTableOf(BaseEncoding encoding);

// The encoding an /Encoding or /BaseEncoding name stands for ("WinAnsiEncoding", "MacRomanEncoding",
// "MacExpertEncoding", "StandardEncoding", "PDFDocEncoding"), or nothing for any other name.
std::optional<BaseEncoding> BaseEncodingNamed(std::string_view name);

// A simple font's encoding after /Differences: the glyph name of each code, empty where there is none.
using GlyphNameEncoding = std::array<std::string, 256>;

// One element of a /Differences array: a code (an integer) or a glyph name (a name object's text).
using DifferencesElement = std::variant<int64_t, std::string_view>;

// The base table with the differences applied. A code sets the position of the names that follow it, each
// name taking one code and moving to the next. Names before the first code, and names whose code is outside
// 0..255 (a negative code, or past 255 after counting), change nothing.
GlyphNameEncoding ApplyDifferences(const EncodingTable& base, std::span<const DifferencesElement> differences);

}  // namespace kp::fonts
