// ContentLexer: the operands each operator receives, for the token forms real content streams use.
#include "engine/glyphs/ContentLexer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kp::glyphs {
namespace {

// Each operator with its operands written back in one line: numbers as %g, names with "/", strings as
// (bytes), arrays and dictionaries as [..] and <<..>>, other operands as "?".
std::vector<std::string> Describe(std::string_view content) {
    ContentLexer lexer(content);
    std::vector<std::string> lines;
    // The lambda is held in a std::function so that it can call itself for the items of an array
    // or dictionary. Per the "dictionaries_and_nested_containers" case, a container nested inside
    // a dictionary comes back as "?", while the items of a top-level array or dictionary are
    // listed.
    std::function<std::string(const Operand&)> describe = [&](const Operand& operand) -> std::string {
        switch (operand.Kind) {
            case OperandKind::Number: {
                char text[32];
                // %g drops a trailing point and zeros and adds a leading zero, so "4." is written
                // "4" and ".5" is written "0.5", as the "numbers" case expects.
                std::snprintf(text, sizeof text, "%g", operand.Number);
                return text;
            }
            case OperandKind::Name: return "/" + std::string(lexer.NameOf(operand));
            case OperandKind::String: return "(" + std::string(lexer.BytesOf(operand)) + ")";
            case OperandKind::Array:
            case OperandKind::Dictionary: {
                std::string text = operand.Kind == OperandKind::Array ? "[" : "<<";
                for (const Operand& item : lexer.ItemsOf(operand)) text += describe(item) + " ";
                return text + (operand.Kind == OperandKind::Array ? "]" : ">>");
            }
            // Per the "keywords_and_stray_delimiters" case, true, false, null and stray ")", "}"
            // and "{" arrive here and are written as "?".
            case OperandKind::Other: break;
        }
        return "?";
    };
    // NextOperator returns false at the end of the content. An unterminated string also ends it,
    // which is why that case expects no lines at all.
    while (lexer.NextOperator()) {
        std::string line;
        for (const Operand& operand : lexer.Operands()) line += describe(operand) + " ";
        line += lexer.Operator();
        // The skip must come before the next NextOperator call. Otherwise bytes in the image data
        // such as "(Tj)" or the "EI" inside "EIx" would be read as operators. With the skip, only
        // "BI" is reported and nothing up to the real EI.
        if (lexer.Operator() == "BI") lexer.SkipInlineImage();
        lines.push_back(line);
    }
    return lines;
}

// One table row: the test's name suffix, the content bytes, and the expected line for each
// operator in order.
struct LexerCase {
    const char* name;
    std::string content;
    std::vector<std::string> operators;
};

class ContentLexerCases : public testing::TestWithParam<LexerCase> {};

TEST_P(ContentLexerCases, GivesEachOperatorItsOperands) { EXPECT_EQ(Describe(GetParam().content), GetParam().operators); }

// The last argument names each instantiation after its row's name, so a failure shows which token
// form broke.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ContentLexerCases,
    testing::Values(
        LexerCase{"numbers", "1 -2.5 .5 +3 -.25 4. Tx", {"1 -2.5 0.5 3 -0.25 4 Tx"}},
        // Producers' oddities: a doubled sign, a second point; read as far as they make sense.
        LexerCase{"odd_numbers", "--5 1.2.3 Tx", {"-5 1.2 Tx"}},
        LexerCase{"every_white_space_and_no_space_before_delimiters",
                  std::string("/F1\f12\tTf\r[(a)-3(b)]TJ(c)Tj<41>Tj\0Q", 35),
                  {"/F1 12 Tf", "[(a) -3 (b) ] TJ", "(c) Tj", "(A) Tj", "Q"}},
        LexerCase{"literal_escapes",
                  "(a\\(b\\)c\\\\d\\n\\101\\0611\\x) Tj (nest(ed) ok) Tj (line\\\ncontinued) Tj",
                  {"(a(b)c\\d\nA11x) Tj", "(nest(ed) ok) Tj", "(linecontinued) Tj"}},
        LexerCase{"hex_with_white_space_and_odd_digit", "<48 65\n6C6c6F 7> Tj", {"(Hellop) Tj"}},
        LexerCase{"comments", "% a comment (not a string) Tj\n1 w % trailing\nQ", {"1 w", "Q"}},
        LexerCase{"dictionaries_and_nested_containers",
                  "/Span << /ActualText (word) /Nested << /A 1 >> /Arr [1 [2]] >> BDC EMC",
                  {"/Span <</ActualText (word) /Nested ? /Arr ? >> BDC", "EMC"}},
        LexerCase{"keywords_and_stray_delimiters", "true false null ) } { Tx", {"? ? ? ? ? ? Tx"}},
        // The image data hold bytes that would read as operators and an "EI" inside a word.
        LexerCase{"inline_image_data_skipped",
                  "BI /W 4 /H 1 /BPC 8 /CS /G ID \x01(Tj) EIx Tj\nEI Q",
                  {"BI", "Q"}},
        LexerCase{"unterminated_string_ends_the_content", "(never closed Tj", {}}),
    [](const testing::TestParamInfo<LexerCase>& info) { return std::string(info.param.name); });

// LastOperands(2) gives the name /P and the dictionary. BytesOf returns the hex string's raw bytes
// FE FF 00 41, not decoded text. Lookup gives null for an absent key and for an operand that is
// not a dictionary.
TEST(ContentLexer, LooksUpDictionaryKeys) {
    ContentLexer lexer("/P << /MCID 3 /ActualText <FEFF0041> >> BDC");
    ASSERT_TRUE(lexer.NextOperator());
    const auto operands = lexer.LastOperands(2);
    ASSERT_EQ(operands.size(), 2u);
    const Operand* actual = lexer.Lookup(operands[1], "ActualText");
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(lexer.BytesOf(*actual), std::string("\xFE\xFF\x00\x41", 4));
    EXPECT_EQ(lexer.Lookup(operands[1], "Missing"), nullptr);
    EXPECT_EQ(lexer.Lookup(operands[0], "MCID"), nullptr);  // a name is no dictionary
}

// This feeds 3 * kMaxOperands + 5 numbers and then "(x) Tj". The stack must stay within
// kMaxOperands, yet the operand just before Tj must still be there, so the numbers that go are not
// the latest ones.
TEST(ContentLexer, GarbageWithoutOperatorsKeepsTheStackBounded) {
    std::string content;
    for (size_t at = 0; at < ContentLexer::kMaxOperands * 3 + 5; ++at) content += "1 ";
    content += "(x) Tj";
    ContentLexer lexer(content);
    ASSERT_TRUE(lexer.NextOperator());
    EXPECT_LE(lexer.Operands().size(), ContentLexer::kMaxOperands);
    EXPECT_EQ(lexer.Operator(), "Tj");
    ASSERT_FALSE(lexer.LastOperands(1).empty());
    EXPECT_EQ(lexer.BytesOf(lexer.LastOperands(1)[0]), "x");
}

}  // namespace
}  // namespace kp::glyphs
