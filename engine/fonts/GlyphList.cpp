/*
 * Finds a glyph name's text by binary search over the name-sorted glyph list, giving an empty view
 * when the exact name is absent.
 */
#include "engine/fonts/GlyphList.h"

#include <algorithm>

namespace kp::fonts {

std::u32string_view FindInGlyphList(std::string_view name) {
    const auto list = GlyphList();
    const auto it = std::lower_bound(list.begin(), list.end(), name,
                                     [](const GlyphListEntry& entry, std::string_view key) { return entry.name < key; });
    if (it == list.end() || it->name != name) return {};
    return it->text;
}

}  // namespace kp::fonts
