#pragma once
// The path elements of a page: the path events of the scan handed to a TkpPathBuilder, which appends each
// finished path to the element list. A path still pending at the end of the content is not drawn.

#include "engine/elements/ContentSink.h"
#include "engine/elements/InterpreterPage.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PathBuilder.h"

namespace kp {

class TkpPathEmitter final : public TkpContentSink {
public:
    TkpPathEmitter(TkpPDFPageElementList& list, const TkpInterpreterPage& page, TkpMeasurementUnit unit)
        : units_(page.PixelsPerInch()), paths_(list, page.PageNumber(), units_, unit, page.PageHeight()) {}

    void PathMove(TkpPathPoint to, const TkpGraphicsState& state) override;
    void PathLine(TkpPathPoint from, TkpPathPoint to, const TkpGraphicsState& state) override;
    void PathRectangle(TkpPathPoint corner, TkpPathPoint far) override { paths_.Rectangle(corner, far); }
    void PathCurve(TkpPathPoint start, TkpPathPoint control1, TkpPathPoint control2, TkpPathPoint end) override {
        paths_.Curve(start, control1, control2, end);
    }
    void PathClose() override { paths_.Close(); }
    void PathPaint(bool fill, bool stroke, const TkpGraphicsState& state) override;
    void PathDiscard() override { paths_.Discard(); }

private:
    TkpUnitConverter units_;  // before paths_, which keeps a reference to it
    TkpPathBuilder paths_;
};

}  // namespace kp
