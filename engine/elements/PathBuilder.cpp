/*
 * Collects segments into one pending path element and appends that path to the page's list when it
 * is finished. Each point is converted from upward points to the caller's unit, measured down from
 * the page top (y becomes pageHeight - y). Pending creates the path lazily, so segments that
 * arrive without a preceding m still get a path. Finish moves the path into the list, applies the
 * paint state and the closed flag, and then resets the flag.
 */
#include "engine/elements/PathBuilder.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace kp {

PathBuilder::PathBuilder(TkpPDFPageElementList& list, int32_t pageNumber, const UnitConverter& units,
                               TkpMeasurementUnit unit, double pageHeight)
    : list_(list), page_(pageNumber), units_(units), unit_(unit), pageHeight_(pageHeight) {}

TkpPDFPathElement& PathBuilder::Pending() {
    if (!pending_) {
        pending_ = std::make_unique<TkpPDFPathElement>();
        pending_->PageNumber = page_;
    }
    return *pending_;
}

template <typename T>
std::unique_ptr<T> PathBuilder::Segment() const {
    auto segment = std::make_unique<T>();
    segment->PageNumber = page_;
    return segment;
}

void PathBuilder::Move(const PaintState& paint) {
    // A pending path is finished as stroked, not filled, with whatever paint the caller passed;
    // then a new empty path starts.
    if (pending_) Finish(false, true, paint);
    Pending();
}

void PathBuilder::Line(PathPoint from, PathPoint to, double scaleX, double scaleY) {
    auto line = Segment<TkpPDFLineElement>();
    line->X = X(from.X);
    line->Y = Y(from.Y);
    line->X2 = X(to.X);
    line->Y2 = Y(to.Y);
    line->Width = scaleX;
    line->Height = scaleY;
    Pending().Segments.Add(std::move(line));
}

void PathBuilder::Rectangle(PathPoint corner, PathPoint far) {
    auto rectangle = Segment<TkpPDFRectangleElement>();
    rectangle->X = X(corner.X);
    rectangle->Y = Y(corner.Y);
    rectangle->X2 = X(far.X);
    rectangle->Y2 = Y(far.Y);
    Pending().Segments.Add(std::move(rectangle));
}

void PathBuilder::Curve(PathPoint start, PathPoint control1, PathPoint control2, PathPoint end) {
    // Rounding happens after conversion, in the unit: a converted value of 10.5 becomes 10 (ties
    // to even), and a value past the 32-bit range is clamped to INT32_MIN or INT32_MAX.
    auto whole = [&](long double points) {
        const int64_t value = pw::RoundHalfEven(units_.FromPointsExtended(points, unit_));
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    auto curve = Segment<TkpPDFCurveElement>();
    const PathPoint points[] = {start, control1, control2, end};
    for (size_t i = 0; i < 4; ++i) {
        curve->Points[i].X = whole(points[i].X);
        // Y is flipped before conversion, as in Y(): on a 792-point page, y = 92 becomes 700
        // points from the top.
        curve->Points[i].Y = whole(static_cast<long double>(pageHeight_) - points[i].Y);
    }
    Pending().Segments.Add(std::move(curve));
}

void PathBuilder::Paint(bool fill, bool stroke, const PaintState& paint) {
    // With nothing pending, nothing is appended and closed_ is left as it was.
    if (pending_) Finish(fill, stroke, paint);
}

void PathBuilder::Finish(bool fill, bool stroke, const PaintState& paint) {
    std::unique_ptr<TkpPDFPathElement> path = std::move(pending_);
    if (fill) {
        path->Filled = true;
        path->FillColor = paint.FillColor;
    }
    if (stroke) {
        path->Stroked = true;
        path->StrokeColor = paint.StrokeColor;
    }
    // Without a w, the path keeps LineWidth 0.
    if (paint.LineWidth) path->LineWidth = *paint.LineWidth;
    path->Closed = closed_;
    closed_ = false;
    list_.Add(std::move(path));
}

}  // namespace kp
