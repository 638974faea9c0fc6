#include "engine/elements/ContentInterpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/elements/ExProPDFDocument.h"
#include "engine/elements/ImageSamples.h"
#include "engine/elements/FieldElements.h"
#include "engine/elements/ImageElements.h"
#include "engine/elements/PathBuilder.h"
#include "engine/elements/MatrixDecomposition.h"
#include "engine/elements/MeasurementUnits.h"
#include "engine/elements/RunFont.h"
#include "engine/elements/TextDecoder.h"
#include "engine/filters/DecodePipeline.h"
#include "engine/syntax/NumberText.h"
#include "engine/syntax/TextSearch.h"
#include "platform/Numbers.h"

namespace kp {

namespace {

// The scanner's white: space, line feed, carriage return and the character 0 (which is also what reading
// past either end of the content gives).
bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\0'; }
bool IsPdfWhite(char c) { return IsWhite(c) || c == '\t' || c == '\f'; }
bool IsDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }
bool IsRegular(char c) { return !IsPdfWhite(c) && !IsDelimiter(c); }

// Operands are numbers and names of a few dozen characters; a backward or forward scan for one gives up
// after this many characters, so that content made of operators without operands cannot make every
// operator rescan the whole page.
constexpr int64_t kMaxOperandScan = 256;
// Graphics states nested deeper than this are not saved: real content nests a few levels, and the bound
// keeps a content stream of nothing but "q" from taking unbounded memory.
constexpr size_t kMaxGraphicsStackDepth = 4096;
constexpr int kSavedValues = 14;

// A TJ number buffer's value: the text without PDF white space at either end; empty gives 0, a number its
// value, anything else (text left by an unbalanced ")", a hexadecimal string) 0. Never raises.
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

// A colour channel: v × 255 rounded, ties to even.
int64_t Channel(double value) { return pw::RoundHalfEven(static_cast<long double>(value) * 255); }

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The letters of the path construction and painting operators ("r" for re).
constexpr std::array<bool, 256> kPathOperatorStarts = [] {
    std::array<bool, 256> starts{};
    for (const char c : std::string_view("mlrcvyhfFbBsSn")) starts[static_cast<unsigned char>(c)] = true;
    return starts;
}();

// The first letters of the operators StateOperators and Positioning recognise.
constexpr std::array<bool, 256> kStateOperatorStarts = [] {
    std::array<bool, 256> starts{};
    for (const char c : std::string_view("wgGrRkKBEqQTc")) starts[static_cast<unsigned char>(c)] = true;
    return starts;
}();

class Interpreter {
public:
    Interpreter(TkpExProPDFDocument& document, int32_t page, TkpPageElementKinds kinds, TkpMeasurementUnit unit,
                TkpPDFPageElementList& list)
        : document_(document),
          page_(page),
          kinds_(kinds),
          unit_(unit),
          list_(list),
          units_(document.PixelsPerInch()),
          decoder_(document.Loaded()),
          prevFont_(document.PixelsPerInch()) {
        double width = 0;
        document.GetPageSize(page, muPoints, width, pageHeight_);
        pageFonts_ = document.GetPageFonts(page);
        if ((kinds & pekPath) != 0) paths_ = std::make_unique<TkpPathBuilder>(list, page, units_, unit, pageHeight_);
    }

    void Run(std::string_view content) {
        data_ = content;
        size_ = static_cast<int64_t>(content.size());
        for (p_ = 0; p_ < size_; ++p_) {
            if (Text() && !pending_) pending_ = std::make_unique<TkpPDFTextElement>(document_.PixelsPerInch());
            if (paths_) PathOperators();
            StateOperators();
            StringOperands();
            ShowOperators();
            InlineImage();
            XObject();
        }
        // A path still pending at the end of the content is not drawn.
        if (paths_) paths_->Discard();
    }

private:
    bool Text() const { return (kinds_ & pekText) != 0; }
    char At(int64_t i) const { return i >= 0 && i < size_ ? data_[static_cast<size_t>(i)] : '\0'; }

    // One-letter operator at the position, with white on both sides.
    bool Op1(char letter) const { return At(p_) == letter && IsWhite(At(p_ - 1)) && IsWhite(At(p_ + 1)); }
    // Two-letter operator at the position, with white on both sides.
    bool Op2(const char* letters) const {
        return At(p_) == letters[0] && At(p_ + 1) == letters[1] && IsWhite(At(p_ - 1)) && IsWhite(At(p_ + 2));
    }

