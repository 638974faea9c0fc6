#pragma once
// TkpExProPDFDocument: the document with page elements and formatted text; TkpPDFDocument is the class the
// front ends use.
//
// What the page-element builder of a page uses besides the document: a character decoder per page
// (TextDecoder.h), the run fonts (RunFont.h), the element model (PageElements.h) and the text measurer that
// sizes continued runs. The measurer is a view: the screen measurer unless a caller sets another (tests
// inject a fixed-advance one); whatever is set must outlive the document.

#include <string>
#include <vector>

#include "engine/elements/PageElementKinds.h"
#include "engine/elements/PageElements.h"
#include "engine/text/ExPDFDocument.h"
#include "platform/TextMeasurer.h"

namespace kp {

class TkpExProPDFDocument : public TkpExPDFDocument {
public:
    TkpExProPDFDocument();
    ~TkpExProPDFDocument() override;

    const pw::TextMeasurer& TextMeasurer() const;
    // nullptr restores the screen measurer.
    void SetTextMeasurer(const pw::TextMeasurer* measurer) { measurer_ = measurer; }
    // The screen fonts that run fonts are looked up among: a fixed list, the same on every machine.
    const std::vector<std::string>& InstalledFonts() const;

    // The elements of page pageNumber (1..PageCount) of the asked kinds, positioned in unit from the page's
    // top left corner (ContentInterpreter.cpp). The caller owns the list and its elements. A page number
    // outside the page list raises EListError; an operand the interpreter cannot read ends the page with
    // its error.
    std::unique_ptr<TkpPDFPageElementList> GetPageElements(int32_t pageNumber, TkpPageElementKinds kinds,
                                                           TkpMeasurementUnit unit);
    // "Preserve Text Format": the page's text runs laid out on the character grid (TextLayout.h). Each text
    // line carries a text element describing its first run; the caller owns the list and them.
    pw::TStringList GetFormattedPageText(int32_t pageNumber);

private:
    const pw::TextMeasurer* measurer_ = nullptr;
};

class TkpPDFDocument : public TkpExProPDFDocument {};

}  // namespace kp
