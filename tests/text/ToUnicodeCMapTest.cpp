/*
 * These tests check how ReadToUnicodeCMap fills a ToUnicodeMap with code and value texts taken
 * from bfchar and cidrange sections, and how Find looks them up. The reader returns whether any
 * section keyword was found. When one is found, the map is emptied first and pairs are appended in
 * order; otherwise the map is left untouched, which Earlier's preset pair makes visible. Reading
 * stops at kMaxToUnicodePairs pairs. Find returns the first value added for a code, compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/ToUnicodeCMap.h"

namespace kp {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The map keeps codes and values in two parallel lists. This helper checks that both lists and
// Count agree, then zips them. The loop stops at the shorter list, so a length mismatch fails the
// check without reading out of range.
Pairs PairsOf(const ToUnicodeMap& map) {
    EXPECT_EQ(map.Codes().size(), map.Values().size());
    EXPECT_EQ(map.Count(), static_cast<int32_t>(map.Codes().size()));
    Pairs pairs;
    for (size_t k = 0; k < map.Codes().size() && k < map.Values().size(); ++k) {
        pairs.emplace_back(map.Codes()[k], map.Values()[k]);
    }
    return pairs;
}

// A map already holding one pair, so that a reading that must leave it unchanged can be told from one that
// empties it.
ToUnicodeMap Earlier() {
    ToUnicodeMap map;
    map.Add("FF", "00FF");
    return map;
}

// The file is read in binary mode so the bytes are unchanged. The expectation names the fixture if
// it fails to open.
std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(PAGEWREN_FIXTURES) + "/text/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct ReadCase {
    const char* what;
    std::string cmap;
    bool found;
    // found is the expected return value, and pairs is the expected map afterwards.
    Pairs pairs;  // The map afterwards; Earlier()'s pair when the map must be left as it was.
};

// The "letters mix" row shows that each keyword position accepts a letter from either keyword. For
// example, in "beginbidhan" the b and h come from bfchar and the i, d and n come from cidrange.
// The missing-value row shows that a value is looked for past "endbfchar", so <02> becomes the
// value of <01>.
TEST(ToUnicodeCMap, Sections) {
    const ReadCase cases[] = {
        {"three bfchar lines, in order", "3 beginbfchar\n<01> <0041>\n<02> <0042>\n<03> <0043>\nendbfchar\n", true,
         {{"01", "0041"}, {"02", "0042"}, {"03", "0043"}}},
        {"texts kept as written", "beginbfchar <0003> <0041> <00a1> <00E9> < 0 1 > <> endbfchar", true,
         {{"0003", "0041"}, {"00a1", "00E9"}, {" 0 1 ", ""}}},
        {"several code units stay one value", "beginbfchar <0066> <00660069> endbfchar", true,
         {{"0066", "00660069"}}},
        {"anything between code and value is passed over", "beginbfchar <01>\r\n \t x 7 /A <0041> endbfchar", true,
         {{"01", "0041"}}},
        {"cidrange gives low and high, the CID passed over",
         "1 begincidrange\n<0000> <00ff> 0\n<0100> <01FF> 256\nendcidrange", true,
         {{"0000", "00ff"}, {"0100", "01FF"}}},
        {"only bfrange: left as it was", "1 beginbfrange\n<01> <05> <0041>\nendbfrange", false, {{"FF", "00FF"}}},
        {"codespace, cidchar and notdef ranges are not sections",
         "begincodespacerange <00> <FF> endcodespacerange begincidchar <01> 3 endcidchar "
         "beginnotdefrange <00> <1F> 1 endnotdefrange",
         false, {{"FF", "00FF"}}},
        {"keywords are lower case only", "BEGINBFCHAR <01> <0041> ENDBFCHAR", false, {{"FF", "00FF"}}},
        {"a keyword cut off by the end of the data", "<01> <0041> beginbfcha", false, {{"FF", "00FF"}}},
        {"no data", "", false, {{"FF", "00FF"}}},
        {"an empty section empties the map", "beginbfchar endbfchar", true, {}},
        {"pairs outside sections are not read",
         "<09> <0039> beginbfchar <01> <0041> endbfchar <02> <0042> beginbfrange <03> <04> <0043> endbfrange", true,
         {{"01", "0041"}}},
        {"the letters of both keywords mix", "beginbidhan <01> <0041> endcfcrar <02> <0042>", true,
         {{"01", "0041"}}},
        {"a section ends on either end keyword", "beginbfchar <01> <0041> endcidrange <02> <0042>", true,
         {{"01", "0041"}}},
        {"a missing value is taken from past the section end", "beginbfchar <01> endbfchar <02> <03>", true,
         {{"01", "02"}}},
    };
    // Each case starts from the same one-pair map, so "left as it was" can be told apart from
    // "emptied".
    for (const ReadCase& c : cases) {
        ToUnicodeMap map = Earlier();
        EXPECT_EQ(ReadToUnicodeCMap(c.cmap, map), c.found) << c.what;
        EXPECT_EQ(PairsOf(map), c.pairs) << c.what;
    }
}

// The bfrange section is skipped, and the cidrange pair keeps its low and high codes with the CID
// dropped. Code 01 appears twice, and both pairs are kept in the lists.
TEST(ToUnicodeCMap, EverySectionIsKeptInOrder) {
    const std::string cmap =
        "2 beginbfchar\n<01> <0041>\n<02> <0042>\nendbfchar\n"
        "1 beginbfrange\n<10> <12> <0061>\nendbfrange\n"
        "1 begincidrange\n<20> <2F> 5\nendcidrange\n"
        "2 beginbfchar\n<01> <0058>\n<03> <0043>\nendbfchar\n";
    ToUnicodeMap map = Earlier();
    ASSERT_TRUE(ReadToUnicodeCMap(cmap, map));
    EXPECT_EQ(PairsOf(map), (Pairs{{"01", "0041"}, {"02", "0042"}, {"20", "2F"}, {"01", "0058"}, {"03", "0043"}}));
    // The first pair of a code wins; the earlier map's pair is gone.
    ASSERT_NE(map.Find("01"), nullptr);
    // Find gives the first pair for 01, not the later value 0058.
    EXPECT_EQ(*map.Find("01"), "0041");
    ASSERT_NE(map.Find("03"), nullptr);
    EXPECT_EQ(*map.Find("03"), "0043");
    // The preset FF pair is gone because the first section emptied the map.
    EXPECT_EQ(map.Find("FF"), nullptr);
}

// Data that ends inside a section still returns true and keeps every pair that was complete,
// including when the data ends mid-value or right after a code.
TEST(ToUnicodeCMap, UnterminatedDataKeepsTheCompletePairs) {
    const std::pair<std::string, Pairs> cases[] = {
        {"beginbfchar <01> <0041> <02> <00", {{"01", "0041"}}},
        {"beginbfchar <01> <0041> <02> ", {{"01", "0041"}}},
        {"beginbfchar <01> <0041> <02", {{"01", "0041"}}},
        {"beginbfchar <01> <0041>\n<02> <0042>", {{"01", "0041"}, {"02", "0042"}}},
        {"beginbfchar <01> <0041> endbfchar beginbfchar <02> <0042> <03>", {{"01", "0041"}, {"02", "0042"}}},
        {"beginbfchar <", {}},
    };
    for (const auto& [cmap, pairs] : cases) {
        ToUnicodeMap map = Earlier();
        EXPECT_TRUE(ReadToUnicodeCMap(cmap, map)) << cmap;
        EXPECT_EQ(PairsOf(map), pairs) << cmap;
    }
}

// The first section holds kMaxToUnicodePairs + 4 pairs, and the pair at index kMaxToUnicodePairs -
// 1 has the value "z". That makes "z" the last value kept. The pairs after it, "<c><d>", and the
// whole second section are all dropped.
TEST(ToUnicodeCMap, PairsPastTheLimitAreIgnored) {
    std::string cmap = "beginbfchar\n";
    for (int32_t k = 0; k < kMaxToUnicodePairs + 3; ++k) cmap += k + 1 == kMaxToUnicodePairs ? "<b><z>" : "<a><b>";
    cmap += "<c><d>\nendbfchar\nbeginbfchar <e> <f> endbfchar";
    ToUnicodeMap map;
    ASSERT_TRUE(ReadToUnicodeCMap(cmap, map));
    ASSERT_EQ(map.Count(), kMaxToUnicodePairs);
    EXPECT_EQ(map.Values().back(), "z");
    EXPECT_EQ(map.Find("c"), nullptr);
    EXPECT_EQ(map.Find("e"), nullptr);
}

// Lookups are case-sensitive and exact, so "00A1" and "41" miss. The duplicate code 00a1 answers
// with its first value.
TEST(ToUnicodeMap, FindComparesExactlyAndTheFirstCodeWins) {
    ToUnicodeMap map;
    map.Add("00a1", "00E9");
    map.Add("0041", "0042");
    map.Add("00a1", "0058");
    ASSERT_NE(map.Find("00a1"), nullptr);
    EXPECT_EQ(*map.Find("00a1"), "00E9");
    EXPECT_EQ(map.Find("00A1"), nullptr);
    EXPECT_EQ(map.Find("41"), nullptr);
    EXPECT_EQ(map.Find(""), nullptr);
    // Adding more pairs (and so moving the lists) keeps the answers.
    for (int32_t k = 0; k < 1000; ++k) map.Add(std::to_string(k), "x");
    ASSERT_NE(map.Find("0041"), nullptr);
    EXPECT_EQ(*map.Find("0041"), "0042");
    // After Clear the map is empty and ready to be filled again.
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find("00a1"), nullptr);
    map.Add("00a1", "0061");
    ASSERT_NE(map.Find("00a1"), nullptr);
    EXPECT_EQ(*map.Find("00a1"), "0061");
}

TEST(ToUnicodeCMap, RealCMaps) {
    ToUnicodeMap cairo;
    ASSERT_TRUE(ReadToUnicodeCMap(ReadFixture("cairo-text-14.tounicode.cmap"), cairo));
    ASSERT_EQ(cairo.Count(), 57);
    EXPECT_EQ(PairsOf(cairo).front(), (std::pair<std::string, std::string>{"54", "0054"}));
    EXPECT_EQ(PairsOf(cairo).back(), (std::pair<std::string, std::string>{"45", "0045"}));
    ASSERT_NE(cairo.Find("80"), nullptr);
    EXPECT_EQ(*cairo.Find("80"), "20ac");
    ASSERT_NE(cairo.Find("e7"), nullptr);
    EXPECT_EQ(*cairo.Find("e7"), "00e7");
    // Codes are compared as written, so the upper-case form misses.
    EXPECT_EQ(cairo.Find("E7"), nullptr);  // The code space <00> <ff> is not a pair.
    EXPECT_EQ(cairo.Find("00"), nullptr);

    // Its three bfchar pairs; the bfrange section after them is not read.
    ToUnicodeMap docs;
    // Only the three bfchar pairs are read; the bfrange section after them is not.
    ASSERT_TRUE(ReadToUnicodeCMap(ReadFixture("google-doc.tounicode.cmap"), docs));
    EXPECT_EQ(PairsOf(docs), (Pairs{{"0031", "004E"}, {"0033", "0050"}, {"00BC", "20AC"}}));
}

}  // namespace
}  // namespace kp
