#pragma once
// Conversion of lengths between PDF points and the unit a caller asks page elements in. The factor from
// points to pixels, pixels per inch / 72, is worked out once in extended precision and kept as a double; at
// 96 pixels per inch a point is 4/3 of a pixel. Each conversion is evaluated in extended precision and
// stored as a double, so that positions compare equal exactly when the same arithmetic made them.

#include "engine/document/DocumentTypes.h"

namespace kp {

class UnitConverter {
public:
    explicit UnitConverter(int pixelsPerInch);

    int PixelsPerInch() const { return pixelsPerInch_; }
    double PixelsPerPoint() const { return pixelsPerPoint_; }
    // A length in points in the unit.
    double FromPoints(long double points, TkpMeasurementUnit unit) const {
        return static_cast<double>(FromPointsExtended(points, unit));
    }
    // The same before it is stored as a double, for sums that are stored only once complete.
    long double FromPointsExtended(long double points, TkpMeasurementUnit unit) const;
    // A length in pixels back in points.
    double PixelsToPoints(long double pixels) const;
    // A length in pixels in the unit.
    double FromPixels(long double pixels, TkpMeasurementUnit unit) const;

private:
    int pixelsPerInch_;
    double pixelsPerPoint_;
};

}  // namespace kp
