#pragma once
// The two Identity CMaps, built in rather than read: two-byte codes <0000>..<FFFF>, each code its own CID;
// Identity-H writes horizontally, Identity-V vertically.

#include <memory>
#include <string_view>

#include "engine/cmaps/CMap.h"

namespace kp {

// Identity-H or Identity-V (the same object on every call), or nullptr for any other name.
std::shared_ptr<const CMap> IdentityCMap(std::string_view name);

}  // namespace kp
