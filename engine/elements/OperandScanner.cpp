/*
 * Reads operands backwards from the scan position inside a window bounded by kMaxOperandScan, and
 * recovers Tf's name and size. Dictionaries and literal strings are passed over by counting their
 * nesting. Number parsing is wrapped, so a failed conversion becomes 0 or an empty optional
 * instead of an exception.
 */
#include "engine/elements/OperandScanner.h"

#include <algorithm>

#include "platform/Exception.h"

namespace kp {

double LenientNumber(std::string_view text) {
    while (!text.empty() && IsPdfWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsPdfWhite(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    try {
        return ParseNumber(text);
    } catch (const pw::EConvertError&) {
        return 0;
    }
}

std::optional<double> TryOperandNumber(std::string_view text) {
    try {
        return ParseNumber(text);
    } catch (const pw::EConvertError&) {
        return std::nullopt;
    }
}

bool AreNumbers(std::initializer_list<std::string_view> texts) {
    return std::all_of(texts.begin(), texts.end(), [](std::string_view text) { return TryOperandNumber(text).has_value(); });
}

OperandScanner::OperandViews OperandScanner::Operands(int count) const {
    // The window grows with the operand count: two operands may be sought up to 512 characters
    // back, clamped at the start of the content.
    const int64_t limit = std::max<int64_t>(0, p_ - kMaxOperandScan * count);
    int64_t q = p_ - 1;
    // Each pass skips white space and then one non-white group. For "1 2 Td" with the position on
    // T (index 4), q ends at -1, and the forward pass yields "1" and then "2".
    for (int k = 0; k < count; ++k) {
        while (q >= limit && IsPdfWhite(At(q))) --q;
        while (q >= limit && !IsPdfWhite(At(q))) --q;
    }
    int64_t r = q + 1;
    OperandViews operands;
    for (int k = 0; k < count; ++k) {
        int64_t end = r;
        while (end < size_ && end - r < kMaxOperandScan && !IsPdfWhite(At(end))) ++end;
        operands[static_cast<size_t>(k)] = Text(r, end - r);
        r = end;
        while (r < size_ && IsPdfWhite(At(r))) ++r;
    }
    return operands;
}

int64_t OperandScanner::SlashBefore() const {
    const int64_t limit = std::max<int64_t>(0, p_ - kMaxOperandScan);
    int64_t slash = p_ - 1;
    while (slash >= limit && At(slash) != '/') --slash;
    // Returns -1 when there is no "/" inside the window, including when the position is at 0.
    return slash < limit ? -1 : slash;
}

bool OperandScanner::FontOperands(std::string& name, std::string& size) const {
    const int64_t slash = SlashBefore();
    if (slash < 0) return false;
    int64_t end = slash + 1;
    while (end < size_ && end - slash <= kMaxOperandScan && !IsPdfWhite(At(end))) ++end;
    // For "/F1 12 Tf", name is "F1" and size is "12"; the size is the first white-delimited group
    // after the name.
    name = std::string(Text(slash + 1, end - slash - 1));
    int64_t start = end;
    while (start < size_ && IsPdfWhite(At(start))) ++start;
    end = start;
    while (end < size_ && end - start < kMaxOperandScan && !IsPdfWhite(At(end))) ++end;
    size = std::string(Text(start, end - start));
    return true;
}

void OperandScanner::SkipDictionary() {
    int depth = 0;
    int64_t q = p_;
    while (q < size_) {
        const char c = At(q);
        // At(q + 1) past the end reads as 0, so a lone "<" or ">" at the end never reads outside
        // the content.
        if (c == '<' && At(q + 1) == '<') {
            ++depth;
            q += 2;
        } else if (c == '>' && At(q + 1) == '>') {
            q += 2;
            if (--depth == 0) break;
        } else if (c == '(') {
            // Strings are skipped whole, so a ">>" or "<<" inside one does not change the depth.
            q = SkipLiteral(q + 1) + 1;
        } else if (c == '<') {
            while (q < size_ && At(q) != '>') ++q;
            ++q;
        } else {
            ++q;
        }
    }
    // The position is left on the last ">" of the closing ">>". In an unbalanced dictionary it is
    // left on the last character of the content.
    p_ = std::min(q, size_) - 1;
}

int64_t OperandScanner::SkipLiteral(int64_t q) const {
    int depth = 0;
    for (; q < size_; ++q) {
        const char c = At(q);
        if (c == '\\') {
            // The escaped character is skipped, so "\)" and "\(" neither close nor nest.
            ++q;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // Depth counts inner "(", so in "(a(b)c)" only the last ")" closes.
            if (depth-- == 0) return q;
        }
    }
    // An unterminated string runs to the end of the content.
    return size_;
}

}  // namespace kp
