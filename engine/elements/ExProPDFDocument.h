#pragma once
// TkpExProPDFDocument: the document with page elements and formatted text; TkpPDFDocument is the class the
// front ends use.
//
// Its page operations are forwards: each builds the page view (Page.h) and calls the service that does the
// work, the content interpreter (ContentInterpreter.h), the form-field builder (FieldElements.h) or the
// formatted layout (TextLayout.h). Its only state is the text measurer that sizes continued runs and field
// captions: a view, the screen measurer unless a caller sets another (tests inject a fixed-advance one);
// whatever is set must outlive the document. The page operations only read, so several threads may call
// them at once.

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
    // outside the page list raises EListError; an operator whose operands are no numbers is passed over.
    std::unique_ptr<TkpPDFPageElementList> GetPageElements(int32_t pageNumber, TkpPageElementKinds kinds,
                                                           TkpMeasurementUnit unit) const;
    // Appends the form elements of page pageNumber in unit (FieldElements.h); nothing for page -1 or a
    // document without form-field records.
    void AddFieldElements(TkpPDFPageElementList& list, int32_t pageNumber, TkpMeasurementUnit unit) const;
    // "Preserve Text Format": the page's text runs laid out on the character grid (TextLayout.h). Each text
    // line carries a text element describing its first run; the caller owns the list and them.
    pw::TStringList GetFormattedPageText(int32_t pageNumber) const;

private:
    const pw::TextMeasurer* measurer_ = nullptr;
};

class TkpPDFDocument : public TkpExProPDFDocument {};

}  // namespace kp
