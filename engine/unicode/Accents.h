#pragma once
// Accents drawn as glyphs of their own over or under a letter, as TeX and old producers set them: the
// combining mark each stands for, so that the accent goes into the word of its letter, after it.

namespace kp::unicode {

// The combining mark of c: c itself for a combining diacritical mark (U+0300..U+036F, U+20D0..U+20FF),
// the combining form of a spacing accent (U+00A8 diaeresis, U+00B4 acute, U+0060 grave, U+02C6 circumflex,
// U+02DC tilde, U+00AF and U+02C9 macron, U+02D8 breve, U+02D9 dot, U+02DA ring, U+02DD double acute, U+02C7
// caron, U+00B8 cedilla, U+02DB ogonek), or 0 for anything else.
char32_t CombiningMarkOf(char32_t c);

// The same, answering 0 at once for what comes before the first accent (most text: every glyph asks).
inline char32_t CombiningMarkOfAny(char32_t c) { return c < 0xA8 && c != 0x60 ? 0 : CombiningMarkOf(c); }

}  // namespace kp::unicode
