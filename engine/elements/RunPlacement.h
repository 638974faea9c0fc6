#pragma once
// Where and in which font a text run stands. A run after a positioning operator starts at the current
// point; a run without one continues the previous run: after the previous run's text as measured on the
// screen, plus Tc once. The run font comes from the Tf in force (RunFont.h).

#include <string>
#include <string_view>

#include "engine/elements/GraphicsState.h"
#include "engine/elements/InterpreterPage.h"
#include "platform/Font.h"

namespace kp {

struct PlacedRun {
    pw::TFont Font;
    long double X = 0;            // the run's left, in points
    long double CharSpacing = 0;  // Tc, in points
};

class RunPlacement {
public:
    explicit RunPlacement(InterpreterPage& page) : page_(page), previousFont_(page.PixelsPerInch()) {}

    // Places the run of text: reads the Tf size and Tc of the state (a missing Tc becomes "0"), and moves
    // the run cursor of a continued run. The run is the previous one for the next call.
    PlacedRun Place(GraphicsState& state, std::string_view text);

private:
    InterpreterPage& page_;
    pw::TFont previousFont_;
    std::string previousText_;
};

}  // namespace kp
