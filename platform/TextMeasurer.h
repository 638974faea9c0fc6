#pragma once
// TextMeasurer: the width of a run of text in a font on the screen, in pixels. The content interpreter asks
// it when a run continues the previous one. Tests inject FixedAdvanceMeasurer; the program uses the screen
// measurer (ScreenTextMeasurer), which is the same for every front end so that the output never depends on
// the machine.

#include <string_view>

#include "platform/Font.h"

namespace pw {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The horizontal extent in pixels of the Windows-1252 bytes of text drawn in font (its name, style and
    // pixel height). An empty text measures 0. Safe to call from several threads at once.
    virtual double TextWidth(const TFont& font, std::string_view text) const = 0;
};

// Every byte advances by the same number of pixels, whatever the font: for tests.
class FixedAdvanceMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceMeasurer(double advance) : advance_(advance) {}
    double TextWidth(const TFont&, std::string_view text) const override {
        return advance_ * static_cast<double>(text.size());
    }

private:
    double advance_;
};

}  // namespace pw
