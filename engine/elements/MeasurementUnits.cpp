/*
 * Converts lengths from points, and from pixels by way of points, into the requested unit. Every
 * step is evaluated in long double and narrowed only when the result is returned.
 */
#include "engine/elements/MeasurementUnits.h"

namespace kp {

namespace {
// Points per millimetre and inches per twip, as extended-precision constants.
constexpr long double kPointsPerMM = 2.83464L;
constexpr long double kPointsPerTwip = 0.05L;
constexpr long double kPointsPerInch = 72.0L;
}  // namespace

UnitConverter::UnitConverter(int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch), pixelsPerPoint_(static_cast<double>(pixelsPerInch / kPointsPerInch)) {}

long double UnitConverter::FromPointsExtended(long double points, TkpMeasurementUnit unit) const {
    switch (unit) {
        case muPixels: return points * pixelsPerPoint_;
        case muPoints: return points;
        case muInches: return points / kPointsPerInch;
        case muMM: return points / kPointsPerMM;
        case muTwips: return points / kPointsPerTwip;
    }
    // Reached only for a value outside the enumerated units; the length is then left in points.
    return points;
}

double UnitConverter::PixelsToPoints(long double pixels) const {
    return static_cast<double>(pixels / pixelsPerInch_ * kPointsPerInch);
}

double UnitConverter::FromPixels(long double pixels, TkpMeasurementUnit unit) const {
    // Pixels asked for in pixels are returned as they are, without a round trip through points
    // that could change the last digits.
    if (unit == muPixels) return static_cast<double>(pixels);
    return FromPoints(pixels / pixelsPerInch_ * kPointsPerInch, unit);
}

}  // namespace kp
