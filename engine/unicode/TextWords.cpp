#include "engine/unicode/TextWords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kp::unicode {
namespace {

using glyphs::GlyphRecord;
using glyphs::GlyphRotation;

// Word-break thresholds, in em of the larger font size.
constexpr double kMaxGap = 0.1;
constexpr double kMaxBackwards = 0.2;
constexpr double kMaxBaselineShift = 0.5;  // points
constexpr double kMaxBaselineShiftEm = 0.2;
constexpr double kMaxSizeChange = 0.05;
// Fake bold: a glyph drawn again this close to the one before it.
constexpr double kDuplicateAlong = 0.1;
constexpr double kDuplicateAcross = 0.2;
constexpr char32_t kReplacement = 0xFFFD;

struct Direction {
    double X = 1, Y = 0;
};

Direction DirectionOf(const GlyphRecord& glyph) {
    switch (glyph.Rotation) {
        case GlyphRotation::Degrees0: return {1, 0};
        case GlyphRotation::Degrees90: return {0, 1};
        case GlyphRotation::Degrees180: return {-1, 0};
        case GlyphRotation::Degrees270: return {0, -1};
        case GlyphRotation::Diagonal: break;
    }
    const double length = glyph.Width();
    if (length <= 0 || !std::isfinite(length)) return {1, 0};
    return {glyph.AdvanceX / length, glyph.AdvanceY / length};
}

}  // namespace


GlyphFrame FrameOf(const GlyphRecord& glyph) {
    const Direction d = DirectionOf(glyph);
    return GlyphFrame{glyph.X * d.X + glyph.Y * d.Y, d.X * glyph.Y - d.Y * glyph.X, glyph.Width()};
}

PageBox BoxOf(const TextWord& word) {
    // A frame point (along, across) is along * d + across * n on the page, n being d turned a quarter.
    const double dx = word.DirectionX, dy = word.DirectionY;
    const auto page = [&](double along, double across) {
        return std::pair{along * dx - across * dy, along * dy + across * dx};
    };
    const auto [x1, y1] = page(word.Start, word.Baseline - word.Ascent);
    const auto [x2, y2] = page(word.End, word.Baseline - word.Descent);
    return PageBox{std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

WordList PageWords(const glyphs::GlyphPage& page) {
    WordList list;
    std::vector<TextWord>& words = list.Words;
    std::vector<char32_t>& texts = list.Texts;
    texts.reserve(page.Texts.size());
    std::vector<size_t> starts;  // where each word's text starts in texts; views are made once it stops growing
    bool open = false;       // the last word may still grow
    bool spaceBefore = false;
    const GlyphRecord* previous = nullptr;  // the last glyph kept in the open word
    GlyphFrame previousFrame;
    int32_t spanShown = -1;  // the /ActualText span whose text was given last
    for (const GlyphRecord& glyph : page.Glyphs) {
        const std::u32string_view text = page.TextOf(glyph);
        if (glyph.WhiteSpace && glyph.ActualText < 0) {
            open = false;
            spaceBefore = true;
            continue;
        }
        const GlyphFrame frame = FrameOf(glyph);
        if (open && previous != nullptr) {
            const TextWord& word = words.back();
            const double size = std::max(word.FontSize, glyph.FontSize);
            const double gap = frame.Along - word.End;
            const double shift = std::fabs(frame.Across - word.Baseline);
            if (text == page.TextOf(*previous) && std::fabs(frame.Along - previousFrame.Along) < kDuplicateAlong * size &&
                std::fabs(frame.Across - previousFrame.Across) < kDuplicateAcross * size) {
                continue;  // drawn again over itself: fake bold
            }
            const bool sizeChanged =
                std::fabs(glyph.FontSize - word.FontSize) > kMaxSizeChange * std::max(word.FontSize, 1e-9);
            if (glyph.Rotation != word.Rotation || sizeChanged || gap > kMaxGap * size ||
                gap < -kMaxBackwards * size ||
                shift > std::min(kMaxBaselineShift, kMaxBaselineShiftEm * size)) {
                open = false;
            }
        }
        if (!open) {
            TextWord word;
            word.Rotation = glyph.Rotation;
            word.Start = frame.Along;
            word.End = frame.Along;
            word.Baseline = frame.Across;
            word.FontSize = glyph.FontSize;
            word.SpaceBefore = spaceBefore;
            word.FirstGlyph = glyph.Order;
            const Direction d = DirectionOf(glyph);
            word.DirectionX = d.X;
            word.DirectionY = d.Y;
            words.push_back(word);
            starts.push_back(texts.size());
            open = true;
            spaceBefore = false;
        }
        TextWord& word = words.back();
        if (glyph.ActualText < 0) {
            texts.insert(texts.end(), text.begin(), text.end());
        } else if (glyph.ActualText != spanShown) {
            const std::u32string& actual = page.ActualTexts[static_cast<size_t>(glyph.ActualText)];
            texts.insert(texts.end(), actual.begin(), actual.end());
            spanShown = glyph.ActualText;
        }
        word.End = std::max(word.End, frame.Along + frame.Advance);
        word.Invisible = word.Invisible && glyph.RenderMode == 3;
        word.Ascent = std::max(word.Ascent, glyph.Ascent);
        word.Descent = std::min(word.Descent, glyph.Descent);
        word.Unknown = word.Unknown || text.find(kReplacement) != std::u32string_view::npos;
        previous = &glyph;
        previousFrame = frame;
    }
    for (size_t at = 0; at < words.size(); ++at) {
        const size_t end = at + 1 < words.size() ? starts[at + 1] : texts.size();
        words[at].Text = std::u32string_view(texts.data() + starts[at], end - starts[at]);
    }
    // A word whose glyphs all belong to a span given earlier holds nothing.
    std::erase_if(words, [](const TextWord& word) { return word.Text.empty(); });
    return list;
}

}  // namespace kp::unicode
