#include "engine/elements/ContentScan.h"

namespace kp {

namespace {

// After a show operator: white, or a delimiter that begins the next token (pdfTeX writes "]TJ/F36 9 Tf").
bool EndsShowOperator(char c) { return IsWhite(c) || c == '/' || c == '[' || c == '(' || c == '<'; }

}  // namespace

ContentScan::ContentScan(InterpreterPage& page, TkpPageElementKinds kinds, std::string_view content)
    : text_((kinds & pekText) != 0),
      paths_((kinds & pekPath) != 0),
      scanner_(content),
      strings_(scanner_, page.CharacterDecoder(), text_),
      stateOperators_(scanner_, state_, strings_, page, text_),
      pathOperators_(scanner_, state_, sinks_),
      imageOperators_(scanner_, state_, sinks_, (kinds & pekImage) != 0),
      placement_(page) {}

void ContentScan::Run() {
    for (scanner_.MoveTo(0); scanner_.Position() < scanner_.Size(); scanner_.Advance()) {
        if (paths_) pathOperators_.Scan();
        stateOperators_.Scan();
        strings_.Scan();
        ShowOperators();
        imageOperators_.Scan();
    }
    // A path still pending at the end of the content is not drawn.
    if (paths_) sinks_.Each([](ContentSink& sink) { sink.PathDiscard(); });
}

void ContentScan::ShowOperators() {
    const char before = scanner_.Here(-1);
    const bool afterOperand = IsWhite(before) || before == ')' || before == ']' || before == '>';
    if (!afterOperand) return;
    const char here = scanner_.Here();
    if (here == 'T' && (scanner_.Here(1) == 'J' || scanner_.Here(1) == 'j') && EndsShowOperator(scanner_.Here(2))) {
        if (text_) Show(false);
        scanner_.Advance();
    } else if ((here == '\'' || here == '"') && EndsShowOperator(scanner_.Here(1))) {
        if (text_) Show(true);
    }
}

void ContentScan::Show(bool nextLine) {
    if (nextLine) {
        // ' and " move to the start of the next line as T* does.
        state_.NextLine();
        state_.Positioned = true;
    }
    const PlacedRun run = placement_.Place(state_, strings_.Text());
    const ShownText shown{strings_.Text(), strings_.Adjustments(), strings_.CharCount(), strings_.InArray(),
                             run.Font, run.X, run.CharSpacing};
    sinks_.Each([&](ContentSink& sink) { sink.TextShown(shown, state_); });
    strings_.RunShown();
    state_.Positioned = false;
}

}  // namespace kp
