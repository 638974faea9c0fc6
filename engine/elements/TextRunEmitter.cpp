/*
 * Builds one TkpPDFTextElement for each shown text run and appends it to the page's element list,
 * taking text, font and spacing from the ShownText and angle, scales, colour and render mode from
 * the graphics state, with lengths converted from points.
 */
#include "engine/elements/TextRunEmitter.h"

#include <memory>

#include "engine/elements/OperandScanner.h"
#include "engine/elements/RunFont.h"

namespace kp {

void TextRunEmitter::TextShown(const ShownText& text, const GraphicsState& state) {
    auto element = std::make_unique<TkpPDFTextElement>(units_.PixelsPerInch());
    element->Adjustments = text.Adjustments;
    element->Text = std::string(text.Text);
    element->TextAngle = state.TextMatrix.Angle;
    element->PageNumber = page_;
    element->Width = state.Mx;
    element->Height = state.My;
    element->InArray = text.InArray;
    element->Font = text.Font;
    element->Color = state.Fill;
    element->HScale = state.TextMatrix.ScaleX;
    element->VScale = state.TextMatrix.ScaleY;
    element->RenderMode = state.RenderMode;
    element->FontName = state.FontName;
    element->CharCount = text.CharCount;

    element->X = units_.FromPoints(text.X, unit_);
    // Y counts from the page's top: the baseline's distance from the top (pageHeight_ minus Cy),
    // converted, then increased by the font's pixel height in the same unit.
    const long double height = PixelHeightIn(element->Font, unit_, units_);
    element->Y = static_cast<double>(
        units_.FromPointsExtended(static_cast<long double>(pageHeight_) - state.Cy, unit_) + height);
    element->CharSpacing = units_.FromPoints(text.CharSpacing, unit_);
    element->WordSpacing = state.TwText.empty() ? 0 : units_.FromPoints(OperandNumber(state.TwText), unit_);
    list_.Add(std::move(element));
}

}  // namespace kp
