#pragma once
// The form-field elements of a page: one TkpPDFFormElement per interactive form widget that sits on the
// page, built from the page's /Annots and the document's form-field records, appended after the elements of
// the page's content when GetPageElements is asked for pekField.

#include <cstdint>

#include "engine/document/DocumentTypes.h"
#include "engine/document/LoadedDocument.h"
#include "engine/elements/PageElements.h"
#include "engine/text/Page.h"
#include "platform/TextMeasurer.h"

namespace kp {

// Appends the form elements of a page in unit, their captions measured with measurer. Nothing is appended
// for a document without form-field records or for a page without /Annots.
//
// A widget belongs to the field record of its own object number or, failing that, of the nearest ancestor
// in the field tree (through /Kids) that has a record; widgets and /Annots entries are compared by object
// number, and only references are compared. Each field with a widget on the page is built once:
//  - a radio group gives one element per widget on the page (a group without /Kids is its own widget);
//  - push buttons, check boxes, text and choice fields give one element, from their first widget on the
//    page;
//  - signature fields give none.
// Each element carries the field's kind, full name and value, a frame (the widget's /Rect with its /BS
// border width and /MK background and border colours) and a caption placed in the rectangle: a text or
// choice field's value, a push button's /MK /CA label, or the "Wingdings 2" glyph of a check box that is on
// (/V /Yes) or of the selected radio widget (its /AS equal to the group's /V, in any letter case, and
// not Off).
//
// Resolution errors and a /Rect, /Kids, /BG or /BC of the wrong kind end the page with their exception.
void AddFieldElements(const Page& page, TkpPDFPageElementList& list, TkpMeasurementUnit unit,
                      const pw::TextMeasurer& measurer);

// The colour of a colour array's numbers: the sum of round(value × 255) × 256^k over the items k = 0, 1, ...
// in 64 bits, wrapped to 32 bits; an item that is no number counts as the item before it (0 for the first).
int32_t ColourOfArray(const LoadedDocument& document, const TkpPDFArrayObject& array);

}  // namespace kp
