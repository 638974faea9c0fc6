#pragma once
// The predefined CMaps of the Adobe character collections (90ms-RKSJ-H, UniGB-UCS2-H, UniJIS-UTF16-H, ...)
// and their CID -> Unicode maps (Adobe-Japan1-UCS2, ...), read at run time from the cMap folder of the
// poppler-data package: <root>/<Collection>/<Name>, or <root>/<Name> for the few at its top. Only that
// BSD-licensed folder is ever read. Identity-H and Identity-V are built in.
//
// Each CMap is read on first use and kept for the life of the PredefinedCMaps object (the process, for
// Default()); a name that could not be read is remembered as missing. All calls are thread-safe; the CMaps
// handed out are immutable and shared.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cmaps/CMap.h"

namespace kp {

// Where Debian's poppler-data puts the CMaps.
inline constexpr const char* kPredefinedCMapRoot = "/usr/share/poppler/cMap";

// The largest predefined CMap file read; the biggest real one is about 330 KB.
inline constexpr std::uintmax_t kMaxPredefinedCMapBytes = 8 * 1024 * 1024;

// Whether name can only name a file of the CMap folder itself: 1 to 127 bytes of letters, digits and
// "-", "_", "+", ".", not starting with "." (so no "/", no "..", no hidden or absolute path).
bool IsPredefinedCMapName(std::string_view name);

class PredefinedCMaps {
public:
    explicit PredefinedCMaps(std::filesystem::path root);

    // The process-wide instance over kPredefinedCMapRoot.
    static PredefinedCMaps& Default();

    // The CMap of that name with its usecmap chain, or nullptr when the name is refused, no such file exists
    // (or poppler-data is not installed), or the file holds no codespace and no mapping.
    std::shared_ptr<const CMap> Find(std::string_view name);

    // The CID -> Unicode map of collection Adobe-<ordering> (Japan1, GB1, CNS1, Korea1, KR): the CMap
    // Adobe-<ordering>-UCS2, looked up with two-byte codes. nullptr when missing.
    std::shared_ptr<const CMap> CollectionUnicode(std::string_view ordering);

private:
    std::shared_ptr<const CMap> Load(std::string_view name, int depth);
    std::optional<std::string> ReadFile(std::string_view name);

    const std::filesystem::path root_;
    std::mutex mutex_;
    struct Cached {
        std::shared_ptr<const CMap> cmap;  // null for a name that could not be read
        int depth = 0;                     // the usecmap depth it was read at
    };
    // Guarded by mutex_.
    std::map<std::string, Cached, std::less<>> cache_;
    std::vector<std::filesystem::path> collections_;  // subfolders of root_, listed on first need
    bool collectionsListed_ = false;
};

// The Unicode text of cid through a collection's UCS2 map; nothing when the map or the CID is missing.
std::optional<std::u32string> CidToUnicode(const CMap& collectionUnicode, uint32_t cid);

}  // namespace kp
