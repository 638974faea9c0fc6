#include "engine/elements/TextOperands.h"

#include <algorithm>

#include "engine/elements/TextDecoder.h"

namespace kp {

void TextOperands::ScanStrings() {
    OperandScanner& s = scanner_;
    if (s.Here() == '<' && s.Here(1) == '<') {
        s.SkipDictionary();
        return;
    }
    if (s.Here() == '[') {
        const char next = s.Here(1);
        if (next == '<' && s.Here(2) != '<') {
            ReadArray(true);
        } else if (next == ' ' || next == '\n' || next == '(' || next == '\r' || next == '\0') {
            ReadArray(false);
        }
    }
    if (s.Here() == '(') ReadLiteralString();
    if (s.Here() == '<' && s.Here(1) != '<' && s.Here(-1) != '<') ReadHexString();
}

void TextOperands::RunShown() {
    buffer_.clear();
    adjustments_.clear();
    count_ = 0;
    firstChar_ = true;
    inArray_ = false;
}

void TextOperands::ReadLiteralString() {
    if (collect_) {
        buffer_.clear();
        firstChar_ = true;
    }
    scanner_.MoveTo(scanner_.ReadLiteralChars(scanner_.Position() + 1, true, [&](char c) {
        if (!collect_) return;
        if (!firstChar_) adjustments_.push_back(0);
        firstChar_ = false;
        buffer_.push_back(c);
        ++count_;
    }));
    if (collect_ && decoder_.Encoding() != TextEncoding::WinAnsi) buffer_ = decoder_.TranslateLiteral(buffer_);
}

void TextOperands::ReadHexString() {
    if (collect_) count_ = 0;
    bool first = true;
    const int width = decoder_.HexCodeWidth(false);
    scanner_.MoveTo(scanner_.ReadHexCodes(scanner_.Position() + 1, width, [&](std::string_view code) {
        if (!collect_) return;
        if (!first) adjustments_.push_back(0);
        first = false;
        decoder_.AppendHexCode(code, buffer_);
        ++count_;
    }));
}

// Both string kinds are read in either form of array; the form decides how characters are counted and what
// the numbers between strings give.
void TextOperands::ReadArray(bool hexFirst) {
    const OperandScanner& s = scanner_;
    // The array's first string, before its "]": an array without one (a dash pattern) yields nothing.
    int64_t q = s.Position() + 1;
    while (q < s.Size() && s.At(q) != ']' && s.At(q) != '(' && !(s.At(q) == '<' && s.At(q + 1) != '<')) ++q;
    if (q >= s.Size() || s.At(q) == ']') {
        scanner_.MoveTo(std::min(q, s.Size() - 1));
        return;
    }
    if (collect_) {
        inArray_ = true;
        numberBuffer_.clear();
        adjustment_ = 0;
        firstChar_ = true;
        if (hexFirst) count_ = 1;
    }
    ReadArrayMembers(q, hexFirst);
    if (collect_ && !hexFirst && decoder_.Encoding() != TextEncoding::WinAnsi) buffer_ = decoder_.TranslateLiteral(buffer_);
}

void TextOperands::ReadArrayMembers(int64_t q, bool hexFirst) {
    const OperandScanner& s = scanner_;
    while (q < s.Size() && s.At(q) != ']') {
        const char c = s.At(q);
        if (c == '(') {
            q = s.ReadLiteralChars(q + 1, false, [&](char ch) {
                if (hexFirst) {
                    ArrayGroup(std::string_view(&ch, 1));
                } else {
                    ArrayCharacter(ch);
                }
            });
            ++q;
        } else if (c == '<' && s.At(q + 1) != '<') {
            q = s.ReadHexCodes(q + 1, decoder_.HexCodeWidth(true), [&](std::string_view code) {
                if (!collect_) return;
                std::string decoded;
                decoder_.AppendHexCode(code, decoded);
                if (hexFirst) {
                    ArrayGroup(decoded);
                } else {
                    for (const char ch : decoded) ArrayCharacter(ch);
                }
            });
            ++q;
        } else if (!hexFirst) {
            // Between strings every character, spaces included, goes to the number buffer.
            if (collect_) numberBuffer_.push_back(c);
            ++q;
        } else if (IsPdfWhite(c)) {
            ++q;
        } else {
            q = SkipHexArrayNumber(q);
        }
    }
    scanner_.MoveTo(std::min(q, s.Size() - 1));
}

int64_t TextOperands::SkipHexArrayNumber(int64_t q) {
    const OperandScanner& s = scanner_;
    // One more character position. The scan moves on by at least the character it stands on (a "<<" there
    // is no string), so it always ends.
    do {
        q += s.At(q) == '<' && s.At(q + 1) == '<' ? 2 : 1;
    } while (q < s.Size() && s.At(q) != ' ' && !(s.At(q) == '<' && s.At(q + 1) != '<') && s.At(q) != ']' &&
             s.At(q) != '(');
    if (collect_) {
        adjustments_.push_back(0);
        ++count_;
    }
    return q;
}

void TextOperands::ArrayCharacter(char c) {
    if (!collect_) return;
    if (!firstChar_) {
        if (!numberBuffer_.empty()) adjustment_ = LenientNumber(numberBuffer_);
        adjustments_.push_back(adjustment_);
        numberBuffer_.clear();
        adjustment_ = 0;
    }
    firstChar_ = false;
    buffer_.push_back(c);
    ++count_;
}

// The hexadecimal form counts groups, not characters: after the first gap each group adds one position and
// an adjustment of 0.
void TextOperands::ArrayGroup(std::string_view text) {
    if (!collect_) return;
    buffer_.append(text);
    if (count_ > 1) {
        adjustments_.push_back(0);
        ++count_;
    }
}

}  // namespace kp
