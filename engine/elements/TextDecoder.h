#pragma once
// TextDecoder: how the bytes of a page's string operands become the Windows-1252 text of its runs. It
// holds what the current font selection (Tf) decided: the encoding that literal strings are translated from,
// the ToUnicode map that hexadecimal codes are looked up in, and the width of a hexadecimal code.
//
// One decoder serves one page: the ToUnicode map of each font dictionary is read once by the page view
// (Page.h) and kept for the rest of the page, so a font selected again costs nothing.

#include <string>
#include <string_view>

#include "engine/elements/LatinCharacterTable.h"
#include "engine/text/Page.h"
#include "engine/text/ToUnicodeCMap.h"

namespace kp {

class TextDecoder {
public:
    explicit TextDecoder(const Page& page) : page_(page) {}
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Tf with the selected font's dictionary; nullptr (a name the page's fonts lack) changes nothing.
    // /Encoding, as it stands, picks the encoding (a name among the four; no /Encoding or an encoding
    // dictionary means WinAnsi; other names leave it as it was). The font's own /ToUnicode becomes the map
    // in force; a font without a usable one (absent, not a stream, failing to decode, or without a section
    // that the reader recognises) leaves no map in force.
    void SelectFont(const TkpPDFDictObject* font);

    TextEncoding Encoding() const { return encoding_; }
    bool HasToUnicode() const { return map_ != nullptr; }

    // A literal string's (or literal TJ array's) bytes in Windows-1252 under the current encoding.
    std::string TranslateLiteral(std::string_view bytes) const { return TranslateLiteralText(encoding_, bytes); }

    // Digits per hexadecimal code: four for a /Type0 font, two for any other. Before any font is selected,
    // two in a single string and four in a TJ array.
    int HexCodeWidth(bool inArray) const;
    // Appends the character(s) that one hexadecimal code (its digits as written) stands for: the ToUnicode
    // value of the first equal code when a map is in force, else the code itself; the number's last byte,
    // or, for a value of U+0100 and above or of several UTF-16 units, each unit through Windows-1252
    // (unrepresentable characters as "?"). Digits that are no hexadecimal number give the byte 0.
    void AppendHexCode(std::string_view code, std::string& text) const;

private:
    const Page& page_;
    TextEncoding encoding_ = TextEncoding::WinAnsi;
    bool fontSelected_ = false;
    bool compositeFont_ = false;
    const ToUnicodeMap* map_ = nullptr;  // owned by the page
};

// The Windows-1252 bytes a ToUnicode value (hexadecimal digits) stands for, as AppendHexCode appends them.
std::string ToUnicodeValueToAnsi(std::string_view value);

}  // namespace kp
