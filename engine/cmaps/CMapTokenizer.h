#pragma once
// Splits the text of a CMap (a small PostScript program) into the tokens its reader needs: hexadecimal
// strings, names, numbers, array brackets and operator words. Literal strings, dictionary brackets,
// procedure braces and comments are recognised so that their bytes are never misread, and come out as
// Other tokens. The tokenizer views the text it was given; the text must outlive it and its tokens.

#include <cstdint>
#include <string>
#include <string_view>

namespace kp {

enum class CMapTokenKind {
    End,          // no more tokens
    HexString,    // <...>: bytes holds the decoded bytes (an odd last digit is followed by 0)
    Name,         // /Name: text holds the name without the slash
    Integer,      // text holds the digits; number the value (saturated)
    Real,         // a number with a point; not used as a code, CID or mode
    ArrayOpen,    // [
    ArrayClose,   // ]
    Word,         // an operator such as begincidrange, def or usecmap: text holds it
    Other,        // a literal string, << >> { } or a stray byte, skipped by the reader
};

struct CMapToken {
    CMapTokenKind kind = CMapTokenKind::End;
    std::string_view text;
    std::string bytes;      // HexString only
    bool tooLong = false;   // HexString longer than the byte limit it was read with: bytes is empty
    bool malformed = false; // HexString with a byte other than a hex digit or white space, or unterminated
    int64_t number = 0;     // Integer only
};

class CMapTokenizer {
public:
    // maxHexBytes bounds the decoded bytes kept of one hexadecimal string; a longer one is marked tooLong.
    CMapTokenizer(std::string_view text, size_t maxHexBytes);

    // The next token; End at the end of the text, and on every call after it.
    CMapToken Next();

private:
    void SkipBlanksAndComments();
    CMapToken ReadHexString();
    void SkipLiteralString();

    std::string_view text_;
    size_t at_ = 0;
    size_t maxHexBytes_;
};

}  // namespace kp
