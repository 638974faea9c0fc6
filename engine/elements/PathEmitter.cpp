#include "engine/elements/PathEmitter.h"

namespace kp {

void PathEmitter::PathMove(PathPoint, const GraphicsState& state) {
    // The line width is read only when there is a path to finish.
    paths_.Move(paths_.HasPending() ? state.PathPaint() : PaintState{});
}

void PathEmitter::PathLine(PathPoint from, PathPoint to, const GraphicsState& state) {
    paths_.Line(from, to, state.Mx, state.My);
}

void PathEmitter::PathPaint(bool fill, bool stroke, const GraphicsState& state) {
    paths_.Paint(fill, stroke, state.PathPaint());
}

}  // namespace kp
