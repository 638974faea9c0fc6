#pragma once
// The string operands of the content: literal and hexadecimal strings and TJ arrays, read by the scanner's
// byte rules and, when text is collected, decoded into the pending run's text with one adjustment per
// character after the first (the TJ number before it, or 0) and the count of character codes read. A
// dictionary outside an inline image is passed over whole so that its strings are never text.
//
// The pending run's text is replaced by each string read; its adjustments and count run on until the run
// is shown (RunShown), as they always have.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/elements/OperandScanner.h"

namespace kp {

class TextDecoder;

class TextOperands {
public:
    // collect: text elements are wanted; without it strings are only passed over.
    TextOperands(OperandScanner& scanner, TextDecoder& decoder, bool collect)
        : scanner_(scanner), decoder_(decoder), collect_(collect) {}

    // The tests of one position: "<<", "[", "(", "<", in this order, each seeing where the previous left
    // the position.
    void Scan() {
        const char here = scanner_.Here();
        if (here != '<' && here != '[' && here != '(') return;  // most positions: none of the four
        ScanStrings();
    }

    const std::string& Text() const { return buffer_; }
    const std::vector<double>& Adjustments() const { return adjustments_; }
    int32_t CharCount() const { return count_; }
    bool InArray() const { return inArray_; }

    // BT: the pending text is dropped.
    void BeginText() { buffer_.clear(); }
    // After a show operator: a new run starts.
    void RunShown();

private:
    void ScanStrings();
    void ReadLiteralString();
    void ReadHexString();
    // A TJ array; hexFirst: it opens with a hexadecimal string.
    void ReadArray(bool hexFirst);
    void ReadArrayMembers(int64_t q, bool hexFirst);
    // A number between the strings of a hexadecimal-first array, from q: where it ends.
    int64_t SkipHexArrayNumber(int64_t q);
    // A character of a literal-form array, after the number buffer's adjustment.
    void ArrayCharacter(char c);
    // A group of a hexadecimal-form array: a code's text, or a character of a literal member.
    void ArrayGroup(std::string_view text);

    OperandScanner& scanner_;
    TextDecoder& decoder_;
    bool collect_;

    std::string buffer_;  // the pending run's text
    std::vector<double> adjustments_;
    int32_t count_ = 0;
    bool firstChar_ = true;
    bool inArray_ = false;
    std::string numberBuffer_;  // what stands between two strings of a literal-form array
    double adjustment_ = 0;
};

}  // namespace kp
