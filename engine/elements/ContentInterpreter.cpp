#include "engine/elements/ContentInterpreter.h"

#include <optional>

#include "engine/elements/ContentScan.h"
#include "engine/elements/DocumentInterpreterPage.h"
#include "engine/elements/ExProPDFDocument.h"
#include "engine/elements/FieldElements.h"
#include "engine/elements/InlineImageEmitter.h"
#include "engine/elements/PathEmitter.h"
#include "engine/elements/TextRunEmitter.h"
#include "engine/elements/XObjectEmitter.h"

namespace kp {

namespace {

// The sinks that build the element list of a page: one per element kind.
class ElementListSinks {
public:
    ElementListSinks(TkpPDFPageElementList& list, TkpInterpreterPage& page, TkpPageElementKinds kinds,
                     TkpMeasurementUnit unit)
        : text_(list, page, unit), inlineImages_(list, page, unit), xobjects_(list, page, unit) {
        if ((kinds & pekPath) != 0) paths_.emplace(list, page, unit);
    }

    void AttachTo(TkpContentScan& scan) {
        scan.Attach(text_);
        if (paths_) scan.Attach(*paths_);
        scan.Attach(inlineImages_);
        scan.Attach(xobjects_);
    }

private:
    TkpTextRunEmitter text_;
    std::optional<TkpPathEmitter> paths_;
    TkpInlineImageEmitter inlineImages_;
    TkpXObjectEmitter xobjects_;
};

void Interpret(TkpInterpreterPage& page, TkpPageElementKinds kinds, TkpMeasurementUnit unit,
               std::string_view content, TkpPDFPageElementList& list) {
    ElementListSinks sinks(list, page, kinds, unit);
    TkpContentScan scan(page, kinds, content);
    sinks.AttachTo(scan);
    scan.Run();
}

}  // namespace

void InterpretContent(TkpExProPDFDocument& document, int32_t pageNumber, TkpPageElementKinds kinds,
                      TkpMeasurementUnit unit, std::string_view content, TkpPDFPageElementList& list) {
    TkpDocumentInterpreterPage page(document, pageNumber);
    Interpret(page, kinds, unit, content, list);
}

std::unique_ptr<TkpPDFPageElementList> BuildPageElements(TkpExProPDFDocument& document, int32_t pageNumber,
                                                         TkpPageElementKinds kinds, TkpMeasurementUnit unit) {
    auto list = std::make_unique<TkpPDFPageElementList>();
    TkpDocumentInterpreterPage page(document, pageNumber);
    // A page without content streams joins to nothing, which gives no element.
    Interpret(page, kinds, unit, document.JoinedPageContent(pageNumber), *list);
    if ((kinds & pekField) != 0) AddFieldElements(document, *list, pageNumber, unit);
    return list;
}

}  // namespace kp
