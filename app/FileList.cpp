/*
 * Keeps the list's order in a vector and the same paths in an unordered set for duplicate checks;
 * every add, remove and clear updates both together.
 */
#include "app/FileList.h"

#include <algorithm>

#include "app/PdfFiles.h"

namespace app {

std::string FileList::Add(const std::string& path) {
    std::string absolute = ListablePath(path);
    // An empty ListablePath result, or a path already in the set (insert's second is false), adds
    // nothing.
    if (absolute.empty() || !listed_.insert(absolute).second) return std::string();
    paths_.push_back(absolute);
    return absolute;
}

void FileList::Remove(std::vector<int> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // From the back, so that the indexes still to remove keep their meaning.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it < 0 || *it >= Count()) continue;
        listed_.erase(paths_[static_cast<size_t>(*it)]);
        paths_.erase(paths_.begin() + *it);
    }
}

void FileList::Clear() {
    paths_.clear();
    listed_.clear();
}

}  // namespace app
