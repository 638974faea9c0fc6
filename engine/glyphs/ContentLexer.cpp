#include "engine/glyphs/ContentLexer.h"

#include <array>

#include "engine/syntax/HexText.h"

namespace kp::glyphs {
namespace {

// 0: regular, 1: white space, 2: delimiter.
constexpr std::array<uint8_t, 256> kClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (const unsigned char c : {0, 9, 10, 12, 13, 32}) classes[c] = 1;
    for (const unsigned char c : std::string_view("()<>[]{}/%")) classes[c] = 2;
    return classes;
}();

bool IsWhite(char c) { return kClasses[static_cast<unsigned char>(c)] == 1; }
bool IsRegular(char c) { return kClasses[static_cast<unsigned char>(c)] == 0; }

// A PDF number: an optional sign, digits, at most one point. Producers write oddities such as "--5" or
// "5.2.1"; the value is read as far as it makes sense, as common readers do. Nothing for a keyword.
std::optional<double> ParseNumber(std::string_view text) {
    size_t at = 0;
    bool negative = false;
    while (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    double value = 0;
    bool digits = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        digits = true;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        double scale = 0.1;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value += (text[at++] - '0') * scale;
            scale *= 0.1;
            digits = true;
        }
    }
    if (!digits && at == 0) return std::nullopt;
    // Anything after the number's characters makes it a keyword unless it is still number-like.
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (!(c == '.' || c == '-' || c == '+' || (c >= '0' && c <= '9'))) return std::nullopt;
    }
    return negative ? -value : value;
}

// Limits on what one operand may nest; deeper structures are garbage in a content stream.
constexpr int kMaxNesting = 32;

}  // namespace

void ContentLexer::SkipWhiteAndComments() {
    while (pos_ < content_.size()) {
        const char c = content_[pos_];
        if (IsWhite(c)) {
            ++pos_;
        } else if (c == '%') {
            while (pos_ < content_.size() && content_[pos_] != '\n' && content_[pos_] != '\r') ++pos_;
        } else {
            return;
        }
    }
}

std::string_view ContentLexer::ReadRegular() {
    const size_t start = pos_;
    while (pos_ < content_.size() && IsRegular(content_[pos_])) ++pos_;
    return content_.substr(start, pos_ - start);
}

bool ContentLexer::NextOperator() {
    operands_.clear();
    items_.clear();
    strings_.clear();
    for (;;) {
        SkipWhiteAndComments();
        if (pos_ >= content_.size()) return false;
        Operand operand;
        if (!ReadToken(operand, false)) return true;
        if (operands_.size() >= kMaxOperands) {
            operands_.clear();
            items_.clear();
            strings_.clear();
        }
        operands_.push_back(operand);
    }
}

bool ContentLexer::ReadToken(Operand& operand, bool nested) {
    const char c = content_[pos_];
    switch (c) {
        case '/': {
            ++pos_;
            const size_t start = pos_;
            ReadRegular();
            operand = Operand{OperandKind::Name, 0, static_cast<uint32_t>(start), static_cast<uint32_t>(pos_ - start)};
            return true;
        }
        case '(':
            ReadLiteralString(operand);
            return true;
        case '<':
            if (pos_ + 1 < content_.size() && content_[pos_ + 1] == '<') {
                pos_ += 2;
                ReadContainer(operand, '>');
            } else {
                ReadHexString(operand);
            }
            return true;
        case '[':
            ++pos_;
            ReadContainer(operand, ']');
            return true;
        case ')':
        case '>':
        case ']':
        case '{':
        case '}':
            // Stray delimiters (and PostScript braces) carry nothing for text: passed over.
            ++pos_;
            operand = Operand{};
            return true;
        default:
            break;
    }
    const std::string_view word = ReadRegular();
    if (word.empty()) {  // cannot happen: every other byte is regular; kept so the loop always advances
        ++pos_;
        operand = Operand{};
        return true;
    }
    if (const auto number = ParseNumber(word)) {
        operand = Operand{OperandKind::Number, *number, 0, 0};
        return true;
    }
    if (word == "true" || word == "false" || word == "null") {
        operand = Operand{};
        return true;
    }
    if (nested) {  // a keyword inside an array or dictionary: garbage, kept as nothing
        operand = Operand{};
        return true;
    }
    operator_ = word;
    return false;
}

