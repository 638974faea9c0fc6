// Predefined CMaps read from poppler-data's cMap folder (installed by scripts/setup), and the refusal of
// names that could reach outside it, checked on a folder of our own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/cmaps/IdentityCMaps.h"
#include "engine/cmaps/PredefinedCMaps.h"

namespace kp {
namespace {

// Walks a Shift-JIS string through both lookups: the encoding CMap turns bytes into CIDs, then the
// Japan1 collection's table turns each CID into Unicode text.
TEST(PredefinedCMaps, ShiftJisToCidToUnicode) {
    auto& predefined = PredefinedCMaps::Default();
    const auto rksj = predefined.Find("90ms-RKSJ-H");
    const auto japan = predefined.CollectionUnicode("Japan1");
    ASSERT_NE(rksj, nullptr) << "poppler-data's cMap folder is missing; run scripts/setup";
    ASSERT_NE(japan, nullptr);
    // "A", HIRAGANA LETTER A (82 A0 in Shift-JIS), HALFWIDTH KATAKANA LETTER A (B1).
    const auto codes = rksj->Codes("A\x82\xA0\xB1");
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(rksj->Cid(codes[0]), 264u);  // the proportional Latin of the 90ms encodings
    EXPECT_EQ(rksj->Cid(codes[1]), 843u);
    EXPECT_EQ(rksj->Cid(codes[2]), 343u);
    EXPECT_EQ(CidToUnicode(*japan, 264), U"A");
    EXPECT_EQ(CidToUnicode(*japan, 843), U"\u3042");
    EXPECT_EQ(CidToUnicode(*japan, 343), U"\uFF71");
    // A CID past the end of the collection's table gives no text rather than an error.
    EXPECT_EQ(CidToUnicode(*japan, 0x10000), std::nullopt);
}

TEST(PredefinedCMaps, VerticalCMapUsesItsHorizontalParent) {
    const auto vertical = PredefinedCMaps::Default().Find("90ms-RKSJ-V");
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(vertical->Parent(), nullptr);
    EXPECT_EQ(vertical->Parent()->Name(), "90ms-RKSJ-H");
    // The parent pointer equals the one Find returns for the horizontal name, so the loaded parent
    // is cached and reused, not parsed a second time.
    EXPECT_EQ(vertical->Parent(), PredefinedCMaps::Default().Find("90ms-RKSJ-H").get()) << "the parent is shared";
    EXPECT_EQ(vertical->WMode(), 1);
    // The vertical CMap's own mapping for 829F wins, while 82A0, which it lacks, falls through to
    // the parent.
    EXPECT_EQ(vertical->Cid({0x829F, 2}), 7918u) << "the vertical small a of its own";
    EXPECT_EQ(vertical->Cid({0x82A0, 2}), 843u) << "from the parent";
    // The split into a two-byte code and a one-byte code comes from the parent's codespace ranges.
    EXPECT_EQ(vertical->Codes("\x82\xA0" "A").size(), 2u) << "the parent's codespace";
}

TEST(PredefinedCMaps, UnicodeEncodings) {
    auto& predefined = PredefinedCMaps::Default();
    const auto gb = predefined.Find("UniGB-UCS2-H");
    const auto gbUnicode = predefined.CollectionUnicode("GB1");
    ASSERT_NE(gb, nullptr);
    ASSERT_NE(gbUnicode, nullptr);
    const auto zhong = gb->Codes("\x4E\x2D");  // CJK ideograph "middle", U+4E2D
    ASSERT_EQ(zhong.size(), 1u);
    EXPECT_EQ(gb->Cid(zhong[0]), 4559u);
    EXPECT_EQ(CidToUnicode(*gbUnicode, 4559), U"\u4E2D");

    const auto jis = predefined.Find("UniJIS-UTF16-H");
    ASSERT_NE(jis, nullptr);
    // Six bytes: a two-byte unit, then a surrogate pair that is read as one four-byte code.
    const auto codes = jis->Codes(std::string("\x30\x42\xD8\x2C\xDD\x32", 6));
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(jis->Cid(codes[0]), 843u);
    EXPECT_EQ(codes[1].length, 4);
    EXPECT_EQ(jis->Cid(codes[1]), 12269u);

    // Identity names are answered without the folder, with the same shared object that
    // IdentityCMap returns.
    EXPECT_EQ(predefined.Find("Identity-V"), IdentityCMap("Identity-V"));
}

TEST(PredefinedCMaps, SharedAcrossThreads) {
    // A fresh instance, so the four threads race on a cache that no earlier test has filled.
    PredefinedCMaps predefined{std::filesystem::path(kPredefinedCMapRoot)};
    std::vector<std::shared_ptr<const CMap>> found(4);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < found.size(); ++k) {
        threads.emplace_back([&, k] { found[k] = predefined.Find("UniKS-UCS2-H"); });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_NE(found[0], nullptr);
    // Every thread gets the same object, so concurrent first loads yield one shared CMap, and a
    // later lookup keeps returning it.
    for (const auto& cmap : found) EXPECT_EQ(cmap, found[0]);
    EXPECT_EQ(predefined.Find("UniKS-UCS2-H"), found[0]);
}

class PredefinedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name make the folder unique per run and per test, and
        // remove_all clears anything left over from an interrupted run.
        base_ = std::filesystem::temp_directory_path() /
                ("pagewren-cmaps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root() / "Adobe-Test");
        // Outside lies beside the cMap root, so any name that reaches it has escaped the folder.
        Write(base_ / "Outside", "begincidchar <01> 1 endcidchar");
        // Inside-H sits in a subfolder yet is found by its bare name, so lookup searches below the
        // root.
        Write(root() / "Adobe-Test" / "Inside-H", "begincidchar <01> 2 endcidchar");
        // Loop-A and Loop-B each name the other with usecmap, across two folders, to check that a
        // cycle of parents still ends.
        Write(root() / "Loop-A", "/Loop-B usecmap begincidchar <01> 3 endcidchar");
        Write(root() / "Adobe-Test" / "Loop-B", "/Loop-A usecmap begincidchar <02> 4 endcidchar");
        // A file holding only a comment has no mappings, and Find refuses it.
        Write(root() / "Empty", "% nothing here");
    }
    void TearDown() override { std::filesystem::remove_all(base_); }

