#pragma once
// An affine transformation of the plane as PDF writes it: [a b c d e f] maps (x, y) to
// (a x + c y + e, b x + d y + f). Matrices compose left to right as in PDF: A.Then(B) applies A first.

#include <cmath>

namespace kp::glyphs {

struct Point {
    double X = 0;
    double Y = 0;
};

struct Matrix {
    double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

    static Matrix Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    // This transformation followed by next (the PDF product this x next).
    Matrix Then(const Matrix& next) const {
        return {A * next.A + B * next.C,       A * next.B + B * next.D,
                C * next.A + D * next.C,       C * next.B + D * next.D,
                E * next.A + F * next.C + next.E, E * next.B + F * next.D + next.F};
    }
    // Translation(x, y).Then(*this): moved by (x, y) in its own space, as Td and a show's advance move.
    Matrix Translated(double x, double y) const { return {A, B, C, D, x * A + y * C + E, x * B + y * D + F}; }
    Point Apply(double x, double y) const { return {A * x + C * y + E, B * x + D * y + F}; }
    // The linear part only: where a vector goes.
    Point ApplyToVector(double x, double y) const { return {A * x + C * y, B * x + D * y}; }
    bool IsFinite() const {
        return std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D) && std::isfinite(E) &&
               std::isfinite(F);
    }
};

// The plain square root where the squares cannot overflow (every glyph's advance goes through here), hypot
// beyond; no root at all for a vector along an axis, as upright text's advances are.
inline double Length(Point vector) {
    if (vector.Y == 0) return std::fabs(vector.X);
    if (vector.X == 0) return std::fabs(vector.Y);
    constexpr double kSafe = 1e150;
    if (std::fabs(vector.X) < kSafe && std::fabs(vector.Y) < kSafe) return std::sqrt(vector.X * vector.X + vector.Y * vector.Y);
    return std::hypot(vector.X, vector.Y);
}

}  // namespace kp::glyphs
