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

namespace kp {

class TkpExProPDFDocument;

// The elements of one page of document; see TkpExProPDFDocument::GetPageElements.
std::unique_ptr<TkpPDFPageElementList> BuildPageElements(TkpExProPDFDocument& document, int32_t pageNumber,
                                                         TkpPageElementKinds kinds, TkpMeasurementUnit unit);

// Interprets content as the content of page pageNumber of document, appending to list. For tests and the
// fuzz target: content need not be the page's own.
void InterpretContent(TkpExProPDFDocument& document, int32_t pageNumber, TkpPageElementKinds kinds,
                      TkpMeasurementUnit unit, std::string_view content, TkpPDFPageElementList& list);

}  // namespace kp
