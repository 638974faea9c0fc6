/*
 * Implements the document's page operations as forwards. Each one builds a page view of the loaded
 * document and hands it, with the current text measurer, to the element builder, the form-field
 * builder or the formatted layout.
 */
#include "engine/elements/ExProPDFDocument.h"

#include "engine/elements/ContentInterpreter.h"
#include "engine/elements/FieldElements.h"
#include "engine/elements/TextLayout.h"
#include "platform/ScreenFonts.h"
#include "platform/ScreenTextMeasurer.h"

namespace kp {

TkpExProPDFDocument::TkpExProPDFDocument() = default;
TkpExProPDFDocument::~TkpExProPDFDocument() = default;

const pw::TextMeasurer& TkpExProPDFDocument::TextMeasurer() const {
    // When no measurer has been set, the screen measurer is returned, so callers never receive a
    // null reference.
    return measurer_ != nullptr ? *measurer_ : pw::ScreenTextMeasurer();
}

const std::vector<std::string>& TkpExProPDFDocument::InstalledFonts() const { return pw::InstalledScreenFonts(); }

std::unique_ptr<TkpPDFPageElementList> TkpExProPDFDocument::GetPageElements(int32_t pageNumber,
                                                                          TkpPageElementKinds kinds,
                                                                          TkpMeasurementUnit unit) const {
    return BuildPageElements(Page(Loaded(), pageNumber), kinds, unit, TextMeasurer());
}

void TkpExProPDFDocument::AddFieldElements(TkpPDFPageElementList& list, int32_t pageNumber,
                                           TkpMeasurementUnit unit) const {
    // Page -1 returns before Page() is called, so no page lookup happens for it.
    if (pageNumber == -1 || Loaded().FormFields().empty()) return;
    kp::AddFieldElements(Page(Loaded(), pageNumber), list, unit, TextMeasurer());
}

pw::TStringList TkpExProPDFDocument::GetFormattedPageText(int32_t pageNumber) const {
    return FormattedPageText(Page(Loaded(), pageNumber), TextMeasurer());
}

}  // namespace kp
