#pragma once
// The angle and scale factors the content interpreter keeps of a Tm or cm matrix [A B C D e f]. Only the
// diagonal enters positions; rotation and skew reach the layout through these two scale factors and an angle
// in whole degrees, worked out with the constants 180 / 3.14286 and 3.14286 / 180 (the interpreter's own
// approximation of pi, kept so that angles and scales come out as they always have).

namespace kp {

struct MatrixScales {
    double Angle = 0;  // whole degrees
    double ScaleX = 1;
    double ScaleY = 1;
};

// The decomposition of A B C D; where the matrix's signs give no rule (a rotation with A = 0 or B = 0),
// previous is kept.
MatrixScales DecomposeMatrix(long double a, long double b, long double c, long double d,
                                const MatrixScales& previous);

}  // namespace kp
