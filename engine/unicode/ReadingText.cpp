#include "engine/unicode/ReadingText.h"

#include <algorithm>
#include <array>

#include "engine/unicode/RawText.h"
#include "engine/unicode/TextDirections.h"
#include "engine/unicode/TextLines.h"

namespace kp::unicode {
namespace {

// The intervals [low, high) of the blocks of ids, merged where they overlap, each with its blocks; more than
// one group means a cut.
template <typename Low, typename High>
std::vector<std::vector<size_t>> Groups(const std::vector<TextBlock>& blocks, std::vector<size_t> ids, Low low,
                                        High high) {
    std::stable_sort(ids.begin(), ids.end(), [&](size_t a, size_t b) { return low(blocks[a]) < low(blocks[b]); });
    std::vector<std::vector<size_t>> groups;
    double reach = 0;
    for (const size_t id : ids) {
        if (groups.empty() || low(blocks[id]) >= reach) {
            groups.emplace_back();
            reach = high(blocks[id]);
        } else {
            reach = std::max(reach, high(blocks[id]));
        }
        groups.back().push_back(id);
    }
    return groups;
}

// The blocks in reading order, by the cuts described in ReadingText.h. An explicit stack of groups keeps
// deep layouts from deepening the call stack.
std::vector<size_t> ReadingOrder(const std::vector<TextBlock>& blocks) {
    std::vector<size_t> order;
    std::vector<size_t> all(blocks.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    std::vector<std::vector<size_t>> pending = {std::move(all)};
    const auto start = [](const TextBlock& b) { return b.Start; };
    const auto end = [](const TextBlock& b) { return b.End; };
    const auto top = [](const TextBlock& b) { return b.Top; };
    const auto bottom = [](const TextBlock& b) { return b.Bottom; };
    while (!pending.empty()) {
        std::vector<size_t> group = std::move(pending.back());
        pending.pop_back();
        if (group.size() <= 1) {
            order.insert(order.end(), group.begin(), group.end());
            continue;
        }
        auto parts = Groups(blocks, group, start, end);
        if (parts.size() == 1) parts = Groups(blocks, group, top, bottom);
        if (parts.size() == 1) {
            // Nothing separates them: top to bottom, then along the baseline.
            std::stable_sort(group.begin(), group.end(), [&blocks](size_t a, size_t b) {
                return blocks[a].Top != blocks[b].Top ? blocks[a].Top < blocks[b].Top : blocks[a].Start < blocks[b].Start;
            });
            order.insert(order.end(), group.begin(), group.end());
            continue;
        }
        // The first part is read first: pushed last.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(std::move(*part));
    }
    return order;
}

bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x00AD; }
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF);
}
bool IsLowerCase(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3AC && c <= 0x3CE) ||
           (c >= 0x430 && c <= 0x45F);
}

// The text of one line: its words with the spaces between them.
std::u32string LineText(const std::vector<TextWord>& words, const TextLine& line) {
    std::u32string text;
    const TextWord* previous = nullptr;
    for (const size_t index : line.Words) {
        const TextWord& word = words[index];
        if (previous != nullptr && SpaceBetween(*previous, word)) text += U' ';
        text += word.Text;
        previous = &word;
    }
    return text;
}

void AppendBlock(const std::vector<TextWord>& words, const TextBlock& block, const UnicodeTextOptions& options,
                 std::u32string& out) {
    std::vector<std::u32string> lines;
    for (const TextLine& textLine : block.Lines) {
        std::u32string line = LineText(words, textLine);
        if (!lines.empty()) {
            std::u32string& previous = lines.back();
            const bool join = !options.KeepHyphens && previous.size() >= 2 && IsHyphen(previous.back()) &&
                              IsLetter(previous[previous.size() - 2]) && !line.empty() &&
                              (previous.back() == 0x00AD || IsLowerCase(line.front()));
            if (join) {
                // The word is finished on the line where it starts; the next line keeps the rest.
                previous.pop_back();
                const size_t space = line.find(U' ');
                previous += line.substr(0, space);
                if (space == std::u32string::npos) continue;
                line.erase(0, space + 1);
            }
        }
        lines.push_back(std::move(line));
    }
    for (const std::u32string& line : lines) {
        out += line;
        out += U'\n';
    }
}

}  // namespace

std::u32string ReadingPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options) {
    std::vector<TextWord> words = PageWords(page);
    std::u32string text;
    for (const std::vector<size_t>& direction : WordsByDirection(words, options)) {
        const std::vector<TextBlock> blocks = LineBlocks(RowLines(words, WordRows(words, direction)));
        for (const size_t id : ReadingOrder(blocks)) {
            if (!text.empty()) text += U'\n';  // a blank line between blocks
            AppendBlock(words, blocks[id], options, text);
        }
    }
    return text;
}

}  // namespace kp::unicode
