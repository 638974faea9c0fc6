/*
 * Sorts a page's words into index lists, one per rotation and in rotation order, after applying
 * the character options, and skips empty words as well as invisible ones unless hidden text is
 * wanted.
 */
#include "engine/unicode/TextDirections.h"

#include <array>

#include "engine/unicode/RawText.h"

namespace kp::unicode {

std::vector<std::vector<size_t>> WordsByDirection(WordList& words, const UnicodeTextOptions& options) {
    // This runs before the filter below, so the empty-text check sees each word's text as the
    // options leave it.
    ApplyCharacterOptions(words, options);
    std::array<std::vector<size_t>, 5> byRotation;
    for (size_t index = 0; index < words.Words.size(); ++index) {
        const TextWord& word = words.Words[index];
        if (!options.IncludeHidden && word.Invisible) continue;
        if (word.Text.empty()) continue;
        byRotation[static_cast<size_t>(word.Rotation)].push_back(index);
    }
    std::vector<std::vector<size_t>> groups;
    for (auto& group : byRotation) {
        // Empty rotations are dropped, so a group's position in the result does not identify its
        // rotation.
        if (!group.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace kp::unicode
