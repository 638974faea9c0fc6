/*
 * Tests TStringList: adding strings with or without an owned AttachedObject, copying or moving
 * whole lists, parsing comma text, and saving to a file. Marker counts its own destructions, so
 * the tests can see which list owns an object and when it is freed. The Lines helper turns a list
 * into a vector, so whole contents compare in one assertion. The file test writes under the
 * temporary directory and removes the file afterwards.
 */
#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "support/ErrorMatchers.h"

namespace pw {
namespace {

// Reads Strings(i) for every index below Count(), so an empty list gives an empty vector.
std::vector<std::string> Lines(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
    return lines;
}

// Increments the counter it points to on destruction; the counter must outlive every list holding
// a Marker.
struct Marker : AttachedObject {
    explicit Marker(int* destroyed) : destroyed_(destroyed) {}
    ~Marker() override { ++*destroyed_; }
    int* destroyed_;
};

TEST(StringList, AddObjectsAndAddStrings) {
    int destroyed = 0;
    {
        TStringList list;
        EXPECT_EQ(list.Add("a"), 0);
        EXPECT_EQ(list.AddObject("b", std::make_unique<Marker>(&destroyed)), 1);
        EXPECT_EQ(list.Objects(0), nullptr);
        EXPECT_NE(list.Objects(1), nullptr);
        TStringList copy;
        copy.Add("x");
        // AddStrings from a const list copies only the strings, so index 2 ("b") gets no object.
        copy.AddStrings(list);
        EXPECT_EQ(Lines(copy), (std::vector<std::string>{"x", "a", "b"}));
        EXPECT_EQ(copy.Objects(2), nullptr) << "objects stay with their owner";
        TStringList moved;
        // copy holds no objects, so moving it frees nothing; moving list frees the one Marker,
        // which takes destroyed from 0 to 1.
        moved.AddStrings(std::move(copy));
        moved.AddStrings(std::move(list));
        EXPECT_EQ(destroyed, 1) << "moving frees the objects of the source";
        EXPECT_EQ(Lines(moved), (std::vector<std::string>{"x", "a", "b", "a", "b"}));
        EXPECT_EQ(moved.Objects(4), nullptr);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_ERROR(moved.Strings(5), EListError, "List index out of bounds (5)");
        EXPECT_ERROR(moved.Objects(-1), EListError, "List index out of bounds (-1)");
    }
    // Still 1 after every list is gone: the move already freed the only object, and nothing freed
    // it twice.
    EXPECT_EQ(destroyed, 1);
}

TEST(StringList, CommaText) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"1-3,7", {"1-3", "7"}},
        {"  1 3 ", {"1", "3"}},
        {"2 - 4", {"2", "-", "4"}},
        {"1,,2", {"1", "", "2"}},
        {"1, ,2", {"1", "", "2"}},
        {",1", {"", "1"}},
        {"1,", {"1", ""}},
        {"1, ", {"1"}},
        {"   ", {}},
        {"\"a b\",\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}},
        {"\"open", {"open"}},
        {"a\tb\nc", {"a", "b", "c"}},
        {"\xE9t\xE9,x", {"\xE9t\xE9", "x"}},
        {std::string("1,2\0,3", 6), {"1", "2"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        // Seeding "old" shows that SetCommaText replaces the contents rather than appending to
        // them.
        list.Add("old");
        list.SetCommaText(c.text);
        EXPECT_EQ(Lines(list), c.items) << c.text;
    }
}

TEST(StringList, SaveToFileWritesCrLfAfterEveryLineBytesUnchanged) {
    // The process id in the name keeps concurrent test runs from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("pw_stringlist_" + std::to_string(getpid()) + ".txt");
    {
        // Longer old content shows that SaveToFile truncates: the 14-byte result could not match
        // otherwise.
        std::ofstream old(path);
        old << "previous content that is longer than the new one";
    }
    TStringList list;
    list.Add("caf\xE9");
    list.Add("");
    list.Add(std::string("a\0b\n", 4));
    list.SaveToFile(path.string());
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // 4 bytes of "caf\xE9", 2 of CRLF, 2 for the empty line, 4 for "a\0b\n" and a final CRLF make
    // 14.
    EXPECT_EQ(content.str(), std::string("caf\xE9\r\n\r\na\0b\n\r\n", 14));

    TStringList empty;
    empty.SaveToFile(path.string());
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);

    EXPECT_THROW(list.SaveToFile("/nonexistent-folder/x.txt"), EFOpenError);
}

}  // namespace
}  // namespace pw
