#pragma once
// Reading of a CMap's text (an embedded ToUnicode or encoding CMap stream, or a predefined CMap file) into a
// CMap. The reader understands begincodespacerange, beginbfchar, beginbfrange, begincidchar, begincidrange
// and beginnotdefrange sections, /CMapName and /WMode definitions and usecmap; everything else of the
// PostScript program is passed over. It never fails: malformed entries and junk tokens are skipped, and a
// text with nothing readable gives an empty CMap.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/cmaps/CMap.h"

namespace kp {

// Gives the CMap named by a usecmap, read at the given depth (1 for the parent of the CMap being read, 2 for
// its parent's parent, ...), or nullptr when there is none. A loader that reads text calls ParseCMap with the
// depth it was given and itself as the loader, which keeps the whole chain under kMaxUseCMapDepth.
using CMapLoader = std::function<std::shared_ptr<const CMap>(std::string_view name, int depth)>;

// Reads text as a CMap read at depth (0 for a CMap named by nobody). Its usecmap parent (the first usecmap
// that names a CMap the loader gives) is asked of loader at depth + 1, unless that passes kMaxUseCMapDepth or
// loader is empty; the parent's mappings then lie underneath this CMap's own.
std::shared_ptr<const CMap> ParseCMap(std::string_view text, const CMapLoader& loader = {}, int depth = 0);

}  // namespace kp
