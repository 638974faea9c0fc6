/*
 * Splits A B C D into an angle and two scales by testing which entries are zero and what their
 * signs are. The cases are a pure quarter turn, a general rotation whose quadrant comes from the
 * signs of A and B, a half turn, and no rotation. Any case that cannot decide keeps the previous
 * result.
 */
#include "engine/elements/MatrixDecomposition.h"

#include <cmath>

#include "platform/Numbers.h"

namespace kp {

namespace {
constexpr long double kDegreesPerRadian = 57.2726752066589L;  // 180 / 3.14286
constexpr long double kRadiansPerDegree = 0.0174603333333333L;  // 3.14286 / 180

long double Whole(long double degrees) { return static_cast<long double>(pw::RoundHalfEven(degrees)); }
}  // namespace

MatrixScales DecomposeMatrix(long double a, long double b, long double c, long double d,
                                const MatrixScales& previous) {
    MatrixScales result = previous;
    if (b != 0 || c != 0) {
        if (a == 0 && d == 0) {
            // A quarter turn.
            const long double theta = c >= 0 ? 270 : 90;
            result.Angle = static_cast<double>(theta);
            if (std::fabs(b) == 1 || std::fabs(c) == 1) {
                result.ScaleX = 1;
                result.ScaleY = 1;
            } else {
                const long double sine = std::sin(theta * kRadiansPerDegree);
                result.ScaleX = static_cast<double>(b / sine);
                result.ScaleY = static_cast<double>(c / -sine);
            }
            return result;
        }
        // The angle needs A: without it (or without B) the rotation keeps what it was.
        if (a == 0 || b == 0) return result;
        // atan gives phi in (-90, 90); the sign tests below map it into a full turn. For a = b =
        // 1, phi is about 44.98, which rounds to 45, and ScaleX = 1 / cos(45°) is about 1.41.
        const long double phi = std::atan(b / a) * kDegreesPerRadian;
        long double theta = 0;
        if (a > 0 && b > 0) {
            theta = Whole(phi);
        } else if (a < 0 && b > 0) {
            // For a = -1, b = 1, phi is about -45, so theta = 135.
            theta = Whole(90 - phi);
        } else if (a < 0 && b < 0) {
            theta = Whole(270 - phi);
        } else {
            // The remaining case is a > 0 and b < 0, since both are non-zero here. A negative phi
            // such as -30 becomes 330.
            theta = Whole(phi + 360);
        }
        const long double cosine = std::cos(theta * kRadiansPerDegree);
        result.Angle = static_cast<double>(theta);
        result.ScaleX = static_cast<double>(a / cosine);
        result.ScaleY = static_cast<double>(d / cosine);
        return result;
    }
    // With no off-diagonal entries, A and D both negative are reported as a half turn rather than
    // as negative scales.
    if (a < 0 && d < 0) {
        // A half turn.
        result.Angle = 180;
        if (std::fabs(a) == 1 || std::fabs(d) != 1) {
            result.ScaleX = 1;
            result.ScaleY = 1;
        } else {
            const long double cosine = std::cos(180 * kRadiansPerDegree);
            result.ScaleX = static_cast<double>(a / cosine);
            result.ScaleY = static_cast<double>(d / cosine);
        }
        return result;
    }
    // Otherwise the diagonal is taken as the scales directly, with its sign. For example, a = -1,
    // d = 1 keeps ScaleX = -1 at angle 0.
    result.Angle = 0;
    result.ScaleX = static_cast<double>(a);
    result.ScaleY = static_cast<double>(d);
    return result;
}

}  // namespace kp
