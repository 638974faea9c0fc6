#pragma once
// The image elements of a page's image XObjects: at each Do, the image named, placed by the signs of the
// transformation's scales (a negative one mirrors or flips the picture). Those of the whole transformation,
// not of the last cm alone: a page that flips its y axis first (1 0 0 -1 0 h cm) and then draws each image
// with a negative height shows the images upright.

#include <cstdint>

#include "engine/elements/ContentSink.h"
#include "engine/elements/InterpreterPage.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PageElements.h"

namespace kp {

class XObjectEmitter final : public ContentSink {
public:
    XObjectEmitter(TkpPDFPageElementList& list, InterpreterPage& page, TkpMeasurementUnit unit)
        : list_(list), page_(page), pageHeight_(page.PageHeight()), units_(page.PixelsPerInch()), unit_(unit) {}

    void XObjectDo(std::string_view name, const GraphicsState& state) override;

private:
    void Place(TkpPDFImageElement& element, const GraphicsState& state) const;

    TkpPDFPageElementList& list_;
    InterpreterPage& page_;
    double pageHeight_;
    UnitConverter units_;
    TkpMeasurementUnit unit_;
};

}  // namespace kp
