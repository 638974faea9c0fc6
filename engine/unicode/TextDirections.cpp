#include "engine/unicode/TextDirections.h"

#include <array>

#include "engine/unicode/RawText.h"

namespace kp::unicode {

std::vector<std::vector<size_t>> WordsByDirection(std::vector<TextWord>& words, const UnicodeTextOptions& options) {
    std::array<std::vector<size_t>, 5> byRotation;
    for (size_t index = 0; index < words.size(); ++index) {
        TextWord& word = words[index];
        if (!options.IncludeHidden && word.Invisible) continue;
        ApplyCharacterOptions(word.Text, options);
        if (word.Text.empty()) continue;
        byRotation[static_cast<size_t>(word.Rotation)].push_back(index);
    }
    std::vector<std::vector<size_t>> groups;
    for (auto& group : byRotation) {
        if (!group.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace kp::unicode
