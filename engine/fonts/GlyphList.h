#pragma once
// The Adobe Glyph List and its ZapfDingbats companion (the "a1".."a191" names), as one table sorted by name.
// The table is generated at build time from Debian's aglfn package (GenerateGlyphList.cmake); nothing of the
// list is kept in the repository.

#include <span>
#include <string_view>

namespace kp::fonts {

struct GlyphListEntry {
    std::string_view name;
    std::u32string_view text;  // one code point, or a few for names of composed characters
};

// Every entry, sorted by name in byte order, names unique. Static storage; the views stay valid.
std::span<const GlyphListEntry> GlyphList();

// The text the list gives a glyph name (exact, case-sensitive), or an empty view for a name it lacks.
std::u32string_view FindInGlyphList(std::string_view name);

}  // namespace kp::fonts
