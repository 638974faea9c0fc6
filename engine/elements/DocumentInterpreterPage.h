#pragma once
// The interpreter's view of one page of a loaded document (InterpreterPage.h): the page size and fonts read
// when it is made, the rest on demand.

#include <cstdint>
#include <memory>

#include "engine/elements/InterpreterPage.h"
#include "engine/elements/TextDecoder.h"
#include "engine/text/PageFonts.h"

namespace kp {

class TkpExProPDFDocument;

class TkpDocumentInterpreterPage final : public TkpInterpreterPage {
public:
    // A page number outside the page list raises EListError.
    TkpDocumentInterpreterPage(TkpExProPDFDocument& document, int32_t pageNumber);

    int32_t PageNumber() const override { return page_; }
    double PageHeight() const override { return pageHeight_; }
    int PixelsPerInch() const override;
    const TkpPDFFontList* PageFonts() const override { return pageFonts_.get(); }
    const TkpPDFDictObject* FontDictionary(const std::string& resourceName) const override;
    TkpTextDecoder& CharacterDecoder() override { return decoder_; }
    std::unique_ptr<TkpPDFImageElement> ImageElement(std::string_view name) override;
    const std::vector<std::string>& InstalledFonts() const override;
    const pw::TextMeasurer& TextMeasurer() const override;

private:
    TkpExProPDFDocument& document_;
    int32_t page_;
    double pageHeight_ = 0;
    std::unique_ptr<TkpPDFFontList> pageFonts_;
    TkpTextDecoder decoder_;
};

}  // namespace kp
