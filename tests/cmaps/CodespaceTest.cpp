/*
 * Checks how a parsed CMap splits a byte string into character codes of one to four bytes using
 * its codespace ranges, and how it falls back when the codespace is empty or a byte matches no
 * range. Each case gives a CMap text to ParseCMap and compares the result of Codes() with the
 * expected value-and-length pairs. It also checks that ranges whose two ends differ in length, or
 * are longer than four bytes, are dropped. Finally it checks that the identity CMaps are cached
 * two-byte maps whose CID equals the code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cmaps/CMapParser.h"
#include "engine/cmaps/IdentityCMaps.h"

namespace kp {
namespace {

// The codespace of Shift-JIS: one-byte ASCII and half-width katakana, two-byte kanji.
constexpr const char* kShiftJis =
    "begincodespacerange <00> <80> <8140> <9FFC> <A0> <DF> <E040> <FCFC> endcodespacerange";
// The codespace of UTF-16: two-byte units, four-byte surrogate pairs.
constexpr const char* kUtf16 =
    "begincodespacerange <0000> <D7FF> <D800DC00> <DBFFDFFF> <E000> <FFFF> endcodespacerange";

// One splitting case: a label shown on failure, the CMap text, the input bytes and the expected
// codes, each written as a value and a byte length.
struct SplitCase {
    const char* what;
    const char* cmap;
    std::string bytes;
    std::vector<CharCode> codes;
};

TEST(Codespace, SplitsStringsIntoCodes) {
    const SplitCase cases[] = {
        {"mixed one- and two-byte codes", kShiftJis, "A\x82\xA0\xB1", {{0x41, 1}, {0x82A0, 2}, {0xB1, 1}}},
        {"second byte outside its range: the first byte's range gives the length", kShiftJis, "\x81\x20" "A",
         {{0x8120, 2}, {0x41, 1}}},
        {"a byte matching no range takes the shortest length", kShiftJis, "\xFD\xFE", {{0xFD, 1}, {0xFE, 1}}},
        {"a code cut short by the end of the string", kShiftJis, "A\x82", {{0x41, 1}, {0x82, 1}}},
        {"four-byte surrogate pair then a two-byte unit", kUtf16, std::string("\xD8\x3D\xDE\x00\x00\x41", 6),
         {{0xD83DDE00, 4}, {0x0041, 2}}},
        {"a lone high surrogate unit matches the four-byte range's first byte", kUtf16,
         std::string("\xD8\x3D\x00\x41", 4), {{0xD83D0041, 4}}},
        {"no codespace: the length of the mapped codes", "beginbfchar <0001> <0041> endbfchar",
         std::string("\x00\x01\x00\x02", 4), {{0x0001, 2}, {0x0002, 2}}},
        {"no codespace and no mappings: one byte", "", "AB", {{0x41, 1}, {0x42, 1}}},
        {"an empty string has no codes", kShiftJis, "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCMap(c.cmap)->Codes(c.bytes), c.codes) << c.what;
    }
}

// Only <80> <FF> survives: <00> <00FF> has ends of one and two bytes, and the five-byte pair is
// longer than any code.
TEST(Codespace, RefusesRangesOfMixedOrOversizedLengths) {
    const auto cmap = ParseCMap("begincodespacerange <00> <00FF> <0000000000> <FFFFFFFFFF> <80> <FF> endcodespacerange");
    ASSERT_EQ(cmap->Codespace().Ranges().size(), 1u);
    EXPECT_EQ(cmap->Codespace().Ranges()[0].length, 1);
}

TEST(Codespace, IdentityCMapsAreTwoByteCodesEqualToTheirCids) {
    const auto horizontal = IdentityCMap("Identity-H");
    const auto vertical = IdentityCMap("Identity-V");
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    // The same name gives the same pointer, so each identity CMap is built once and then shared.
    EXPECT_EQ(IdentityCMap("Identity-H"), horizontal);
    EXPECT_EQ(IdentityCMap("Identity"), nullptr);
    EXPECT_EQ(horizontal->WMode(), 0);
    EXPECT_EQ(vertical->WMode(), 1);
    EXPECT_EQ(vertical->Name(), "Identity-V");
    // A literal and a hexadecimal string give the same bytes, so the same codes: lengths come from the CMap.
    const std::vector<CharCode> codes{{0x0041, 2}, {0x1234, 2}, {0xFF, 1}};
    // The trailing FF has no second byte, so it falls back to a one-byte code, which the last
    // check shows maps to no CID.
    EXPECT_EQ(horizontal->Codes(std::string("\x00\x41\x12\x34\xFF", 5)), codes);
    EXPECT_EQ(horizontal->Cid({0x1234, 2}), 0x1234u);
    EXPECT_EQ(vertical->Cid({0xFFFF, 2}), 0xFFFFu);
    EXPECT_EQ(horizontal->Cid({0x41, 1}), std::nullopt);
}

}  // namespace
}  // namespace kp