    // The texts of the count operands before the operator at op: back over spaces and one white-delimited
    // group per operand, then forwards, each operand ending at a space.
    // At most kMaxOperands (Tm and cm); kept in place, as the interpreter asks for them at every operator.
    static constexpr int kMaxOperands = 6;
    using TOperands = std::array<std::string_view, kMaxOperands>;
    TOperands Operands(int64_t op, int count) const {
        const int64_t limit = std::max<int64_t>(0, op - kMaxOperandScan * count);
        int64_t q = op - 1;
        for (int k = 0; k < count; ++k) {
            while (q >= limit && At(q) == ' ') --q;
            while (q >= limit && !IsWhite(At(q))) --q;
        }
        int64_t r = q + 1;
        TOperands operands;
        for (int k = 0; k < count; ++k) {
            int64_t end = r;
            while (end < size_ && end - r < kMaxOperandScan && At(end) != ' ') ++end;
            operands[static_cast<size_t>(k)] = data_.substr(static_cast<size_t>(r), static_cast<size_t>(end - r));
            r = end;
            while (r < size_ && At(r) == ' ') ++r;
        }
        return operands;
    }
    double Number(std::string_view text) const { return ParseNumber(text); }

    // ---- paths ----

    // m l re c v y h and the painting operators f F b B s S n, each with white before it; the painting
    // operators may be followed by "*".
    void PathOperators() {
        const char op = At(p_);
        if (!kPathOperatorStarts[static_cast<unsigned char>(op)] || !IsWhite(At(p_ - 1))) return;
        const char next = At(p_ + 1);
        if (op == 'r') {
            if (next != 'e' || !IsWhite(At(p_ + 2))) return;
            const TOperands v = Operands(p_, 4);
            const long double x = Number(v[0]);
            const long double y = Number(v[1]);
            const long double w = Number(v[2]);
            const long double h = Number(v[3]);
            const TkpPathPoint far = Transform(x + w, y + h);
            paths_->Rectangle(Transform(x, y), far);
            MoveCurrentPoint(far);
            ++p_;
            return;
        }
        const bool painting = std::strchr("fFbBsSn", op) != nullptr;
        if (!(IsWhite(next) || (painting && next == '*'))) return;
        switch (op) {
            case 'm': {
                const TOperands v = Operands(p_, 2);
                const TkpPathPoint to = Transform(Number(v[0]), Number(v[1]));
                // The line width is read only when there is a path to finish.
                paths_->Move(paths_->HasPending() ? PathPaint() : TkpPathPaint{});
                MoveCurrentPoint(to);
                break;
            }
            case 'l': {
                const TOperands v = Operands(p_, 2);
                const TkpPathPoint to = Transform(Number(v[0]), Number(v[1]));
                paths_->Line(CurrentPoint(), to, mx_, my_);
                MoveCurrentPoint(to);
                break;
            }
            case 'c': {
                const TOperands v = Operands(p_, 6);
                const TkpPathPoint c1 = Transform(Number(v[0]), Number(v[1]));
                const TkpPathPoint c2 = Transform(Number(v[2]), Number(v[3]));
                const TkpPathPoint to = Transform(Number(v[4]), Number(v[5]));
                paths_->Curve(CurrentPoint(), c1, c2, to);
                MoveCurrentPoint(to);
                break;
            }
            case 'v':
            case 'y': {
                const TOperands v = Operands(p_, 4);
                const TkpPathPoint control = Transform(Number(v[0]), Number(v[1]));
                const TkpPathPoint to = Transform(Number(v[2]), Number(v[3]));
                if (op == 'v') {
                    paths_->Curve(CurrentPoint(), CurrentPoint(), control, to);
                } else {
                    paths_->Curve(CurrentPoint(), control, to, to);
                }
                MoveCurrentPoint(to);
                break;
            }
            case 'h': paths_->Close(); break;
            case 'f':
            case 'F': paths_->Paint(true, false, PathPaint()); break;
            case 'b':
            case 'B':
                if (op == 'b') paths_->Close();
                paths_->Paint(true, true, PathPaint());
                break;
            case 's':
            case 'S':
                if (op == 's') paths_->Close();
                paths_->Paint(false, true, PathPaint());
                break;
            case 'n': paths_->Discard(); break;
            default: break;
        }
    }

