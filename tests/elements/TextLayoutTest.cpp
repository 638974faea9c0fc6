/*
 * Checks that LayoutTextLines turns positioned page elements into text lines on a character grid.
 * Two helpers build a TkpPDFPageElementList from Placement rows and read the resulting lines back
 * as strings. The tests trace X and Y through the grid's rounding, the per-gap and per-page caps
 * on empty lines and spaces, and the text element attached to each line. A plain selection sort
 * serves as the reference for the order in which LayoutTextLines leaves the list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/elements/TextLayout.h"

namespace kp {
namespace {

// One element to place; count goes into CharCount as given, so it need not match text's length,
// and a set image flag makes a picture that keeps only x and y.
struct Placement {
    double x, y;
    std::string text;
    int32_t count;
    bool image = false;
};

// Builds the list in the given order so that the layout, not the input, must supply the sort.
TkpPDFPageElementList Elements(const std::vector<Placement>& placements) {
    TkpPDFPageElementList list;
    for (const Placement& placement : placements) {
        std::unique_ptr<TkpPDFPageElement> element;
        if (placement.image) {
            element = std::make_unique<TkpPDFImageElement>();
        } else {
            auto text = std::make_unique<TkpPDFTextElement>();
            text->Text = placement.text;
            text->CharCount = placement.count;
            // A fixed colour lets AttachedElementDescribesTheFirstRun check that the colour is
            // copied to the line's element.
            text->Color = 0x123456;
            element = std::move(text);
        }
        element->X = placement.x;
        element->Y = placement.y;
        list.Add(std::move(element));
    }
    return list;
}

// Runs the layout on fresh elements and copies each line's string out of the returned list.
std::vector<std::string> Lines(const std::vector<Placement>& placements) {
    TkpPDFPageElementList list = Elements(placements);
    const pw::TStringList lines = LayoutTextLines(list);
    std::vector<std::string> result;
    for (int i = 0; i < lines.Count(); ++i) result.push_back(lines.Strings(i));
    return result;
}

// The grid is 7 pixels per column and 14 per line, with halves rounded to even: "Hello" at (14,
// 28) gives 14 / 7 = 2 spaces and 28 / 14 = 2 empty lines before it, and "World" at 70 follows the
// end 14 + 7 × 5 = 49 by (70 - 49) / 7 = 3 spaces.
TEST(TextLayout, RunsOnTheCharacterGrid) {
    using L = std::vector<std::string>;
    struct Row {
        std::vector<Placement> placements;
        L lines;
        const char* why;
    } rows[] = {
        {{}, {}, "no elements"},
        {{{70, 28, "World", 5}, {0, 56, "Next", 4}, {14, 28, "Hello", 5}},
         {"", "", "  Hello   World", "", "", "Next"}, "lines, gaps and empty lines in any input order"},
        {{{10.5, 21, "A", 1}}, {"", "", "  A"}, "nearest(1.5) is 2 for both"},
        {{{17.5, 0, "A", 1}}, {"  A"}, "nearest(2.5) is 2"},
        {{{3.4, 0, "A", 1}}, {"A"}, ""},
        {{{0, 0, "Hello", 5}, {49, 0, "B", 1}}, {"Hello  B"}, "gap after the assumed end X + 7 × count"},
        {{{0, 0, "Hello", 5}, {20, 0, "B", 1}}, {"HelloB"}, "runs that overlap abut"},
        {{{0, 0, "A", 1}, {0, 0.001, "B", 1}}, {"A", "B"}, "any difference in Y is another line"},
        {{{0, 0, "A", 1}, {0, 7, "B", 1}, {0, 28, "C", 1}, {0, 49, "D", 1}}, {"A", "B", "", "", "C", "", "", "D"},
         "7 pixels: none (nearest(0.5) = 0); 21: two (nearest(1.5) = 2)"},
        {{{0, 0, "", 3}, {28, 0, "X", 1}}, {" X"}, "an empty run counts for the next gap: (28 - 21) / 7"},
        {{{0, 0, "A", 1}, {0, 28, "", 0, true}, {0, 42, "B", 1}}, {"A", "", "B"},
         "empty lines counted from a picture between the lines: (42 - 28) / 14"},
        {{{0, 0, "", 0, true}, {0, 28, "A", 1}}, {"", "", "A"}, "a picture before the first line changes nothing"},
        {{{0, 14, "A", 1}, {3, 14, "", 0, true}, {21, 14, "B", 1}}, {"", "A  B"},
         "a picture on a line adds neither text nor width"},
    };
    // The row's why text names the failing case, because all rows share one test.
    for (const Row& row : rows) EXPECT_EQ(Lines(row.placements), row.lines) << row.why;
}

TEST(TextLayout, HugeAndNonFinitePositionsAreBounded) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::string> lines =
        Lines({{1e300, 0, "far", 3}, {nan, inf, "nan", 3}, {-1e300, 1e300, "low", 3}});
    // The first line holds "nan" and "far", then the run 1e300 pixels down is preceded by
    // kMaxLayoutRepeat empty lines, giving 1 + kMaxLayoutRepeat + 1 lines in all.
    ASSERT_EQ(lines.size(), static_cast<size_t>(2 + kMaxLayoutRepeat));
    // Both NaN and infinity are placed at 0, so "nan" sorts before "far", and the 1e300-pixel gap
    // is cut to kMaxLayoutRepeat spaces.
    EXPECT_EQ(lines[0], "nan" + std::string(static_cast<size_t>(kMaxLayoutRepeat), ' ') + "far")
        << "non-finite positions count as 0; a gap of 1e300 pixels is bounded";
    EXPECT_EQ(lines[1], "") << "as are the empty lines before a run 1e300 pixels down";
    // A position of -1e300 gives no indentation.
    EXPECT_EQ(lines.back(), "low");
}

// Runs far apart, each gap at the per-gap cap: the page's budgets go to the first gaps, later gaps give
// nothing, and every run is still written in order.
TEST(TextLayout, PageBudgetsBoundEmptyLinesAndSpaces) {
    constexpr int kRuns = 2000;
    constexpr int64_t kGapsWithinBudget = kMaxPageEmptyLines / kMaxLayoutRepeat;  // 10 gaps of 10,000 lines
    std::vector<Placement> down;
    std::vector<Placement> right;
    for (int k = 0; k < kRuns; ++k) {
        const std::string text = "r" + std::to_string(k);
        // Every gap of 1e6 pixels is far above the per-gap cap, so each gap on its own would ask
        // for the full kMaxLayoutRepeat.
        const double far = (k + 1) * 1e6;
        down.push_back({0, far, text, static_cast<int32_t>(text.size())});
        right.push_back({far, 0, text, static_cast<int32_t>(text.size())});
    }

    const std::vector<std::string> lines = Lines(down);
    // Only the first kGapsWithinBudget gaps get empty lines, and those add exactly
    // kMaxPageEmptyLines, plus one line per run.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kMaxPageEmptyLines + kRuns));
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
        if (!line.empty()) texts.push_back(line);
    }
    std::vector<std::string> expected;
    for (const Placement& placement : down) expected.push_back(placement.text);
    EXPECT_EQ(texts, expected) << "every run, in order, one per line";
    // Each gap within the budget makes a block of kMaxLayoutRepeat empty lines and one run, so the
    // run closing gap k sits at index (k + 1) × (kMaxLayoutRepeat + 1) - 1.
    const auto lastWithin = static_cast<size_t>(kGapsWithinBudget * (kMaxLayoutRepeat + 1) - 1);
    EXPECT_EQ(lines[lastWithin], "r" + std::to_string(kGapsWithinBudget - 1));
    EXPECT_EQ(lines[lastWithin - 1], "") << "the last gap within the budget gets all its empty lines";
    EXPECT_EQ(lines[lastWithin + 1], "r" + std::to_string(kGapsWithinBudget)) << "the next gap gets none";

    const std::vector<std::string> line = Lines(right);
    // Every run has Y 0, so all runs share one line.
    ASSERT_EQ(line.size(), 1u);
    std::string joined;
    size_t spaces = 0;
    for (const char c : line[0]) {
        if (c == ' ') {
            ++spaces;
        } else {
            joined += c;
        }
    }
    EXPECT_EQ(spaces, static_cast<size_t>(kMaxPageSpaces)) << "indentation and gaps share the budget";
    std::string expectedJoined;
    for (const Placement& placement : right) expectedJoined += placement.text;
    EXPECT_EQ(joined, expectedJoined) << "every run, in order";
    // "r1998" and "r1999" both have five characters, so the last ten characters show the two final
    // runs with no space between them.
    EXPECT_EQ(line[0].substr(line[0].size() - 10), "r1998r1999") << "runs past the budget abut";
}

TEST(TextLayout, AttachedElementDescribesTheFirstRun) {
    // Both runs lie on Y 28, so the text line comes after two empty lines.
    TkpPDFPageElementList list = Elements({{14, 28, "Hello", 5}, {70, 28, "World", 5}});
    ElementAs<TkpPDFTextElement>(list.Items(0))->Font.SetName("Arial");
    ElementAs<TkpPDFTextElement>(list.Items(0))->PageNumber = 3;
    const pw::TStringList lines = LayoutTextLines(list);
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Objects(0), nullptr) << "empty lines carry nothing";
    // Each text line's Objects slot holds a new TkpPDFTextElement built from the line's first run,
    // not one of the list's elements.
    const auto* first = dynamic_cast<const TkpPDFTextElement*>(lines.Objects(2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, "Hello") << "the first run's text only";
    EXPECT_EQ(first->Font.Name(), "Arial");
    EXPECT_EQ(first->PageNumber, 3);
    EXPECT_EQ(first->X, 14);
    EXPECT_EQ(first->Color, 0x123456);
    // CharCount is 0 here although the run had 5, which shows that only the fields checked above
    // are copied.
    EXPECT_EQ(first->CharCount, 0) << "everything else keeps its default";
}

// The two selection sorts, as written: the reference for the order of equal keys.
std::vector<std::string> SelectionSorted(std::vector<Placement> placements) {
    // The first pass orders by Y alone. It takes the first strictly smaller Y and swaps, so runs
    // with equal Y can change their relative order.
    const size_t n = placements.size();
    for (size_t p = 0; p + 1 < n; ++p) {
        size_t candidate = p;
        for (size_t q = p + 1; q < n; ++q) {
            if (placements[q].y < placements[candidate].y) candidate = q;
        }
        if (candidate != p) std::swap(placements[p], placements[candidate]);
    }
    for (size_t p = 0; p + 1 < n; ++p) {
        size_t candidate = p;
        // The inner loop stops at the first Y that differs from placements[p], so X is compared
        // only inside a block of equal Y.
        for (size_t q = p + 1; q < n && placements[q].y == placements[p].y; ++q) {
            if (placements[q].x < placements[candidate].x) candidate = q;
        }
        if (candidate != p) std::swap(placements[p], placements[candidate]);
    }
    std::vector<std::string> order;
    for (const Placement& placement : placements) order.push_back(placement.text);
    return order;
}

TEST(TextLayout, SortOrderIsTheSelectionSortsOrderWithManyTies) {
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        std::vector<Placement> placements;
        // Small ranges (X in 0–4, Y in 0–3) with up to 300 runs force many equal keys, where an
        // unstable sort differs from a stable one. The fixed seed makes every round repeatable.
        const int n = 1 + static_cast<int>(random() % 300);
        for (int k = 0; k < n; ++k) {
            placements.push_back({static_cast<double>(random() % 5), static_cast<double>(random() % 4), std::to_string(k), 1});
        }
        TkpPDFPageElementList list = Elements(placements);
        // The lines are dropped, because the test checks only the order in which LayoutTextLines
        // leaves the list.
        LayoutTextLines(list);
        std::vector<std::string> order;
        for (int32_t k = 0; k < list.Count(); ++k) order.push_back(ElementAs<TkpPDFTextElement>(list.Items(k))->Text);
        EXPECT_EQ(order, SelectionSorted(placements)) << "round " << round;
    }
}

}  // namespace
}  // namespace kp
