/*
 * Checks the starting values of new page elements, the element list's ownership, swapping and
 * index checks, and conversion between points, pixels and other measurement units.
 */
#include <gtest/gtest.h>

#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PageElements.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

// Coordinates start at 0 but the Bounds edges start at -1.
TEST(PageElements, NewElementsStartEmpty) {
    const TkpPDFTextElement text;
    EXPECT_EQ(text.Text, "");
    EXPECT_EQ(text.CharCount, 0);
    EXPECT_EQ(text.X, 0);
    EXPECT_EQ(text.Y, 0);
    EXPECT_EQ(text.Font.Name(), pw::kDefaultFontName);
    EXPECT_EQ(text.Font.Size(), pw::kDefaultFontSize);
    EXPECT_EQ(text.Font.Style(), 0);
    EXPECT_EQ(text.Bounds.Left, -1);
    EXPECT_EQ(text.Bounds.Bottom, -1);

    const TkpPDFFormElement form;
    EXPECT_EQ(form.Caption.Bounds.Top, -1) << "a form element's caption is a text element of its own";
    EXPECT_EQ(form.Frame.X2, 0);
    const TkpPDFPathElement path;
    EXPECT_EQ(path.Segments.Count(), 0);
}

// The list takes ownership through unique_ptr. ElementAs gives null when the element is not of the
// asked type, and succeeds for a base type. Indices outside 0 to Count minus 1 raise EListError
// with the index in its message.
TEST(PageElements, ListOwnsItsElementsAndExchangesPositions) {
    TkpPDFPageElementList list;
    auto line = std::make_unique<TkpPDFLineElement>();
    line->X2 = 5;
    list.Add(std::move(line));
    list.Add(std::make_unique<TkpPDFTextElement>());
    auto path = std::make_unique<TkpPDFPathElement>();
    path->Segments.Add(std::make_unique<TkpPDFCurveElement>());
    list.Add(std::move(path));

    list.Exchange(0, 1);
    EXPECT_NE(ElementAs<TkpPDFTextElement>(list.Items(0)), nullptr);
    ASSERT_NE(ElementAs<TkpPDFLineElement>(list.Items(1)), nullptr);
    EXPECT_EQ(ElementAs<TkpPDFLineElement>(list.Items(1))->X2, 5);
    EXPECT_NE(ElementAs<TkpPDFSimplePatternElement>(list.Items(1)), nullptr) << "a line is a simple pattern";
    EXPECT_EQ(ElementAs<TkpPDFRectangleElement>(list.Items(1)), nullptr);
    // With three elements added, 3 is one past the last valid index.
    EXPECT_ERROR(list.Items(3), pw::EListError, "List index out of bounds (3)");
    EXPECT_ERROR(list.Exchange(0, -1), pw::EListError, "List index out of bounds (-1)");
    // Freeing the list frees every element and the segments of the path (checked by the sanitizers).
}

// The converter is built with a pixels-per-inch value against 72 points an inch, so at 96 one
// point is 4/3 pixel and -16 pixels is -12 points. Twips are 20 to the point, giving 1440 for 72.
TEST(MeasurementUnits, PointsInEveryUnit) {
    const UnitConverter at96(96);
    EXPECT_DOUBLE_EQ(at96.FromPoints(72, muInches), 1);
    EXPECT_DOUBLE_EQ(at96.FromPoints(72, muTwips), 1440);
    EXPECT_NEAR(at96.FromPoints(72, muMM), 25.4, 1e-4) << "2.83464 points to the millimetre: 25.40005";
    EXPECT_DOUBLE_EQ(at96.FromPoints(72, muPixels), 96);
    EXPECT_DOUBLE_EQ(at96.FromPoints(72, muPoints), 72);
    EXPECT_DOUBLE_EQ(at96.PixelsPerPoint(), 96.0 / 72.0);
    EXPECT_DOUBLE_EQ(at96.PixelsToPoints(96), 72);
    EXPECT_DOUBLE_EQ(at96.FromPixels(-16, muPoints), -12);
    EXPECT_DOUBLE_EQ(at96.FromPixels(-16, muPixels), -16);

    // At 120 per inch, 72 points is 120 pixels, and 120 pixels is one inch.
    const UnitConverter at120(120);
    EXPECT_DOUBLE_EQ(at120.FromPoints(72, muPixels), 120);
    EXPECT_DOUBLE_EQ(at120.FromPixels(120, muInches), 1);
}

}  // namespace
}  // namespace kp