    TkpPathPoint Transform(long double x, long double y) const { return {x * mx_ + ex_, y * my_ + ey_}; }
    TkpPathPoint CurrentPoint() const { return {cx_, cy_}; }
    void MoveCurrentPoint(TkpPathPoint point) {
        cx_ = static_cast<double>(point.X);
        cy_ = static_cast<double>(point.Y);
        rx_ = cx_;
    }
    TkpPathPaint PathPaint() const {
        TkpPathPaint paint;
        paint.FillColor = fill_;
        paint.StrokeColor = stroke_;
        if (!lineWidthText_.empty()) paint.LineWidth = static_cast<double>(static_cast<long double>(Number(lineWidthText_)) * my_);
        return paint;
    }

    // ---- operators that change state ----

    void StateOperators() {
        // Most characters of a content stream start no operator that changes state: they leave at once.
        if (!kStateOperatorStarts[static_cast<unsigned char>(At(p_))]) return;
        if (Text() && Op2("Tr")) {
            renderMode_ = pw::StrToInt(Operands(p_, 1)[0]);
            ++p_;
        }
        if (Op1('w')) lineWidthText_ = Operands(p_, 1)[0];
        if (Op1('g') || Op1('G')) {
            const int64_t gray = Channel(Number(Operands(p_, 1)[0]));
            const int64_t colour = std::clamp<int64_t>(gray, INT32_MIN, INT32_MAX) * 65793;
            (At(p_) == 'G' ? stroke_ : fill_) = Clamp32(colour);
        }
        if (Op2("rg") || Op2("RG")) {
            const TOperands v = Operands(p_, 3);
            const int64_t r = std::clamp<int64_t>(Channel(Number(v[0])), INT32_MIN, INT32_MAX);
            const int64_t g = std::clamp<int64_t>(Channel(Number(v[1])), INT32_MIN, INT32_MAX);
            const int64_t b = std::clamp<int64_t>(Channel(Number(v[2])), INT32_MIN, INT32_MAX);
            (At(p_) == 'R' ? stroke_ : fill_) = Clamp32(r + 256 * g + 65536 * b);
            ++p_;
        }
        if (Op1('k') || Op1('K')) {
            const TOperands v = Operands(p_, 4);
            int64_t cmyk[4];
            for (int i = 0; i < 4; ++i) cmyk[i] = std::clamp<int64_t>(Channel(Number(v[i])), INT32_MIN, INT32_MAX);
            const int64_t red = 255 - std::min<int64_t>(255, cmyk[0] + cmyk[3]);
            const int64_t green = 255 - std::min<int64_t>(255, cmyk[1] + cmyk[3]);
            const int64_t blue = 255 - std::min<int64_t>(255, cmyk[2] + cmyk[3]);
            (At(p_) == 'K' ? stroke_ : fill_) = Clamp32(red + 256 * green + 65536 * blue);
        }
        if (Op2("BT") || Op2("ET")) {
            const bool begin = At(p_) == 'B';
            cx_ = ex_;
            cy_ = ey_;
            ox_ = oy_ = 0;
            text_.Angle = 0;
            text_.ScaleX = text_.ScaleY = 1;
            if (begin) {
                buffer_.clear();
            } else {
                renderMode_ = 0;
            }
            ++p_;
        }
        if (Op1('q')) SaveState();
        if (Op1('Q')) RestoreState();
        if (Text() && At(p_) == 'T' && At(p_ + 1) == 'f' && IsWhite(At(p_ - 1))) {
            SelectFont();
            ++p_;
        }
        if (Text() && (Op2("Tc") || Op2("Tw"))) {
            (At(p_ + 1) == 'c' ? tcText_ : twText_) = std::string(Operands(p_, 1)[0]);
            ++p_;
        }
        if (Text() && Op2("TL")) {
            lf_ = -Number(Operands(p_, 1)[0]);
            ++p_;
        }
        Positioning();
    }

    void SaveState() {
        if (stack_.size() >= kMaxGraphicsStackDepth) return;
        stack_.push_back({cx_, cy_, ex_, ey_, cm_.ScaleX, cm_.ScaleY, cm_.Angle, text_.ScaleX, text_.ScaleY,
                          text_.Angle, mx_, my_, static_cast<double>(fill_), static_cast<double>(stroke_)});
    }

    void RestoreState() {
        if (stack_.empty()) return;
        const std::array<double, kSavedValues> s = stack_.back();
        stack_.pop_back();
        cx_ = s[0], cy_ = s[1], ex_ = s[2], ey_ = s[3];
        cm_.ScaleX = s[4], cm_.ScaleY = s[5], cm_.Angle = s[6];
        text_.ScaleX = s[7], text_.ScaleY = s[8], text_.Angle = s[9];
        mx_ = s[10], my_ = s[11];
        fill_ = Clamp32(pw::RoundHalfEven(s[12]));
        stroke_ = Clamp32(pw::RoundHalfEven(s[13]));
    }

