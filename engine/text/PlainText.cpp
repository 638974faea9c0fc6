#include "engine/text/PlainText.h"

#include "engine/text/ExPDFDocument.h"

namespace kp {

pw::TStringList PlainPageText(const Page& page) {
    pw::TStringList result;
    for (const TkpPDFStreamObject* stream : page.ContentStreams()) {
        result.AddStrings(ScanContentBytes(page.DecodedContent(*stream)));
    }
    return result;
}

void AppendPlainPageText(const Page& page, std::string& text) {
    const size_t start = text.size();
    try {
        for (const TkpPDFStreamObject* stream : page.ContentStreams()) {
            ScanContentBytesInto(page.Document().DecodeStream(*stream)->View(), text);
        }
    } catch (...) {
        text.resize(start);
        throw;
    }
}

// The class chain's plain-text operations build the page and hand it to the service above.

pw::TStringList TkpExPDFDocument::ExtractText(const std::string& range) const {
    TkpPageNumbers pages;
    ParsePageRange(range, PageCount(), pages);
    pw::TStringList result;
    for (const int32_t page : pages) result.AddStrings(GetPageText(page));
    return result;
}

pw::TStringList TkpExPDFDocument::GetPageText(int32_t pageNumber) const { return PlainPageText(Page(Loaded(), pageNumber)); }

pw::TStringList TkpExPDFDocument::ScanContentText(const TkpPDFStreamObject& stream) const {
    return ScanContentBytes(ReadContentStream(stream));
}

}  // namespace kp
