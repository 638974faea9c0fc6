#pragma once
// The image elements of a page's inline images: a Flate image inflated into a 24-bit bitmap, a DCT image
// kept as a JPEG picture decoded when first asked for; an image with any other filter gives no element.
// The element takes the transformation's scales as its size and the current point as its lower left corner.

#include <cstdint>

#include "engine/elements/ContentSink.h"
#include "engine/elements/InterpreterPage.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PageElements.h"

namespace kp {

class InlineImageEmitter final : public ContentSink {
public:
    InlineImageEmitter(TkpPDFPageElementList& list, const InterpreterPage& page, TkpMeasurementUnit unit)
        : list_(list), page_(page.PageNumber()), pageHeight_(page.PageHeight()), units_(page.PixelsPerInch()),
          unit_(unit) {}

    void InlineImage(const InlineImageData& image, const GraphicsState& state) override;

private:
    TkpPDFPageElementList& list_;
    int32_t page_;
    double pageHeight_;
    UnitConverter units_;
    TkpMeasurementUnit unit_;
};

}  // namespace kp
