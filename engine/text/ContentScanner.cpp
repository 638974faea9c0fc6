// The plain-text byte scanner over one decoded content stream.
#include "engine/text/PlainText.h"

#include <cstring>

#include "engine/syntax/NumberText.h"

namespace kp {

namespace {

// Marks "no y seen yet"; a vertical operand of exactly this value is never remembered.
constexpr double kNoY = -1.0;
// Names are a few dozen bytes; the look back for the "/" that starts one gives up after this many.
constexpr size_t kMaxNameScan = 256;

// PDF white space: space, tab, line feed, form feed, carriage return and NUL.
bool IsWhiteByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '\0'; }
// Neither white space nor a delimiter: a byte that continues a name or a number.
bool IsRegularByte(char c) { return !IsWhiteByte(c) && std::strchr("()<>[]{}/%", c) == nullptr; }

bool TryReadNumber(std::string_view text, double& value) {
    try {
        value = ParseNumber(text);
        return true;
    } catch (const pw::EConvertError&) {
        return false;
    }
}

// Where the lines go: a string list, or the bytes of a text file (every line followed by CR LF).
struct ListSink {
    void Line(const std::string& line) { lines.Add(line); }
    pw::TStringList lines;
};
struct TextSink {
    void Line(const std::string& line) {
        text.append(line);
        text.append("\r\n");
    }
    std::string& text;
};

template <typename Sink>
class ContentScanner {
public:
    ContentScanner(std::string_view data, Sink& sink) : d_(data), n_(data.size()), sink_(sink) {}

    void Run() {
        // The last byte never begins anything: every test looks at a pair of bytes.
        for (size_t i = 0; i + 1 < n_; ++i) {
            if (d_[i] == 'T' && !InsideName(i)) {
                const char next = d_[i + 1];
                if (next == '*') breakPending_ = true;
                if (next == 'd' || next == 'm' || next == 'D' || next == 'M') i = AfterVerticalOperand(i);
            }
            if (i < n_ && d_[i] == '(') i = CopyString(i);
        }
        if (!line_.empty()) sink_.Line(line_);
    }

private:
    // Whether the byte at i continues a name: regular bytes back to a "/" (a tag /TD0 is no operator).
    bool InsideName(size_t i) const {
        const size_t limit = i > kMaxNameScan ? i - kMaxNameScan : 0;
        while (i > limit && IsRegularByte(d_[i - 1])) --i;
        return i > 0 && d_[i - 1] == '/';
    }

    // Reads the operand before the operator at i (for Td and TD their ty, for Tm the f), notes a change of
    // the vertical position, and returns the position the scan goes on from. An operand that is no number
    // passes the operator over: no break, no vertical position, and the scan goes on after the operator.
    size_t AfterVerticalOperand(size_t i) {
        // Any PDF white space delimits the token, so operands and operator may stand on separate lines.
        size_t last = i;  // one past the last byte of the token
        while (last > 0 && IsWhiteByte(d_[last - 1])) --last;
        // Nothing but white space before the operator: the token is empty, which is no number.
        if (last == 0) return i;
        size_t start = last - 1;
        while (start > 0 && !IsWhiteByte(d_[start - 1])) --start;
        // The token runs forward from its start to the next white space, which may lie past the operator.
        size_t tokenEnd = start;
        while (tokenEnd < n_ && !IsWhiteByte(d_[tokenEnd])) ++tokenEnd;
        double value = 0;
        if (!TryReadNumber(d_.substr(start, tokenEnd - start), value)) return i;
        if (d_[i + 1] == 'd' || d_[i + 1] == 'D') breakPending_ = true;
        if (lastY_ == kNoY) {
            lastY_ = value;
        } else if (value != kNoY && value != lastY_) {
            breakPending_ = true;
            lastY_ = value;
        }
        // On to the third byte after the white space that ended the token: with one blank between operand
        // and operator, the byte just after the operator. With more blanks that target lies at or before the
        // operator, and going back would scan the same operator again forever: the scan never moves back.
        const size_t target = tokenEnd + 3;
        return target > i ? target : i;
    }

    // Copies the literal string opening at i into the current line and returns the position of its closing
    // ")" (the end of the data when it has none). A backslash is dropped and the byte after it copied as is.
    size_t CopyString(size_t i) {
        if (breakPending_) {
            sink_.Line(line_);
            line_.clear();
            breakPending_ = false;
        }
        size_t p = i + 1;
        while (p < n_) {
            size_t stop = p;
            while (stop < n_ && d_[stop] != ')' && d_[stop] != '\\') ++stop;
            line_.append(d_.data() + p, stop - p);
            if (stop >= n_) return n_;
            if (d_[stop] == ')') return stop;
            if (stop + 1 < n_) line_ += d_[stop + 1];
            p = stop + 2;
        }
        return n_;
    }

    std::string_view d_;
    size_t n_;
    Sink& sink_;
    std::string line_;
    bool breakPending_ = false;
    double lastY_ = kNoY;
};

}  // namespace

pw::TStringList ScanContentBytes(std::string_view content) {
    ListSink sink;
    ContentScanner<ListSink>(content, sink).Run();
    return std::move(sink.lines);
}

void ScanContentBytesInto(std::string_view content, std::string& text) {
    TextSink sink{text};
    ContentScanner<TextSink>(content, sink).Run();
}

}  // namespace kp
