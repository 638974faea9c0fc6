#pragma once
// One pass of the content interpreter over a page's content: at each position the tests of the path
// operators (with path elements wanted), the state operators, the string operands, the show operators and
// the image operators run in this order, each seeing where the previous left the position. What the pass
// recognises goes to the attached sinks (ContentSink.h) with the state in force.

#include <string_view>

#include "engine/elements/ContentSink.h"
#include "engine/elements/GraphicsState.h"
#include "engine/elements/ImageOperators.h"
#include "engine/elements/InterpreterPage.h"
#include "engine/elements/OperandScanner.h"
#include "engine/elements/PageElementKinds.h"
#include "engine/elements/PathOperators.h"
#include "engine/elements/RunPlacement.h"
#include "engine/elements/StateOperators.h"
#include "engine/elements/TextOperands.h"

namespace kp {

class ContentScan {
public:
    // kinds decide what is recognised: text operators with pekText, path operators with pekPath, Do with
    // pekImage (inline images always), whichever sinks are attached.
    ContentScan(InterpreterPage& page, TkpPageElementKinds kinds, std::string_view content);

    // Sinks receive the events in the order of attachment; each must outlive the scan.
    void Attach(ContentSink& sink) { sinks_.Attach(sink); }
    void Run();

private:
    // Tj TJ ' ": after an operand, followed by white or the delimiter that starts the next token.
    void ShowOperators();
    void Show(bool nextLine);

    bool text_;
    bool paths_;
    ContentSinks sinks_;
    OperandScanner scanner_;
    GraphicsState state_;
    TextOperands strings_;
    StateOperators stateOperators_;
    PathOperators pathOperators_;
    ImageOperators imageOperators_;
    RunPlacement placement_;
};

}  // namespace kp
