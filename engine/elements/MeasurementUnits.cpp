#include "engine/elements/MeasurementUnits.h"

namespace kp {

namespace {
// Points per millimetre and inches per twip, as extended-precision constants.
constexpr long double kPointsPerMM = 2.83464L;
constexpr long double kPointsPerTwip = 0.05L;
constexpr long double kPointsPerInch = 72.0L;
}  // namespace

TkpUnitConverter::TkpUnitConverter(int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch), pixelsPerPoint_(static_cast<double>(pixelsPerInch / kPointsPerInch)) {}

double TkpUnitConverter::FromPoints(long double points, TkpMeasurementUnit unit) const {
    switch (unit) {
        case muPixels: return static_cast<double>(points * pixelsPerPoint_);
        case muPoints: return static_cast<double>(points);
        case muInches: return static_cast<double>(points / kPointsPerInch);
        case muMM: return static_cast<double>(points / kPointsPerMM);
        case muTwips: return static_cast<double>(points / kPointsPerTwip);
    }
    return static_cast<double>(points);
}

double TkpUnitConverter::PixelsToPoints(long double pixels) const {
    return static_cast<double>(pixels / pixelsPerInch_ * kPointsPerInch);
}

double TkpUnitConverter::FromPixels(long double pixels, TkpMeasurementUnit unit) const {
    if (unit == muPixels) return static_cast<double>(pixels);
    return FromPoints(pixels / pixelsPerInch_ * kPointsPerInch, unit);
}

}  // namespace kp
