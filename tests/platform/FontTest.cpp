/*
 * Checks how a TFont's point size and its pixel height convert into each other through the font's
 * pixels per inch.
 */
#include <gtest/gtest.h>

#include "platform/Font.h"

namespace pw {
namespace {

TEST(Font, SizeAndPixelHeightFollowThePixelsPerInch) {
    const TFont fresh;
    EXPECT_EQ(fresh.Name(), kDefaultFontName);
    EXPECT_EQ(fresh.Style(), 0);
    EXPECT_EQ(fresh.Size(), kDefaultFontSize);
    EXPECT_EQ(fresh.Height(), -11) << "8 points at 96 pixels per inch: 10.67 pixels";

    struct Row {
        int ppi, points, height;
        const char* why;
    } rows[] = {
        {96, 12, -16, "an exact conversion"},
        {96, 10, -13, "13.33 rounds down"},
        {96, 9, -12, "12.0"},
        {72, 7, -7, "one point per pixel"},
        {144, 3, -6, "6.0"},
        {96, -12, 16, "a negative size is a cell height"},
        {96, 0, 0, "zero stays zero"},
        {120, 3, -5, "halves away from zero: 5.0"},
        {96, 3, -4, "4.0"},
        {96, 15, -20, "20.0"},
        {60, 6, -5, "halves away from zero: 5.0"},
        {108, 2, -3, "3.0"},
        {84, 3, -4, "3.5 rounds away from zero"},
    };
    // Height is minus the rounded value of points × ppi / 72: for 84 ppi and 3 points that is 3.5,
    // rounded away from zero to 4, giving -4.
    for (const Row& row : rows) {
        TFont font(row.ppi);
        font.SetSize(row.points);
        EXPECT_EQ(font.Height(), row.height) << row.why;
    }
    TFont font;
    // The way back goes from pixels to points at the default ppi: 13 × 72 / 96 = 9.75, which
    // rounds to 10.
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
    font.SetHeight(-13);
    EXPECT_EQ(font.Size(), 10) << "9.75 points";
}

}  // namespace
}  // namespace pw
