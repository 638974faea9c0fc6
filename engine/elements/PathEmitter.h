#pragma once
// The path elements of a page: the path events of the scan handed to a PathBuilder, which appends each
// finished path to the element list. A path still pending at the end of the content is not drawn.

#include "engine/elements/ContentSink.h"
#include "engine/elements/InterpreterPage.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PathBuilder.h"

namespace kp {

class PathEmitter final : public ContentSink {
public:
    PathEmitter(TkpPDFPageElementList& list, const InterpreterPage& page, TkpMeasurementUnit unit)
        : units_(page.PixelsPerInch()), paths_(list, page.PageNumber(), units_, unit, page.PageHeight()) {}

    void PathMove(PathPoint to, const GraphicsState& state) override;
    void PathLine(PathPoint from, PathPoint to, const GraphicsState& state) override;
    void PathRectangle(PathPoint corner, PathPoint far) override { paths_.Rectangle(corner, far); }
    void PathCurve(PathPoint start, PathPoint control1, PathPoint control2, PathPoint end) override {
        paths_.Curve(start, control1, control2, end);
    }
    void PathClose() override { paths_.Close(); }
    void PathPaint(bool fill, bool stroke, const GraphicsState& state) override;
    void PathDiscard() override { paths_.Discard(); }

private:
    UnitConverter units_;  // before paths_, which keeps a reference to it
    PathBuilder paths_;
};

}  // namespace kp
