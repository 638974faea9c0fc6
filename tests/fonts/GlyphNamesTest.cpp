/*
 * Tests GlyphNameToUnicode, which turns a glyph name into text, and the generated glyph list
 * behind it. The cases follow the path a name takes: the suffix from the first period on is cut,
 * the rest is split at underscores, and each component is looked up by name or read as a uniXXXX
 * or uXXXX code. Components that resolve to nothing are dropped. The list test checks the
 * generated table's size, order and self-consistency.
 */
#include "engine/fonts/GlyphNames.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fonts/GlyphList.h"

namespace kp::fonts {
namespace {

struct NameCase {
    const char* name;
    std::u32string text;
    const char* reason;
};

// A uni component takes one or more groups of four upper-case hexadecimal digits, and a stray
// digit, a surrogate or a lower-case digit spoils the whole component. A u component takes four to
// six digits, up to U+10FFFF, and no surrogates.
TEST(GlyphNames, Table) {
    const NameCase cases[] = {
        {"A", U"A", "glyph list"},
        {"space", U" ", "glyph list"},
        {"Euro", U"\u20AC", "glyph list"},
        {"quoteright", U"\u2019", "glyph list"},
        {"dalethatafpatah", U"\u05D3\u05B2", "a glyph-list name of two code points"},
        {"a1", U"\u2701", "ZapfDingbats list"},
        {"a191", U"\u27BE", "ZapfDingbats list, last name"},
        {"seven.oldstyle", U"7", "suffix cut"},
        {"a.sc.alt", U"a", "cut at the first period"},
        {".notdef", U"", "nothing before the period"},
        {"f_f_i", U"ffi", "ligature: each component"},
        {"T_h", U"Th", "ligature of letters"},
        {"f_i.liga", U"fi", "suffix cut before the ligature split"},
        {"uni20AC_A", U"\u20ACA", "components of every kind"},
        {"_A_", U"A", "empty components give nothing"},
        {"foo_A", U"A", "an unknown component gives nothing, the rest stays"},
        {"uni0041", U"A", "uni, one group"},
        {"uni00410042", U"AB", "uni, two groups"},
        {"uni004", U"", "uni, incomplete group"},
        {"uni00410", U"", "uni, a group and a stray digit"},
        {"uniD800", U"", "uni, a surrogate"},
        {"uni0041DFFF", U"", "uni, a surrogate in the second group spoils the component"},
        {"uni00e9", U"", "uni, lower-case digits are not hexadecimal for glyph names"},
        {"uniface", U"", "a word, not U+FACE"},
        {"uni", U"", "uni without digits"},
        {"u0041", U"A", "u, four digits"},
        {"u1F600", U"\U0001F600", "u, five digits"},
        {"u10FFFF", U"\U0010FFFF", "u, six digits, the last code point"},
        {"u110000", U"", "u, past the last code point"},
        {"u041", U"", "u, three digits"},
        {"u0000041", U"", "u, seven digits"},
        {"uDC00", U"", "u, a surrogate"},
        {"udieresis", U"\u00FC", "a glyph-list name starting with u"},
        {"dotlessj", U"\u0237", "TeX name, corrects the glyph list's private code"},
        {"visiblespace", U"\u2423", "TeX name"},
        {"bardbl", U"\u2225", "TeX name of the math symbol font"},
        {"uniondisplay", U"\u22C3", "TeX name of the math extension font: the large form is the same character"},
        {"compwordmark", U"\u200C", "TeX name"},
        {"SS", U"SS", "TeX name of two letters"},
        {"ff", U"\uFB00", "ligature names of the glyph list"},
        {"fl", U"\uFB02", "ligature names of the glyph list"},
        {"Zcaron.sc", U"\u017D", "suffix cut"},
        {"unknownglyph", U"", "unknown name"},
        {"", U"", "empty name"},
        {"g123", U"", "numeric names are the caller's matter"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphNameToUnicode(c.name), c.text) << c.name << ": " << c.reason;
    }
}

// Comparing each pair with >= finds any name not strictly greater than the one before it, so the
// list must be sorted and free of duplicates; every entry must then be found by FindInGlyphList
// with its own text.
TEST(GlyphNames, GeneratedListIsSortedUniqueAndComplete) {
    const auto list = GlyphList();
    // glyphlist.txt holds 4,281 names and zapfdingbats.txt 201, none in common.
    EXPECT_EQ(list.size(), 4281u + 201u);
    EXPECT_TRUE(std::adjacent_find(list.begin(), list.end(), [](const auto& a, const auto& b) {
                    return a.name >= b.name;
                }) == list.end());
    for (const auto& entry : list) {
        ASSERT_FALSE(entry.text.empty()) << entry.name;
        EXPECT_EQ(FindInGlyphList(entry.name), entry.text) << entry.name;
    }
    EXPECT_TRUE(FindInGlyphList("Aa").empty());
    EXPECT_TRUE(FindInGlyphList("zzzzzz").empty());
}

}  // namespace
}  // namespace kp::fonts
