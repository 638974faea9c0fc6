// Finding and decoding the content streams of a page.
#include "engine/text/ExPDFDocument.h"

#include "engine/document/DocumentErrors.h"

namespace kp {

std::vector<const TkpPDFStreamObject*> TkpExPDFDocument::CollectPageContent(int32_t pageNumber) {
    std::vector<const TkpPDFStreamObject*> streams;
    const TkpPDFDictObject* page = PageDictionary(pageNumber);
    if (page == nullptr) return streams;
    // /Contents belongs to the page itself: it is not inherited from the page tree.
    TkpPDFObject* contents = page->Lookup("/Contents");
    if (contents == nullptr) return streams;

    const LoadedDocument& loaded = Loaded();
    if (const auto* stream = As<TkpPDFStreamObject>(loaded.Resolve<TkpPDFObject>(contents))) {
        streams.push_back(stream);
        return streams;
    }
    if (!contents->IsReference() && !contents->IsArray()) return streams;

    // A reference that leads nowhere (the store lacks it and the file is closed) is no array either.
    const TkpPDFArrayObject* array = loaded.Resolve<TkpPDFArrayObject>(contents);
    if (array == nullptr) throw document::EUnexpectedObjectError();
    for (int32_t i = 0; i < array->Count(); ++i) {
        // An element whose object the store lacks gives no stream and is passed over.
        if (const auto* stream = loaded.Resolve<TkpPDFStreamObject>(array->Items(i))) streams.push_back(stream);
    }
    return streams;
}

std::string TkpExPDFDocument::ReadContentStream(const TkpPDFStreamObject& stream) {
    return DecodeStream(stream)->ToString();
}

std::string TkpExPDFDocument::JoinedPageContent(int32_t pageNumber) {
    std::string joined;
    for (const TkpPDFStreamObject* stream : CollectPageContent(pageNumber)) joined += ReadContentStream(*stream);
    return joined;
}

}  // namespace kp
