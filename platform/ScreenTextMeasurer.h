#pragma once
// The screen text measurer: text widths in pixels as a Windows program measures them with the screen's
// fonts, reproduced with FreeType and the metric-compatible faces of fonts-liberation2 (see ScreenFonts.h for
// which family stands in for which face). Each byte advances by its glyph's whole-pixel hinted advance at the
// font's em size in pixels; there is no kerning.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/TextMeasurer.h"

namespace pw {

// A font file as fontconfig names it: the path and the index of the face inside the file.
struct FontFile {
    std::string path;
    int index = 0;
};

// The file of exactly this family and style ("Liberation Sans", "Bold Italic"). Raises pw::Exception naming
// the missing face and the package fonts-liberation2 when fontconfig has no such face (it would otherwise
// offer a substitute of another family or style silently).
FontFile LocateFontFile(const std::string& family, const std::string& style);

// Measures with FreeType. The advances of the 256 bytes are kept per face and em size, so that measuring a
// run is a table sum; at most maxTables tables are kept (the cache starts over when it is full). All members
// are safe to call from several threads at once. TextWidth raises pw::Exception when a face it needs is not
// installed.
class FreeTypeTextMeasurer : public TextMeasurer {
public:
    static constexpr size_t kDefaultMaxTables = 4096;

    explicit FreeTypeTextMeasurer(size_t maxTables = kDefaultMaxTables);
    ~FreeTypeTextMeasurer() override;
    FreeTypeTextMeasurer(const FreeTypeTextMeasurer&) = delete;
    FreeTypeTextMeasurer& operator=(const FreeTypeTextMeasurer&) = delete;

    double TextWidth(const TFont& font, std::string_view text) const override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The process-wide screen measurer, made on first use.
const TextMeasurer& ScreenTextMeasurer();

}  // namespace pw
