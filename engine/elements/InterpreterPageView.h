#pragma once
// The interpreter's view of a page (InterpreterPage.h) over the page view (Page.h): the page's fonts are
// read when it is made, the font dictionaries, ToUnicode maps and XObjects come from the page, which resolves
// each of them once. The measurer sizes continued runs; it and the page must outlive the view.

#include <cstdint>
#include <memory>

#include "engine/elements/InterpreterPage.h"
#include "engine/elements/TextDecoder.h"
#include "engine/text/Page.h"
#include "engine/text/PageFonts.h"

namespace kp {

class InterpreterPageView final : public InterpreterPage {
public:
    // Reads the page's size and fonts, raising what they raise (a malformed /MediaBox, /Resources or /Font).
    InterpreterPageView(const Page& page, const pw::TextMeasurer& measurer);

    int32_t PageNumber() const override { return page_.Number(); }
    double PageHeight() const override { return pageHeight_; }
    int PixelsPerInch() const override { return page_.PixelsPerInch(); }
    const TkpPDFFontList* PageFonts() const override { return pageFonts_.get(); }
    const TkpPDFDictObject* FontDictionary(const std::string& resourceName) const override;
    TextDecoder& CharacterDecoder() override { return decoder_; }
    std::unique_ptr<TkpPDFImageElement> ImageElement(std::string_view name) override;
    const std::vector<std::string>& InstalledFonts() const override;
    const pw::TextMeasurer& TextMeasurer() const override { return measurer_; }

private:
    const Page& page_;
    const pw::TextMeasurer& measurer_;
    double pageHeight_ = 0;
    std::unique_ptr<TkpPDFFontList> pageFonts_;
    TextDecoder decoder_;
};

}  // namespace kp
