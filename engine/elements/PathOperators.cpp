/*
 * Decodes the operator letter that Scan found and turns it into path events for every sink.
 * Operator checks the character after the letter, so only whole operators match: re needs e and
 * then white, the painting letters accept white or "*", and the others need white. Operands are
 * read back from the scanner as text. If any operand is not a number, the operator is skipped. re
 * and the construction operators except h move the graphics state's current point to their end
 * point, and the next l, c, v or y starts from it.
 */
#include "engine/elements/PathOperators.h"

#include <cstring>

namespace kp {

void PathOperators::Operator(char op, char next) {
    if (op == 'r') {
        if (next == 'e' && IsPdfWhite(scanner_.Here(2))) Rectangle();
        return;
    }
    const bool painting = std::strchr("fFbBsSn", op) != nullptr;
    // For example, "f*" and "S " pass, while an "f" followed by "i" inside a longer word does not.
    if (!(IsPdfWhite(next) || (painting && next == '*'))) return;
    if (painting) {
        Painting(op);
    } else {
        Construction(op);
    }
}

void PathOperators::Rectangle() {
    const OperandScanner::OperandViews v = scanner_.Operands(4);
    if (!AreNumbers({v[0], v[1], v[2], v[3]})) {
        scanner_.Advance();  // passed over: no rectangle, the current point stays
        return;
    }
    const long double x = OperandNumber(v[0]);
    const long double y = OperandNumber(v[1]);
    const long double w = OperandNumber(v[2]);
    const long double h = OperandNumber(v[3]);
    // For example, 10 20 30 40 re gives corner (10, 20) and far (40, 60) before transformation;
    // the current point then ends at far.
    const PathPoint far = state_.Transform(x + w, y + h);
    const PathPoint corner = state_.Transform(x, y);
    sinks_.Each([&](ContentSink& sink) { sink.PathRectangle(corner, far); });
    state_.MoveCurrentPoint(far);
    scanner_.Advance();
}

// m l c v y h. An operator whose operands are not all numbers is passed over: no segment, no move.
void PathOperators::Construction(char op) {
    // Operand counts: c needs 6, v and y need 4, m and l need 2, and h takes none.
    if (op != 'h' && !OperandsAreNumbers(op == 'c' ? 6 : op == 'v' || op == 'y' ? 4 : 2)) return;
    // Read before any update, so l, c, v and y start at the point the previous operator left.
    const PathPoint from = state_.CurrentPoint();
    PathPoint to;
    if (op == 'm') {
        const OperandScanner::OperandViews v = scanner_.Operands(2);
        to = Point(v[0], v[1]);
        sinks_.Each([&](ContentSink& sink) { sink.PathMove(to, state_); });
    } else if (op == 'l') {
        const OperandScanner::OperandViews v = scanner_.Operands(2);
        to = Point(v[0], v[1]);
        sinks_.Each([&](ContentSink& sink) { sink.PathLine(from, to, state_); });
    } else if (op == 'c') {
        const OperandScanner::OperandViews v = scanner_.Operands(6);
        const PathPoint c1 = Point(v[0], v[1]);
        const PathPoint c2 = Point(v[2], v[3]);
        to = Point(v[4], v[5]);
        sinks_.Each([&](ContentSink& sink) { sink.PathCurve(from, c1, c2, to); });
    } else if (op == 'v' || op == 'y') {
        const OperandScanner::OperandViews v = scanner_.Operands(4);
        const PathPoint control = Point(v[0], v[1]);
        to = Point(v[2], v[3]);
        // v: the first control point is the start; y: the second is the end.
        const PathPoint c1 = op == 'v' ? from : control;
        const PathPoint c2 = op == 'v' ? control : to;
        sinks_.Each([&](ContentSink& sink) { sink.PathCurve(from, c1, c2, to); });
    } else {  // h
        sinks_.Each([](ContentSink& sink) { sink.PathClose(); });
        return;
    }
    state_.MoveCurrentPoint(to);
}

bool PathOperators::OperandsAreNumbers(int count) const {
    const OperandScanner::OperandViews v = scanner_.Operands(count);
    for (int k = 0; k < count; ++k) {
        if (!TryOperandNumber(v[static_cast<size_t>(k)])) return false;
    }
    return true;
}

// f F b B s S n: b and s close the path first.
void PathOperators::Painting(char op) {
    if (op == 'n') {
        sinks_.Each([](ContentSink& sink) { sink.PathDiscard(); });
        return;
    }
    const bool fill = op == 'f' || op == 'F' || op == 'b' || op == 'B';
    // Every operator except f and F strokes, so b, B, s and S stroke, and b and B also fill; for
    // example, S gives fill false and stroke true.
    const bool stroke = op != 'f' && op != 'F';
    // Closing first sets the builder's closed flag, which it copies into the path that the
    // following paint finishes.
    if (op == 'b' || op == 's') sinks_.Each([](ContentSink& sink) { sink.PathClose(); });
    sinks_.Each([&](ContentSink& sink) { sink.PathPaint(fill, stroke, state_); });
}

}  // namespace kp
