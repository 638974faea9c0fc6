#pragma once
// The path construction and painting operators of the content: m l re c v y h and f F b B s S n, each with
// white before it (the painting operators may be followed by "*"). Their operands are transformed into
// points, the current point moves, and each operator goes to the sinks as a path event.

#include <array>

#include "engine/elements/ContentSink.h"
#include "engine/elements/GraphicsState.h"
#include "engine/elements/OperandScanner.h"

namespace kp {

class PathOperators {
public:
    PathOperators(OperandScanner& scanner, GraphicsState& state, const ContentSinks& sinks)
        : scanner_(scanner), state_(state), sinks_(sinks) {}

    // The test of one position.
    void Scan() {
        if (!kStarts[static_cast<unsigned char>(scanner_.Here())] || !IsPdfWhite(scanner_.Here(-1))) return;
        Operator(scanner_.Here(), scanner_.Here(1));
    }

private:
    // The letters of the operators ("r" for re).
    static constexpr std::array<bool, 256> kStarts = [] {
        std::array<bool, 256> starts{};
        for (const char c : std::string_view("mlrcvyhfFbBsSn")) starts[static_cast<unsigned char>(c)] = true;
        return starts;
    }();

    void Operator(char op, char next);
    void Rectangle();
    void Construction(char op);
    // Whether the count operands before the operator are all numbers.
    bool OperandsAreNumbers(int count) const;
    void Painting(char op);
    PathPoint Point(std::string_view x, std::string_view y) const {
        return state_.Transform(OperandNumber(x), OperandNumber(y));
    }

    OperandScanner& scanner_;
    GraphicsState& state_;
    const ContentSinks& sinks_;
};

}  // namespace kp
