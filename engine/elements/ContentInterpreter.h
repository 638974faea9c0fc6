#pragma once
// The content interpreter: a character scanner over a page's joined, decoded content that recognises
// operators by their letters and the characters around them, recovers their operands by scanning backwards
// from the operator, keeps a simplified graphics and text state (only the diagonal of the matrices), and
// emits one text element per text-showing operator and one image element per inline image.
//
// It is not a tokenizer: tests run at each position in a fixed order, a handler that fires moves the
// position, and later tests of the same pass see the moved position. Every read goes through one bounded
// accessor (a position outside the content reads as the character 0, like the end of the text).

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/document/DocumentTypes.h"
#include "engine/elements/PageElementKinds.h"
#include "engine/elements/PageElements.h"
#include "engine/text/Page.h"
#include "platform/TextMeasurer.h"

namespace kp {

// The elements of a page of the asked kinds, positioned in unit from the page's top left corner: its content
// interpreted, then its form fields (FieldElements.h) when asked for. The measurer sizes continued runs and
// field captions. The caller owns the list and its elements.
std::unique_ptr<TkpPDFPageElementList> BuildPageElements(const Page& page, TkpPageElementKinds kinds,
                                                         TkpMeasurementUnit unit, const pw::TextMeasurer& measurer);

// Interprets content as the content of page, appending to list. For tests and the fuzz target: content need
// not be the page's own.
void InterpretContent(const Page& page, TkpPageElementKinds kinds, TkpMeasurementUnit unit,
                      std::string_view content, TkpPDFPageElementList& list, const pw::TextMeasurer& measurer);

}  // namespace kp
