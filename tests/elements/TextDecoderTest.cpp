/*
 * Tests how page text bytes become Windows-1252 text. SelectFont reads a font dictionary's
 * encoding and ToUnicode map into a TextDecoder. TranslateLiteral recodes literal strings by that
 * encoding, while AppendHexCode looks hex codes up in the map, or falls back to the code's own
 * last byte. Page keeps one decoded map per font dictionary, which the decoder reuses.
 * ReadToUnicodeCMap and ToUnicodeValueToAnsi are tested directly as the parts underneath.
 */
#include <gtest/gtest.h>

#include "engine/elements/ExProPDFDocument.h"
#include "engine/elements/TextDecoder.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// One-byte codespace with seven bfchar entries, a count that ReadToUnicodeCMap must reproduce. The
// two-digit source <0041> is only reachable through the Type0 font's four-digit codes. The values
// include a two-unit ligature, a surrogate pair and a non-hex value.
const char* const kCMap =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
    "1 begincodespacerange <00> <FF> endcodespacerange\n"
    "7 beginbfchar\n<0041> <0042>\n<41> <00E9>\n<42> <2019>\n<43> <00660069>\n<44> <4E2D>\n<45> <D835DC00>\n"
    "<46> <ZZ>\nendbfchar\nendcmap end end\n";

// Fonts on page 1 under the resource names the tests select.
class TextDecoding : public ::testing::Test {
protected:
    void SetUp() override {
        // The fonts are direct dictionaries inside the page's resources, and only the ToUnicode
        // entries point at objects 10 to 12, which are added below.
        auto pdf = test::PdfBuilder::OnePage(
            "/Resources << /Font << "
            "/Win << /Subtype /TrueType /Encoding /WinAnsiEncoding >> "
            "/Diff << /Subtype /Type1 /Encoding << /Differences [65 /B] >> >> "
            "/Mac << /Subtype /Type1 /Encoding /MacRomanEncoding >> "
            "/Std << /Subtype /Type1 /Encoding /StandardEncoding >> "
            "/Pdf << /Subtype /Type1 /Encoding /PDFDocEncoding >> "
            "/Cid << /Subtype /Type0 /Encoding /Identity-H /ToUnicode 10 0 R >> "
            "/Tu << /Subtype /TrueType /ToUnicode 10 0 R >> "
            "/NullTu << /Subtype /TrueType /ToUnicode null >> "
            "/StringTu << /Subtype /TrueType /ToUnicode (not a stream) >> "
            "/BadTu << /Subtype /TrueType /ToUnicode 11 0 R >> "
            "/RangeTu << /Subtype /TrueType /ToUnicode 12 0 R >> "
            ">> >>");
        // The object numbers must match the "10 0 R", "11 0 R" and "12 0 R" references in the
        // resources above.
        pdf.Stream(10, "", kCMap);
        pdf.Stream(11, "/Filter /PlateDecode", kCMap);
        // A map with only a bfrange section, which the decoder rejects, as
        // DocumentReadsAToUnicodeStream shows.
        pdf.Stream(12, "", "1 beginbfrange <41> <43> <0061> endbfrange");
        document_.LoadFromMemory(pdf.Build());
        // The Page is built only after loading, since it is built from the loaded document's page
        // 1.
        page_ = std::make_unique<Page>(document_.Loaded(), 1);
    }

    // No Resolve is needed on the path down to the font, because the resources and fonts here are
    // direct objects, unlike the real file tested at the end.
    const TkpPDFDictObject* Font(const std::string& name) const {
        const auto* resources = As<TkpPDFDictObject>(document_.PageDictionary(1)->Lookup("/Resources"));
        const auto* fonts = As<TkpPDFDictObject>(resources->Lookup("/Font"));
        return As<TkpPDFDictObject>(fonts->Lookup("/" + name));
    }

    // Starts from an empty string so each call yields only this code's text, since AppendHexCode
    // appends.
    static std::string Hex(const TextDecoder& decoder, std::string_view code) {
        std::string text;
        decoder.AppendHexCode(code, text);
        return text;
    }

    TkpPDFDocument document_;
    std::unique_ptr<Page> page_;
};

