#pragma once
// The text elements of a page: one per shown run, positioned in the caller's unit from the page's top left
// corner (the run's top is its baseline raised by the run font's pixel height).

#include <cstdint>

#include "engine/elements/ContentSink.h"
#include "engine/elements/InterpreterPage.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PageElements.h"

namespace kp {

class TextRunEmitter final : public ContentSink {
public:
    TextRunEmitter(TkpPDFPageElementList& list, const InterpreterPage& page, TkpMeasurementUnit unit)
        : list_(list), page_(page.PageNumber()), pageHeight_(page.PageHeight()), units_(page.PixelsPerInch()),
          unit_(unit) {}

    void TextShown(const ShownText& text, const GraphicsState& state) override;

private:
    TkpPDFPageElementList& list_;
    int32_t page_;
    double pageHeight_;
    UnitConverter units_;
    TkpMeasurementUnit unit_;
};

}  // namespace kp
