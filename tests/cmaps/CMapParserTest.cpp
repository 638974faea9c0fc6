/*
 * Tests ParseCMap on CMap text: code-to-Unicode mappings from bfchar and bfrange sections,
 * code-to-CID mappings with a notdef fallback, the name and writing mode, ranges too large to
 * store code by code, and usecmap parents fetched through a CMapLoader. Table-driven cases pair a
 * CMap text with a code, given as value and byte length, and the answer it must give. A counting
 * loader over named texts shows how often and how deep parents are loaded, so a parent that refers
 * to itself, directly or through another, must stop at kMaxUseCMapDepth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cmaps/CMapLimits.h"
#include "engine/cmaps/CMapParser.h"

namespace kp {
namespace {

// One lookup: the code as value and byte length, and the Unicode text it must map to, nullopt
// meaning none.
struct UnicodeCase {
    const char* what;
    std::string cmap;
    CharCode code;
    std::optional<std::u32string> unicode;
};

TEST(CMapParser, UnicodeMappings) {
    // 2 * (kMaxUnicodeValueBytes + 2) hex digits make a value two bytes over the limit.
    const std::string longValue = "<" + std::string(2 * (kMaxUnicodeValueBytes + 2), '4') + ">";
    // Worked ranges: <0020>-<007E> from <0020> maps 0x41 to 0x20 + 0x21 = 0x41; <10>-<12> from
    // <00FF> maps 0x12 to 0x00FF + 2 = 0x0101; <01FE>-<0201> maps 0x0200, 2 past the start, to
    // 0x43; the full range from <0041> maps 0x11 to 0x52 and 0x10 to 0x51; a multi-unit base
    // advances only its last unit, ff to fg.
    const UnicodeCase cases[] = {
        {"bfchar", "1 beginbfchar\n<01> <0041>\nendbfchar", {0x01, 1}, U"A"},
        {"bfchar ligature of three units", "beginbfchar <02> <006600660069> endbfchar", {0x02, 1}, U"ffi"},
        {"bfchar surrogate pair", "beginbfchar <0003> <D835DC00> endbfchar", {0x0003, 2}, U"\U0001D400"},
        {"bfchar lone surrogate is U+FFFD", "beginbfchar <04> <D835> endbfchar", {0x04, 1}, U"\uFFFD"},
        {"bfchar odd hex digits are zero-filled", "beginbfchar <4> <041> endbfchar", {0x40, 1}, U"\u0410"},
        {"bfchar one-byte value", "beginbfchar <05> <41> endbfchar", {0x05, 1}, U"A"},
        {"same value at another length is another code", "beginbfchar <41> <0058> endbfchar", {0x41, 2},
         std::nullopt},
        {"bfrange base", "1 beginbfrange\n<0020> <007E> <0020>\nendbfrange", {0x0041, 2}, U"A"},
        {"bfrange base carries past FF", "beginbfrange <10> <12> <00FF> endbfrange", {0x12, 1}, U"\u0101"},
        {"bfrange multi-unit base advances the last character", "beginbfrange <20> <22> <00660066> endbfrange",
         {0x21, 1}, U"fg"},
        {"bfrange surrogate base carries into the high half", "beginbfrange <30> <31> <D83DDFFF> endbfrange",
         {0x31, 1}, U"\U0001F800"},
        {"bfrange advancing into surrogates is no character", "beginbfrange <30> <31> <D7FF> endbfrange", {0x31, 1},
         std::nullopt},
        {"bfrange array, multi-unit entry", "beginbfrange <40> <42> [<0061> <00620063> <D83DDE00>] endbfrange",
         {0x41, 1}, U"bc"},
        {"bfrange array, surrogate entry", "beginbfrange <40> <42> [<0061> <00620063> <D83DDE00>] endbfrange",
         {0x42, 1}, U"\U0001F600"},
        {"bfrange array shorter than the range", "beginbfrange <40> <43> [<0061>] endbfrange", {0x43, 1},
         std::nullopt},
        {"bfrange array entry that is no string keeps its place",
         "beginbfrange <40> <42> [<0061> /x <0063>] endbfrange", {0x42, 1}, U"c"},
        {"bfrange across a byte boundary", "beginbfrange <01FE> <0201> <0041> endbfrange", {0x0200, 2}, U"C"},
        {"bfrange with high below low is ignored", "beginbfrange <12> <10> <0041> endbfrange", {0x11, 1},
         std::nullopt},
        {"bfrange with ends of two lengths is ignored", "beginbfrange <10> <0012> <0041> endbfrange", {0x11, 1},
         std::nullopt},
        {"a later bfchar overrides a range", "beginbfrange <00> <FF> <0041> endbfrange beginbfchar <10> <005A> endbfchar",
         {0x10, 1}, U"Z"},
        {"the range around it stays", "beginbfrange <00> <FF> <0041> endbfrange beginbfchar <10> <005A> endbfchar",
         {0x11, 1}, U"R"},
        {"a later range overrides a bfchar", "beginbfchar <10> <005A> endbfchar beginbfrange <00> <FF> <0041> endbfrange",
         {0x10, 1}, U"Q"},
        {"a value over the length limit is ignored", "beginbfchar <01> " + longValue + " endbfchar", {0x01, 1},
         std::nullopt},
        {"junk before an entry is skipped", "beginbfchar <01> junk <02> <0042> 5 <03> <0043> endbfchar", {0x02, 1},
         U"B"},
        {"an entry after an integer is read", "beginbfchar <01> junk <02> <0042> 5 <03> <0043> endbfchar", {0x03, 1},
         U"C"},
        {"the entry broken by junk is dropped", "beginbfchar <01> junk <02> <0042> endbfchar", {0x01, 1},
         std::nullopt},
        {"a code with a non-hex byte is dropped", "beginbfchar <0G> <0041> <01> <0042> endbfchar", {0x01, 1}, U"B"},
        {"a code longer than four bytes is dropped", "beginbfchar <0102030405> <0041> endbfchar", {0x02030405, 4},
         std::nullopt},
        {"a name value is passed over", "beginbfchar <01> /space <02> <0042> endbfchar", {0x02, 1}, U"B"},
        {"an unterminated section keeps its entries", "beginbfchar <01> <0041> <02>", {0x01, 1}, U"A"},
        {"strings and comments hide keywords", "(endbfchar) % beginbfchar <01> <0041>\nbeginbfchar <01> <0042> endbfchar",
         {0x01, 1}, U"B"},
        {"another section word ends a section", "beginbfchar <01> <0041> beginbfrange <02> <03> <0061> endbfrange",
         {0x03, 1}, U"b"},
    };
    for (const auto& c : cases) {
        // Every case must parse to a map, even from broken text.
        const auto cmap = ParseCMap(c.cmap);
        ASSERT_NE(cmap, nullptr) << c.what;
        EXPECT_EQ(cmap->Unicode(c.code), c.unicode) << c.what;
    }
}

// Cid is the mapped CID, nullopt when none; cidOrNotdef falls back to the notdef range's CID, then
// to 0.
struct CidCase {
    const char* what;
    std::string cmap;
    CharCode code;
    std::optional<uint32_t> cid;
    uint32_t cidOrNotdef;
};

TEST(CMapParser, CidMappings) {
    // Worked: base 100 plus 0x10 gives 116; 0x41 is 0x21 past <20>, so 1 + 33 = 34; the full
    // 32-bit range from 0 maps 0xFFFFFFFF to itself, while base 4294967295 plus 1 no longer fits
    // in 32 bits and gives none.
    const CidCase cases[] = {
        {"cidrange", "1 begincidrange\n<0000> <00FF> 100\nendcidrange", {0x0010, 2}, 116, 116},
        {"cidchar", "begincidchar <8140> 633 endcidchar", {0x8140, 2}, 633, 633},
        {"one-byte cidrange", "begincidrange <20> <7E> 1 endcidrange", {0x41, 1}, 34, 34},
        {"notdef range when no CID maps", "beginnotdefrange <00> <1F> 7 endnotdefrange begincidrange <20> <7E> 1 endcidrange",
         {0x05, 1}, std::nullopt, 7},
        {"a mapped code ignores the notdef range",
         "beginnotdefrange <00> <FF> 7 endnotdefrange begincidrange <20> <7E> 1 endcidrange", {0x21, 1}, 2, 2},
        {"unmapped code is CID 0", "begincidrange <20> <7E> 1 endcidrange", {0x10, 1}, std::nullopt, 0},
        {"negative CID ignored", "begincidchar <01> -5 endcidchar", {0x01, 1}, std::nullopt, 0},
        {"real CID ignored", "begincidchar <01> 5.5 endcidchar", {0x01, 1}, std::nullopt, 0},
        {"a range of 2^32 codes is one interval", "begincidrange <00000000> <FFFFFFFF> 0 endcidrange",
         {0xFFFFFFFF, 4}, 0xFFFFFFFF, 0xFFFFFFFF},
        {"CIDs beyond 32 bits are none", "begincidrange <00000000> <FFFFFFFF> 4294967295 endcidrange",
         {0x00000001, 4}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto cmap = ParseCMap(c.cmap);
        EXPECT_EQ(cmap->Cid(c.code), c.cid) << c.what;
        EXPECT_EQ(cmap->CidOrNotdef(c.code), c.cidOrNotdef) << c.what;
    }
}

TEST(CMapParser, NameAndWritingMode) {
    const auto cmap = ParseCMap(
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "/CIDSystemInfo 3 dict dup begin /Registry (Adobe) def /Ordering (Japan1) def /Supplement 2 def end def\n"
        "/CMapName /Test-V def\n/WMode 1 def\nendcmap CMapName currentdict /CMap defineresource pop end end\n");
    EXPECT_EQ(cmap->Name(), "Test-V");
    EXPECT_EQ(cmap->WMode(), 1);
    // A WMode outside 0 and 1 reads as 0, as does an empty CMap.
    EXPECT_EQ(ParseCMap("/WMode 7 def")->WMode(), 0);
    EXPECT_EQ(ParseCMap("")->WMode(), 0);
}

TEST(CMapParser, HostileRangesStayRanges) {
    // Each of these would claim gigabytes if codes were stored one by one; the test finishing under the
    // sanitizers with the right answers is the check.
    const auto cmap = ParseCMap(
        "beginbfrange <00000000> <FFFFFFFF> <0041> endbfrange\n"
        "beginbfrange <00000010> <FFFFFFF0> [<0061> <0062>] endbfrange\n"
        "beginbfrange <00000001> <FFFFFFFE> <0030> endbfrange\n"
        "beginbfrange <00000000> <00000000> <0058> endbfrange\n");
    EXPECT_EQ(cmap->Unicode({0x00000000, 4}), U"X");
    EXPECT_EQ(cmap->Unicode({0x00000002, 4}), U"1");
    EXPECT_EQ(cmap->Unicode({0xFFFFFFFE, 4}), std::nullopt);  // U+0030 + 0xFFFFFFFD is no character
    EXPECT_EQ(cmap->Unicode({0xFFFFFFFF, 4}), std::nullopt);
    EXPECT_EQ(cmap->Unicode({0x00000001, 4}), U"0");

    // 200000 nested brackets around one entry; the entry after them must still map, so the nesting
    // neither ends parsing nor loses the rest of the section.
    std::string nested = "beginbfrange <00> <01> ";
    nested.append(200000, '[');
    nested += " <0041> ";
    nested.append(200000, ']');
    nested += " <02> <02> <0042> endbfrange";
    const auto deep = ParseCMap(nested);
    EXPECT_EQ(deep->Unicode({0x02, 1}), U"B");
    EXPECT_EQ(deep->Unicode({0x01, 1}), std::nullopt);

    std::string manyOverlaps = "beginbfrange ";
    // 2000 ranges from 0, those with odd k up to FFFF and even k up to 8000; k = 1999 is odd, so
    // the last range covers 0x9000, giving 0x41 + 0x9000 = 0x9041.
    for (int k = 0; k < 2000; ++k) manyOverlaps += "<0000> <" + std::string(k % 2 ? "FFFF" : "8000") + "> <0041>\n";
    manyOverlaps += "<0010> <0010> <005A> endbfrange";
    const auto overlapped = ParseCMap(manyOverlaps);
    EXPECT_EQ(overlapped->Unicode({0x0010, 2}), U"Z");
    EXPECT_EQ(overlapped->Unicode({0x9000, 2}), U"\u9041");  // from the last full range, not the half ones
}

using Texts = std::map<std::string, std::string, std::less<>>;

// A loader over named texts that counts its calls, reading each text with itself as the loader.
class TextLoader {
public:
    explicit TextLoader(Texts texts) : texts_(std::move(texts)) {}

    // Each call counts itself and records the depth, then parses the found text with a fresh
    // loader and the same depth, so nested usecmap calls pass through here too; the lambda
    // captures this, so the TextLoader must outlive every parse using it.
    CMapLoader Loader() {
        return [this](std::string_view name, int depth) -> std::shared_ptr<const CMap> {
            ++calls;
            maxDepth = std::max(maxDepth, depth);
            const auto found = texts_.find(name);
            // An unknown name yields no parent.
            if (found == texts_.end()) return nullptr;
            return ParseCMap(found->second, Loader(), depth);
        };
    }

    int calls = 0;
    int maxDepth = 0;

private:
    Texts texts_;
};

TEST(CMapParser, UseCMapPutsTheParentUnderneath) {
    // The parent's codespace has one-byte codes <00>-<80> and two-byte codes <8140>-<9FFC>.
    TextLoader texts(Texts{{"Parent-H",
                       "/CMapName /Parent-H def begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange\n"
                       "begincidrange <20> <7E> 1 <8140> <817E> 633 endcidrange\n"
                       "beginbfchar <41> <0041> endbfchar"}});
    const auto child = ParseCMap(
        "/CMapName /Child-V def /Parent-H usecmap /WMode 1 def\n"
        "begincidchar <8141> 7887 endcidchar beginbfchar <41> <0061> endbfchar",
        texts.Loader());
    ASSERT_NE(child->Parent(), nullptr);
    EXPECT_EQ(child->Parent()->Name(), "Parent-H");
    EXPECT_EQ(child->Name(), "Child-V");
    EXPECT_EQ(child->WMode(), 1);
    EXPECT_EQ(child->Parent()->WMode(), 0);
    EXPECT_EQ(child->Cid({0x8141, 2}), 7887u) << "own mapping over the parent's";
    // The parent's range from 633 at <8140> gives 0x8142 the CID 633 + 2 = 635; 0x41 gets 1 + 0x21
    // = 34 from it.
    EXPECT_EQ(child->Cid({0x8142, 2}), 635u) << "the parent's mapping underneath";
    EXPECT_EQ(child->Cid({0x41, 1}), 34u);
    EXPECT_EQ(child->Unicode({0x41, 1}), U"a");
    // The codespace is the parent's: one- and two-byte codes.
    const std::vector<CharCode> codes{{0x41, 1}, {0x8142, 2}};
    // The parent's codespace splits the bytes into 0x41 alone and then 0x81 0x42 as one two-byte
    // code.
    EXPECT_EQ(child->Codes("\x41\x81\x42"), codes);
}

TEST(CMapParser, UseCMapAlternativesAndMissingParents) {
    TextLoader texts(Texts{{"P", "begincidchar <01> 9 endcidchar"}});
    // The findresource form of usecmap reaches the parent too.
    EXPECT_EQ(ParseCMap("/P /CMap findresource usecmap", texts.Loader())->Cid({0x01, 1}), 9u);
    EXPECT_EQ(ParseCMap("/Missing usecmap", texts.Loader())->Parent(), nullptr);
    EXPECT_EQ(ParseCMap("/P usecmap")->Parent(), nullptr) << "no loader";
    EXPECT_EQ(ParseCMap("usecmap /P", texts.Loader())->Parent(), nullptr) << "operand after the operator";
}

TEST(CMapParser, UseCMapLoopsEndAtTheDepthBound) {
    // Self names itself as parent, so loading repeats until the depth bound, calling the loader
    // exactly kMaxUseCMapDepth times, while the CMap's own mapping still holds.
    TextLoader self(Texts{{"Self", "/Self usecmap begincidchar <01> 1 endcidchar"}});
    const auto cmap = ParseCMap("/Self usecmap", self.Loader());
    EXPECT_EQ(cmap->Cid({0x01, 1}), 1u);
    EXPECT_EQ(self.calls, kMaxUseCMapDepth);
    EXPECT_EQ(self.maxDepth, kMaxUseCMapDepth);

    // A and B name each other; the chain ends at the same bound and B's mapping shows through A.
    TextLoader pair(Texts{{"A", "/B usecmap begincidchar <01> 1 endcidchar"}, {"B", "/A usecmap begincidchar <02> 2 endcidchar"}});
    const auto a = ParseCMap("/A usecmap", pair.Loader());
    EXPECT_EQ(a->Cid({0x02, 1}), 2u);
    EXPECT_EQ(pair.calls, kMaxUseCMapDepth);
}

}  // namespace
}  // namespace kp
