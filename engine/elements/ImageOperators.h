#pragma once
// The image operators of the content: an inline image BI ... ID ... EI, read as far as its width, height
// and filter, and an XObject Do (when image elements are wanted), each handed to the sinks with the state
// in force.

#include "engine/elements/ContentSink.h"
#include "engine/elements/GraphicsState.h"
#include "engine/elements/OperandScanner.h"

namespace kp {

class ImageOperators {
public:
    ImageOperators(OperandScanner& scanner, const GraphicsState& state, const ContentSinks& sinks,
                      bool xobjects)
        : scanner_(scanner), state_(state), sinks_(sinks), xobjects_(xobjects) {}

    // The tests of one position: BI, then Do.
    void Scan() {
        if (scanner_.Op2("BI")) InlineImage();
        if (xobjects_ && scanner_.Op2("Do")) XObject();
    }

private:
    // The scan goes on after EI (or at the end of the content), whatever the image gave.
    void InlineImage();
    // The dictionary from BI to ID, from q: where its ID keyword stands. sizeRead turns false when a width
    // or height is no integer.
    int64_t ReadInlineDictionary(int64_t q, InlineImageData& image, bool& sizeRead) const;
    // Do: the XObject named by the nearest "/" before it; the scan goes on after the operator.
    void XObject();

    OperandScanner& scanner_;
    const GraphicsState& state_;
    const ContentSinks& sinks_;
    bool xobjects_;
};

}  // namespace kp