void ContentLexer::ReadLiteralString(Operand& operand) {
    ++pos_;  // "("
    const size_t start = strings_.size();
    int depth = 1;
    while (pos_ < content_.size()) {
        const char c = content_[pos_++];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) break;
        } else if (c == '\\' && pos_ < content_.size()) {
            const char e = content_[pos_++];
            switch (e) {
                case 'n': strings_ += '\n'; continue;
                case 'r': strings_ += '\r'; continue;
                case 't': strings_ += '\t'; continue;
                case 'b': strings_ += '\b'; continue;
                case 'f': strings_ += '\f'; continue;
                case '\r':  // a line continuation: the escaped line end stands for nothing
                    if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
                    continue;
                case '\n': continue;
                default: break;
            }
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int digits = 1; digits < 3 && pos_ < content_.size() && content_[pos_] >= '0' &&
                                     content_[pos_] <= '7';
                     ++digits) {
                    value = value * 8 + (content_[pos_++] - '0');
                }
                strings_ += static_cast<char>(value & 0xFF);
                continue;
            }
            strings_ += e;  // \( \) \\ and any other escaped byte stand for themselves
            continue;
        }
        strings_ += c;
    }
    operand = Operand{OperandKind::String, 0, static_cast<uint32_t>(start),
                      static_cast<uint32_t>(strings_.size() - start)};
}

void ContentLexer::ReadHexString(Operand& operand) {
    ++pos_;  // "<"
    const size_t start = strings_.size();
    int high = -1;
    while (pos_ < content_.size()) {
        const char c = content_[pos_++];
        if (c == '>') break;
        const int value = HexDigitValue(c);
        if (value < 0) continue;  // white space, and garbage, between digits
        if (high < 0) {
            high = value;
        } else {
            strings_ += static_cast<char>(high << 4 | value);
            high = -1;
        }
    }
    if (high >= 0) strings_ += static_cast<char>(high << 4);  // an odd final digit is followed by 0
    operand = Operand{OperandKind::String, 0, static_cast<uint32_t>(start),
                      static_cast<uint32_t>(strings_.size() - start)};
}

void ContentLexer::ReadContainer(Operand& operand, char close) {
    // Items of this container are gathered apart and appended to items_ at the end, so that the items of a
    // container nested inside (kept as Other) never interleave with them. The gathering list is kept
    // between containers, so that a TJ array costs no allocation.
    std::vector<Operand>& gathered = gathered_;
    gathered.clear();
    int depth = 0;  // containers nested inside this one, passed over
    for (;;) {
        SkipWhiteAndComments();
        if (pos_ >= content_.size()) break;
        const char c = content_[pos_];
        if (depth == 0 && c == close) {
            pos_ += close == '>' && pos_ + 1 < content_.size() && content_[pos_ + 1] == '>' ? 2 : 1;
            break;
        }
        if (c == '[' || (c == '<' && pos_ + 1 < content_.size() && content_[pos_ + 1] == '<')) {
            pos_ += c == '[' ? 1 : 2;
            if (depth == 0) gathered.push_back(Operand{});
            if (++depth > kMaxNesting) break;
            continue;
        }
        if (depth > 0 && (c == ']' || (c == '>' && pos_ + 1 < content_.size() && content_[pos_ + 1] == '>'))) {
            pos_ += c == ']' ? 1 : 2;
            --depth;
            continue;
        }
        Operand item;
        const size_t before = pos_;
        ReadToken(item, true);
        if (pos_ == before) ++pos_;
        if (depth == 0) gathered.push_back(item);
    }
    const auto first = static_cast<uint32_t>(items_.size());
    items_.insert(items_.end(), gathered.begin(), gathered.end());
    operand = Operand{close == ']' ? OperandKind::Array : OperandKind::Dictionary, 0, first,
                      static_cast<uint32_t>(gathered.size())};
}

const Operand* ContentLexer::Lookup(const Operand& dictionary, std::string_view key) const {
    if (dictionary.Kind != OperandKind::Dictionary) return nullptr;
    const std::span<const Operand> items = ItemsOf(dictionary);
    for (size_t at = 0; at + 1 < items.size(); at += 2) {
        if (items[at].Kind == OperandKind::Name && NameOf(items[at]) == key) return &items[at + 1];
    }
    return nullptr;
}

void ContentLexer::SkipInlineImage() {
    // The dictionary's keys and values up to ID, then the data up to an EI standing alone: preceded by
    // white space and followed by white space, a delimiter or the end.
    for (;;) {
        SkipWhiteAndComments();
        if (pos_ >= content_.size()) return;
        Operand item;
        const size_t before = pos_;
        if (!ReadToken(item, false)) {
            if (operator_ == "ID") break;
        }
        if (pos_ == before) ++pos_;
    }
    if (pos_ < content_.size() && IsWhite(content_[pos_])) ++pos_;  // the one white byte after ID
    for (size_t at = pos_; at + 1 < content_.size(); ++at) {
        if (content_[at] != 'E' || content_[at + 1] != 'I') continue;
        const bool alone = at > 0 && IsWhite(content_[at - 1]) &&
                           (at + 2 == content_.size() || !IsRegular(content_[at + 2]));
        if (alone) {
            pos_ = at + 2;
            return;
        }
    }
    pos_ = content_.size();
}

}  // namespace kp::glyphs
