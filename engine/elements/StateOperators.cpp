/*
 * Recognises, at the scanner's position, the operators that change state and applies them to the
 * graphics state, the q/Q stack, the pending text and the page's character decoder. Operators()
 * tries Tr, w, the colours, BT/ET, q/Q and then Tf, Tc, Tw and TL, and Positioning() follows with
 * the moves and cm. Most handlers change nothing unless their operands read as numbers.
 */
#include "engine/elements/StateOperators.h"

#include "engine/elements/InterpreterPage.h"
#include "engine/elements/TextDecoder.h"
#include "engine/elements/TextOperands.h"

namespace kp {

void StateOperators::Operators() {
    OperandScanner& s = scanner_;
    if (text_ && s.Op2("Tr")) {
        int32_t mode = 0;
        // An operand that is no integer leaves the mode as it was, but the position still moves
        // on.
        if (TryParseInteger(s.Operand(), mode)) state_.RenderMode = mode;
        s.Advance();
    }
    if (s.Op1('w') && AreNumbers({s.Operand()})) state_.LineWidthText = s.Operand();
    Colours();
    if (s.Op2("BT") || s.Op2("ET")) {
        // BT and ET share one test, told apart by their first letter, and BeginOrEndText receives
        // true for ET.
        const bool begin = s.Here() == 'B';
        state_.BeginOrEndText(!begin);
        if (begin) strings_.BeginText();
        s.Advance();
    }
    // q and Q are single letters and call no Advance.
    if (s.Op1('q')) stack_.Save(state_);
    if (s.Op1('Q')) stack_.Restore(state_);
    if (text_) TextOperators();
}

void StateOperators::Colours() {
    OperandScanner& s = scanner_;
    // The upper-case (stroking) form passes true, and so do RG and K below.
    if ((s.Op1('g') || s.Op1('G')) && AreNumbers({s.Operand()})) state_.SetGray(s.Here() == 'G', s.Operand());
    if (s.Op2("rg") || s.Op2("RG")) {
        const OperandScanner::OperandViews v = s.Operands(3);
        if (AreNumbers({v[0], v[1], v[2]})) state_.SetRgb(s.Here() == 'R', v[0], v[1], v[2]);
        s.Advance();
    }
    if (s.Op1('k') || s.Op1('K')) {
        const OperandScanner::OperandViews v = s.Operands(4);
        const std::string_view cmyk[4] = {v[0], v[1], v[2], v[3]};
        // k and K call no Advance.
        if (AreNumbers({v[0], v[1], v[2], v[3]})) state_.SetCmyk(s.Here() == 'K', cmyk);
    }
}

// Tf, Tc, Tw, TL.
void StateOperators::TextOperators() {
    OperandScanner& s = scanner_;
    // Tf needs PDF white space just before it, so a "/" or a letter there is not the operator.
    if (s.Here() == 'T' && s.Here(1) == 'f' && IsPdfWhite(s.Here(-1))) {
        SelectFont();
        s.Advance();
    }
    if (s.Op2("Tc") || s.Op2("Tw")) {
        // The second letter chooses Tc or Tw, and the operand is kept as text. RunPlacement turns
        // Tc into a number when a run is placed.
        if (AreNumbers({s.Operand()})) (s.Here(1) == 'c' ? state_.TcText : state_.TwText) = std::string(s.Operand());
        s.Advance();
    }
    if (s.Op2("TL")) {
        // The leading is stored negated: "12 TL" gives -12.
        if (const std::optional<double> leading = TryOperandNumber(s.Operand())) state_.Leading = -*leading;
        s.Advance();
    }
}

void StateOperators::SelectFont() {
    std::string name;
    std::string size;
    // Without a font name, or with a size that is no number, nothing changes.
    if (!scanner_.FontOperands(name, size) || !AreNumbers({size})) return;
    state_.FontName = std::move(name);
    state_.SizeText = std::move(size);
    page_.CharacterDecoder().SelectFont(page_.FontDictionary(state_.FontName));
}

// Td, TD, Tm, T* and cm, recognised by their two letters unless a "/" or a regular character stands before
// them (a marked-content tag /TD is no move).
void StateOperators::Positioning() {
    OperandScanner& s = scanner_;
    const char first = s.Here();
    const char second = s.Here(1);
    const bool textMove = first == 'T' && (second == 'd' || second == 'D' || second == 'm' || second == '*');
    const bool concat = first == 'c' && second == 'm';
    // cm is recognised even when text is not wanted, while the text moves need text_.
    if (!(textMove && text_) && !concat) return;
    const char before = s.Here(-1);
    // A "/" or a regular character before means the letters end a name or a word, such as a
    // marked-content tag /TD.
    if (before == '/' || IsRegular(before)) return;

    if (!MoveOperandsAreNumbers(second)) {
        s.Advance();  // passed over: the position and the matrices stay as they were
        return;
    }
    long double e = 0;
    long double f = 0;
    if (second == 'm') {
        const OperandScanner::OperandViews v = s.Operands(6);
        const long double a = OperandNumber(v[0]), b = OperandNumber(v[1]);
        const long double c = OperandNumber(v[2]), d = OperandNumber(v[3]);
        e = OperandNumber(v[4]);
        f = OperandNumber(v[5]);
        MatrixScales& scales = concat ? state_.Cm : state_.TextMatrix;
        // DecomposeMatrix gets a to d and the previous scales. cm replaces Cm, and Tm replaces
        // TextMatrix.
        scales = DecomposeMatrix(a, b, c, d, scales);
    } else if (second == 'd' || second == 'D') {
        const OperandScanner::OperandViews v = s.Operands(2);
        e = OperandNumber(v[0]);
        f = OperandNumber(v[1]);
    }
    // Set for each accepted move, T* included, so the next placed run starts at the current point
    // instead of continuing the previous one.
    state_.Positioned = true;

    if (concat) {
        state_.Concat(e, f);
    } else if (second == 'm') {
        state_.SetTextMatrix(e, f);
    } else if (second == '*') {
        state_.NextLine();
    } else {
        // The second argument is true for TD.
        state_.MoveText(e, f, second == 'D');
    }
    s.Advance();
}

bool StateOperators::MoveOperandsAreNumbers(char second) const {
    if (second == 'm') {
        const OperandScanner::OperandViews v = scanner_.Operands(6);
        return AreNumbers({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    if (second == 'd' || second == 'D') {
        const OperandScanner::OperandViews v = scanner_.Operands(2);
        return AreNumbers({v[0], v[1]});
    }
    return true;  // T* takes no operand
}

}  // namespace kp
