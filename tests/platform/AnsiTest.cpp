/*
 * Checks the Windows-1252 conversions: byte strings to UTF-16 and back, to UTF-8, and upper and
 * lower case by the code page's own letters.
 */
#include "platform/Ansi.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(Windows1252, BothDirections) {
    EXPECT_EQ(AnsiToWide("AB"), u"AB");
    EXPECT_EQ(AnsiToWide("\x80\x93\x94\x9F\xE9\xFF"), u"\u20AC\u201C\u201D\u0178\u00E9\u00FF");
    EXPECT_EQ(AnsiToWide("\x81\x8D"), u"\u0081\u008D") << "undefined bytes keep their value";
    EXPECT_EQ(WideToAnsi(u"\u20AC\u201C\u00E9A"), "\x80\x93\xE9" "A");
    // The way back is not the inverse for undefined bytes: AnsiToWide turns 0x81 into U+0081, but
    // WideToAnsi gives ? for it, so such bytes do not survive a round trip.
    EXPECT_EQ(WideToAnsi(u"\u0081\u0090\u4E2D"), "???") << "C1 controls and unmapped characters give ?";
}

TEST(Windows1252, ToUtf8) {
    const struct {
        std::string_view ansi;
        std::string_view utf8;
    } cases[] = {
        {"", ""},
        {"plain text\r\n\t", "plain text\r\n\t"},
        {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
        {"\x80", "\xE2\x82\xAC"},                 // euro sign, three bytes
        {"\x99\x9F", "\xE2\x84\xA2\xC5\xB8"},      // trade mark, Y diaeresis
        {"\x81\x8D\x9D", "\xC2\x81\xC2\x8D\xC2\x9D"},  // undefined bytes: the C1 controls of their value
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
        {"caf\xE9 \x93x\x94", "caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.ansi;
}

TEST(Windows1252, CaseRules) {
    // Case pairs can lie in the 0x80–0x9F range (0xFF with 0x9F, 0x9A with 0x8A), while bytes
    // without a partner, such as 0xF7 and 0xDF, stay as they are.
    EXPECT_EQ(AnsiUpperCase("abc\xE9\xF7\xFF\x9A\xDF"), "ABC\xC9\xF7\x9F\x8A\xDF");
    EXPECT_EQ(AnsiLowerCase("ABC\xC9\xD7\x9F"), "abc\xE9\xD7\xFF");
}

}  // namespace
}  // namespace pw
