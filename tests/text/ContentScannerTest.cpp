/*
 * Checks ScanContentBytes, which turns raw content-stream bytes into lines built from literal
 * strings. The cases pin down the line-break rules. Td, TD and T* break, while Tm and TM break
 * only when their sixth operand differs from the remembered one. Consecutive moves give one break,
 * and ' and " never break. Escapes, unbalanced parentheses, hex strings and truncated data are
 * covered too. An operator counts only when a well-formed number, separated by whitespace, stands
 * right before it.
 */
#include <gtest/gtest.h>

#include "engine/text/ExPDFDocument.h"

namespace kp {
namespace {

using Lines = std::vector<std::string>;

// Copying into a vector lets a whole result be compared with EXPECT_EQ and printed on failure.
Lines Scan(std::string_view content) {
    const pw::TStringList list = ScanContentBytes(content);
    Lines lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
    return lines;
}

// why is printed when a case fails. An empty lines vector means no output at all, which differs
// from a single empty line.
struct ScanCase {
    const char* why;
    std::string content;
    Lines lines;
};

// A pending break is written only when a later string arrives, so a leading Td gives an empty
// first line and a trailing move adds nothing. The first Tm only records its operand, unlike Td.
// An operand of -1 is neither recorded nor compared, so it never breaks.
TEST(ContentScanner, Cases) {
    const ScanCase cases[] = {
        {"Td always breaks, so the first line is empty", "BT /F1 12 Tf 72 712 Td (Hello World) Tj ET", {"", "Hello World"}},
        {"Tm breaks when its f operand changes", "BT 1 0 0 1 72 700 Tm (A) Tj ET BT 1 0 0 1 72 686 Tm (B) Tj ET", {"A", "B"}},
        {"an unchanged f operand joins", "BT 1 0 0 1 72 700 Tm (A) Tj ET BT 1 0 0 1 80 700 Tm (B) Tj ET", {"AB"}},
        {"kerning numbers in TJ are ignored", "[(Hel) -250 (lo)] TJ", {"Hello"}},
        {"strings join without a line-moving operator", "(Hello) Tj (World) Tj", {"HelloWorld"}},
        {"T* breaks", "(A) Tj T* (B) Tj", {"A", "B"}},
        {"several moves give one line", "0 -14 Td 0 -14 Td (A) Tj", {"", "A"}},
        {"an empty string flushes an empty line", "(A) Tj 0 -14 Td () Tj 0 -14 Td (B) Tj", {"A", "", "B"}},
        {"escaped parenthesis", "(a\\)b) Tj", {"a)b"}},
        {"escaped backslash", "(x\\\\y) Tj", {"x\\y"}},
        {"octal escapes are not decoded", "(\\101) Tj", {"101"}},
        {"\\n gives n", "(a\\nb) Tj", {"anb"}},
        {"parentheses are not counted", "(a(b)c) Tj", {"a(b"}},
        {"hex strings add nothing", "<48656C6C6F> Tj", {}},
        {"strings in property lists are copied", "/Span <</ActualText (x)>> BDC (y) Tj EMC", {"xy"}},
        {"' and \" do not break", "(A) Tj (B) ' 1 2 (C) \"", {"ABC"}},
        {"TD and TM count", "10 20 TD (A) Tj 1 0 0 1 0 20 TM (B) Tj 1 0 0 1 0 30 TM (C) Tj", {"", "AB", "C"}},
        {"-1 is never remembered", "1 0 0 1 0 -1 Tm (A) Tj 1 0 0 1 0 5 Tm (B) Tj 1 0 0 1 0 -1 Tm (C) Tj",
         {"ABC"}},
        {"line ends and zero bytes inside strings are kept", std::string("(a\r\nb\0c) Tj", 12), {std::string("a\r\nb\0c", 6)}},
        {"a backslash before a line end keeps the line end", "(a\\\nb) Tj", {"a\nb"}},
        {"bytes above 127 unchanged", "(caf\xE9) Tj", {"caf\xE9"}},
        {"break pending at the end adds nothing", "(A) Tj 0 -14 Td", {"A"}},
        {"the byte after the operator is only tested for a string", "72 712 Td(Hi) Tj", {"", "Hi"}},
        {"two spaces before the operator", "(A) Tj 0 -14  Td (B) Tj", {"A", "B"}},
        {"three spaces before the operator", "(A) Tj 0 -14   Td (B) Tj", {"A", "B"}},
        // With four or more blanks the move would go back before the operator; the scan stays and ends.
        {"four spaces before the operator", "(A) Tj 0 -14    Td (B) Tj", {"A", "B"}},
        {"many spaces before Tm", "1 0 0 1 0 5          Tm (A) Tj 1 0 0 1 0 6              Tm (B) Tj", {"A", "B"}},
        {"a string without its closing parenthesis runs to the end", "(abc", {"abc"}},
        {"a backslash as the last byte", "(ab\\", {"ab"}},
        {"the last byte begins nothing", "(A) Tj (", {"A"}},
        {"the operand may end the data", "5 Td", {}},
        {"empty data", "", {}},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(Scan(c.content), c.lines) << c.why;
}

// Every whitespace byte, including NUL, form feed and a CR LF pair, ends the operand just as a
// space does, so an operator on its own line still counts.
TEST(ContentScanner, AnyWhiteSpaceDelimitsTheOperand) {
    const std::string blanks[] = {"\n", "\r", "\r\n", "\t", "\f", std::string("\0", 1), " \n"};
    for (const std::string& blank : blanks) {
        const ScanCase cases[] = {
            {"Td on the next line", "(A) Tj 72 700" + blank + "Td (B) Tj", {"A", "B"}},
            {"TD on the next line", "(A) Tj 72" + blank + "700" + blank + "TD (B) Tj", {"A", "B"}},
            {"Tm on the next line", "1 0 0 1 72 700" + blank + "Tm (A) Tj 1 0 0 1 72 686" + blank + "Tm (B) Tj",
             {"A", "B"}},
            {"an unchanged f on the next line joins", "1 0 0 1 72 700 Tm (A) Tj 1 0 0 1 80 700" + blank + "Tm (B) Tj",
             {"AB"}},
        };
        // blank[0] is printed as a number because most of these bytes do not print.
        for (const ScanCase& c : cases) EXPECT_EQ(Scan(c.content), c.lines) << c.why << ", blank " << int(blank[0]);
    }
}

// When the text before an operator is not a clean number, the operator is passed over. That covers
// a name, digits run into the operator, two decimal points, a comma, a letter, or nothing at all.
// No break is made, and a skipped Tm leaves the remembered operand unchanged.
TEST(ContentScanner, OperandThatIsNotANumberPassesItsOperatorOver) {
    const ScanCase cases[] = {
        {"a tag is a name, not an operator", "/TD0 gs (A) Tj 0 -14 Td (B) Tj", {"A", "B"}},
        {"T* inside a name does not break", "(A) Tj /XT* BMC (B) Tj /T* BMC (C) Tj", {"ABC"}},
        {"operand run into the operator", "(A) Tj 72 700Td (B) Tj", {"AB"}},
        {"two decimal points", "(A) Tj 72 1.2.3 Td (B) Tj", {"AB"}},
        {"a decimal comma", "(A) Tj 72 1,5 TD (B) Tj", {"AB"}},
        {"a letter among the digits", "(A) Tj 1 0 0 1 0 7O0 Tm (B) Tj", {"AB"}},
        {"nothing but blanks before the operator", "  Td (A) Tj", {"A"}},
        {"the operator first", "Tm (A) Tj", {"A"}},
        // The bad Tm leaves the remembered 5, so the next 5 joins.
        {"the vertical position stays", "1 0 0 1 0 5 Tm (A) Tj 1 0 0 1 0 x Tm (B) Tj 1 0 0 1 0 5 Tm (C) Tj", {"ABC"}},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(Scan(c.content), c.lines) << c.why;
}

}  // namespace
}  // namespace kp
