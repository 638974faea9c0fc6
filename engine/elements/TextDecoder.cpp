#include "engine/elements/TextDecoder.h"

#include <optional>

#include "engine/syntax/HexText.h"
#include "platform/Ansi.h"
#include "platform/Exception.h"

namespace kp {

namespace {

constexpr size_t kDigitsPerUnit = 4;

TextEncoding EncodingNamed(const std::string& name, TextEncoding current) {
    if (name == "/StandardEncoding") return TextEncoding::Standard;
    if (name == "/MacRomanEncoding") return TextEncoding::MacRoman;
    if (name == "/WinAnsiEncoding") return TextEncoding::WinAnsi;
    if (name == "/PDFDocEncoding") return TextEncoding::PDFDoc;
    return current;  // /Identity-H and every other name: unchanged
}

// The value of hexadecimal digits (at most four), or nullopt for text that is not a hexadecimal number.
std::optional<unsigned> UnitValue(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

}  // namespace

std::string ToUnicodeValueToAnsi(std::string_view value) {
    // One unit: its last byte, as a single code would give, unless it names a character past U+00FF.
    if (value.size() <= kDigitsPerUnit) {
        const std::optional<unsigned> unit = UnitValue(value);
        if (!unit) return std::string(1, '\0');  // not a hexadecimal number
        if (*unit >= 0x100) return pw::WideToAnsi(std::u16string(1, static_cast<char16_t>(*unit)));
        return std::string(1, static_cast<char>(*unit));
    }
    // A length that is not a whole number of units: the number's last byte.
    if (value.size() % kDigitsPerUnit != 0) {
        bool ok = false;
        return std::string(1, static_cast<char>(HexPairToByte(value, ok)));
    }
    std::u16string units;
    for (size_t i = 0; i < value.size(); i += kDigitsPerUnit) {
        const std::optional<unsigned> unit = UnitValue(value.substr(i, kDigitsPerUnit));
        if (!unit) return std::string(1, '\0');  // not a hexadecimal number
        units.push_back(static_cast<char16_t>(*unit));
    }
    std::string bytes;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x100) {
            bytes.push_back(static_cast<char>(unit));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            bytes.push_back('?');  // a character beyond the basic plane: never in Windows-1252
            ++i;
        } else {
            bytes += pw::WideToAnsi(std::u16string(1, unit));
        }
    }
    return bytes;
}

void TextDecoder::SelectFont(const TkpPDFDictObject* font) {
    if (font == nullptr) return;
    const auto* encoding = As<TkpPDFNameObject>(font->Lookup("/Encoding"));
    encoding_ = EncodingNamed(encoding ? encoding->Text : "/WinAnsiEncoding", encoding_);
    const auto* subtype = As<TkpPDFNameObject>(page_.Document().Resolve<TkpPDFObject>(font->Lookup("/Subtype")));
    compositeFont_ = subtype != nullptr && subtype->Text == "/Type0";
    fontSelected_ = true;
    map_ = page_.FontToUnicode(*font);
}

int TextDecoder::HexCodeWidth(bool inArray) const {
    if (!fontSelected_) return inArray ? 4 : 2;
    return compositeFont_ ? 4 : 2;
}

void TextDecoder::AppendHexCode(std::string_view code, std::string& text) const {
    if (map_ != nullptr) {
        if (const std::string* value = map_->Find(code)) {
            text += ToUnicodeValueToAnsi(*value);
            return;
        }
    }
    bool ok = false;
    text.push_back(static_cast<char>(HexPairToByte(code, ok)));
}

}  // namespace kp
