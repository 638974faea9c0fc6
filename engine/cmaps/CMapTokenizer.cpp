// The CMap tokenizer: one forward pass over the text, every step consuming at least one byte.
#include "engine/cmaps/CMapTokenizer.h"

#include <limits>

namespace kp {

namespace {

// Splits CMap text into tokens in one forward pass. Next skips blanks and % comments, then
// dispatches on the first byte: to the hex-string reader, to the literal-string skipper, to
// single-byte bracket tokens, or to a word scan that sorts the rest into names, integers, reals
// and operator words. The only state is the position at_. Every call that returns a token moves it
// forward by at least one byte, so a loop calling Next until End always ends. NUL counts as white
// space here.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

// These bytes end a name or word, so "def%x" gives the word def and then a comment.
bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

// The -1 for a non-hex byte is what makes ReadHexString mark its token malformed.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

CMapTokenizer::CMapTokenizer(std::string_view text, size_t maxHexBytes) : text_(text), maxHexBytes_(maxHexBytes) {}

// A comment runs up to its line break; the break itself is consumed by the blank branch on the
// next turn.
void CMapTokenizer::SkipBlanksAndComments() {
    while (at_ < text_.size()) {
        if (IsBlank(text_[at_])) {
            ++at_;
        } else if (text_[at_] == '%') {
            while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
        } else {
            return;
        }
    }
}

CMapToken CMapTokenizer::ReadHexString() {
    // at_ is just after the "<".
    CMapToken token;
    token.kind = CMapTokenKind::HexString;
    const size_t start = at_;
    int pending = -1;  // the high digit of a byte not yet complete
    size_t count = 0;
    bool closed = false;
    while (at_ < text_.size()) {
        const char c = text_[at_++];
        if (c == '>') {
            closed = true;
            break;
        }
        if (IsBlank(c)) continue;
        const int digit = HexValue(c);
        // A bad byte is skipped but does not break the digit pairing, so <4x1> still gives the
        // byte 0x41.
        if (digit < 0) {
            token.malformed = true;
            continue;
        }
        if (pending < 0) {
            pending = digit;
            continue;
        }
        // Bytes past the limit are counted but not stored, so a huge string costs no memory yet is
        // still consumed up to its closing '>'.
        if (++count <= maxHexBytes_) token.bytes.push_back(static_cast<char>(pending * 16 + digit));
        pending = -1;
    }
    // An odd last digit is a high nibble: <414> gives 0x41 0x40.
    if (pending >= 0 && ++count <= maxHexBytes_) token.bytes.push_back(static_cast<char>(pending * 16));
    if (count > maxHexBytes_) {
        token.tooLong = true;
        // A string over the limit keeps no partial prefix at all, not even its first maxHexBytes_
        // bytes.
        token.bytes.clear();
    }
    if (!closed) token.malformed = true;
    // The text runs from the '<' (at start - 1) to where reading stopped, so it includes the '>'
    // when the string was closed.
    token.text = text_.substr(start - 1, at_ - start + 1);
    return token;
}

void CMapTokenizer::SkipLiteralString() {
    // at_ is just after the "(". Balanced parentheses nest; a backslash escapes the next byte. Only a
    // counter is kept, so deep nesting costs nothing.
    size_t depth = 1;
    while (at_ < text_.size() && depth > 0) {
        const char c = text_[at_++];
        if (c == '\\') {
            if (at_ < text_.size()) ++at_;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
    }
}

CMapToken CMapTokenizer::Next() {
    SkipBlanksAndComments();
    CMapToken token;
    if (at_ >= text_.size()) return token;
    const size_t start = at_;
    const char c = text_[at_++];
    switch (c) {
        case '<':
            // "<<" opens a dictionary and is passed over as Other; it is not read as a hex string.
            if (at_ < text_.size() && text_[at_] == '<') {
                ++at_;
                token.kind = CMapTokenKind::Other;
                token.text = text_.substr(start, 2);
                return token;
            }
            return ReadHexString();
        case '>':
            // A '>' outside a hex string, alone or doubled, becomes one Other token.
            if (at_ < text_.size() && text_[at_] == '>') ++at_;
            token.kind = CMapTokenKind::Other;
            token.text = text_.substr(start, at_ - start);
            return token;
        case '[':
            token.kind = CMapTokenKind::ArrayOpen;
            token.text = text_.substr(start, 1);
            return token;
        case ']':
            token.kind = CMapTokenKind::ArrayClose;
            token.text = text_.substr(start, 1);
            return token;
        case '(':
            SkipLiteralString();
            token.kind = CMapTokenKind::Other;
            token.text = text_.substr(start, at_ - start);
            return token;
        case ')':
        case '{':
        case '}':
            token.kind = CMapTokenKind::Other;
            token.text = text_.substr(start, 1);
            return token;
        default:
            break;
    }
    // A name or a regular word: everything up to the next blank or delimiter.
    const bool isName = c == '/';
    while (at_ < text_.size() && !IsBlank(text_[at_]) && !IsDelimiter(text_[at_])) ++at_;
    std::string_view word = text_.substr(start, at_ - start);
    if (isName) {
        token.kind = CMapTokenKind::Name;
        // A lone "/" gives a Name with empty text.
        token.text = word.substr(1);
        return token;
    }
    token.text = word;
    // A number: an optional sign, digits, at most one point.
    size_t k = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    // A lone sign has nothing after it and is not a number.
    bool number = k < word.size();
    for (; k < word.size(); ++k) {
        if (word[k] >= '0' && word[k] <= '9') {
            digits = true;
        } else if (word[k] == '.' && !point) {
            point = true;
        } else {
            number = false;
            break;
        }
    }
    // Words such as "." or "-." have no digits and become Words, not numbers.
    if (number && digits) {
        token.kind = point ? CMapTokenKind::Real : CMapTokenKind::Integer;
        if (!point) {
            // Digits are only added while value is below max/16, so value * 10 + 9 never
            // overflows; longer digit strings saturate near that ceiling.
            constexpr int64_t kCeiling = std::numeric_limits<int64_t>::max() / 16;
            int64_t value = 0;
            for (const char d : word) {
                // The sign byte is not a digit and is skipped here, so "+12" gives 12 and "-7"
                // gives -7.
                if (d >= '0' && d <= '9' && value < kCeiling) value = value * 10 + (d - '0');
            }
            token.number = word[0] == '-' ? -value : value;
        }
        return token;
    }
    token.kind = CMapTokenKind::Word;
    return token;
}

}  // namespace kp
