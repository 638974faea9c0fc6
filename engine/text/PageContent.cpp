// The class chain's access to a page's content streams: forwards to the page view (Page.h).
#include "engine/text/ExPDFDocument.h"

namespace kp {

std::vector<const TkpPDFStreamObject*> TkpExPDFDocument::CollectPageContent(int32_t pageNumber) const {
    return Page(Loaded(), pageNumber).ContentStreams();
}

std::string TkpExPDFDocument::ReadContentStream(const TkpPDFStreamObject& stream) const {
    return DecodeStream(stream)->ToString();
}

std::string TkpExPDFDocument::JoinedPageContent(int32_t pageNumber) const {
    return Page(Loaded(), pageNumber).JoinedContent();
}

}  // namespace kp
