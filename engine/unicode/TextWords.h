#pragma once
// TextWords: the words of a page's glyphs, in content order. A word is a run of glyphs that stand next to one
// another on one baseline in one direction and one size: it ends at a white-space glyph (which is not kept:
// it marks the next word as preceded by a space), at a gap of more than 0.1 em, at a step backwards of more
// than 0.2 em, at a baseline that moves by more than half a point (or a fifth of the size, when that is
// less), at a change of size by more than 5%, and at a change of direction. A glyph drawn again on the one
// before it (same text, less than 0.1 em along and 0.2 em across: fake bold) is dropped. Letters of a
// right-to-left script and of a left-to-right one are never one word; a right-to-left word grows leftwards
// as well, and its text is kept in reading order: glyphs drawn from left to right (visual order) are put
// before the text so far, glyphs drawn from right to left after it.
//
// Positions are taken in the glyph's own frame: Along runs with its baseline, Across is the baseline's
// place, growing in reading order of lines (downwards for upright text), so one rule serves every rotation.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/glyphs/GlyphRecord.h"

namespace kp::unicode {

struct TextWord {
    std::u32string_view Text;   // held by the WordList the word belongs to
    glyphs::GlyphRotation Rotation = glyphs::GlyphRotation::Degrees0;
    double Start = 0, End = 0;  // along the baseline: the first glyph's origin, the last glyph's advance end
    double Baseline = 0;        // across
    double FontSize = 0;
    bool SpaceBefore = false;   // a white-space glyph came between this word and the one before it
    bool Invisible = true;      // every glyph has render mode 3
    bool Unknown = false;       // some glyph's text is U+FFFD
    bool RightToLeft = false;   // its letters are of a right-to-left script (Hebrew, Arabic): its text holds
                                // its glyphs in reading order, right to left, however the content drew them
    uint32_t FirstGlyph = 0;    // its first glyph's order on the page
    double Ascent = 0;          // the highest ascent and lowest descent of its glyphs (descent negative)
    double Descent = 0;
    double DirectionX = 1, DirectionY = 0;  // its baseline's direction on the page (a unit vector)
};

// Where a glyph stands in its own frame.
struct GlyphFrame {
    double Along = 0;
    double Across = 0;
    double Advance = 0;  // the advance's length along the baseline
};
GlyphFrame FrameOf(const glyphs::GlyphRecord& glyph);

// A word's box on the page (left, top, width, height, y downwards): its extent along the baseline and from
// its descent to its ascent across it, turned back into page coordinates.
struct PageBox {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};
PageBox BoxOf(const TextWord& word);

// The words of a page with the storage of their texts, which the words' views point into: it is moved,
// never copied. Texts are kept end to end in one buffer, so a page's words cost no allocation each.
struct WordList {
    std::vector<TextWord> Words;
    std::vector<char32_t> Texts;         // the texts as read
    std::deque<std::u32string> Changed;  // texts rewritten afterwards (a deque: its strings never move)

    WordList() = default;
    WordList(WordList&&) = default;
    WordList& operator=(WordList&&) = default;
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;
};

// The words of page in content order. Each word's text is its glyphs' texts end to end; a glyph inside an
// /ActualText span gives the span's text instead, once, at the span's first glyph. Words wholly outside the
// displayed page are left out.
WordList PageWords(const glyphs::GlyphPage& page);

}  // namespace kp::unicode
