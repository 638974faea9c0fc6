#pragma once
// What the content interpreter reads of the page it interprets: its size and resolution, its fonts, the
// font dictionary a Tf names, the decoder of its string operands, the image elements of its XObjects, and
// the screen fonts and measurer that run fonts are mapped onto and measured with. It is all the interpreter
// sees of the document (InterpreterPageView.h reads it from the page view).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {
class TextMeasurer;
}

namespace kp {

class TkpPDFDictObject;
class TkpPDFFontList;
class TkpPDFImageElement;
class TextDecoder;

class InterpreterPage {
public:
    virtual ~InterpreterPage() = default;

    virtual int32_t PageNumber() const = 0;
    // The height of the media box, in points.
    virtual double PageHeight() const = 0;
    virtual int PixelsPerInch() const = 0;
    // The fonts of the page's resources; nullptr when it has none.
    virtual const TkpPDFFontList* PageFonts() const = 0;
    // The font dictionary of the page's resources named resourceName (without "/"), or nullptr.
    virtual const TkpPDFDictObject* FontDictionary(const std::string& resourceName) const = 0;
    // The decoder of the page's string operands: a Tf selects its font, and it reads each font's ToUnicode
    // map once for the page.
    virtual TextDecoder& CharacterDecoder() = 0;
    // The image element of the XObject name ("/" included), unplaced; nullptr when there is no such image
    // (ImageElements.h).
    virtual std::unique_ptr<TkpPDFImageElement> ImageElement(std::string_view name) = 0;
    // The screen fonts run fonts are looked up among, and the measurer of continued runs.
    virtual const std::vector<std::string>& InstalledFonts() const = 0;
    virtual const pw::TextMeasurer& TextMeasurer() const = 0;
};

}  // namespace kp
