#pragma once
// The platform font of a text run: the face and style of the page font that the run's Tf names, mapped onto
// a face of the installed screen fonts so that runs can be measured, and the size from the Tf size and the
// vertical scales in force.

#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/PageElements.h"
#include "engine/text/PageFonts.h"

namespace kp {

// Sizes past this many points are taken as this many: far above any real text, it keeps the pixel height
// within the platform's integers whatever a content stream's matrices multiply the size by.
inline constexpr int kMaxRunFontSize = 100000;

struct RunFontRequest {
    std::string_view ResourceName;  // the Tf operand without "/"
    bool HasSize = false;           // a Tf size was read
    long double Size = 0;           // the Tf size
    long double TextVScale = 1;     // the text matrix's vertical scale
    long double CtmVScale = 1;      // the transformation's vertical scale
    int32_t Color = 0;              // the fill colour in force
};

// The face a PDF font name stands for among the installed fonts: the fixed name table ("Helvetica" is
// "Arial", "TimesNewRomanPSMT" is "TimesNewRoman", ...), then the first installed name that, without its
// spaces, equals the result ("TimesNewRoman" is "Times New Roman"). A name found nowhere is kept.
std::string MapFaceName(std::string_view face, const std::vector<std::string>& installedFonts);

// Sets the run's font (name, style, size) and colour. The face and style come from the first page font whose
// resource name is the run's (pageFonts may be nullptr: no page fonts); without one the default face stays.
// With a size, the font's size in points is the product of the three, rounded to the nearest integer (ties
// to even), and its pixel height follows from it.
void SetUpRunFont(TkpPDFTextElement& element, const TkpPDFFontList* pageFonts, const RunFontRequest& request,
                  const std::vector<std::string>& installedFonts);
// The same for the font alone (the run's colour left to the caller).
void SetUpRunFont(pw::TFont& font, const TkpPDFFontList* pageFonts, const RunFontRequest& request,
                  const std::vector<std::string>& installedFonts);

// The font's pixel height in the unit, as a run's top moves by it: pixels as they are, any other unit
// converted from pixels first, so that a caller asking for points gets a height in points.
double PixelHeightIn(const pw::TFont& font, TkpMeasurementUnit unit, const UnitConverter& units);

}  // namespace kp
