/*
 * Converts font sizes between points and pixel heights at the font's pixels per inch.
 */
#include "platform/Font.h"

#include "platform/Numbers.h"

namespace pw {

TFont::TFont(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : kDefaultFontPixelsPerInch) {
    SetSize(kDefaultFontSize);
}

void TFont::SetSize(int points) {
    // At 96 pixels per inch, 8 points gives 8 * 96 / 72 = 10.67, which rounds to 11 and is stored
    // as -11.
    height_ = static_cast<int>(-RoundHalfAwayFromZero(static_cast<long double>(points) * pixelsPerInch_ / 72));
}

int TFont::Size() const {
    return static_cast<int>(-RoundHalfAwayFromZero(static_cast<long double>(height_) * 72 / pixelsPerInch_));
}

}  // namespace pw
