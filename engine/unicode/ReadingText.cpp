#include "engine/unicode/ReadingText.h"

#include <algorithm>


#include "engine/unicode/RawText.h"
#include "engine/unicode/ReadingOrder.h"
#include "engine/unicode/ScriptDirection.h"
#include "engine/unicode/TextDirections.h"
#include "engine/unicode/TextLines.h"

namespace kp::unicode {
namespace {

bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x00AD; }
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF);
}
bool IsLowerCase(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3AC && c <= 0x3CE) ||
           (c >= 0x430 && c <= 0x45F);
}

// The text of one row into line: its words with the spaces between them. The row comes left to right; a
// run of right-to-left words (with the numbers and signs between them) is read right to left.
void LineText(const std::vector<TextWord>& words, const std::vector<size_t>& row, std::u32string& line) {
    line.clear();
    const bool anyRightToLeft = std::any_of(row.begin(), row.end(), [&](size_t index) { return words[index].RightToLeft; });
    if (!anyRightToLeft) {
        const TextWord* previous = nullptr;
        for (const size_t index : row) {
            const TextWord& word = words[index];
            if (previous != nullptr && SpaceBetween(*previous, word)) line += U' ';
            line += word.Text;
            previous = &word;
        }
        return;
    }
    // spaced[k]: a space between the words k - 1 and k of the row, left to right.
    std::vector<bool> spaced(row.size(), false);
    for (size_t k = 1; k < row.size(); ++k) spaced[k] = SpaceBetween(words[row[k - 1]], words[row[k]]);
    std::vector<size_t> order(row.size());
    for (size_t k = 0; k < row.size(); ++k) order[k] = k;
    const auto neutral = [&](size_t k) {
        return !words[row[k]].RightToLeft && FirstStrongOf(words[row[k]].Text) == Strong::None;
    };
    for (size_t k = 0; k < row.size();) {
        if (!words[row[k]].RightToLeft) {
            ++k;
            continue;
        }
        // The run: from this word to the last right-to-left word reached through such words and neutral ones.
        size_t last = k;
        for (size_t next = k + 1; next < row.size() && (words[row[next]].RightToLeft || neutral(next)); ++next) {
            if (words[row[next]].RightToLeft) last = next;
        }
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(k), order.begin() + static_cast<std::ptrdiff_t>(last + 1));
        k = last + 1;
    }
    for (size_t at = 0; at < order.size(); ++at) {
        // Two neighbours keep the space between them, whichever way round they are read; where a run begins
        // or ends, the space that stood there.
        const size_t a = at == 0 ? 0 : order[at - 1], b = order[at];
        if (at > 0 && (a + 1 == b || b + 1 == a ? spaced[std::max(a, b)] : spaced[at])) line += U' ';
        line += words[row[order[at]]].Text;
    }
}

// The block's rows as lines, each ended by a line feed, appended to out, with line-end hyphens joined.
void AppendBlock(const std::vector<TextWord>& words, const std::vector<size_t>& block,
                 const UnicodeTextOptions& options, std::u32string& out) {
    std::u32string line;
    size_t previousStart = std::u32string::npos;  // where the block's last line starts in out
    for (const std::vector<size_t>& row : WordRows(words, block)) {
        LineText(words, row, line);
        if (previousStart != std::u32string::npos) {
            // The previous line is out[previousStart, size - 1), its line feed last.
            const size_t previousSize = out.size() - 1 - previousStart;
            const char32_t last = previousSize >= 1 ? out[out.size() - 2] : 0;
            const bool join = !options.KeepHyphens && previousSize >= 2 && IsHyphen(last) &&
                              IsLetter(out[out.size() - 3]) && !line.empty() &&
                              (last == 0x00AD || IsLowerCase(line.front()));
            if (join) {
                // The word is finished on the line where it starts; the next line keeps the rest.
                out.resize(out.size() - 2);
                const size_t space = line.find(U' ');
                out.append(line, 0, space);
                out += U'\n';
                if (space == std::u32string::npos) continue;
                line.erase(0, space + 1);
            }
        }
        previousStart = out.size();
        out += line;
        out += U'\n';
    }
}

}  // namespace

std::u32string ReadingPageText(const glyphs::GlyphPage& page, const UnicodeTextOptions& options) {
    WordList list = PageWords(page);
    const std::vector<TextWord>& words = list.Words;
    std::u32string text;
    for (const std::vector<size_t>& direction : WordsByDirection(list, options)) {
        for (const std::vector<size_t>& block : ReadingBlocks(words, direction)) {
            if (!text.empty()) text += U'\n';  // a blank line between blocks
            AppendBlock(words, block, options, text);
        }
    }
    return text;
}

std::vector<PlacedWord> ReadingPageWords(const glyphs::GlyphPage& page, const UnicodeTextOptions& options) {
    WordList list = PageWords(page);
    const std::vector<TextWord>& words = list.Words;
    std::vector<PlacedWord> placed;
    uint32_t blockNumber = 0;
    for (const std::vector<size_t>& direction : WordsByDirection(list, options)) {
        for (const std::vector<size_t>& block : ReadingBlocks(words, direction)) {
            uint32_t lineNumber = 0;
            for (const std::vector<size_t>& row : WordRows(words, block)) {
                uint32_t wordNumber = 0;
                for (const size_t index : row) {
                    const TextWord& word = words[index];
                    placed.push_back({blockNumber, lineNumber, wordNumber++, BoxOf(word), std::u32string(word.Text)});
                }
                ++lineNumber;
            }
            ++blockNumber;
        }
    }
    return placed;
}

}  // namespace kp::unicode
