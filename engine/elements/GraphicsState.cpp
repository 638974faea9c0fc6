/*
 * Holds the colour setters, path paint, text positioning and the q/Q stack of GraphicsState.
 * Colours are packed as R + 256 G + 65536 B, and operand texts are read as numbers only when a
 * setter runs. Concat and SetTextMatrix map a translation through the current diagonal and
 * translation. Concat then multiplies Mx and My by the scales the caller has already put in Cm.
 * GraphicsStack saves fourteen values as doubles, so fields it does not save, such as Rx, Leading
 * and the font, survive a Q.
 */
#include "engine/elements/GraphicsState.h"

#include <algorithm>

#include "engine/elements/OperandScanner.h"
#include "platform/Numbers.h"

namespace kp {

namespace {

// Graphics states nested deeper than this are not saved: real content nests a few levels, and the bound
// keeps a content stream of nothing but "q" from taking unbounded memory.
constexpr size_t kMaxGraphicsStackDepth = 4096;

// A colour channel: v × 255 rounded, ties to even, within 32 bits.
int64_t Channel(std::string_view value) {
    // Example: "0.5" gives 127.5, which rounds to even 128, and "1" gives 255. Operands outside
    // 0..1 are bounded only to 32 bits, not to one byte.
    const int64_t channel = pw::RoundHalfEven(static_cast<long double>(OperandNumber(value)) * 255);
    return std::clamp<int64_t>(channel, INT32_MIN, INT32_MAX);
}

// Sums and products of channels can pass 32 bits when operands lie outside 0..1, so every packed
// colour goes through this bound.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

PaintState GraphicsState::PathPaint() const {
    PaintState paint;
    paint.FillColor = Fill;
    paint.StrokeColor = Stroke;
    // An empty w operand leaves PaintState's own line width; otherwise the width is scaled by the
    // vertical diagonal My alone.
    if (!LineWidthText.empty()) {
        paint.LineWidth = static_cast<double>(static_cast<long double>(OperandNumber(LineWidthText)) * My);
    }
    return paint;
}

// 65793 is 1 + 256 + 65536, so the gray channel fills all three bytes: gray 0.5 gives 128 × 65793
// = 8421504.
void GraphicsState::SetGray(bool stroke, std::string_view gray) {
    (stroke ? Stroke : Fill) = Clamp32(Channel(gray) * 65793);
}

void GraphicsState::SetRgb(bool stroke, std::string_view red, std::string_view green, std::string_view blue) {
    // Example: rg 0 0 1 gives 65536 × 255 = 16711680.
    const int64_t r = Channel(red);
    const int64_t g = Channel(green);
    const int64_t b = Channel(blue);
    (stroke ? Stroke : Fill) = Clamp32(r + 256 * g + 65536 * b);
}

void GraphicsState::SetCmyk(bool stroke, const std::string_view (&cmyk)[4]) {
    int64_t channels[4];
    for (int i = 0; i < 4; ++i) channels[i] = Channel(cmyk[i]);
    // Each colour subtracts its own ink plus black, and the result is floored at 0: c 0.2 (51)
    // with k 0.5 (128) gives red 255 − 179 = 76.
    const int64_t red = 255 - std::min<int64_t>(255, channels[0] + channels[3]);
    const int64_t green = 255 - std::min<int64_t>(255, channels[1] + channels[3]);
    const int64_t blue = 255 - std::min<int64_t>(255, channels[2] + channels[3]);
    (stroke ? Stroke : Fill) = Clamp32(red + 256 * green + 65536 * blue);
}

void GraphicsState::BeginOrEndText(bool end) {
    // BT and ET both return the current point to the transformation's translation, dropping any Td
    // or Tm movement; Rx is left as it is.
    Cx = Ex;
    Cy = Ey;
    TextMatrix.Angle = 0;
    TextMatrix.ScaleX = TextMatrix.ScaleY = 1;
    if (end) RenderMode = 0;
}

void GraphicsState::Concat(long double e, long double f) {
    // The translation is mapped with the old Mx and My before they change, and the mapped point
    // becomes the new translation. Only Cm's scales are used; its angle is not.
    Cx = static_cast<double>(e * Mx + Ex);
    Cy = static_cast<double>(f * My + Ey);
    Rx = Cx;
    Ex = Cx;
    Ey = Cy;
    Mx = static_cast<double>(static_cast<long double>(Mx) * Cm.ScaleX);
    My = static_cast<double>(static_cast<long double>(My) * Cm.ScaleY);
}

// Tm moves only the current point and run cursor; Ex, Ey, Mx and My stay as they are.
void GraphicsState::SetTextMatrix(long double e, long double f) {
    Cx = static_cast<double>(e * Mx + Ex);
    Cy = static_cast<double>(f * My + Ey);
    Rx = Cx;
}

void GraphicsState::MoveText(long double e, long double f, bool setLeading) {
    // A zero scale from a degenerate Tm is stored as 1, so Td still moves the point. Example: Td 0
    // −12 with My 1 and ScaleY 2 moves Cy by −24.
    if (TextMatrix.ScaleX == 0) TextMatrix.ScaleX = 1;
    if (TextMatrix.ScaleY == 0) TextMatrix.ScaleY = 1;
    Cx = static_cast<double>(e * Mx * TextMatrix.ScaleX + Cx);
    Cy = static_cast<double>(f * My * TextMatrix.ScaleY + Cy);
    Rx = Cx;
    // The leading uses the last cm's y scale. NextLine later multiplies it by My and
    // TextMatrix.ScaleY.
    if (setLeading) Leading = static_cast<double>(f * Cm.ScaleY);
}

void GraphicsStack::Save(const GraphicsState& s) {
    // Past the bound a q saves nothing, so each Q at that depth pops an entry saved by an outer q.
    if (saved_.size() >= kMaxGraphicsStackDepth) return;
    // The order of these fourteen values must match the indices read back in Restore.
    saved_.push_back({s.Cx, s.Cy, s.Ex, s.Ey, s.Cm.ScaleX, s.Cm.ScaleY, s.Cm.Angle, s.TextMatrix.ScaleX,
                      s.TextMatrix.ScaleY, s.TextMatrix.Angle, s.Mx, s.My, static_cast<double>(s.Fill),
                      static_cast<double>(s.Stroke)});
}

void GraphicsStack::Restore(GraphicsState& s) {
    if (saved_.empty()) return;
    // The entry is copied before pop_back releases it.
    const std::array<double, kSavedValues> v = saved_.back();
    saved_.pop_back();
    s.Cx = v[0], s.Cy = v[1], s.Ex = v[2], s.Ey = v[3];
    s.Cm.ScaleX = v[4], s.Cm.ScaleY = v[5], s.Cm.Angle = v[6];
    s.TextMatrix.ScaleX = v[7], s.TextMatrix.ScaleY = v[8], s.TextMatrix.Angle = v[9];
    s.Mx = v[10], s.My = v[11];
    // Colours were stored as whole numbers in doubles, so rounding only turns them back into
    // integers.
    s.Fill = Clamp32(pw::RoundHalfEven(v[12]));
    s.Stroke = Clamp32(pw::RoundHalfEven(v[13]));
}

}  // namespace kp