    // Tf: the resource name after the nearest "/" before the operator, then the size text.
    void SelectFont() {
        int64_t slash = p_ - 1;
        const int64_t limit = std::max<int64_t>(0, p_ - kMaxOperandScan);
        while (slash >= limit && At(slash) != '/') --slash;
        if (slash < limit) return;  // no font name: the operator yields nothing
        int64_t end = slash + 1;
        while (end < size_ && end - slash <= kMaxOperandScan && At(end) != ' ') ++end;
        fontName_ = std::string(data_.substr(static_cast<size_t>(slash + 1), static_cast<size_t>(end - slash - 1)));
        int64_t start = end;
        while (start < size_ && At(start) == ' ') ++start;
        end = start;
        while (end < size_ && end - start < kMaxOperandScan && At(end) != ' ') ++end;
        sizeText_ = std::string(data_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));

        const LoadedDocument& loaded = document_.Loaded();
        const TkpPDFDictObject* page = loaded.PageDictionary(page_);
        const auto* resources = page ? loaded.Resolve<TkpPDFDictObject>(page->Lookup("/Resources")) : nullptr;
        const auto* fonts = resources ? loaded.Resolve<TkpPDFDictObject>(resources->Lookup("/Font")) : nullptr;
        const auto* font = fonts ? loaded.Resolve<TkpPDFDictObject>(fonts->Lookup("/" + fontName_)) : nullptr;
        decoder_.SelectFont(font);
    }

    // Td, TD, Tm, T* and cm, recognised by their two letters unless a "/" or a regular character stands
    // before them (a marked-content tag /TD is no move).
    void Positioning() {
        const char first = At(p_);
        const char second = At(p_ + 1);
        const bool textMove = first == 'T' && (second == 'd' || second == 'D' || second == 'm' || second == '*');
        const bool concat = first == 'c' && second == 'm';
        if (!(textMove && Text()) && !concat) return;
        const char before = At(p_ - 1);
        if (before == '/' || IsRegular(before)) return;

        long double e = 0;
        long double f = 0;
        if (second == 'm') {
            const TOperands v = Operands(p_, 6);
            a_ = Number(v[0]), b_ = Number(v[1]), c_ = Number(v[2]), d_ = Number(v[3]);
            e = Number(v[4]);
            f = Number(v[5]);
            TkpMatrixScales& scales = concat ? cm_ : text_;
            scales = DecomposeMatrix(a_, b_, c_, d_, scales);
        } else if (second == 'd' || second == 'D') {
            const TOperands v = Operands(p_, 2);
            e = Number(v[0]);
            f = Number(v[1]);
        }
        if (second != '*') {
            ox_ = static_cast<double>(e);
            oy_ = static_cast<double>(f);
        }
        positioned_ = true;

        if (concat) {
            cx_ = static_cast<double>(e * mx_ + ex_);
            cy_ = static_cast<double>(f * my_ + ey_);
            rx_ = cx_;
            ex_ = cx_;
            ey_ = cy_;
            mx_ = static_cast<double>(static_cast<long double>(mx_) * cm_.ScaleX);
            my_ = static_cast<double>(static_cast<long double>(my_) * cm_.ScaleY);
        } else if (second == 'm') {
            cx_ = static_cast<double>(e * mx_ + ex_);
            cy_ = static_cast<double>(f * my_ + ey_);
            rx_ = cx_;
        } else if (second == '*') {
            cy_ = static_cast<double>(static_cast<long double>(my_) * lf_ * text_.ScaleY + cy_);
        } else {
            if (text_.ScaleX == 0) text_.ScaleX = 1;
            if (text_.ScaleY == 0) text_.ScaleY = 1;
            cx_ = static_cast<double>(e * mx_ * text_.ScaleX + cx_);
            cy_ = static_cast<double>(f * my_ * text_.ScaleY + cy_);
            rx_ = cx_;
            if (second == 'D') lf_ = static_cast<double>(f * cm_.ScaleY);
        }
        ++p_;
    }

    // ---- string operands ----

    void StringOperands() {
        if (At(p_) == '<' && At(p_ + 1) == '<') {
            SkipDictionary();
            return;
        }
        if (At(p_) == '[') {
            const char next = At(p_ + 1);
            if (next == '<' && At(p_ + 2) != '<') {
                ReadArray(true);
            } else if (next == ' ' || next == '\n' || next == '(' || next == '\r' || next == '\0') {
                ReadArray(false);
            }
        }
        if (At(p_) == '(') ReadLiteralString();
        if (At(p_) == '<' && At(p_ + 1) != '<' && At(p_ - 1) != '<') ReadHexString();
    }

