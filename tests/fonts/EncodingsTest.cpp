/*
 * Tests the built-in glyph-name tables of the seven base encodings, the lookup of base encodings
 * by name, and ApplyDifferences, which overlays a Differences array on a base table. Table entries
 * are spot-checked by hand, and every non-empty name must resolve through GlyphNameToUnicode. The
 * WinAnsi table is also compared with the platform's Windows-1252 conversion from pw::AnsiToWide
 * as a second source.
 */
#include "engine/fonts/Encodings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fonts/GlyphNames.h"
#include "platform/Ansi.h"

namespace kp::fonts {
namespace {

// All seven base encodings, walked by the test that every name has Unicode text.
constexpr BaseEncoding kAllEncodings[] = {BaseEncoding::Standard, BaseEncoding::WinAnsi,  BaseEncoding::MacRoman,
                                          BaseEncoding::MacExpert, BaseEncoding::PDFDoc,  BaseEncoding::Symbol,
                                          BaseEncoding::ZapfDingbats};

struct CodeCase {
    BaseEncoding encoding;
    int code;
    const char* name;  // "" for a code without a glyph
};

// Each table is indexed by codes 0 to 255 and gives an empty name where the encoding has no glyph.
TEST(Encodings, SpotChecksAgainstThePdfTables) {
    const CodeCase cases[] = {
        {BaseEncoding::Standard, 0x27, "quoteright"}, {BaseEncoding::Standard, 0x60, "quoteleft"},
        {BaseEncoding::Standard, 0xA4, "fraction"},   {BaseEncoding::Standard, 0xE1, "AE"},
        {BaseEncoding::Standard, 0xFB, "germandbls"}, {BaseEncoding::Standard, 0x80, ""},
        {BaseEncoding::WinAnsi, 0x27, "quotesingle"}, {BaseEncoding::WinAnsi, 0x80, "Euro"},
        {BaseEncoding::WinAnsi, 0x81, "bullet"},      {BaseEncoding::WinAnsi, 0x92, "quoteright"},
        {BaseEncoding::WinAnsi, 0xA0, "space"},       {BaseEncoding::WinAnsi, 0xAD, "hyphen"},
        {BaseEncoding::MacRoman, 0x80, "Adieresis"},  {BaseEncoding::MacRoman, 0xA5, "bullet"},
        {BaseEncoding::MacRoman, 0xCA, "space"},      {BaseEncoding::MacRoman, 0xDB, "currency"},
        {BaseEncoding::MacRoman, 0xAD, ""},           {BaseEncoding::MacRoman, 0xDE, "fi"},
        {BaseEncoding::MacRoman, 0xF0, ""},           {BaseEncoding::MacRoman, 0xFF, "caron"},
        {BaseEncoding::MacExpert, 0x21, "exclamsmall"}, {BaseEncoding::MacExpert, 0x56, "ff"},
        {BaseEncoding::MacExpert, 0x61, "Asmall"},    {BaseEncoding::MacExpert, 0xFB, "Ringsmall"},
        {BaseEncoding::PDFDoc, 0x18, "breve"},        {BaseEncoding::PDFDoc, 0x80, "bullet"},
        {BaseEncoding::PDFDoc, 0x9E, "zcaron"},       {BaseEncoding::PDFDoc, 0x9F, ""},
        {BaseEncoding::PDFDoc, 0xA0, "Euro"},         {BaseEncoding::PDFDoc, 0xAD, ""},
        {BaseEncoding::Symbol, 0x41, "Alpha"},        {BaseEncoding::Symbol, 0x61, "alpha"},
        {BaseEncoding::Symbol, 0xA0, "Euro"},         {BaseEncoding::Symbol, 0x80, ""},
        {BaseEncoding::Symbol, 0xE5, "summation"},    {BaseEncoding::Symbol, 0xF0, ""},
        {BaseEncoding::ZapfDingbats, 0x20, "space"},  {BaseEncoding::ZapfDingbats, 0x21, "a1"},
        {BaseEncoding::ZapfDingbats, 0x80, "a89"},    {BaseEncoding::ZapfDingbats, 0xFE, "a191"},
        {BaseEncoding::ZapfDingbats, 0xF0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodingTableOf(c.encoding)[static_cast<size_t>(c.code)], c.name)
            << "encoding " << static_cast<int>(c.encoding) << " code " << c.code;
    }
}

TEST(Encodings, EveryNameHasUnicodeText) {
    // A misspelt name in a table would silently lose the character.
    for (const auto encoding : kAllEncodings) {
        const auto& table = EncodingTableOf(encoding);
        for (size_t code = 0; code < table.size(); ++code) {
            if (table[code].empty()) continue;
            EXPECT_FALSE(GlyphNameToUnicode(table[code]).empty())
                << "encoding " << static_cast<int>(encoding) << " code " << code << " " << table[code];
        }
    }
}

// Codes below 0x20 are not compared. 0xA0 and 0xAD map to glyphs of ordinary characters, and a
// code the conversion leaves unmapped must read as the bullet. A code counts as unmapped when it
// is 0x7F, when the conversion gives '?' for a byte other than '?', or when it gives a C1 control
// from 0x80 to 0x9F.
TEST(Encodings, WinAnsiAgreesWithWindows1252) {
    // An independent source for the table: the platform's Windows-1252 code page.
    const auto& table = EncodingTableOf(BaseEncoding::WinAnsi);
    for (int code = 0x20; code <= 0xFF; ++code) {
        const std::u16string wide = pw::AnsiToWide(std::string(1, static_cast<char>(code)));
        const std::u32string text = GlyphNameToUnicode(table[static_cast<size_t>(code)]);
        if (code == 0xA0) {
            EXPECT_EQ(text, U" ") << "no-break space is drawn by the glyph space";
        } else if (code == 0xAD) {
            EXPECT_EQ(text, U"-") << "soft hyphen is drawn by the glyph hyphen";
        } else if (code == 0x7F || (wide == u"?" && code != '?') || (wide.at(0) >= 0x80 && wide.at(0) <= 0x9F)) {
            EXPECT_EQ(text, U"\u2022") << "code " << code << " is unused in Windows-1252: PDF shows the bullet";
        } else {
            ASSERT_EQ(text.size(), 1u) << "code " << code;
            EXPECT_EQ(static_cast<char32_t>(wide.at(0)), text[0]) << "code " << code;
        }
    }
}

// Matching is exact and case-sensitive, and a name that is not a base encoding, such as
// Identity-H, gives nullopt.
TEST(Encodings, BaseEncodingNames) {
    EXPECT_EQ(BaseEncodingNamed("WinAnsiEncoding"), BaseEncoding::WinAnsi);
    EXPECT_EQ(BaseEncodingNamed("MacRomanEncoding"), BaseEncoding::MacRoman);
    EXPECT_EQ(BaseEncodingNamed("MacExpertEncoding"), BaseEncoding::MacExpert);
    EXPECT_EQ(BaseEncodingNamed("StandardEncoding"), BaseEncoding::Standard);
    EXPECT_EQ(BaseEncodingNamed("PDFDocEncoding"), BaseEncoding::PDFDoc);
    EXPECT_EQ(BaseEncodingNamed("winansiencoding"), std::nullopt) << "PDF names are case-sensitive";
    EXPECT_EQ(BaseEncodingNamed("Identity-H"), std::nullopt);
}

// A code starts a run, and each name after it fills the next code. Names before any code, past
// 255, after a negative code or after INT64_MAX land nowhere, so stepping on from INT64_MAX must
// not wrap back into the table. A code followed straight by another code changes nothing, as 32
// shows.
TEST(Encodings, DifferencesOverABase) {
    using D = DifferencesElement;
    const D differences[] = {
        D{std::string_view("ignored")},  // before any code
        D{int64_t{65}}, D{std::string_view("Alpha")}, D{std::string_view("Beta")},
        D{int64_t{0}},  D{std::string_view("zeroglyph")},
        D{int64_t{255}}, D{std::string_view("last")}, D{std::string_view("past")},
        D{int64_t{-3}}, D{std::string_view("negative")},
        D{int64_t{INT64_MAX}}, D{std::string_view("huge")}, D{std::string_view("huger")},
        D{int64_t{32}}, D{int64_t{40}}, D{std::string_view("forty")},  // a code right after a code
    };
    const GlyphNameEncoding result = ApplyDifferences(EncodingTableOf(BaseEncoding::WinAnsi), differences);
    EXPECT_EQ(result[65], "Alpha");
    EXPECT_EQ(result[66], "Beta");
    EXPECT_EQ(result[67], "C") << "the base shows through after the run";
    EXPECT_EQ(result[0], "zeroglyph");
    EXPECT_EQ(result[1], "");
    EXPECT_EQ(result[255], "last");
    EXPECT_EQ(result[32], "space") << "code 32 was set but named nothing";
    EXPECT_EQ(result[40], "forty");
    EXPECT_EQ(result[0x80], "Euro");
    int changed = 0;
    for (size_t code = 0; code < 256; ++code) changed += result[code] != EncodingTableOf(BaseEncoding::WinAnsi)[code];
    // A count of exactly 5 proves that none of the dropped names landed on any code.
    EXPECT_EQ(changed, 5) << "65, 66, 0, 255, 40, and nothing else";
}

// An empty array returns a copy of the base table, code for code.
TEST(Encodings, NoDifferencesGivesTheBase) {
    const auto result = ApplyDifferences(EncodingTableOf(BaseEncoding::Symbol), {});
    for (size_t code = 0; code < 256; ++code) EXPECT_EQ(result[code], EncodingTableOf(BaseEncoding::Symbol)[code]);
}

}  // namespace
}  // namespace kp::fonts
