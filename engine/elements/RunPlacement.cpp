/*
 * Works out a text run's font and left edge from the graphics state. It keeps each run's font and
 * text so that the next run without a positioning operator can be placed after it.
 */
#include "engine/elements/RunPlacement.h"

#include "engine/elements/OperandScanner.h"
#include "engine/elements/RunFont.h"
#include "platform/TextMeasurer.h"

namespace kp {

PlacedRun RunPlacement::Place(GraphicsState& state, std::string_view text) {
    PlacedRun run{pw::TFont(page_.PixelsPerInch())};
    RunFontRequest request;
    request.ResourceName = state.FontName;
    request.HasSize = !state.SizeText.empty();
    request.Size = request.HasSize ? OperandNumber(state.SizeText) : 0;
    request.TextVScale = state.TextMatrix.ScaleY;
    request.CtmVScale = state.My;
    request.Color = state.Fill;
    SetUpRunFont(run.Font, page_.PageFonts(), request, page_.InstalledFonts());

    if (state.TcText.empty()) state.TcText.assign(1, '0');  // not = "0": GCC 12 warns falsely of an overlap (-Wrestrict)
    run.CharSpacing = OperandNumber(state.TcText);
    run.X = state.Cx;
    if (!state.Positioned) {
        const pw::TFont measuring = previousFont_;
        const double width = page_.TextMeasurer().TextWidth(measuring, previousText_);
        // The previous text is measured in pixels, so dividing by pixels per inch and multiplying
        // by 72 gives points. For example, 192 pixels at 96 per inch give 144 points, and Tc is
        // added once.
        state.Rx = static_cast<double>(state.Rx + static_cast<long double>(width) / page_.PixelsPerInch() * 72.0L +
                                       run.CharSpacing);
        run.X = state.Rx;
    }
    previousFont_ = run.Font;
    previousText_ = text;
    return run;
}

}  // namespace kp
