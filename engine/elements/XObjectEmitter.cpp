/*
 * Turns each Do of an image XObject into the page's TkpPDFImageElement of that name and appends it
 * to the element list; Place sets its position and size from the transformation's scales and
 * translation, converting points to the caller's unit.
 */
#include "engine/elements/XObjectEmitter.h"

#include <cmath>
#include <memory>

#include "engine/elements/Picture.h"

namespace kp {

void XObjectEmitter::XObjectDo(std::string_view name, const GraphicsState& state) {
    std::unique_ptr<TkpPDFImageElement> element = page_.ImageElement(name);
    // An unknown name, or an element carrying another name, adds nothing.
    if (!element || element->Name != name) return;
    // A zero scale leaves the element unplaced.
    if (state.Mx != 0 && state.My != 0) Place(*element, state);
    element->Angle = state.Cm.Angle;
    element->PageNumber = page_.PageNumber();
    list_.Add(std::move(element));
}

void XObjectEmitter::Place(TkpPDFImageElement& element, const GraphicsState& state) const {
    const long double width = std::fabs(static_cast<long double>(state.Mx));
    const long double height = std::fabs(static_cast<long double>(state.My));
    long double x = state.Cx;
    // Top edge from the page's top: pageHeight_ 792, Cy 100 and My 200 give 492; with My -200 the
    // picture hangs below Cy, so y becomes 692.
    long double y = static_cast<long double>(pageHeight_) - (height + state.Cy);
    if (state.Mx < 0) {
        if (element.Image) element.Image->MirrorHorizontal();
        x = state.Cx - width;
    }
    if (state.My < 0) {
        if (element.Image) element.Image->FlipVertical();
        y = static_cast<long double>(pageHeight_) - state.Cy;
    }
    element.X = units_.FromPoints(x, unit_);
    element.Y = units_.FromPoints(y, unit_);
    element.Width = units_.FromPoints(width, unit_);
    element.Height = units_.FromPoints(height, unit_);
}

}  // namespace kp
