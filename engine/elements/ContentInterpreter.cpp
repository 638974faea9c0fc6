/*
 * Builds a page's element list by running one content scan with a sink per element kind attached.
 * Interpret creates the sinks, attaches them to a ContentScan over the given content and runs it,
 * so every element lands in the caller's list. BuildPageElements does this for the page's joined
 * content and then appends form-field elements. InterpretContent does the same for content
 * supplied by the caller.
 */
#include "engine/elements/ContentInterpreter.h"

#include <optional>

#include "engine/elements/ContentScan.h"
#include "engine/elements/FieldElements.h"
#include "engine/elements/InlineImageEmitter.h"
#include "engine/elements/InterpreterPageView.h"
#include "engine/elements/PathEmitter.h"
#include "engine/elements/TextRunEmitter.h"
#include "engine/elements/XObjectEmitter.h"

namespace kp {

namespace {

// The sinks that build the element list of a page: one per element kind.
class ElementListSinks {
public:
    ElementListSinks(TkpPDFPageElementList& list, InterpreterPage& page, TkpPageElementKinds kinds,
                     TkpMeasurementUnit unit)
        : text_(list, page, unit), inlineImages_(list, page, unit), xobjects_(list, page, unit) {
        // The path sink exists only when pekPath is asked for, matching the scan, which runs path
        // tests only then; the other sinks are always built.
        if ((kinds & pekPath) != 0) paths_.emplace(list, page, unit);
    }

    void AttachTo(ContentScan& scan) {
        // Attachment order fixes the order of elements each event appends: text, paths, inline
        // images, XObjects.
        scan.Attach(text_);
        if (paths_) scan.Attach(*paths_);
        scan.Attach(inlineImages_);
        scan.Attach(xobjects_);
    }

private:
    TextRunEmitter text_;
    std::optional<PathEmitter> paths_;
    InlineImageEmitter inlineImages_;
    XObjectEmitter xobjects_;
};

void Interpret(InterpreterPage& page, TkpPageElementKinds kinds, TkpMeasurementUnit unit,
               std::string_view content, TkpPDFPageElementList& list) {
    // The sinks are declared before the scan, so they outlive it as Attach requires.
    ElementListSinks sinks(list, page, kinds, unit);
    ContentScan scan(page, kinds, content);
    sinks.AttachTo(scan);
    scan.Run();
}

}  // namespace

void InterpretContent(const Page& page, TkpPageElementKinds kinds, TkpMeasurementUnit unit,
                      std::string_view content, TkpPDFPageElementList& list, const pw::TextMeasurer& measurer) {
    InterpreterPageView view(page, measurer);
    Interpret(view, kinds, unit, content, list);
}

std::unique_ptr<TkpPDFPageElementList> BuildPageElements(const Page& page, TkpPageElementKinds kinds,
                                                         TkpMeasurementUnit unit, const pw::TextMeasurer& measurer) {
    auto list = std::make_unique<TkpPDFPageElementList>();
    InterpreterPageView view(page, measurer);
    // A page without content streams joins to nothing, which gives no element. The joined content lives as
    // long as the interpretation.
    Interpret(view, kinds, unit, page.JoinedContent(), *list);
    // Field elements are appended after all content elements, so they come last in the list.
    if ((kinds & pekField) != 0) AddFieldElements(page, *list, unit, measurer);
    return list;
}

}  // namespace kp
