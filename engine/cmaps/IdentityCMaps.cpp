// The built-in Identity CMaps, made once per process (function-local statics are thread-safe).
#include "engine/cmaps/IdentityCMaps.h"

#include <string>

namespace kp {

namespace {

std::shared_ptr<const CMap> MakeIdentity(const char* name, int wmode) {
    auto cmap = std::make_shared<CMap>();
    cmap->SetName(name);
    cmap->SetWMode(wmode);
    cmap->Codespace().Add(std::string("\x00\x00", 2), std::string("\xFF\xFF", 2));
    cmap->MapCid(CharCode{0, 2}, 0xFFFF, 0);
    return cmap;
}

}  // namespace

std::shared_ptr<const CMap> IdentityCMap(std::string_view name) {
    static const auto horizontal = MakeIdentity("Identity-H", 0);
    static const auto vertical = MakeIdentity("Identity-V", 1);
    if (name == "Identity-H") return horizontal;
    if (name == "Identity-V") return vertical;
    return nullptr;
}

}  // namespace kp