    // A dictionary outside an inline image (a marked-content property list): passed over whole, its strings
    // included, so that none of them is read as text.
    void SkipDictionary() {
        int depth = 0;
        int64_t q = p_;
        while (q < size_) {
            const char c = At(q);
            if (c == '<' && At(q + 1) == '<') {
                ++depth;
                q += 2;
            } else if (c == '>' && At(q + 1) == '>') {
                q += 2;
                if (--depth == 0) break;
            } else if (c == '(') {
                q = SkipLiteral(q + 1) + 1;
            } else if (c == '<') {
                while (q < size_ && At(q) != '>') ++q;
                ++q;
            } else {
                ++q;
            }
        }
        p_ = std::min(q, size_) - 1;
    }

    // The position of the ")" that closes a literal string whose text starts at q (or the end).
    int64_t SkipLiteral(int64_t q) const {
        int depth = 0;
        for (; q < size_; ++q) {
            const char c = At(q);
            if (c == '\\') {
                ++q;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth-- == 0) return q;
            }
        }
        return size_;
    }

    // Reads the characters of a literal string from q (after its "(") up to the ")" that closes it, with the
    // interpreter's escapes; nested parentheses are kept as characters when nesting is on, otherwise the
    // first ")" closes. Each character goes to append. Returns the position of the closing ")" (or the end).
    template <typename Append>
    int64_t ReadLiteralChars(int64_t q, bool nesting, Append&& append) {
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

    void ReadLiteralString() {
        const bool collect = Text();
        if (collect) {
            buffer_.clear();
            firstChar_ = true;
        }
        p_ = ReadLiteralChars(p_ + 1, true, [&](char c) {
            if (!collect) return;
            if (!firstChar_) pending_->Adjustments.push_back(0);
            firstChar_ = false;
            buffer_.push_back(c);
            ++count_;
        });
        if (collect && decoder_.Encoding() != teWinAnsi) buffer_ = decoder_.TranslateLiteral(buffer_);
    }

    // The codes of one hexadecimal string from q (after its "<") up to its ">", white space passed over; a
    // code cut short by the ">" reads its missing digits as "0". Returns the position of the ">".
    template <typename Code>
    int64_t ReadHexCodes(int64_t q, int width, Code&& code) const {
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

    void ReadHexString() {
        const bool collect = Text();
        if (collect) count_ = 0;
        bool first = true;
        p_ = ReadHexCodes(p_ + 1, decoder_.HexCodeWidth(false), [&](std::string_view code) {
            if (!collect) return;
            if (!first) pending_->Adjustments.push_back(0);
            first = false;
            decoder_.AppendHexCode(code, buffer_);
            ++count_;
        });
    }

    // A TJ array; hexFirst: it opens with a hexadecimal string. Both string kinds are read in either form;
    // the form decides how characters are counted and what the numbers between strings give.
    void ReadArray(bool hexFirst) {
        // The array's first string, before its "]": an array without one (a dash pattern) yields nothing.
        int64_t q = p_ + 1;
        while (q < size_ && At(q) != ']' && At(q) != '(' && !(At(q) == '<' && At(q + 1) != '<')) ++q;
        if (q >= size_ || At(q) == ']') {
            p_ = std::min(q, size_ - 1);
            return;
        }
        const bool collect = Text();
        if (collect) {
            inArray_ = true;
            numberBuffer_.clear();
            adjustment_ = 0;
            firstChar_ = true;
            if (hexFirst) count_ = 1;
        }
        auto literalChar = [&](char c) {
            if (!collect) return;
            if (!firstChar_) {
                if (!numberBuffer_.empty()) adjustment_ = LenientNumber(numberBuffer_);
                pending_->Adjustments.push_back(adjustment_);
                numberBuffer_.clear();
                adjustment_ = 0;
            }
            firstChar_ = false;
            buffer_.push_back(c);
            ++count_;
        };
        // The hexadecimal form counts groups, not characters: after the first gap each group (a code, or a
        // character of a literal member) adds one position and an adjustment of 0.
        auto group = [&](std::string_view text) {
            if (!collect) return;
            buffer_.append(text);
            if (count_ > 1) {
                pending_->Adjustments.push_back(0);
                ++count_;
            }
        };
        while (q < size_ && At(q) != ']') {
            const char c = At(q);
            if (c == '(') {
                q = ReadLiteralChars(q + 1, false, [&](char ch) {
                    if (hexFirst) {
                        group(std::string_view(&ch, 1));
                    } else {
                        literalChar(ch);
                    }
                });
                ++q;
            } else if (c == '<' && At(q + 1) != '<') {
                q = ReadHexCodes(q + 1, decoder_.HexCodeWidth(true), [&](std::string_view code) {
                    if (!collect) return;
                    std::string decoded;
                    decoder_.AppendHexCode(code, decoded);
                    if (hexFirst) {
                        group(decoded);
                    } else {
                        for (const char ch : decoded) literalChar(ch);
                    }
                });
                ++q;
            } else if (!hexFirst) {
                // Between strings every character, spaces included, goes to the number buffer.
                if (collect) numberBuffer_.push_back(c);
                ++q;
            } else if (IsPdfWhite(c)) {
                ++q;
            } else {
                // A number between hexadecimal strings: one more character position. The scan moves on by at
                // least the character it stands on (a "<<" there is no string), so it always ends.
                do {
                    q += At(q) == '<' && At(q + 1) == '<' ? 2 : 1;
                } while (q < size_ && At(q) != ' ' && !(At(q) == '<' && At(q + 1) != '<') && At(q) != ']' &&
                         At(q) != '(');
                if (collect) {
                    pending_->Adjustments.push_back(0);
                    ++count_;
                }
            }
        }
        p_ = std::min(q, size_ - 1);
        if (collect && !hexFirst && decoder_.Encoding() != teWinAnsi) buffer_ = decoder_.TranslateLiteral(buffer_);
    }

    // ---- show operators ----

    // After a show operator: white, or a delimiter that begins the next token (pdfTeX writes "]TJ/F36 9 Tf").
    static bool EndsShowOperator(char c) { return IsWhite(c) || c == '/' || c == '[' || c == '(' || c == '<'; }

    void ShowOperators() {
        const char before = At(p_ - 1);
        const bool afterOperand = IsWhite(before) || before == ')' || before == ']' || before == '>';
        if (!afterOperand) return;
        if (At(p_) == 'T' && (At(p_ + 1) == 'J' || At(p_ + 1) == 'j') && EndsShowOperator(At(p_ + 2))) {
            if (Text() && pending_) Emit(false);
            ++p_;
        } else if ((At(p_) == '\'' || At(p_) == '"') && EndsShowOperator(At(p_ + 1))) {
            if (Text() && pending_) Emit(true);
        }
    }

    void Emit(bool nextLine) {
        TkpPDFTextElement& element = *pending_;
        if (nextLine) {
            // ' and " move to the start of the next line as T* does.
            cy_ = static_cast<double>(static_cast<long double>(my_) * lf_ * text_.ScaleY + cy_);
            positioned_ = true;
        }
        element.Text = buffer_;
        element.TextAngle = text_.Angle;
        element.PageNumber = page_;
        element.Width = mx_;
        element.Height = my_;
        element.InArray = inArray_;

        TkpRunFontRequest request;
        request.ResourceName = fontName_;
        request.HasSize = !sizeText_.empty();
        request.Size = request.HasSize ? Number(sizeText_) : 0;
        request.TextVScale = text_.ScaleY;
        request.CtmVScale = my_;
        request.Color = fill_;
        SetUpRunFont(element, pageFonts_.get(), request, document_.InstalledFonts());
        element.HScale = text_.ScaleX;
        element.VScale = text_.ScaleY;
        element.RenderMode = renderMode_;
        element.FontName = fontName_;
        element.CharCount = count_;

        if (tcText_.empty()) tcText_.assign(1, '0');  // not = "0": GCC 12 warns falsely of an overlap (-Wrestrict)
        const long double tc = Number(tcText_);
        long double x = cx_;
        if (!positioned_) {
            // The run continues the previous one: after its text as measured on the screen, and Tc once.
            const pw::TFont measuring = prevFont_;
            const double width = document_.TextMeasurer().TextWidth(measuring, prevText_);
            rx_ = static_cast<double>(rx_ + static_cast<long double>(width) / units_.PixelsPerInch() * 72.0L + tc);
            x = rx_;
        }
        element.X = units_.FromPoints(x, unit_);
        const long double height = PixelHeightIn(element.Font, unit_, units_);
        element.Y = static_cast<double>(units_.FromPointsExtended(static_cast<long double>(pageHeight_) - cy_, unit_) + height);
        element.CharSpacing = units_.FromPoints(tc, unit_);
        element.WordSpacing = twText_.empty() ? 0 : units_.FromPoints(Number(twText_), unit_);

        prevFont_ = element.Font;
        prevText_ = element.Text;
        list_.Add(std::move(pending_));
        buffer_.clear();
        a_ = b_ = c_ = d_ = 0;
        count_ = 0;
        firstChar_ = true;
        positioned_ = false;
        inArray_ = false;
    }

    // ---- inline images ----

    void InlineImage() {
        if (!Op2("BI")) return;
        int64_t q = p_ + 2;
        int32_t width = 0;
        int32_t height = 0;
        std::string filter;
        // The dictionary ends at the keyword ID with white space around it.
        while (q < size_ && !(At(q) == 'I' && At(q + 1) == 'D' && IsPdfWhite(At(q - 1)) && IsPdfWhite(At(q + 2)))) {
            const char key = At(q + 1);
            if (At(q) == '/' && (key == 'W' || key == 'H' || key == 'F')) {
                // The key and the filter value end at white space of any kind, so that a value written last
                // on its line cannot run over the ID keyword.
                int64_t r = q + 1;
                while (r < size_ && !IsPdfWhite(At(r))) ++r;
                while (r < size_ && IsPdfWhite(At(r)) && At(r) != '\0') ++r;
                int64_t end = r;
                if (key == 'F') {
                    while (end < size_ && !IsPdfWhite(At(end))) ++end;
                    filter = std::string(data_.substr(static_cast<size_t>(r), static_cast<size_t>(end - r)));
                    // The names of a filter array are values, not keys: the scan goes on after its "]".
                    if (At(r) == '[') {
                        while (end < size_ && At(end - 1) != ']' && !(At(end) == 'I' && At(end + 1) == 'D')) ++end;
                    }
                } else {
                    while (end < size_ && !IsWhite(At(end))) ++end;
                    const int32_t value = pw::StrToInt(data_.substr(static_cast<size_t>(r), static_cast<size_t>(end - r)));
                    (key == 'W' ? width : height) = value;
                }
                q = std::max(end, q + 1);
                continue;
            }
            ++q;
        }
        const int64_t dataStart = std::min(q + 3, size_);
        int64_t dataEnd = dataStart;
        while (dataEnd < size_ &&
               !(IsWhite(At(dataEnd)) && At(dataEnd + 1) == 'E' && At(dataEnd + 2) == 'I' && IsWhite(At(dataEnd + 3)))) {
            ++dataEnd;
        }
        // The scan goes on after EI (or at the end of the content), whatever the image gave.
        p_ = std::min(dataEnd + 2, size_ - 1);
        const std::string_view bytes = data_.substr(static_cast<size_t>(dataStart), static_cast<size_t>(dataEnd - dataStart));

        auto element = std::make_unique<TkpPDFImageElement>();
        if (ContainsText(filter, "Fl")) {
            element->IsFlate = true;
            try {
                const pw::TMemoryStream raw(bytes);
                const TkpPDFNameObject flate("/FlateDecode");
                std::unique_ptr<pw::TMemoryStream> samples = DecodeStreamData(raw, &flate);
                if (auto bitmap = SamplesToBitmap(samples->View(), height, width, 24, true)) {
                    element->Image = std::make_unique<TkpPicture>(std::move(bitmap));
                    element->ImageKind = ikBitmap;
                }
            } catch (const pw::Exception&) {
                // Data that do not inflate give the element without a picture.
            }
        } else if (ContainsText(filter, "DCT")) {
            element->IsJPEG = true;
            // Decoded when its pixels are first asked for.
            element->Image = TkpPicture::FromJpeg(std::string(bytes));
            element->ImageKind = ikJPEG;
        } else {
            return;  // other filters give no element
        }
        element->ImageWidth = width;
        element->ImageHeight = height;
        element->PageNumber = page_;
        element->X = units_.FromPoints(cx_, unit_);
        element->Y = units_.FromPoints(static_cast<long double>(pageHeight_) - (static_cast<long double>(my_) + cy_), unit_);
        element->Width = units_.FromPoints(mx_, unit_);
        element->Height = units_.FromPoints(my_, unit_);
        element->Angle = cm_.Angle;
        list_.Add(std::move(element));
    }

    // ---- image XObjects ----

    // Do with white around it, when images are asked for: the image named by the nearest "/" before it,
    // placed by the signs of the transformation's scales Mx and My (a negative one mirrors or flips the
    // picture). Those of the whole transformation, not of the last cm alone: a page that flips its y axis
    // first (1 0 0 -1 0 h cm) and then draws each image with a negative height shows the images upright.
    void XObject() {
        if ((kinds_ & pekImage) == 0 || !Op2("Do")) return;
        const int64_t at = p_;
        ++p_;
        const int64_t limit = std::max<int64_t>(0, at - kMaxOperandScan);
        int64_t slash = at - 1;
        while (slash >= limit && At(slash) != '/') --slash;
        if (slash < limit) return;
        int64_t end = slash + 1;
        while (end < at && IsRegular(At(end))) ++end;
        const std::string_view name = data_.substr(static_cast<size_t>(slash), static_cast<size_t>(end - slash));
        std::unique_ptr<TkpPDFImageElement> element = GetImageElement(document_.Loaded(), page_, name);
        if (!element || element->Name != name) return;
        // A zero scale leaves the element unplaced.
        if (mx_ != 0 && my_ != 0) {
            const long double width = std::fabs(static_cast<long double>(mx_));
            const long double height = std::fabs(static_cast<long double>(my_));
            long double x = cx_;
            long double y = static_cast<long double>(pageHeight_) - (height + cy_);
            if (mx_ < 0) {
                if (element->Image) element->Image->MirrorHorizontal();
                x = cx_ - width;
            }
            if (my_ < 0) {
                if (element->Image) element->Image->FlipVertical();
                y = static_cast<long double>(pageHeight_) - cy_;
            }
            element->X = units_.FromPoints(x, unit_);
            element->Y = units_.FromPoints(y, unit_);
            element->Width = units_.FromPoints(width, unit_);
            element->Height = units_.FromPoints(height, unit_);
        }
        element->Angle = cm_.Angle;
        element->PageNumber = page_;
        list_.Add(std::move(element));
    }

    TkpExProPDFDocument& document_;
    int32_t page_;
    TkpPageElementKinds kinds_;
    TkpMeasurementUnit unit_;
    TkpPDFPageElementList& list_;
    TkpUnitConverter units_;
    TkpTextDecoder decoder_;
    std::unique_ptr<TkpPDFFontList> pageFonts_;
    std::unique_ptr<TkpPathBuilder> paths_;  // with pekPath only

    std::string_view data_;
    int64_t size_ = 0;
    int64_t p_ = 0;  // the scanner's position

    double pageHeight_ = 0;                 // H
    double mx_ = 1, my_ = 1;                // the transformation's diagonal
    double ex_ = 0, ey_ = 0;                // its translation
    TkpMatrixScales cm_;                    // Dx, Dy, Ca of the last cm
    TkpMatrixScales text_;                  // Tx, Ty, Ta of the last Tm
    double cx_ = 0, cy_ = 0;                // current point, y upwards
    double rx_ = 0;                         // run cursor
    double lf_ = 0;                         // line advance of T* and '
    double ox_ = 0, oy_ = 0;                // the last positioning operands
    double a_ = 0, b_ = 0, c_ = 0, d_ = 0;  // the last Tm or cm matrix
    std::string tcText_, twText_;
    int32_t renderMode_ = 0;
    std::string fontName_, sizeText_;
    int32_t fill_ = 0, stroke_ = 0;
    std::string lineWidthText_;
    std::vector<std::array<double, kSavedValues>> stack_;
    std::unique_ptr<TkpPDFTextElement> pending_;
    bool positioned_ = false;
    bool inArray_ = false;
    bool firstChar_ = true;
    std::string buffer_;  // the pending run's text
    int32_t count_ = 0;
    std::string numberBuffer_;
    double adjustment_ = 0;
    std::string prevText_;
    pw::TFont prevFont_;
};

}  // namespace

void InterpretContent(TkpExProPDFDocument& document, int32_t pageNumber, TkpPageElementKinds kinds,
                      TkpMeasurementUnit unit, std::string_view content, TkpPDFPageElementList& list) {
    Interpreter(document, pageNumber, kinds, unit, list).Run(content);
}

std::unique_ptr<TkpPDFPageElementList> BuildPageElements(TkpExProPDFDocument& document, int32_t pageNumber,
                                                         TkpPageElementKinds kinds, TkpMeasurementUnit unit) {
    auto list = std::make_unique<TkpPDFPageElementList>();
    Interpreter interpreter(document, pageNumber, kinds, unit, *list);
    // A page without content streams joins to nothing, which gives no element.
    interpreter.Run(document.JoinedPageContent(pageNumber));
    if ((kinds & pekField) != 0) AddFieldElements(document, *list, pageNumber, unit);
    return list;
}

}  // namespace kp
