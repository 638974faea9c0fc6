#include "engine/elements/ExProPDFDocument.h"

#include "platform/ScreenFonts.h"
#include "platform/ScreenTextMeasurer.h"

namespace kp {

TkpExProPDFDocument::TkpExProPDFDocument() = default;
TkpExProPDFDocument::~TkpExProPDFDocument() = default;

const pw::TextMeasurer& TkpExProPDFDocument::TextMeasurer() const {
    return measurer_ != nullptr ? *measurer_ : pw::ScreenTextMeasurer();
}

const std::vector<std::string>& TkpExProPDFDocument::InstalledFonts() const { return pw::InstalledScreenFonts(); }

}  // namespace kp