TEST_F(TextDecoding, EncodingsTranslateLiteralStrings) {
    TextDecoder decoder(*page_);
    EXPECT_EQ(decoder.Encoding(), TextEncoding::WinAnsi) << "before any font";
    struct Row {
        const char* font;
        TextEncoding encoding;
        std::string in, out;
        const char* why;
    } rows[] = {
        {"Win", TextEncoding::WinAnsi, "A\xD5\x92", "A\xD5\x92", "WinAnsi bytes stay as they are"},
        {"Diff", TextEncoding::WinAnsi, "A\xD5", "A\xD5", "an encoding dictionary is WinAnsi; /Differences are not read"},
        {"Mac", TextEncoding::MacRoman, "\xD5\x8E", "\x92\xE9", "quoteright and eacute"},
        {"Cid", TextEncoding::MacRoman, "\xD5", "\x92", "Identity-H leaves the encoding of the font before"},
        {"Std", TextEncoding::Standard, "\xE1\xAE", "\xC6", "AE kept, fi (no WinAnsi code) dropped"},
        {"Pdf", TextEncoding::PDFDoc, "\x8A\xA0", "\x80", "minus dropped, Euro kept"},
    };
    // All rows share one decoder in order, so the Cid row expects MacRoman only because the Mac
    // row came just before it.
    for (const Row& row : rows) {
        decoder.SelectFont(Font(row.font));
        EXPECT_EQ(decoder.Encoding(), row.encoding) << row.font;
        EXPECT_EQ(decoder.TranslateLiteral(row.in), row.out) << row.font << ": " << row.why;
    }
    decoder.SelectFont(nullptr);
    EXPECT_EQ(decoder.Encoding(), TextEncoding::PDFDoc) << "a font the page does not have changes nothing";
}

TEST_F(TextDecoding, HexCodesThroughTheToUnicodeMapOfTheCurrentFont) {
    TextDecoder decoder(*page_);
    EXPECT_EQ(decoder.HexCodeWidth(false), 2) << "no font yet: two digits in a string";
    EXPECT_EQ(decoder.HexCodeWidth(true), 4) << "and four in an array";
    EXPECT_EQ(Hex(decoder, "41"), "A") << "no map: the code's own byte";
    // With no map, "0041" and "41" both give 'A' because only the final byte is used.
    EXPECT_EQ(Hex(decoder, "0041"), "A") << "the last two digits count";
    EXPECT_EQ(Hex(decoder, "92"), "\x92") << "0x80 to 0x9F are Windows-1252 bytes";

    decoder.SelectFont(Font("Cid"));
    EXPECT_EQ(decoder.HexCodeWidth(false), 4) << "a Type0 font has two-byte codes in strings";
    EXPECT_EQ(decoder.HexCodeWidth(true), 4);
    EXPECT_EQ(Hex(decoder, "0041"), "B");

    // From here, codes go through kCMap: for example, <41> maps to 00E9, whose last byte is 0xE9.
    decoder.SelectFont(Font("Tu"));
    EXPECT_EQ(decoder.HexCodeWidth(true), 2) << "a simple font has one-byte codes in arrays too";
    struct Row {
        const char* code;
        std::string text;
        const char* why;
    } rows[] = {
        {"41", "\xE9", "value 00E9"},
        {"42", "\x92", "U+2019 through Windows-1252"},
        {"43", "fi", "a value of two units gives both"},
        {"44", "?", "a character Windows-1252 lacks"},
        {"45", "?", "a surrogate pair: one character beyond the basic plane"},
        {"46", std::string(1, '\0'), "a value that is no number"},
        {"47", "G", "a code the map lacks"},
        {"4g", std::string(1, '\0'), "a code that is no number"},
    };
    for (const Row& row : rows) EXPECT_EQ(Hex(decoder, row.code), row.text) << row.code << ": " << row.why;

    // Tu is selected first each time so that a map is present. Each font named here has no
    // ToUnicode, a null one, a string, a stream that does not decode, or only a bfrange, and
    // selecting it must drop Tu's map, so "41" comes back as 'A' instead of 0xE9.
    for (const char* name : {"Win", "NullTu", "StringTu", "BadTu", "RangeTu"}) {
        decoder.SelectFont(Font("Tu"));
        decoder.SelectFont(Font(name));
        EXPECT_FALSE(decoder.HasToUnicode()) << name << " has no usable ToUnicode: the map of the font before goes";
        EXPECT_EQ(Hex(decoder, "41"), "A") << name;
    }
}

