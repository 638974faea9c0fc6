/*
 * Parses AFM text line by line, keeping the FontName line and the character metric lines and
 * skipping everything else. ReadCharacterLine splits each character line at semicolons into key
 * and value groups. ReadAfm then stores the code, width and name it returns into the by-code
 * arrays and the by-name map, keeping the first entry for each. CharacterLine holds views into the
 * text, and they are copied into strings when stored. The lookups range-check codes and return
 * nothing or empty outside 0..255.
 */
#include "engine/fonts/AfmMetrics.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kp::fonts {

namespace {

// Newlines are not blanks here, because ReadAfm has already cut the text at them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits off the first blank-separated word of text.
std::string_view TakeWord(std::string_view& text) {
    text = TrimBlanks(text);
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

std::optional<long long> ParseInteger(std::string_view word, int base = 10) {
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be consumed, so an empty word, a leading '+' or trailing text gives
    // nothing.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseWidth(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars accepts inf and nan, which isfinite then turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct CharacterLine {
    std::optional<long long> code;  // -1 for an unencoded glyph
    std::optional<double> width;
    std::string_view name;
};

// The fields of a character metric line: "key value... ;" groups. Unknown keys are skipped.
CharacterLine ReadCharacterLine(std::string_view line) {
    CharacterLine result;
    while (!line.empty()) {
        const size_t semicolon = line.find(';');
        std::string_view field = line.substr(0, semicolon);
        // A last group without a closing semicolon is still read.
        line = semicolon == std::string_view::npos ? std::string_view() : line.substr(semicolon + 1);
        const std::string_view key = TakeWord(field);
        const std::string_view value = TakeWord(field);
        if (key == "C") {
            result.code = ParseInteger(value);
        } else if (key == "CH") {
            // A hexadecimal code written <41>.
            if (value.size() > 2 && value.front() == '<' && value.back() == '>')
                result.code = ParseInteger(value.substr(1, value.size() - 2), 16);
        } else if (key == "WX" || key == "W0X") {
            result.width = ParseWidth(value);
        } else if (key == "W" || key == "W0") {
            // "W wx wy": the horizontal advance is the first number.
            result.width = ParseWidth(value);
        } else if (key == "N") {
            // A longer name is dropped, which leaves the glyph with no by-name entry.
            if (value.size() <= kMaxAfmGlyphName) result.name = value;
        }
    }
    return result;
}

}  // namespace

std::optional<double> AfmMetrics::WidthOfCode(int code) const {
    if (code < 0 || code > 255) return std::nullopt;
    return widthByCode_[static_cast<size_t>(code)];
}

std::optional<double> AfmMetrics::WidthOfGlyph(std::string_view name) const {
    const auto it = widthByName_.find(std::string(name));
    if (it == widthByName_.end()) return std::nullopt;
    return it->second;
}

std::string_view AfmMetrics::GlyphNameOfCode(int code) const {
    if (code < 0 || code > 255) return {};
    return nameByCode_[static_cast<size_t>(code)];
}

AfmMetrics ReadAfm(std::string_view text) {
    AfmMetrics metrics;
    size_t characters = 0;
    while (!text.empty()) {
        // A CRLF ending yields an empty line next; that line has no key and is skipped.
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        std::string_view rest = line;
        const std::string_view key = TakeWord(rest);
        if (key == "FontName") {
            if (metrics.fontName_.empty()) metrics.fontName_ = std::string(TrimBlanks(rest));
            continue;
        }
        if (key != "C" && key != "CH") continue;
        // Lines with no usable width still count toward the limit.
        if (characters == kMaxAfmCharacters) continue;
        ++characters;

        const CharacterLine character = ReadCharacterLine(line);
        if (!character.width) continue;
        // Code -1, or any code outside 0..255, is kept only by name.
        if (character.code && *character.code >= 0 && *character.code <= 255) {
            const auto code = static_cast<size_t>(*character.code);
            if (!metrics.widthByCode_[code]) {
                metrics.widthByCode_[code] = character.width;
                metrics.nameByCode_[code] = std::string(character.name);
            }
        }
        // try_emplace leaves an existing name's width unchanged.
        if (!character.name.empty()) metrics.widthByName_.try_emplace(std::string(character.name), *character.width);
    }
    return metrics;
}

}  // namespace kp::fonts
