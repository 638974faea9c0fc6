/*
 * Checks the message helpers behind the platform exceptions: placeholder filling, printable
 * renderings of file tokens and of messages, and the texts the error classes carry.
 */
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(FillMessage, FillsPlaceholdersLeftToRightInOnePass) {
    EXPECT_EQ(FillMessage("List index out of bounds (%d)", int64_t{-3}), "List index out of bounds (-3)");
    // The fill is taken with its length, so an embedded NUL byte reaches the result; the expected
    // string is built with all 11 bytes for that reason.
    EXPECT_EQ(FillMessage("Error (%s)", std::string_view("a\0b", 3)), std::string("Error (a\0b)", 11));
    // A fill containing a placeholder is not filled again.
    EXPECT_EQ(FillMessage("Cannot open file \"%s\". %s", {"x%s.pdf", "No such file"}),
              "Cannot open file \"x%s.pdf\". No such file");
    // A fill with no placeholder to go into is dropped, not appended.
    EXPECT_EQ(FillMessage("no placeholder", "x"), "no placeholder");
}

TEST(ReadableToken, ShowsEveryByteOfAFileTokenPrintably) {
    struct Case { std::string token; const char* shown; };
    const Case cases[] = {
        {"9 0000", "9 0000"},
        {"\n%PDF-1", "\\x0a%PDF-1"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"back\\slash", "back\\\\slash"},
        {"\xe9\x7f", "\\xe9\\x7f"},
        {std::string(40, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {std::string(41, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableToken(c.token), c.shown) << c.token;
}

// Unlike ReadableToken, backslashes are not doubled here and bytes of 0x80 and above pass through,
// so UTF-8 stays readable; only control bytes become \xNN.
TEST(OneLineMessage, SpellsOutControlBytesOnly) {
    EXPECT_EQ(OneLineMessage("two\nlines\r\x1b[2J"), "two\\x0alines\\x0d\\x1b[2J");
    EXPECT_EQ(OneLineMessage("caf\xc3\xa9 \\ ok"), "caf\xc3\xa9 \\ ok") << "UTF-8 paths and backslashes stay";
}

TEST(PlatformErrors, CarryTheirTexts) {
    EXPECT_STREQ(EInvalidCast().what(), "Invalid class typecast");
    EXPECT_STREQ(EFOpenError("/x.pdf", "Permission denied").what(), "Cannot open file \"/x.pdf\". Permission denied");
}

}  // namespace
}  // namespace pw
