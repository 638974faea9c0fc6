// The class chain's page operations: each builds the page view and hands it to its service.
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

std::vector<const TkpPDFStreamObject*> TkpExPDFDocument::CollectPageContent(int32_t pageNumber) const {
    return Page(Loaded(), pageNumber).ContentStreams();
}

std::string TkpExPDFDocument::ReadContentStream(const TkpPDFStreamObject& stream) const {
    return DecodeStream(stream)->ToString();
}

std::string TkpExPDFDocument::JoinedPageContent(int32_t pageNumber) const {
    return Page(Loaded(), pageNumber).JoinedContent();
}

pw::TStringList TkpExPDFDocument::ExtractText(const std::string& range) const {
    TkpPageNumbers pages;
    ParsePageRange(range, PageCount(), pages);
    pw::TStringList result;
    for (const int32_t page : pages) result.AddStrings(GetPageText(page));
    return result;
}

pw::TStringList TkpExPDFDocument::GetPageText(int32_t pageNumber) const {
    return PlainPageText(Page(Loaded(), pageNumber));
}

pw::TStringList TkpExPDFDocument::ScanContentText(const TkpPDFStreamObject& stream) const {
    return ScanContentBytes(ReadContentStream(stream));
}

std::unique_ptr<TkpPDFFontList> TkpExPDFDocument::GetPageFonts(int32_t pageNumber) const {
    if (pageNumber < 1 || pageNumber > PageCount()) return nullptr;
    return ReadPageFonts(Page(Loaded(), pageNumber));
}

}  // namespace kp
