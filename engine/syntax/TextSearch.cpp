/*
 * Searches a byte buffer for a word, forwards or backwards, with optional case folding and a
 * whole-word test, and adds small string helpers. SearchBuffer works on 0-based positions, while
 * WordBefore, MidPart and PosFrom take 1-based ones. WordsBefore walks back word by word by
 * passing each delimiter index from WordBefore back in as its next position.
 */
#include "engine/syntax/TextSearch.h"

#include <algorithm>

#include "platform/Ansi.h"

namespace kp {
namespace {

// Only ASCII digits and letters count, so any byte above 127 acts as a word boundary in the
// whole-word test.
bool IsWordChar(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<int64_t> SearchBuffer(const char* buffer, int64_t length, int64_t start, int64_t selectionLength,
                                    std::string_view word, unsigned options) {
    const auto wordLength = static_cast<int64_t>(word.size());
    if (buffer == nullptr || wordLength == 0 || length < wordLength) return std::nullopt;
    const bool matchCase = options & soMatchCase;
    const bool wholeWord = options & soWholeWord;
    // Only the word is upper-cased here, once; inside matchesAt each buffer byte is folded as it
    // is compared.
    const std::string key = matchCase ? std::string(word) : pw::AnsiUpperCase(word);

    auto matchesAt = [&](int64_t p) {
        for (int64_t k = 0; k < wordLength; ++k) {
            auto c = static_cast<unsigned char>(buffer[p + k]);
            if (!matchCase) c = pw::AnsiUpperChar(c);
            if (c != static_cast<unsigned char>(key[static_cast<size_t>(k)])) return false;
        }
        if (!wholeWord) return true;
        if (p > 0 && IsWordChar(static_cast<unsigned char>(buffer[p - 1]))) return false;
        if (p + wordLength < length && IsWordChar(static_cast<unsigned char>(buffer[p + wordLength]))) return false;
        return true;
    };

    // The highest start at which the word still fits; the length check above keeps it at 0 or
    // more.
    const int64_t last = length - wordLength;
    if (options & soSearchDown) {
        // Starts past the current selection, so a repeated search finds the next match: start 10
        // with selection 3 tests 13 first.
        for (int64_t p = std::max<int64_t>(start + selectionLength, 0); p <= last; ++p) {
            if (matchesAt(p)) return p;
        }
    } else {
        // The match must end before start: with start 10 and a 4-byte word, the first test is at
        // 6, covering bytes 6 to 9.
        for (int64_t p = std::min(start - wordLength, last); p >= 0; --p) {
            if (matchesAt(p)) return p;
        }
    }
    return std::nullopt;
}

bool ContainsText(std::string_view text, std::string_view part) {
    if (part.empty()) return false;
    return pw::AnsiUpperCase(text).find(pw::AnsiUpperCase(part)) != std::string::npos;
}

PrecedingWord WordBefore(std::string_view text, int64_t position) {
    // i is the 0-based index of the character before the 1-based position (-1: none, at or before the start).
    int64_t i = std::clamp<int64_t>(position - 2, -1, static_cast<int64_t>(text.size()) - 1);
    while (i >= 0 && IsBreak(text[static_cast<size_t>(i)])) --i;
    // Example: in "ab  cd" at position 7, i stops at 'd' (index 5), then at the space at index 3,
    // giving "cd" with DelimiterIndex 4.
    const int64_t end = i;
    while (i >= 0 && !IsBreak(text[static_cast<size_t>(i)])) --i;
    PrecedingWord result;
    result.Word = std::string(text.substr(static_cast<size_t>(i + 1), static_cast<size_t>(end - i)));
    result.DelimiterIndex = i + 1;  // the delimiter's 1-based index, 0 at the start of the text
    return result;
}

std::string WordsBefore(std::string_view text, int64_t position, int count) {
    std::string result;
    for (int n = 0; n < count; ++n) {
        const PrecedingWord item = WordBefore(text, position);
        // Each earlier word is put in front, so the result follows the text: "one two" at position
        // 8 with count 2 gives " two", then "one two".
        result = (item.DelimiterIndex == 0 ? "" : " ") + item.Word + result;
        if (item.DelimiterIndex == 0) break;
        position = item.DelimiterIndex;
    }
    return result;
}

std::string LeftPart(std::string_view text, int64_t n) {
    return std::string(text.substr(0, static_cast<size_t>(std::max<int64_t>(n, 0))));
}

std::string RightPart(std::string_view text, int64_t n) {
    const auto size = static_cast<int64_t>(text.size());
    // A negative n gives an empty string, and an n past the size gives the whole text.
    n = std::clamp<int64_t>(n, 0, size);
    return std::string(text.substr(static_cast<size_t>(size - n)));
}

std::string MidPart(std::string_view text, int64_t start, int64_t count) {
    const auto size = static_cast<int64_t>(text.size());
    if (start < 1) start = 1;
    // A start below 1 is moved to 1 first; substr then cuts a count running past the end at the
    // end of the text.
    if (start > size || count <= 0) return std::string();
    return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

int64_t PosFrom(std::string_view part, std::string_view text, int64_t offset) {
    // An offset outside 1..size returns 0, the same as not found.
    if (part.empty() || offset < 1 || offset > static_cast<int64_t>(text.size())) return 0;
    const size_t found = text.find(part, static_cast<size_t>(offset - 1));
    return found == std::string_view::npos ? 0 : static_cast<int64_t>(found) + 1;
}

std::string ReplaceTextIgnoreCase(std::string_view text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) return std::string(text);
    const std::string upperText = pw::AnsiUpperCase(text);
    const std::string upperOld = pw::AnsiUpperCase(oldText);
    std::string out;
    size_t from = 0;
    // Moving from past the match means the parts already replaced are never searched again: "aXa"
    // with old "x" and new "yy" gives "ayya".
    for (size_t found; (found = upperText.find(upperOld, from)) != std::string::npos; from = found + oldText.size()) {
        out.append(text.substr(from, found - from));
        out.append(newText);
    }
    out.append(text.substr(from));
    return out;
}

int IndexOfText(const std::vector<std::string>& list, std::string_view text) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kp
