#include "engine/text/ExPDFDocument.h"

namespace kp {

TkpExPDFDocument::TkpExPDFDocument() = default;

// The form elements of the page layers are built from the form-field records: they go first, before the rest
// of the document state.
TkpExPDFDocument::~TkpExPDFDocument() { ClearFormFields(); }

void TkpExPDFDocument::ClearState() {
    ClearFormFields();
    TkpCustomPDFDocument::ClearState();
}

}  // namespace kp
