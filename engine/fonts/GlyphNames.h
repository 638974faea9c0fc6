#pragma once
// The Unicode text of a glyph name, as a simple font's encoding gives it (a base encoding, /Differences).

#include <string>
#include <string_view>

namespace kp::fonts {

// The text of a glyph name: one code point, or several for a ligature ("f_f_i") or a composed character.
// The name is cut at its first "." ("seven.oldstyle" is "seven", ".notdef" is nothing), then split at "_"
// into components, each mapped on its own and the results joined; a component gives, in this order:
//   - our TeX table's text (TexGlyphNames.h), which also corrects glyph-list names mapped to private codes;
//   - the glyph list's text (GlyphList.h, including the ZapfDingbats "aN" names);
//   - "uni" and one or more groups of four upper-case hexadecimal digits, each group a code point outside
//     the surrogates D800-DFFF;
//   - "u" and four to six upper-case hexadecimal digits, a code point up to 10FFFF outside the surrogates;
//   - nothing otherwise (lower-case digits included: "uniface" is a word, not U+FACE).
// An empty result means the name is unknown; the caller decides what stands for it (U+FFFD, say).
std::u32string GlyphNameToUnicode(std::string_view name);

}  // namespace kp::fonts
