#include "engine/unicode/RawText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/unicode/TextWords.h"

namespace kp::unicode {
namespace {

// A space between two words of a line from this gap on, in em.
constexpr double kMinSpaceGap = 0.03;
// Ideographs this close (in em) are written without a space.
constexpr double kMaxIdeographicGap = 0.5;
// A word starting this far (em) back inside the one before it is drawn over it.
constexpr double kMaxOverlap = 0.2;
// A new line where the baseline moves this much, in em.
constexpr double kMinLineShift = 0.5;

constexpr std::array<std::u32string_view, 7> kLigatures = {U"ff", U"fi", U"fl", U"ffi", U"ffl", U"st", U"st"};

}  // namespace

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3005 && c <= 0x3007) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

void ApplyCharacterOptions(WordList& words, const UnicodeTextOptions& options) {
    const auto changes = [&options](char32_t c) {
        return (options.ExpandLigatures && c >= 0xFB00 && c <= 0xFB06) || (options.DropUnknown && c == 0xFFFD);
    };
    for (TextWord& word : words.Words) {
        // Most words hold neither: they are left as they are, without a copy.
        if (std::none_of(word.Text.begin(), word.Text.end(), changes)) continue;
        std::u32string& out = words.Changed.emplace_back();
        out.reserve(word.Text.size());
        for (const char32_t c : word.Text) {
            if (options.ExpandLigatures && c >= 0xFB00 && c <= 0xFB06) {
                out += kLigatures[c - 0xFB00];
            } else if (!(options.DropUnknown && c == 0xFFFD)) {
                out += c;
            }
        }
        word.Text = out;
    }
}

bool SpaceBetween(const TextWord& previous, const TextWord& word) {
    if (word.SpaceBefore) return true;
    const double size = std::max(previous.FontSize, word.FontSize);
    const double gap = word.Start - previous.End;
    // A word that starts well back inside the one before it is drawn over it (a button's label over its
    // caption): the two stay apart.
    if (gap < -kMaxOverlap * size) return true;
    if (gap < kMinSpaceGap * size) return false;
    return !(IsIdeographic(previous.Text.back()) && IsIdeographic(word.Text.front()) &&
             gap < kMaxIdeographicGap * size);
}

std::u32string RawPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options) {
    std::u32string text;
    const TextWord* previous = nullptr;
    WordList words = PageWords(page);
    ApplyCharacterOptions(words, options);
    for (const TextWord& word : words.Words) {
        if (!options.IncludeHidden && word.Invisible) continue;
        if (word.Text.empty()) continue;
        if (previous != nullptr) {
            const double size = std::max(previous->FontSize, word.FontSize);
            const bool newLine = word.Rotation != previous->Rotation ||
                                 std::fabs(word.Baseline - previous->Baseline) >= kMinLineShift * size;
            if (newLine) {
                text += U'\n';
            } else if (SpaceBetween(*previous, word)) {
                text += U' ';
            }
        }
        text += word.Text;
        previous = &word;
    }
    if (!text.empty()) text += U'\n';
    return text;
}

}  // namespace kp::unicode
