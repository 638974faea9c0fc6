#include "engine/unicode/ReadingText.h"


#include "engine/unicode/RawText.h"
#include "engine/unicode/ReadingOrder.h"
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

// The text of one row: its words with the spaces between them.
std::u32string LineText(const std::vector<TextWord>& words, const std::vector<size_t>& row) {
    std::u32string text;
    const TextWord* previous = nullptr;
    for (const size_t index : row) {
        const TextWord& word = words[index];
        if (previous != nullptr && SpaceBetween(*previous, word)) text += U' ';
        text += word.Text;
        previous = &word;
    }
    return text;
}

void AppendBlock(const std::vector<TextWord>& words, const std::vector<size_t>& block,
                 const UnicodeTextOptions& options, std::u32string& out) {
    std::vector<std::u32string> lines;
    for (const std::vector<size_t>& row : WordRows(words, block)) {
        std::u32string line = LineText(words, row);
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
