#pragma once
// The lenient reading of a font dictionary's entries for GlyphFont: every entry is followed through
// references, and one of another kind than asked for, the null object or a reference to nothing counts as
// absent. Nothing here raises for the font's contents.
//
// Ownership: a reader views the loaded document, which must outlive it; the objects it hands out are views
// of objects the document owns, for use while the GlyphFont is being made.

#include <optional>
#include <string>
#include <string_view>

#include "engine/document/LoadedDocument.h"
#include "engine/document/TextStrings.h"

namespace kp {

class GlyphFontReader {
public:
    explicit GlyphFontReader(const LoadedDocument& document) : document_(document) {}

    // The direct value of object, of any kind; nullptr for nothing.
    const TkpPDFObject* Direct(const TkpPDFObject* object) const { return document_.Resolve<TkpPDFObject>(object); }
    // The direct value of object if it is of kind T, else nullptr.
    template <typename T>
    const T* Get(const TkpPDFObject* object) const {
        return As<T>(Direct(object));
    }
    // The entry key of dictionary (nullptr allowed) if it is of kind T, else nullptr.
    template <typename T>
    const T* Entry(const TkpPDFDictObject* dictionary, std::string_view key) const {
        return dictionary == nullptr ? nullptr : Get<T>(dictionary->Lookup(key));
    }

    // The value of an integer or real object (after references) when it is finite, else nothing.
    std::optional<double> Number(const TkpPDFObject* object) const;
    std::optional<double> NumberEntry(const TkpPDFDictObject* dictionary, std::string_view key) const;
    // The text of a name entry without its slash and with its "#xx" escapes decoded; empty when absent.
    std::string NameEntry(const TkpPDFDictObject* dictionary, std::string_view key) const;
    // The bytes of a string entry (literal or hexadecimal); nothing when absent.
    std::optional<std::string> StringEntry(const TkpPDFDictObject* dictionary, std::string_view key) const;
    // The decoded data of a stream entry; nothing when absent, not a stream, or failing to decode.
    std::optional<std::string> StreamEntry(const TkpPDFDictObject* dictionary, std::string_view key) const;

private:
    const LoadedDocument& document_;
};

}  // namespace kp
