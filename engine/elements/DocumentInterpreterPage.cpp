/*
 * Adapts one page of a loaded document to the interpreter's page interface. The constructor reads
 * the page height and the font list once. Every other query forwards to the document or walks its
 * page dictionary on each call.
 */
#include "engine/elements/DocumentInterpreterPage.h"

#include "engine/elements/ExProPDFDocument.h"
#include "engine/elements/ImageElements.h"

namespace kp {

TkpDocumentInterpreterPage::TkpDocumentInterpreterPage(TkpExProPDFDocument& document, int32_t pageNumber)
    : document_(document), page_(pageNumber), decoder_(document.Loaded()) {
    double width = 0;
    // The call fills both dimensions in points; only the height is kept.
    document.GetPageSize(pageNumber, muPoints, width, pageHeight_);
    pageFonts_ = document.GetPageFonts(pageNumber);
}

int TkpDocumentInterpreterPage::PixelsPerInch() const { return document_.PixelsPerInch(); }

// Walks the page dictionary, then /Resources, then /Font, then the named entry, stopping with
// nullptr as soon as a step gives nullptr. The name arrives without its slash, so "F1" is looked
// up as "/F1".
const TkpPDFDictObject* TkpDocumentInterpreterPage::FontDictionary(const std::string& resourceName) const {
    const LoadedDocument& loaded = document_.Loaded();
    const TkpPDFDictObject* page = loaded.PageDictionary(page_);
    const TkpPDFDictObject* resources = page ? loaded.Resolve<TkpPDFDictObject>(page->Lookup("/Resources")) : nullptr;
    const TkpPDFDictObject* fonts = resources ? loaded.Resolve<TkpPDFDictObject>(resources->Lookup("/Font")) : nullptr;
    const TkpPDFDictObject* font = fonts ? loaded.Resolve<TkpPDFDictObject>(fonts->Lookup("/" + resourceName)) : nullptr;
    return font;
}

std::unique_ptr<TkpPDFImageElement> TkpDocumentInterpreterPage::ImageElement(std::string_view name) {
    return GetImageElement(document_.Loaded(), page_, name);
}

const std::vector<std::string>& TkpDocumentInterpreterPage::InstalledFonts() const {
    return document_.InstalledFonts();
}

const pw::TextMeasurer& TkpDocumentInterpreterPage::TextMeasurer() const { return document_.TextMeasurer(); }

}  // namespace kp
