#include "engine/text/Page.h"

#include "engine/document/DocumentErrors.h"
#include "engine/text/OptionalEntry.h"
#include "platform/Exception.h"

namespace kp {

namespace {

// The dictionary's entry of kind T, or nullptr (no dictionary, no entry, null, another kind).
template <typename T>
const T* Entry(const LoadedDocument& document, const TkpPDFDictObject* dictionary, const char* key) {
    return dictionary ? OptionalEntry<T>(document, dictionary->Lookup(key)) : nullptr;
}

}  // namespace

Page::Page(const LoadedDocument& document, int32_t number)
    : document_(document),
      number_(number),
      dictionary_(document.PageDictionary(number)),
      resources_(Entry<TkpPDFDictObject>(document, dictionary_, "/Resources")),
      fonts_(Entry<TkpPDFDictObject>(document, resources_, "/Font")),
      xobjects_(Entry<TkpPDFDictObject>(document, resources_, "/XObject")),
      annotations_(Entry<TkpPDFArrayObject>(document, dictionary_, "/Annots")) {}

void Page::Size(TkpMeasurementUnit unit, double& width, double& height) const {
    document_.GetPageSize(number_, unit, width, height);
}

double Page::HeightInPoints() const {
    double width = 0;
    double height = 0;
    Size(muPoints, width, height);
    return height;
}

std::vector<const TkpPDFStreamObject*> Page::ContentStreams() const {
    std::vector<const TkpPDFStreamObject*> streams;
    // /Contents belongs to the page itself: it is not inherited from the page tree.
    const TkpPDFObject* contents = dictionary_ ? dictionary_->Lookup("/Contents") : nullptr;
    if (contents == nullptr) return streams;
    if (const auto* stream = As<TkpPDFStreamObject>(document_.Resolve<TkpPDFObject>(contents))) {
        streams.push_back(stream);
        return streams;
    }
    if (!contents->IsReference() && !contents->IsArray()) return streams;

    // A reference that leads nowhere is no array either.
    const TkpPDFArrayObject* array = document_.Resolve<TkpPDFArrayObject>(contents);
    if (array == nullptr) throw document::EUnexpectedObjectError();
    for (int32_t i = 0; i < array->Count(); ++i) {
        // An element whose object the document lacks gives no stream and is passed over.
        if (const auto* stream = document_.Resolve<TkpPDFStreamObject>(array->Items(i))) streams.push_back(stream);
    }
    return streams;
}

std::string Page::DecodedContent(const TkpPDFStreamObject& stream) const {
    return document_.DecodeStream(stream)->ToString();
}

std::string Page::JoinedContent() const {
    std::string joined;
    for (const TkpPDFStreamObject* stream : ContentStreams()) joined += DecodedContent(*stream);
    return joined;
}

const TkpPDFDictObject* Page::FontDictionary(std::string_view resourceName) const {
    std::string key = "/";
    key += resourceName;
    if (const auto found = fontsByName_.find(key); found != fontsByName_.end()) return found->second;
    const TkpPDFDictObject* font = fonts_ ? OptionalEntry<TkpPDFDictObject>(document_, fonts_->Lookup(key)) : nullptr;
    fontsByName_.emplace(std::move(key), font);
    return font;
}

const ToUnicodeMap* Page::FontToUnicode(const TkpPDFDictObject& font) const {
    const auto found = toUnicode_.find(&font);
    if (found != toUnicode_.end()) return found->second.get();
    std::unique_ptr<ToUnicodeMap> map;
    if (const auto* stream = As<TkpPDFStreamObject>(document_.Resolve<TkpPDFObject>(font.Lookup("/ToUnicode")))) {
        try {
            auto read = std::make_unique<ToUnicodeMap>();
            if (ReadToUnicodeCMap(document_.DecodeStream(*stream)->View(), *read)) map = std::move(read);
        } catch (const pw::Exception&) {
            // A ToUnicode stream that does not decode maps nothing: the page's text goes on without it.
        }
    }
    return toUnicode_.emplace(&font, std::move(map)).first->second.get();
}

}  // namespace kp
