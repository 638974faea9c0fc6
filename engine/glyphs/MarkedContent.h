#pragma once
// MarkedContent: the marked-content sequences open at a point of the content (BMC and BDC push, EMC pops)
// and the /ActualText spans among them. A glyph belongs to the outermost open span: its text replaces the
// glyphs of the whole sequence, nested ones included. An EMC without a sequence is passed over; at most
// kMaxDepth sequences are kept open (deeper ones are counted, so their EMCs still match).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kp::glyphs {

// A PDF text string as Unicode: UTF-16BE after the FE FF mark, UTF-8 after EF BB BF, PDFDocEncoding
// otherwise. Unpaired surrogates and undefined bytes become U+FFFD.
std::u32string DecodeTextString(std::string_view bytes);

class MarkedContent {
public:
    static constexpr size_t kMaxDepth = 256;

    // The texts of the spans go to spans, in the order they open.
    explicit MarkedContent(std::vector<std::u32string>& spans) : spans_(spans) {}

    // BMC, or BDC without /ActualText: a sequence that adds no span.
    void Begin() { Begin(std::nullopt); }
    // BDC with /ActualText: a new span with its text, unless a span is already open.
    void Begin(std::optional<std::u32string> actualText);
    void End();

    // The span the next glyph belongs to, or -1.
    int32_t CurrentSpan() const { return openSpan_; }
    size_t Depth() const { return depth_; }
    // Closes sequences until depth is depth (a form's sequences left open when the form ends).
    void CloseTo(size_t depth);

private:
    std::vector<int32_t> spanOfLevel_;  // for each kept level: the span it opened, or -1
    size_t depth_ = 0;
    int32_t openSpan_ = -1;
    std::vector<std::u32string>& spans_;
};

}  // namespace kp::glyphs
