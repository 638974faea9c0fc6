/*
 * Implements the interpreter's page view by forwarding to the page. The height and fonts are read
 * once at construction, while each call looks up font dictionaries and image elements on the page,
 * and the installed fonts come from the platform.
 */
#include "engine/elements/InterpreterPageView.h"

#include "engine/elements/ImageElements.h"
#include "platform/ScreenFonts.h"

namespace kp {

// Members are built in declaration order, so pageFonts_ and decoder_ see page_ already bound; an
// exception from ReadPageFonts leaves no view.
InterpreterPageView::InterpreterPageView(const Page& page, const pw::TextMeasurer& measurer)
    : page_(page), measurer_(measurer), pageHeight_(page.HeightInPoints()), pageFonts_(ReadPageFonts(page)),
      decoder_(page) {}

const TkpPDFDictObject* InterpreterPageView::FontDictionary(const std::string& resourceName) const {
    return page_.FontDictionary(resourceName);
}

std::unique_ptr<TkpPDFImageElement> InterpreterPageView::ImageElement(std::string_view name) {
    return GetImageElement(page_, name);
}

const std::vector<std::string>& InterpreterPageView::InstalledFonts() const { return pw::InstalledScreenFonts(); }

}  // namespace kp
