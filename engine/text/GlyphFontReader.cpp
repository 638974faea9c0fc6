/*
 * Implements the lenient readers: each follows the entry through the document, checks its kind,
 * and turns anything it cannot use into an empty result rather than an error. NumberEntry rests on
 * Number, and the string and stream readers return the bytes as std::string values.
 */
#include "engine/text/GlyphFontReader.h"

#include <cmath>

#include "platform/Exception.h"

namespace kp {

std::optional<double> GlyphFontReader::Number(const TkpPDFObject* object) const {
    const TkpPDFObject* value = Direct(object);
    double number = 0;
    // Integers, 64-bit integers and reals are all accepted; a 64-bit value above 2^53 may lose
    // precision as a double.
    if (const auto* integer = As<TkpPDFIntegerObject>(value)) {
        number = integer->Value;
    } else if (const auto* wide = As<TkpPDFInt64Object>(value)) {
        number = static_cast<double>(wide->Value);
    } else if (const auto* real = As<TkpPDFRealObject>(value)) {
        number = real->Value;
    } else {
        return std::nullopt;
    }
    // A real that reads as infinity or NaN counts as absent, so callers never compute with it.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<double> GlyphFontReader::NumberEntry(const TkpPDFDictObject* dictionary, std::string_view key) const {
    // A null dictionary counts as absent, as a missing key does.
    return dictionary == nullptr ? std::nullopt : Number(dictionary->Lookup(key));
}

std::string GlyphFontReader::NameEntry(const TkpPDFDictObject* dictionary, std::string_view key) const {
    const auto* name = Entry<TkpPDFNameObject>(dictionary, key);
    return name == nullptr ? std::string() : DecodeNameText(*name);
}

std::optional<std::string> GlyphFontReader::StringEntry(const TkpPDFDictObject* dictionary,
                                                        std::string_view key) const {
    const auto* string = Entry<TkpPDFStringObject>(dictionary, key);
    if (string == nullptr) return std::nullopt;
    return StringBytes(*string);
}

std::optional<std::string> GlyphFontReader::StreamEntry(const TkpPDFDictObject* dictionary,
                                                        std::string_view key) const {
    const auto* stream = Entry<TkpPDFStreamObject>(dictionary, key);
    if (stream == nullptr) return std::nullopt;
    try {
        return document_.DecodeStream(*stream)->ToString();
    } catch (const pw::Exception&) {
        // A stream that does not decode is read as absent: the font goes on with its other entries.
        return std::nullopt;
    }
}

}  // namespace kp
