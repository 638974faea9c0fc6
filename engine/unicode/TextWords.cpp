#include "engine/unicode/TextWords.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/unicode/Accents.h"
#include "engine/unicode/ScriptDirection.h"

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
// An accent over a glyph narrower than this (em) is measured against this width.
constexpr double kMinAccentedWidth = 0.3;
// An accent stands at most this far (em) above or below its letter's baseline.
constexpr double kMaxAccentRise = 1.0;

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
    // The four upright directions written out: every glyph of a page comes through here.
    switch (glyph.Rotation) {
        case GlyphRotation::Degrees0: return GlyphFrame{glyph.X, glyph.Y, glyph.Width()};
        case GlyphRotation::Degrees90: return GlyphFrame{glyph.Y, -glyph.X, glyph.Width()};
        case GlyphRotation::Degrees180: return GlyphFrame{-glyph.X, -glyph.Y, glyph.Width()};
        case GlyphRotation::Degrees270: return GlyphFrame{-glyph.Y, glyph.X, glyph.Width()};
        case GlyphRotation::Diagonal: break;
    }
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

namespace {

// Builds a page's words glyph by glyph, in content order.
class WordBuilder {
public:
    explicit WordBuilder(const glyphs::GlyphPage& page) : page_(page) { list_.Texts.reserve(page.Texts.size()); }

    // Adds a glyph: it grows the open word or starts a word; a white-space glyph ends the open word.
    void Add(const GlyphRecord& glyph) {
        const std::u32string_view text = page_.TextOf(glyph);
        if (glyph.WhiteSpace && glyph.ActualText < 0) {
            open_ = false;
            spaceBefore_ = true;
            return;
        }
        const GlyphFrame frame = FrameOf(glyph);
        std::vector<TextWord>& words = list_.Words;
        bool leftwards = false;  // the glyph goes to the left end of a right-to-left word
        if (open_ && previous_ != nullptr) {
            const TextWord& word = words.back();
            const double size = std::max(word.FontSize, glyph.FontSize);
            const double gap = frame.Along - word.End;
            const double shift = std::fabs(frame.Across - word.Baseline);
            if (text == page_.TextOf(*previous_) && std::fabs(frame.Along - previousFrame_.Along) < kDuplicateAlong * size &&
                std::fabs(frame.Across - previousFrame_.Across) < kDuplicateAcross * size) {
                return;  // drawn again over itself: fake bold
            }
            const bool sizeChanged =
                std::fabs(glyph.FontSize - word.FontSize) > kMaxSizeChange * std::max(word.FontSize, 1e-9);
            const Strong strong = GlyphStrongOf(text);
            const bool otherScript = strong != Strong::None && wordStrong_ != Strong::None && strong != wordStrong_;
            // A right-to-left word also takes a glyph standing just left of it: drawn in reading order.
            const double leftGap = word.Start - (frame.Along + frame.Advance);
            leftwards = word.RightToLeft && gap < -kMaxBackwards * size && leftGap <= kMaxGap * size &&
                        leftGap >= -kMaxBackwards * size;
            if (glyph.Rotation != word.Rotation || sizeChanged || otherScript || gap > kMaxGap * size ||
                (gap < -kMaxBackwards * size && !leftwards) ||
                shift > std::min(kMaxBaselineShift, kMaxBaselineShiftEm * size)) {
                open_ = false;
                leftwards = false;
            }
        }
        if (!open_) {
            PutInReadingOrder();
            TextWord word;
            word.Rotation = glyph.Rotation;
            word.Start = frame.Along;
            word.End = frame.Along;
            word.Baseline = frame.Across;
            word.FontSize = glyph.FontSize;
            word.SpaceBefore = spaceBefore_;
            word.FirstGlyph = glyph.Order;
            const Direction d = DirectionOf(glyph);
            word.DirectionX = d.X;
            word.DirectionY = d.Y;
            words.push_back(word);
            starts_.push_back(list_.Texts.size());
            open_ = true;
            spaceBefore_ = false;
            wordStrong_ = Strong::None;
        }
        TextWord& word = words.back();
        if (wordStrong_ == Strong::None) {
            wordStrong_ = GlyphStrongOf(text);
            word.RightToLeft = wordStrong_ == Strong::RightToLeft;
        }
        std::vector<char32_t>& texts = list_.Texts;
        std::u32string_view shown = text;
        if (glyph.ActualText >= 0) {
            shown = glyph.ActualText != spanShown_ ? std::u32string_view(page_.ActualTexts[static_cast<size_t>(glyph.ActualText)])
                                                   : std::u32string_view();
            spanShown_ = glyph.ActualText;
        }
        // Right-to-left glyphs drawn from left to right go before the word's text so far: each glyph's text is
        // a piece, and the pieces are put in reverse order once the word is complete.
        if (wordStrong_ != Strong::LeftToRight) pieces_.push_back(shown.size());
        if (word.RightToLeft && !leftwards && texts.size() > starts_.back() && frame.Along >= word.Start) visual_ = true;
        if (shown.size() == 1) {
            texts.push_back(shown[0]);  // most glyphs: one character, appended without a range insert
        } else {
            texts.insert(texts.end(), shown.begin(), shown.end());
        }
        word.Start = std::min(word.Start, frame.Along);
        word.End = std::max(word.End, frame.Along + frame.Advance);
        word.Invisible = word.Invisible && glyph.RenderMode == 3;
        word.Ascent = std::max(word.Ascent, glyph.Ascent);
        word.Descent = std::min(word.Descent, glyph.Descent);
        word.Unknown = word.Unknown || text.find(kReplacement) != std::u32string_view::npos;
        previous_ = &glyph;
        previousFrame_ = frame;
    }

