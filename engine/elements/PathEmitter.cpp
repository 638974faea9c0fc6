#include "engine/elements/PathEmitter.h"

namespace kp {

void TkpPathEmitter::PathMove(TkpPathPoint, const TkpGraphicsState& state) {
    // The line width is read only when there is a path to finish.
    paths_.Move(paths_.HasPending() ? state.PathPaint() : TkpPathPaint{});
}

void TkpPathEmitter::PathLine(TkpPathPoint from, TkpPathPoint to, const TkpGraphicsState& state) {
    paths_.Line(from, to, state.Mx, state.My);
}

void TkpPathEmitter::PathPaint(bool fill, bool stroke, const TkpGraphicsState& state) {
    paths_.Paint(fill, stroke, state.PathPaint());
}

}  // namespace kp
