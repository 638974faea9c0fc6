#pragma once
// ContentLexer: the tokens of a content stream, gathered operator by operator. Each call to NextOperator
// reads the operands that precede the next operator (numbers, names, strings, arrays, dictionaries,
// booleans and null) and the operator itself, the way PDF's content syntax defines them: any PDF white
// space separates tokens, comments run to the end of the line, and an inline image's data after ID are
// passed over whole so that its bytes are never read as operators.
//
// Operands live until the next call: names are views of the content, string bytes are decoded into the
// lexer's own buffer, and the items of an array or dictionary are kept flat (an array or dictionary nested
// inside one is kept as one item of kind Other). A run of more than kMaxOperands operands without an
// operator is garbage: the stack is emptied and starts again, so memory stays bounded by the content's size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kp::glyphs {

enum class OperandKind : uint8_t { Number, Name, String, Array, Dictionary, Other };

struct Operand {
    OperandKind Kind = OperandKind::Other;
    double Number = 0;   // Number
    uint32_t Start = 0;  // Name: offset in the content (after "/"); String: in the string buffer; Array and
                         // Dictionary: index of the first item (a dictionary's items alternate key and value)
    uint32_t Length = 0;
};

class ContentLexer {
public:
    static constexpr size_t kMaxOperands = 1024;

    explicit ContentLexer(std::string_view content) : content_(content) {}

    // Reads up to the next operator; false at the end of the content (operands left over are dropped).
    bool NextOperator();
    std::string_view Operator() const { return operator_; }

    // The operands of the current operator, first to last.
    std::span<const Operand> Operands() const { return operands_; }
    // The last count operands when there are at least count of them, else an empty span.
    std::span<const Operand> LastOperands(size_t count) const {
        if (operands_.size() < count) return {};
        return std::span<const Operand>(operands_).last(count);
    }

    std::string_view NameOf(const Operand& operand) const { return content_.substr(operand.Start, operand.Length); }
    std::string_view BytesOf(const Operand& operand) const {
        return std::string_view(strings_).substr(operand.Start, operand.Length);
    }
    std::span<const Operand> ItemsOf(const Operand& operand) const {
        return std::span<const Operand>(items_).subspan(operand.Start, operand.Length);
    }
    // The value of key (without "/") in a dictionary operand, or nullptr.
    const Operand* Lookup(const Operand& dictionary, std::string_view key) const;

    // After BI: passes over the image's dictionary and data up to and including EI.
    void SkipInlineImage();

private:
    // One operand or operator starting at pos_; false when an operator was read.
    bool ReadToken(Operand& operand, bool nested);
    void SkipWhiteAndComments();
    void ReadLiteralString(Operand& operand);
    void ReadHexString(Operand& operand);
    void ReadContainer(Operand& operand, char close);
    // Reads a regular-character run: a number, or the keyword/operator text.
    std::string_view ReadRegular();

    std::string_view content_;
    size_t pos_ = 0;
    std::string_view operator_;
    std::vector<Operand> operands_;
    std::vector<Operand> items_;
    std::vector<Operand> gathered_;  // a container's items while it is read
    std::string strings_;
};

}  // namespace kp::glyphs
