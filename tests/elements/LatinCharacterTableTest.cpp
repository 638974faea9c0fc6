/*
 * Checks the Latin character table and the translation of literal text bytes into WinAnsi bytes.
 * The table is checked for its row count, its order by glyph name, sample codes in four encodings,
 * and that no nonzero code appears twice in one encoding. TranslateLiteralText is checked as a
 * lookup through glyph rows: a byte is matched to a row in the source encoding and that row's
 * WinAnsi code is written, or nothing if there is none. WinAnsi input comes back unchanged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>

#include "engine/elements/LatinCharacterTable.h"

namespace kp {
namespace {

// The four code columns each row holds; the duplicate check walks each of them in turn.
constexpr std::array kEncodings = {TextEncoding::Standard, TextEncoding::MacRoman, TextEncoding::WinAnsi, TextEncoding::PDFDoc};

// Linear search for an exact glyph name; null when no row matches, which TellingRows turns into a
// failed assertion naming the glyph.
const LatinCharacter* RowNamed(const std::string& name) {
    for (const LatinCharacter& row : LatinCharacterTable()) {
        if (name == row.GlyphName) return &row;
    }
    return nullptr;
}

// Strictly increasing strcmp order also rules out duplicate names, and because it is byte order,
// every capitalised name sorts before every lowercase one.
TEST(LatinCharacterTable, RowsAreTheAlphabeticalLatinSet) {
    const auto table = LatinCharacterTable();
    ASSERT_EQ(table.size(), 229u);
    EXPECT_STREQ(table.front().GlyphName, "A");
    EXPECT_STREQ(table.back().GlyphName, "zero");
    for (size_t k = 1; k < table.size(); ++k) {
        EXPECT_LT(std::strcmp(table[k - 1].GlyphName, table[k].GlyphName), 0) << table[k].GlyphName;
    }
}

// A code of 0 marks a glyph the encoding lacks; for example, Euro has no code in Standard or
// MacRoman.
TEST(LatinCharacterTable, TellingRows) {
    struct Row {
        const char* name;
        uint8_t standard, macRoman, winAnsi, pdfDoc;
    };
    const Row rows[] = {
        {"A", 0x41, 0x41, 0x41, 0x41},          {"AE", 0xE1, 0xAE, 0xC6, 0xC6},
        {"Euro", 0, 0, 0x80, 0xA0},             {"bullet", 0xB7, 0xA5, 0x95, 0x80},
        {"fi", 0xAE, 0xDE, 0, 0x93},            {"quoteright", 0x27, 0xD5, 0x92, 0x90},
        {"quotesingle", 0xA9, 0x27, 0x27, 0x27}, {"minus", 0, 0, 0, 0x8A},
        {"currency", 0xA8, 0xDB, 0xA4, 0xA4},   {"space", 0x20, 0x20, 0x20, 0x20},
        {"hyphen", 0x2D, 0x2D, 0x2D, 0x2D},     {"grave", 0xC1, 0x60, 0x60, 0x60},
        {"Lslash", 0xE8, 0, 0, 0x95},           {"onesuperior", 0, 0, 0xB9, 0xB9},
        {"tilde", 0xC4, 0xF7, 0x98, 0x1F},      {"Ydieresis", 0, 0xD9, 0x9F, 0x98},
    };
    for (const Row& expected : rows) {
        const LatinCharacter* row = RowNamed(expected.name);
        ASSERT_NE(row, nullptr) << expected.name;
        EXPECT_EQ(row->Standard, expected.standard) << expected.name;
        EXPECT_EQ(row->MacRoman, expected.macRoman) << expected.name;
        EXPECT_EQ(row->WinAnsi, expected.winAnsi) << expected.name;
        EXPECT_EQ(row->PDFDoc, expected.pdfDoc) << expected.name;
    }
}

// Zero is skipped because it means absent and many rows share it; any other code met twice in one
// encoding fails, naming the second row to hold it.
TEST(LatinCharacterTable, NoCodeTwiceInAColumn) {
    for (const TextEncoding encoding : kEncodings) {
        std::set<uint8_t> seen;
        for (const LatinCharacter& row : LatinCharacterTable()) {
            const uint8_t code = row.CodeIn(encoding);
            if (code == 0) continue;
            EXPECT_TRUE(seen.insert(code).second) << row.GlyphName << " in encoding " << static_cast<int>(encoding);
        }
    }
}

// Each case gives source bytes and the WinAnsi bytes expected. For example, Standard 0xE1 is the
// AE row, whose WinAnsi code 0xC6 is written; a glyph whose WinAnsi code is 0, such as fi or
// minus, produces nothing.
TEST(LiteralTextTranslation, Bytes) {
    struct Case {
        TextEncoding encoding;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {TextEncoding::Standard, "\xE1", "\xC6"},      // AE
        {TextEncoding::Standard, "\xAE", ""},          // fi: no WinAnsi code
        {TextEncoding::Standard, "It\x27s", "It\x92s"},  // quoteright
        {TextEncoding::Standard, "\xA9\x60\xC1", "\x27\x91\x60"},  // quotesingle, quoteleft, grave
        {TextEncoding::MacRoman, "\x8E", "\xE9"},      // eacute
        {TextEncoding::MacRoman, "\xD5", "\x92"},      // quoteright
        {TextEncoding::MacRoman, "\xDB\xA5", "\xA4\x95"},  // currency, bullet
        {TextEncoding::PDFDoc, "\x8A", ""},            // minus
        {TextEncoding::PDFDoc, "\xA0", "\x80"},        // Euro
        {TextEncoding::PDFDoc, "\x18\x95\x9C", "\x9C"},  // breve and Lslash have no WinAnsi code; oe
        // Bytes no row holds, and the byte 0, stand for no character of the encoding: dropped.
        {TextEncoding::Standard, std::string("a\0b\n\x80\xFF", 6), "ab"},
        {TextEncoding::MacRoman, "\xF0\xC6\xCA\x7F", ""},  // apple, Delta, the second space, DEL
        {TextEncoding::PDFDoc, "\x9F\xAD\x09", ""},
        {TextEncoding::WinAnsi, std::string("\0\x81\xAD\xFF\x8A", 5), std::string("\0\x81\xAD\xFF\x8A", 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateLiteralText(c.encoding, c.bytes), c.text) << "encoding " << static_cast<int>(c.encoding);
    }
}

// PDFDocEncoding and WinAnsiEncoding both follow Latin-1 in printable ASCII and from 0xA1 to 0xFF (0xAD
// aside), and StandardEncoding follows ASCII apart from its quotes.
TEST(LiteralTextTranslation, SharedRangesAreKept) {
    // Standard's 0x27 and 0x60 are left out because they are quoteright and quoteleft, which
    // translate to 0x92 and 0x91.
    for (int code = 0x20; code <= 0xFF; ++code) {
        const std::string byte(1, static_cast<char>(code));
        if (code <= 0x7E || (code >= 0xA1 && code != 0xAD)) {
            EXPECT_EQ(TranslateLiteralText(TextEncoding::PDFDoc, byte), byte) << code;
        }
        if (code <= 0x7E && code != 0x27 && code != 0x60) {
            EXPECT_EQ(TranslateLiteralText(TextEncoding::Standard, byte), byte) << code;
        }
    }
}

}  // namespace
}  // namespace kp
