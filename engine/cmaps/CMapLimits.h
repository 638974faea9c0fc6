#pragma once
// Bounds that keep the reading of a hostile CMap stream finite. Each is far above what real CMaps use.

#include <cstddef>

namespace kp {

// The longest character code: codespace ranges and mapped codes are 1 to 4 bytes.
inline constexpr size_t kMaxCodeBytes = 4;

// The longest destination string of a bfchar or bfrange, in bytes (256 UTF-16 units). Real values are one
// character or a short ligature; a longer value is ignored rather than stored.
inline constexpr size_t kMaxUnicodeValueBytes = 512;

// How many CMaps a chain of usecmap may hold below the first. Predefined CMaps use one level; the bound
// stops a CMap that names itself, or two that name each other, from recursing without end.
inline constexpr int kMaxUseCMapDepth = 8;

// The most codespace ranges one CMap keeps (its own and its parent's). Real CMaps have fewer than ten; each
// code of a string is checked against all of them.
inline constexpr size_t kMaxCodespaceRanges = 256;

// The most hexadecimal strings one bfrange destination array holds; entries beyond it are skipped.
inline constexpr size_t kMaxRangeArrayEntries = 65536;

// The longest name kept (/CMapName, the usecmap parent); longer names are skipped as junk.
inline constexpr size_t kMaxCMapNameBytes = 127;

}  // namespace kp
