#pragma once
// The operators that change the graphics and text state: Tr w g G rg RG k K BT ET q Q Tf Tc Tw TL, then the
// positioning operators Td TD Tm T* cm, tested at each position in this order (each handler that fires
// moves the position past its first letter). Without text elements wanted the text operators are not
// recognised, except BT and ET.

#include <array>

#include "engine/elements/GraphicsState.h"
#include "engine/elements/OperandScanner.h"

namespace kp {

class InterpreterPage;
class TextOperands;

class StateOperators {
public:
    StateOperators(OperandScanner& scanner, GraphicsState& state, TextOperands& strings,
                      InterpreterPage& page, bool text)
        : scanner_(scanner), state_(state), strings_(strings), page_(page), text_(text) {}

    // The tests of one position.
    void Scan() {
        // Most characters of a content stream start no operator that changes state: they leave at once.
        if (!kStarts[static_cast<unsigned char>(scanner_.Here())]) return;
        Operators();
        Positioning();
    }

private:
    // The first letters of the operators.
    static constexpr std::array<bool, 256> kStarts = [] {
        std::array<bool, 256> starts{};
        for (const char c : std::string_view("wgGrRkKBEqQTc")) starts[static_cast<unsigned char>(c)] = true;
        return starts;
    }();

    void Operators();
    void Colours();
    void TextOperators();
    // Tf: the resource name after the nearest "/" before the operator, then the size text.
    void SelectFont();
    void Positioning();
    // Whether the operands of the move whose second letter is given are all numbers.
    bool MoveOperandsAreNumbers(char second) const;

    OperandScanner& scanner_;
    GraphicsState& state_;
    GraphicsStack stack_;
    TextOperands& strings_;
    InterpreterPage& page_;
    bool text_;
};

}  // namespace kp