TEST_F(TextDecoding, DocumentReadsAToUnicodeStream) {
    const LoadedDocument& loaded = document_.Loaded();
    const auto* stream = loaded.Resolve<TkpPDFStreamObject>(Font("Tu")->Lookup("/ToUnicode"));
    ToUnicodeMap map;
    // Resolve follows the indirect reference to stream 10. The map fills with all seven bfchar
    // entries.
    ASSERT_TRUE(document_.ReadToUnicodeCMap(*stream, map));
    EXPECT_EQ(map.Count(), 7);
    const auto* ranges = loaded.Resolve<TkpPDFStreamObject>(Font("RangeTu")->Lookup("/ToUnicode"));
    EXPECT_FALSE(document_.ReadToUnicodeCMap(*ranges, map))
        << "bfrange sections are not read";
    EXPECT_EQ(map.Count(), 7) << "and leave the map as it was";
}

TEST_F(TextDecoding, EachFontsMapIsReadOncePerPage) {
    // The map comes back as a pointer into the page's cache, which is what lets the loop below
    // compare it by identity.
    const ToUnicodeMap* first = page_->FontToUnicode(*Font("Tu"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(page_->FontToUnicode(*Font("BadTu")), nullptr) << "a map that does not decode";
    TextDecoder decoder(*page_);
    for (int i = 0; i < 3; ++i) {
        decoder.SelectFont(Font("Tu"));
        decoder.SelectFont(Font("Cid"));
        decoder.SelectFont(Font("BadTu"));
        EXPECT_EQ(page_->FontToUnicode(*Font("Tu")), first) << "one map per font dictionary, however often selected";
    }
    // BadTu was the last font selected, so the decoder has no map and the code falls back to its
    // own byte.
    EXPECT_EQ(Hex(decoder, "41"), "A");
}

// Values of any digit count work: "41", "0041" and "000041" all give 'A'. Values at or above
// U+0100 go through Windows-1252, multi-unit values are concatenated, and an empty value gives a
// single NUL byte.
TEST(ToUnicodeValues, ValuesBelowU0100KeepTheirLastByte) {
    struct Row {
        const char* value;
        std::string bytes;
    } rows[] = {
        {"00E9", "\xE9"}, {"41", "A"}, {"0041", "A"}, {"000041", "A"}, {"2026", "\x85"}, {"20AC", "\x80"},
        {"0066006C", "fl"}, {"", std::string(1, '\0')},
    };
    for (const Row& row : rows) EXPECT_EQ(ToUnicodeValueToAnsi(row.value), row.bytes) << row.value;
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

// A Google Docs page shows text one two-byte code at a time in a Type0 font ("Example document" begins with
// the codes below). Its ToUnicode CMap maps a few codes by bfchar and most by bfrange, which is not read:
// those codes stand for their own last byte.
TEST(TextDecodingRealFile, Type0CodesThroughTheFontsToUnicodeMap) {
    TkpPDFDocument document;
    document.LoadFromFile(std::string(PAGEWREN_FIXTURES) + "/text/google-docs-type0.pdf");
    const LoadedDocument& loaded = document.Loaded();
    // Unlike in the built fixture, the resources and fonts of this file are reached through
    // Resolve.
    const auto* resources = loaded.Resolve<TkpPDFDictObject>(loaded.PageDictionary(1)->Lookup("/Resources"));
    const auto* fonts = loaded.Resolve<TkpPDFDictObject>(resources->Lookup("/Font"));
    const Page page(loaded, 1);
    TextDecoder decoder(page);
    decoder.SelectFont(loaded.Resolve<TkpPDFDictObject>(fonts->Lookup("/F5")));
    ASSERT_TRUE(decoder.HasToUnicode());
    ASSERT_EQ(decoder.HexCodeWidth(false), 4);
    std::string text;
    // The text accumulates across calls. Codes that are not in a bfchar section give their own
    // last byte, so 0028 gives '(' and 005b gives '['. Lowercase hex digits are accepted.
    for (const char* code : {"0031", "0033", "00BC", "0028", "005b", "0044"}) decoder.AppendHexCode(code, text);
    EXPECT_EQ(text, "NP\x80([D") << "bfchar values N, P and the Euro; E, x and a lie in bfranges";
}

}  // namespace
}  // namespace kp
