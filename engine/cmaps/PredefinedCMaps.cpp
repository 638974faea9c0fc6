// Predefined CMaps: found by name in the collection folders, read with the CMap reader, cached.
#include "engine/cmaps/PredefinedCMaps.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/cmaps/CMapLimits.h"
#include "engine/cmaps/CMapParser.h"
#include "engine/cmaps/IdentityCMaps.h"

namespace kp {

bool IsPredefinedCMapName(std::string_view name) {
    if (name.empty() || name.size() > kMaxCMapNameBytes || name.front() == '.') return false;
    for (const char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '_' || c == '+' || c == '.';
        if (!allowed) return false;
    }
    return name.find("..") == std::string_view::npos;
}

PredefinedCMaps::PredefinedCMaps(std::filesystem::path root) : root_(std::move(root)) {}

PredefinedCMaps& PredefinedCMaps::Default() {
    static PredefinedCMaps instance{std::filesystem::path(kPredefinedCMapRoot)};
    return instance;
}

std::shared_ptr<const CMap> PredefinedCMaps::Find(std::string_view name) { return Load(name, 0); }

std::shared_ptr<const CMap> PredefinedCMaps::CollectionUnicode(std::string_view ordering) {
    return Find("Adobe-" + std::string(ordering) + "-UCS2");
}

std::optional<std::string> PredefinedCMaps::ReadFile(std::string_view name) {
    std::vector<std::filesystem::path> folders{root_};
    {
        const std::lock_guard lock(mutex_);
        if (!collectionsListed_) {
            collectionsListed_ = true;
            std::error_code error;
            for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
                if (it->is_directory(error) && !error) collections_.push_back(it->path());
            }
        }
        folders.insert(folders.end(), collections_.begin(), collections_.end());
    }
    for (const auto& folder : folders) {
        const std::filesystem::path path = folder / std::string(name);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) || error) continue;
        const auto size = std::filesystem::file_size(path, error);
        if (error || size > kMaxPredefinedCMapBytes) return std::nullopt;
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::nullopt;
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) return std::nullopt;
        return text;
    }
    return std::nullopt;
}

std::shared_ptr<const CMap> PredefinedCMaps::Load(std::string_view name, int depth) {
    if (auto identity = IdentityCMap(name)) return identity;
    if (!IsPredefinedCMapName(name)) return nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (const auto cached = cache_.find(name); cached != cache_.end()) return cached->second.cmap;
    }
    // Read without the lock held: the usecmap parent is loaded through this same function. Two threads may
    // read the same file at once; the first to finish fills the cache and both return its CMap. A CMap read
    // deep in a usecmap chain holds only the chain the depth bound allowed (real chains are one or two deep,
    // only a loop goes deeper), so a reading from a shallower depth replaces it.
    std::shared_ptr<const CMap> cmap;
    if (const auto text = ReadFile(name)) {
        const CMapLoader loader = [this](std::string_view parent, int parentDepth) { return Load(parent, parentDepth); };
        cmap = ParseCMap(*text, loader, depth);
        if (cmap->Codespace().Empty() && !cmap->HasCidMappings() && !cmap->HasUnicodeMappings()) cmap = nullptr;
    }
    const std::lock_guard lock(mutex_);
    const auto [entry, added] = cache_.try_emplace(std::string(name), Cached{cmap, depth});
    if (!added && entry->second.depth > depth) entry->second = Cached{cmap, depth};
    return entry->second.cmap;
}

std::optional<std::u32string> CidToUnicode(const CMap& collectionUnicode, uint32_t cid) {
    if (cid > 0xFFFF) return std::nullopt;
    return collectionUnicode.Unicode(CharCode{cid, 2});
}

}  // namespace kp
