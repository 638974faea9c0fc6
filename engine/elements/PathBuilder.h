#pragma once
// The path elements of a page: the content interpreter hands each path construction and painting operator
// (m l re c v y h, f F b B s S n) to a PathBuilder with its points already transformed (points, y
// upwards); the builder collects the segments of the pending path and appends the path to the page's
// element list when a painting operator (or the next m) finishes it.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/document/DocumentTypes.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PageElements.h"

namespace kp {

struct PathPoint {
    long double X = 0;
    long double Y = 0;  // upwards, in points
};

// What painting a path takes from the graphics state.
struct PaintState {
    int32_t FillColor = 0;
    int32_t StrokeColor = 0;
    // The line width (w) times the vertical scale of the transformation, when a w was given.
    std::optional<double> LineWidth;
};

class PathBuilder {
public:
    PathBuilder(TkpPDFPageElementList& list, int32_t pageNumber, const UnitConverter& units,
                   TkpMeasurementUnit unit, double pageHeight);

    // m: a pending path is appended as stroked (and its closed flag cleared); a new, empty path becomes the
    // pending one.
    void Move(const PaintState& paint);
    // l: a line from `from` to `to`; Width and Height carry the transformation's scales (unconverted).
    void Line(PathPoint from, PathPoint to, double scaleX, double scaleY);
    // re: a rectangle with corners `corner` and `far`.
    void Rectangle(PathPoint corner, PathPoint far);
    // c, v, y: a curve through the four points, each rounded to whole numbers in the unit (ties to even;
    // values beyond 32 bits are clamped).
    void Curve(PathPoint start, PathPoint control1, PathPoint control2, PathPoint end);
    // h, and b and s before they paint.
    void Close() { closed_ = true; }
    // f F b B s S: the pending path, if any, is appended filled and/or stroked; the closed flag is cleared.
    void Paint(bool fill, bool stroke, const PaintState& paint);
    // n: the pending path is dropped, and with it a close that was meant for it.
    void Discard() {
        pending_.reset();
        closed_ = false;
    }
    bool HasPending() const { return pending_ != nullptr; }

private:
    TkpPDFPathElement& Pending();
    void Finish(bool fill, bool stroke, const PaintState& paint);
    double X(long double x) const { return units_.FromPoints(x, unit_); }
    double Y(long double y) const { return units_.FromPoints(static_cast<long double>(pageHeight_) - y, unit_); }
    template <typename T>
    std::unique_ptr<T> Segment() const;

    TkpPDFPageElementList& list_;
    int32_t page_;
    const UnitConverter& units_;
    TkpMeasurementUnit unit_;
    double pageHeight_;
    std::unique_ptr<TkpPDFPathElement> pending_;
    bool closed_ = false;
};

}  // namespace kp
