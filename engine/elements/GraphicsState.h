#pragma once
// The content interpreter's simplified graphics and text state: only the diagonal and translation of the
// transformation, the scales and angle of the last cm and Tm, the current point and run cursor (y upwards,
// in points), the colours, and the operands of w, Tc, Tw, Tf as their texts (read as numbers only where a
// run or a path uses them, so that a bad operand fails there and not earlier).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/MatrixDecomposition.h"
#include "engine/elements/PathBuilder.h"

namespace kp {

struct GraphicsState {
    double Mx = 1, My = 1;              // the transformation's diagonal
    double Ex = 0, Ey = 0;              // its translation
    MatrixScales Cm;                 // the scales and angle of the last cm
    MatrixScales TextMatrix;         // the scales and angle of the last Tm
    double Cx = 0, Cy = 0;              // the current point, y upwards
    double Rx = 0;                      // the run cursor: where a run that continues the previous one starts
    double Leading = 0;                 // the line advance of T* and '
    bool Positioned = false;            // a positioning operator came since the last run
    std::string TcText, TwText;         // Tc and Tw operands
    int32_t RenderMode = 0;
    std::string FontName, SizeText;     // Tf operands, the name without "/"
    int32_t Fill = 0, Stroke = 0;       // colours R + 256 G + 65536 B
    std::string LineWidthText;          // w operand

    PathPoint Transform(long double x, long double y) const { return {x * Mx + Ex, y * My + Ey}; }
    PathPoint CurrentPoint() const { return {Cx, Cy}; }
    // The current point and the run cursor move to point.
    void MoveCurrentPoint(PathPoint point) {
        Cx = static_cast<double>(point.X);
        Cy = static_cast<double>(point.Y);
        Rx = Cx;
    }
    // What painting a path takes from the state; reads the w operand.
    PaintState PathPaint() const;

    // g G, rg RG, k K: the fill colour, or the stroke colour when stroke, from the operand texts.
    void SetGray(bool stroke, std::string_view gray);
    void SetRgb(bool stroke, std::string_view red, std::string_view green, std::string_view blue);
    void SetCmyk(bool stroke, const std::string_view (&cmyk)[4]);

    // BT and ET: back to the translation of the transformation, with an identity text matrix; ET also
    // ends the render mode.
    void BeginOrEndText(bool end);
    // cm with translation (e, f), its scales already in Cm.
    void Concat(long double e, long double f);
    // Tm with translation (e, f), its scales already in TextMatrix.
    void SetTextMatrix(long double e, long double f);
    // T*, ' and ": the start of the next line.
    void NextLine() { Cy = static_cast<double>(static_cast<long double>(My) * Leading * TextMatrix.ScaleY + Cy); }
    // Td, and TD when setLeading.
    void MoveText(long double e, long double f, bool setLeading);
};

// The q/Q stack: what q saves of the state and Q restores.
class GraphicsStack {
public:
    void Save(const GraphicsState& state);
    // Nothing saved: nothing changes.
    void Restore(GraphicsState& state);

private:
    static constexpr int kSavedValues = 14;
    std::vector<std::array<double, kSavedValues>> saved_;
};

}  // namespace kp