    // Whether an accent glyph stands over or under the glyph the open word ended with.
    bool AccentsLast(const GlyphRecord& accent) const {
        return open_ && previous_ != nullptr && Over(accent, *previous_);
    }
    // Adds an accent's combining mark to the open word, after its last glyph's text.
    void AddMark(char32_t mark) { list_.Texts.push_back(mark); }

    // Whether accent stands over or under letter: the same direction, the accent's middle within the
    // letter's advance, its baseline within an em of the letter's.
    static bool Over(const GlyphRecord& accent, const GlyphRecord& letter) {
        if (accent.Rotation != letter.Rotation) return false;
        const GlyphFrame a = FrameOf(accent);
        const GlyphFrame l = FrameOf(letter);
        const double size = std::max(accent.FontSize, letter.FontSize);
        const double middle = a.Along + a.Advance / 2;
        const double width = std::max(l.Advance, kMinAccentedWidth * size);
        return middle >= l.Along && middle <= l.Along + width &&
               std::fabs(a.Across - l.Across) <= kMaxAccentRise * size;
    }

    WordList Finish() {
        PutInReadingOrder();
        std::vector<TextWord>& words = list_.Words;
        for (size_t at = 0; at < words.size(); ++at) {
            const size_t end = at + 1 < words.size() ? starts_[at + 1] : list_.Texts.size();
            words[at].Text = std::u32string_view(list_.Texts.data() + starts_[at], end - starts_[at]);
        }
        // A word whose glyphs all belong to a span given earlier holds nothing; one wholly outside the page
        // is not shown by any viewer.
        std::erase_if(words, [this](const TextWord& word) { return word.Text.empty() || OffPage(word); });
        return std::move(list_);
    }

private:
    bool OffPage(const TextWord& word) const {
        const PageBox box = BoxOf(word);
        return box.Left > page_.Width || box.Top > page_.Height || box.Left + box.Width < 0 || box.Top + box.Height < 0;
    }

    // The last word's pieces in reverse order when its right-to-left glyphs came left to right: the whole
    // text reversed, then each piece back, so that a glyph's own text (a ligature's letters) keeps its order.
    void PutInReadingOrder() {
        if (visual_ && !starts_.empty()) {
            auto at = list_.Texts.begin() + static_cast<std::ptrdiff_t>(starts_.back());
            std::reverse(at, list_.Texts.end());
            for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
                std::reverse(at, at + static_cast<std::ptrdiff_t>(*piece));
                at += static_cast<std::ptrdiff_t>(*piece);
            }
        }
        visual_ = false;
        pieces_.clear();
    }

    const glyphs::GlyphPage& page_;
    WordList list_;
    std::vector<size_t> starts_;  // where each word's text starts in Texts; views are made at the end
    bool open_ = false;           // the last word may still grow
    bool spaceBefore_ = false;
    const GlyphRecord* previous_ = nullptr;  // the last glyph kept in the open word
    GlyphFrame previousFrame_;
    int32_t spanShown_ = -1;  // the /ActualText span whose text was given last
    Strong wordStrong_ = Strong::None;  // the open word's direction: that of its first letter
    std::vector<size_t> pieces_;  // the text lengths of the last word's glyphs, while it may be right to left
    bool visual_ = false;         // the last word's right-to-left glyphs came from left to right
};

}  // namespace

WordList PageWords(const glyphs::GlyphPage& page) {
    WordBuilder builder(page);
    // An accent drawn before its letter (TeX's \accent) waits for the glyph after it.
    const GlyphRecord* waiting = nullptr;
    const auto markOf = [&page](const GlyphRecord& glyph) -> char32_t {
        const std::u32string_view text = page.TextOf(glyph);
        return glyph.ActualText < 0 && text.size() == 1 ? CombiningMarkOfAny(text[0]) : 0;
    };
    for (const GlyphRecord& glyph : page.Glyphs) {
        if (const char32_t mark = markOf(glyph); mark != 0) {
            if (builder.AccentsLast(glyph)) {
                builder.AddMark(mark);
                continue;
            }
            if (waiting != nullptr) builder.Add(*waiting);
            waiting = &glyph;
            continue;
        }
        if (waiting != nullptr) {
            const bool accents = !glyph.WhiteSpace && WordBuilder::Over(*waiting, glyph);
            if (!accents) builder.Add(*waiting);
            builder.Add(glyph);
            if (accents) builder.AddMark(markOf(*waiting));
            waiting = nullptr;
            continue;
        }
        builder.Add(glyph);
    }
    if (waiting != nullptr) builder.Add(*waiting);
    return builder.Finish();
}

}  // namespace kp::unicode
