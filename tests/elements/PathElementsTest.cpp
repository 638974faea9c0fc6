/*
 * Checks how InterpretContent turns the path operators of a page's content into path elements made
 * of line, rectangle and curve segments. The fixture loads a one-page document and runs a given
 * content string against page 1 in a chosen unit and for chosen element kinds. Its helpers fetch a
 * path or a typed segment and throw when the element is of another type. The tests cover which
 * operators finish or drop a path, the painting flags, colours and width, points passed through
 * the transformation and flipped against the 792-point page height, rounding and clamping of curve
 * points, and operators whose operands are not numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/elements/ContentInterpreter.h"
#include "engine/elements/ExProPDFDocument.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// A US Letter page (792 points high); content given to Paths is interpreted as its content.
class PathContent : public ::testing::Test {
protected:
    // Each test gets a freshly loaded one-page document.
    void SetUp() override { document_.LoadFromMemory(test::PdfBuilder::Simple(1).Build()); }

    // A new list is made on every call, so calls do not share elements; by default only paths are
    // asked for, in points.
    std::unique_ptr<TkpPDFPageElementList> Paths(const std::string& content, TkpMeasurementUnit unit = muPoints,
                                                 TkpPageElementKinds kinds = pekPath) {
        auto list = std::make_unique<TkpPDFPageElementList>();
        InterpretContent(Page(document_.Loaded(), 1), kinds, unit, content, *list, document_.TextMeasurer());
        return list;
    }
    // Throwing rather than returning null makes a wrong element type fail the test instead of
    // dereferencing null.
    static const TkpPDFPathElement& Path(const TkpPDFPageElementList& list, int32_t index) {
        const auto* path = ElementAs<TkpPDFPathElement>(list.Items(index));
        if (path == nullptr) throw std::runtime_error("not a path");
        return *path;
    }
    template <typename T>
    static const T& Segment(const TkpPDFPathElement& path, int32_t index) {
        const auto* segment = ElementAs<T>(path.Segments.Items(index));
        if (segment == nullptr) throw std::runtime_error("not that kind of segment");
        return *segment;
    }

    TkpPDFDocument document_;
};

TEST_F(PathContent, StrokedLineInPixels) {
    const auto list = Paths("0 0 m 100 0 l S", muPixels);
    ASSERT_EQ(list->Count(), 1);
    const TkpPDFPathElement& path = Path(*list, 0);
    EXPECT_TRUE(path.Stroked);
    EXPECT_FALSE(path.Filled);
    EXPECT_FALSE(path.Closed);
    EXPECT_EQ(path.PageNumber, 1);
    EXPECT_EQ(path.X, 0);
    ASSERT_EQ(path.Segments.Count(), 1);
    const auto& line = Segment<TkpPDFLineElement>(path, 0);
    EXPECT_DOUBLE_EQ(line.X, 0);
    EXPECT_DOUBLE_EQ(line.Y, 1056);
    EXPECT_NEAR(line.X2, 133.33, 0.005);
    EXPECT_DOUBLE_EQ(line.Y2, 1056);
    EXPECT_EQ(line.Width, 1) << "the transformation's scales, unconverted";
    EXPECT_EQ(line.Height, 1);
}

// The fill colour 0 0 1 rg, blue, is stored as 16711680, that is 0xFF0000, with blue in the high
// byte. The rectangle's y 10 flips to 782, and its top at 10 + 20 flips to 762.
TEST_F(PathContent, FilledRectangle) {
    const auto list = Paths("0 0 1 rg 10 10 50 20 re f");
    ASSERT_EQ(list->Count(), 1);
    const TkpPDFPathElement& path = Path(*list, 0);
    EXPECT_TRUE(path.Filled);
    EXPECT_FALSE(path.Stroked);
    EXPECT_EQ(path.FillColor, 16711680);
    const auto& rectangle = Segment<TkpPDFRectangleElement>(path, 0);
    EXPECT_DOUBLE_EQ(rectangle.X, 10);
    EXPECT_DOUBLE_EQ(rectangle.Y, 782);
    EXPECT_DOUBLE_EQ(rectangle.X2, 60);
    EXPECT_DOUBLE_EQ(rectangle.Y2, 762);
}

TEST_F(PathContent, WhatFinishesOrDropsAPath) {
    struct Row {
        const char* content;
        int paths;
        const char* why;
    } rows[] = {
        {"0 0 m 10 10 l 20 0 m 30 10 l S", 2, "the second m appends the first path as stroked"},
        {"0 0 m 10 10 l n", 0, "n drops the path"},
        {"0 0 100 100 re W n 0 0 m 5 5 l S", 1, "a clipping path is dropped by its n"},
        {"0 0 m 10 10 l", 0, "a path pending when the content ends is not drawn"},
        {"0 0 m 10 10 l f* 0 0 m 1 1 l B* 2 2 m 3 3 l b*", 3, "a * after the painting operator"},
        {"0 0 m 10 10 lS", 0, "operators need white after them: no l, no S"},
        {"(0 0 m 10 10 l S) Tj", 0, "operators inside strings are text"},
        {"/Sh sh 0 0 m 1 1 l 0 g 1 w s", 1, "sh, g and w are no painting operators"},
    };
    // The two-path row shows that a path still pending at the next m is kept as stroked whatever
    // later operator paints.
    for (const Row& row : rows) EXPECT_EQ(Paths(row.content)->Count(), row.paths) << row.why;
    const auto two = Paths("0 0 m 10 10 l 20 0 m 30 10 l f");
    EXPECT_TRUE(Path(*two, 0).Stroked);
    EXPECT_TRUE(Path(*two, 1).Filled);
    EXPECT_FALSE(Path(*two, 1).Stroked);
}

// Stroke 1 0 0 RG (red) is stored as 255 and fill blue as 16711680. The cm scales y by 3, so 2 w
// gives a width of 6.
TEST_F(PathContent, PaintingSetsFlagsColoursAndWidth) {
    const auto list = Paths("1 0 0 RG 0 0 1 rg 2 w 1 0 0 3 0 0 cm 0 0 m 1 1 l h B 0 0 m 1 1 l b 0 0 m 1 1 l s "
                            "0 0 m 1 1 l S");
    ASSERT_EQ(list->Count(), 4);
    const TkpPDFPathElement& fillStroke = Path(*list, 0);
    EXPECT_TRUE(fillStroke.Filled && fillStroke.Stroked && fillStroke.Closed);
    EXPECT_EQ(fillStroke.StrokeColor, 255);
    EXPECT_EQ(fillStroke.FillColor, 16711680);
    EXPECT_DOUBLE_EQ(fillStroke.LineWidth, 6) << "w times the vertical scale";
    EXPECT_TRUE(Path(*list, 1).Closed) << "b closes";
    EXPECT_TRUE(Path(*list, 2).Closed && !Path(*list, 2).Filled) << "s closes and strokes";
    EXPECT_FALSE(Path(*list, 3).Closed) << "the closed flag is cleared by each painting";
    EXPECT_FALSE(Path(*Paths("0 0 m 1 1 l h 5 5 m 6 6 l S"), 1).Closed) << "and by the m that finishes a path";
    EXPECT_FALSE(Path(*Paths("0 0 m 1 1 l h W n 5 5 m 6 6 l S"), 0).Closed) << "and by n";
    EXPECT_EQ(Paths("0 0 m 1 1 l S")->Count(), 1);
    // A path painted without any w has a LineWidth of 0.
    EXPECT_EQ(Path(*Paths("0 0 m 1 1 l S"), 0).LineWidth, 0) << "no w: no width";
}

// The cm doubles and shifts by 100, so (10,10) becomes (120,120), flipped to 792 - 120. The
// rectangle 0 0 5 5 becomes 100 to 110.
TEST_F(PathContent, PointsGoThroughTheTransformation) {
    const auto list = Paths("2 0 0 2 100 100 cm 10 10 m 20 20 l 0 0 5 5 re S");
    const TkpPDFPathElement& path = Path(*list, 0);
    ASSERT_EQ(path.Segments.Count(), 2);
    const auto& line = Segment<TkpPDFLineElement>(path, 0);
    EXPECT_DOUBLE_EQ(line.X, 120);
    EXPECT_DOUBLE_EQ(line.Y, 792 - 120);
    EXPECT_DOUBLE_EQ(line.X2, 140);
    EXPECT_DOUBLE_EQ(line.Y2, 792 - 140);
    EXPECT_EQ(line.Width, 2);
    const auto& rectangle = Segment<TkpPDFRectangleElement>(path, 1);
    EXPECT_DOUBLE_EQ(rectangle.X, 100);
    EXPECT_DOUBLE_EQ(rectangle.X2, 110);
    EXPECT_DOUBLE_EQ(rectangle.Y2, 792 - 110);
}

// Curve points are whole pixels. For example, (10,10) gives x 13.33, rounded to 13, and y (792 -
// 10) × 4/3 = 1042.67, rounded to 1043.
TEST_F(PathContent, CurvesOfEveryFormInWholeNumbers) {
    const auto list = Paths("10 10 m 20 30 40 30 50 10 c 60 20 70 10 v 80 20 90 10 y S", muPixels);
    const TkpPDFPathElement& path = Path(*list, 0);
    ASSERT_EQ(path.Segments.Count(), 3);
    auto point = [](double x, double y) {
        // Points in pixels at 96 per inch, rounded with ties to even.
        return std::make_pair(static_cast<int32_t>(std::nearbyint(x * 4 / 3)), static_cast<int32_t>(std::nearbyint((792 - y) * 4 / 3)));
    };
    auto points = [](const TkpPDFCurveElement& curve) {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const IntPoint& p : curve.Points) result.emplace_back(p.X, p.Y);
        return result;
    };
    using Points = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(points(Segment<TkpPDFCurveElement>(path, 0)),
              (Points{point(10, 10), point(20, 30), point(40, 30), point(50, 10)}));
    EXPECT_EQ(points(Segment<TkpPDFCurveElement>(path, 1)),
              (Points{point(50, 10), point(50, 10), point(60, 20), point(70, 10)})) << "v: the current point first";
    EXPECT_EQ(points(Segment<TkpPDFCurveElement>(path, 2)),
              (Points{point(70, 10), point(80, 20), point(90, 10), point(90, 10)})) << "y: the end point second";
}

// In twips, 1e300 and even 1e12 points (2e13 twips) are beyond int32, so curve points clamp to
// INT32_MAX or INT32_MIN. Because y is flipped, a huge positive y clamps to INT32_MIN. Line
// coordinates are doubles and keep the full 1e300 × 20.
TEST_F(PathContent, ValuesBeyondThirtyTwoBitsAreClamped) {
    const auto list = Paths("0 0 m 1e300 1e300 -1e300 -1e300 1e12 0 c 1e300 1e300 l S", muTwips);
    const TkpPDFPathElement& path = Path(*list, 0);
    const auto& curve = Segment<TkpPDFCurveElement>(path, 0);
    EXPECT_EQ(curve.Points[1].X, INT32_MAX);
    EXPECT_EQ(curve.Points[1].Y, INT32_MIN) << "far above the page is far above its top";
    EXPECT_EQ(curve.Points[2].X, INT32_MIN);
    EXPECT_EQ(curve.Points[2].Y, INT32_MAX);
    EXPECT_EQ(curve.Points[3].X, INT32_MAX);
    EXPECT_DOUBLE_EQ(Segment<TkpPDFLineElement>(path, 1).X2, 1e300 / 0.05);
}

// With pekText alone the path operators yield nothing; the text-only list holds just the Tj's
// element. When both kinds are asked for, the path comes first.
TEST_F(PathContent, OnlyWithPathsAsked) {
    EXPECT_EQ(Paths("0 0 m 100 0 l S", muPoints, pekText)->Count(), 0);
    // The operators move the current point only when paths are asked for.
    const auto text = Paths("BT /F1 12 Tf 0 0 m 100 0 l S (A) Tj ET", muPoints, pekText);
    const auto both = Paths("BT /F1 12 Tf 0 0 m 100 0 l S (A) Tj ET", muPoints, pekText | pekPath);
    ASSERT_EQ(text->Count(), 1);
    ASSERT_EQ(both->Count(), 2);
    EXPECT_NE(ElementAs<TkpPDFPathElement>(both->Items(0)), nullptr);
}

// The l with x as an operand is skipped, so the next l still starts from the point set by m,
// (0,0).
TEST_F(PathContent, OperandThatIsNoNumberPassesItsOperatorOver) {
    const auto list = Paths("0 0 m x 0 l 100 0 l S");
    ASSERT_EQ(list->Count(), 1);
    const TkpPDFPathElement& path = Path(*list, 0);
    ASSERT_EQ(path.Segments.Count(), 1) << "the bad l draws nothing and leaves the current point";
    EXPECT_DOUBLE_EQ(Segment<TkpPDFLineElement>(path, 0).X, 0);
    EXPECT_DOUBLE_EQ(Segment<TkpPDFLineElement>(path, 0).X2, 100);
}

}  // namespace
}  // namespace kp
