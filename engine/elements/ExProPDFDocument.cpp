#include "engine/elements/ExProPDFDocument.h"

#include "engine/elements/ContentInterpreter.h"
#include "engine/elements/TextLayout.h"

#include "platform/ScreenFonts.h"
#include "platform/ScreenTextMeasurer.h"

namespace kp {

TkpExProPDFDocument::TkpExProPDFDocument() = default;
TkpExProPDFDocument::~TkpExProPDFDocument() = default;

const pw::TextMeasurer& TkpExProPDFDocument::TextMeasurer() const {
    return measurer_ != nullptr ? *measurer_ : pw::ScreenTextMeasurer();
}

const std::vector<std::string>& TkpExProPDFDocument::InstalledFonts() const { return pw::InstalledScreenFonts(); }

std::unique_ptr<TkpPDFPageElementList> TkpExProPDFDocument::GetPageElements(int32_t pageNumber,
                                                                          TkpPageElementKinds kinds,
                                                                          TkpMeasurementUnit unit) {
    return BuildPageElements(*this, pageNumber, kinds, unit);
}

pw::TStringList TkpExProPDFDocument::GetFormattedPageText(int32_t pageNumber) {
    // Text in pixels, whatever the document's own unit setting says.
    const std::unique_ptr<TkpPDFPageElementList> elements = GetPageElements(pageNumber, pekText, muPixels);
    return LayoutTextLines(*elements);
}

}  // namespace kp
