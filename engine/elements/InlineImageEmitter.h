#pragma once
// The image elements of a page's inline images. The data are decoded through the /F filters (names
// abbreviated or not, one or an array: ASCIIHex, ASCII85, Flate, RunLength, then DCT or CCITT fax): a final DCT
// gives a JPEG picture decoded when first asked for, a final CCITT fax one the fax pixels, any other chain the
// samples as a 24-bit bitmap. An image without filters, or with one the engine does not decode, gives no element.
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
