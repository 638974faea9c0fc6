#pragma once
// The content interpreter's character scanner: the joined content of a page, the position the scan stands
// at, and the byte rules by which operators are recognised and their operands, strings and arrays read.
//
// It is not a tokenizer: the interpreter tests each position in a fixed order, and a handler that fires
// moves the position, so later tests of the same pass see the moved position. Every read goes through one
// bounded accessor: a position outside the content reads as the character 0, like the end of the text.

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/syntax/NumberText.h"

namespace kp {

// The scanner's white: space, line feed, carriage return and the character 0 (which is also what reading
// past either end of the content gives).
inline bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\0'; }
inline bool IsPdfWhite(char c) { return IsWhite(c) || c == '\t' || c == '\f'; }
inline bool IsDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }
inline bool IsRegular(char c) { return !IsPdfWhite(c) && !IsDelimiter(c); }

// Operands are numbers and names of a few dozen characters; a backward or forward scan for one gives up
// after this many characters, so that content made of operators without operands cannot make every
// operator rescan the whole page.
inline constexpr int64_t kMaxOperandScan = 256;

// A number operand's value; text that is no number raises EConvertError. Operand texts kept in the state
// are checked when their operator is read, so converting them later cannot fail.
inline double OperandNumber(std::string_view text) { return ParseNumber(text); }
// A number operand's value, or nothing when the text is no number: its operator is then passed over and the
// state stays as it was, so one bad operand never ends the page.
std::optional<double> TryOperandNumber(std::string_view text);
// True when each of the texts is a number operand.
bool AreNumbers(std::initializer_list<std::string_view> texts);
// A TJ number buffer's value: the text without PDF white space at either end; empty gives 0, a number its
// value, anything else (text left by an unbalanced ")", a hexadecimal string) 0. Never raises.
double LenientNumber(std::string_view text);

class OperandScanner {
public:
    // At most this many operands are recovered for one operator (Tm and cm).
    static constexpr int kMaxOperands = 6;
    using OperandViews = std::array<std::string_view, kMaxOperands>;

    explicit OperandScanner(std::string_view content)
        : data_(content), size_(static_cast<int64_t>(content.size())) {}

    int64_t Size() const { return size_; }
    std::string_view Text(int64_t from, int64_t count) const {
        return data_.substr(static_cast<size_t>(from), static_cast<size_t>(count));
    }

    // The position: where the scan stands; handlers that fire move it.
    int64_t Position() const { return p_; }
    void MoveTo(int64_t position) { p_ = position; }
    void Advance() { ++p_; }

    char At(int64_t i) const { return i >= 0 && i < size_ ? data_[static_cast<size_t>(i)] : '\0'; }
    // The character at the position and at an offset from it.
    char Here(int64_t offset = 0) const { return At(p_ + offset); }

    // One-letter operator at the position, with PDF white space on both sides.
    bool Op1(char letter) const { return At(p_) == letter && IsPdfWhite(At(p_ - 1)) && IsPdfWhite(At(p_ + 1)); }
    // Two-letter operator at the position, with PDF white space on both sides.
    bool Op2(const char* letters) const {
        return At(p_) == letters[0] && At(p_ + 1) == letters[1] && IsPdfWhite(At(p_ - 1)) &&
               IsPdfWhite(At(p_ + 2));
    }

    // The texts of the count operands before the operator at the position: back over white space and one
    // white-delimited group per operand, then forwards, each operand ending at white space. Any PDF white
    // space delimits, so operands and their operator may stand on separate lines.
    OperandViews Operands(int count) const;
    // The first of Operands(1), the operand most operators take.
    std::string_view Operand() const { return Operands(1)[0]; }

    // The position of the nearest "/" within kMaxOperandScan characters before the position, or -1.
    int64_t SlashBefore() const;
    // Tf's operands: the name after the nearest "/" before the operator (up to white space) and the size
    // text after it. False, and nothing read, without a "/".
    bool FontOperands(std::string& name, std::string& size) const;

    // A dictionary outside an inline image (a marked-content property list), the position at its "<<":
    // passed over whole, its strings included, so that none of them is read as text.
    void SkipDictionary();
    // The position of the ")" that closes a literal string whose text starts at q (or the end).
    int64_t SkipLiteral(int64_t q) const;

    // Reads the characters of a literal string from q (after its "(") up to the ")" that closes it, with
    // the interpreter's escapes; nested parentheses are kept as characters when nesting is on, otherwise the
    // first ")" closes. Each character goes to append. Returns the position of the closing ")" (or the end).
    template <typename Append>
    int64_t ReadLiteralChars(int64_t q, bool nesting, Append&& append) const;

    // The codes of one hexadecimal string from q (after its "<") up to its ">", white space passed over; a
    // code cut short by the ">" reads its missing digits as "0". Returns the position of the ">".
    template <typename Code>
    int64_t ReadHexCodes(int64_t q, int width, Code&& code) const;

private:
    std::string_view data_;
    int64_t size_ = 0;
    int64_t p_ = 0;
};

template <typename Append>
int64_t OperandScanner::ReadLiteralChars(int64_t q, bool nesting, Append&& append) const {
    int depth = 0;
    while (q < size_) {
        const char c = At(q);
        if (c == '\\' || (c == '\r' && At(q + 1) != '\n')) {
            const char escaped = At(q + 1);
            if (c == '\\' && (escaped == '\n' || escaped == '\r')) {
                // A line continuation: nothing is appended.
                q += escaped == '\r' && At(q + 2) == '\n' ? 3 : 2;
                continue;
            }
            if (q + 1 >= size_) return size_;
            if (std::isdigit(static_cast<unsigned char>(escaped))) {
                int digits = 1;
                while (digits < 3 && std::isdigit(static_cast<unsigned char>(At(q + 1 + digits)))) ++digits;
                unsigned value = 0;
                for (int k = 0; k < digits; ++k) value = value * 8 + static_cast<unsigned>(At(q + 1 + k) - '0');
                append(static_cast<char>(value & 0xFF));
                q += 1 + digits;
                continue;
            }
            append(escaped);
            q += 2;
            continue;
        }
        if (c == '\r') {  // followed by a line feed: the carriage return is dropped
            ++q;
            continue;
        }
        if (c == '(' && nesting) {
            ++depth;
        } else if (c == ')') {
            if (!nesting || depth == 0) return q;
            --depth;
        }
        append(c);
        ++q;
    }
    return size_;
}

template <typename Code>
int64_t OperandScanner::ReadHexCodes(int64_t q, int width, Code&& code) const {
    std::string digits;
    while (q < size_ && At(q) != '>') {
        if (!IsPdfWhite(At(q))) {
            digits.push_back(At(q));
            if (static_cast<int>(digits.size()) == width) {
                code(std::string_view(digits));
                digits.clear();
            }
        }
        ++q;
    }
    if (!digits.empty()) {
        digits.resize(static_cast<size_t>(width), '0');
        code(std::string_view(digits));
    }
    return q;
}

}  // namespace kp
