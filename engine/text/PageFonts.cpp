#include "engine/text/PageFonts.h"

#include <optional>

#include "engine/syntax/TextSearch.h"
#include "engine/text/OptionalEntry.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"

namespace kp {

namespace {

// Position of the first occurrence of word in text without regard to letter case, or npos.
size_t FindIgnoringCase(std::string_view text, std::string_view word) {
    const std::optional<int64_t> found =
        SearchBuffer(text.data(), static_cast<int64_t>(text.size()), 0, 0, word, soSearchDown);
    return found ? static_cast<size_t>(*found) : std::string_view::npos;
}

// The family of a name whose style words the rules above left no family for ("Times-BoldItalic",
// "Arial-bold"): what stands before the first "," or "-" that comes before the first style word.
std::string FamilyBeforeStyleWord(std::string_view name, bool bold, bool italic) {
    size_t style = std::string_view::npos;
    if (bold) style = std::min(style, FindIgnoringCase(name, "bold"));
    if (italic) style = std::min(style, FindIgnoringCase(name, "italic"));
    const size_t separator = name.find_first_of(",-");
    if (separator == std::string_view::npos || separator >= style) return {};
    return std::string(name.substr(0, separator));
}

// A /Widths element as an integer width: integers as they are, reals rounded (ties to even), anything else 0.
int64_t WidthOf(const LoadedDocument& document, const TkpPDFObject* element) {
    const TkpPDFObject* value = document.Resolve<TkpPDFObject>(element);
    if (const auto* integer = As<TkpPDFIntegerObject>(value)) return integer->Value;
    if (const auto* large = As<TkpPDFInt64Object>(value)) return large->Value;
    if (const auto* real = As<TkpPDFRealObject>(value)) return pw::RoundHalfEven(real->Value);
    return 0;
}

constexpr int kWidthsWithoutArray = 256;

}  // namespace

TkpPDFFontObject* TkpPDFFontList::Items(int32_t index) const {
    if (index < 0 || index >= Count()) throw pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, index));
    return items_[static_cast<size_t>(index)].get();
}

const TkpPDFFontObject* TkpPDFFontList::Find(std::string_view resourceName) const {
    for (const auto& font : items_) {
        if (font->ResourceName == resourceName) return font.get();
    }
    return nullptr;
}

BaseFontName CleanBaseFontName(std::string_view text) {
    BaseFontName result;
    std::string name(text);
    if (const size_t plus = name.find('+'); plus != std::string::npos) {
        name.erase(0, plus + 1);
        result.Subset = true;
    } else if (name.find('/') != std::string::npos) {
        name.erase(0, 1);
    }
    result.Italic = ContainsText(name, "Italic");
    result.Bold = ContainsText(name, "Bold");
    if (result.Italic && result.Bold) {
        const size_t comma = name.find(',');
        result.Family = comma == std::string::npos ? std::string() : name.substr(0, comma);
    } else if (result.Italic || result.Bold) {
        // The style word found with regard to case, and the character before it, go.
        const size_t word = name.find(result.Italic ? "Italic" : "Bold");
        result.Family = word == std::string::npos || word < 2 ? std::string() : name.substr(0, word - 1);
    } else {
        result.Family = name;
    }
    if (result.Family.empty() && (result.Bold || result.Italic)) {
        result.Family = FamilyBeforeStyleWord(name, result.Bold, result.Italic);
    }
    return result;
}

std::unique_ptr<TkpPDFFontList> ReadPageFonts(const Page& page) {
    if (page.Dictionary() == nullptr) return nullptr;
    const TkpPDFDictObject* fonts = page.Fonts();
    if (fonts == nullptr) return nullptr;
    const LoadedDocument& document = page.Document();

    auto list = std::make_unique<TkpPDFFontList>();
    for (int32_t i = 0; i < fonts->Count(); ++i) {
        // A null entry or one of another kind names no font, like a reference to no object.
        const TkpPDFDictObject* font = OptionalEntry<TkpPDFDictObject>(document, fonts->ValueAt(i));
        if (font == nullptr) continue;

        auto record = std::make_unique<TkpPDFFontObject>();
        TkpPDFObject* subtype = font->Lookup("/Subtype");
        if (const auto* name = As<TkpPDFNameObject>(subtype)) {
            record->Subtype = name->Text;
        } else if (subtype != nullptr && subtype->IsReference()) {
            if (const auto* target = OptionalEntry<TkpPDFNameObject>(document, subtype)) record->Subtype = target->Text;
        }
        for (auto [key, field] : {std::pair{"/FirstChar", &record->FirstChar}, std::pair{"/LastChar", &record->LastChar}}) {
            TkpPDFObject* value = font->Lookup(key);
            if (const auto* integer = As<TkpPDFIntegerObject>(value)) {
                *field = integer->Value;
            } else if (value != nullptr && value->IsReference()) {
                if (const auto* target = OptionalEntry<TkpPDFIntegerObject>(document, value)) *field = target->Value;
            }
        }
        record->PageNo = page.Number();

        TkpPDFObject* widthsValue = font->Lookup("/Widths");
        const TkpPDFArrayObject* widths = As<TkpPDFArrayObject>(widthsValue);
        if (widths == nullptr && widthsValue != nullptr && widthsValue->IsReference()) {
            widths = OptionalEntry<TkpPDFArrayObject>(document, widthsValue);
        }
        if (widths != nullptr) {
            record->Widths.reserve(static_cast<size_t>(widths->Count()));
            for (int32_t k = 0; k < widths->Count(); ++k) record->Widths.push_back(WidthOf(document, widths->Items(k)));
        } else {
            record->Widths.assign(kWidthsWithoutArray, 0);
        }

        const std::string& key = fonts->KeyAt(i)->Text;
        record->ResourceName = key.substr(1);

        bool subset = false;
        TkpPDFObject* baseFont = font->Lookup("/BaseFont");
        // A reference to no object, or to one of another kind, keeps the defaults; a direct /BaseFont of
        // another kind leaves the entry's key.
        const TkpPDFNameObject* baseName = baseFont != nullptr && baseFont->IsReference()
                                               ? OptionalEntry<TkpPDFNameObject>(document, baseFont)
                                               : As<TkpPDFNameObject>(baseFont);
        if (baseFont != nullptr && (baseName != nullptr || !baseFont->IsReference())) {
            BaseFontName cleaned = CleanBaseFontName(baseName != nullptr ? baseName->Text : key);
            record->BaseFont = std::move(cleaned.Family);
            record->Bold = cleaned.Bold;
            record->Italic = cleaned.Italic;
            subset = cleaned.Subset;
        }

        // A null descriptor, or one of another kind, describes nothing, like an absent one.
        const TkpPDFObject* descriptorValue = font->Lookup("/FontDescriptor");
        if (const auto* descriptor = OptionalEntry<TkpPDFDictObject>(document, descriptorValue)) {
            for (const char* file : {"/FontFile", "/FontFile2", "/FontFile3"}) {
                if (descriptor->Lookup(file) != nullptr) record->Embedding = subset ? 2 : 1;
            }
        }
        list->Add(std::move(record));
    }
    return list;
}

}  // namespace kp