    std::filesystem::path root() const { return base_ / "cMap"; }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path base_;
};

TEST_F(PredefinedFolder, RefusesNamesThatLeaveTheFolder) {
    PredefinedCMaps predefined(root());
    ASSERT_NE(predefined.Find("Inside-H"), nullptr);
    EXPECT_EQ(predefined.Find("Inside-H")->Cid({0x01, 1}), 2u);
    const std::string refused[] = {
        "../Outside", "..", ".", "", "Adobe-Test/Inside-H", "/etc/passwd", (base_ / "Outside").string(),
        "..\\Outside", "Inside-H/", ".hidden", std::string("Inside-H\0x", 10), "Inside H", std::string(200, 'A'),
    };
    for (const auto& name : refused) {
        // The name check and Find must both refuse, even for forms of Inside-H with a NUL byte or
        // a trailing slash, whose file exists.
        EXPECT_FALSE(IsPredefinedCMapName(name)) << name;
        EXPECT_EQ(predefined.Find(name), nullptr) << name;
    }
    EXPECT_TRUE(IsPredefinedCMapName("UniJIS2004-UTF16-H"));
}

TEST_F(PredefinedFolder, MissingFilesEmptyFilesAndLoops) {
    PredefinedCMaps predefined(root());
    EXPECT_EQ(predefined.Find("90ms-RKSJ-H"), nullptr);
    EXPECT_EQ(predefined.Find("Empty"), nullptr);
    const auto loop = predefined.Find("Loop-A");
    ASSERT_NE(loop, nullptr);
    // Loop-A keeps its own mapping and gains Loop-B's, and the load finishes despite Loop-B
    // pointing back to Loop-A.
    EXPECT_EQ(loop->Cid({0x01, 1}), 3u);
    EXPECT_EQ(loop->Cid({0x02, 1}), 4u);
    // With no folder at all, file lookups give null, but identity CMaps still come from memory.
    PredefinedCMaps absent(base_ / "no-such-folder");
    EXPECT_EQ(absent.Find("90ms-RKSJ-H"), nullptr);
    EXPECT_EQ(absent.CollectionUnicode("Japan1"), nullptr);
    EXPECT_NE(absent.Find("Identity-H"), nullptr);
}

}  // namespace
}  // namespace kp
