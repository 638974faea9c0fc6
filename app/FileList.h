#pragma once
// The window's file list: full paths of the PDF files still to convert, in display order. The window shows
// it; this class holds the rules, so that they can be tested without a window.

#include <string>
#include <unordered_set>
#include <vector>

namespace app {

class FileList {
public:
    // Adds the path made absolute, when it names a regular file and is not listed yet (compared exactly, as
    // Linux compares file names). Returns the listed path, or empty when nothing was added.
    std::string Add(const std::string& path);

    int Count() const { return static_cast<int>(paths_.size()); }
    const std::string& Path(int index) const { return paths_[static_cast<size_t>(index)]; }
    bool Contains(const std::string& absolutePath) const { return listed_.count(absolutePath) != 0; }
    // Removes the items at the given indexes (any order, duplicates allowed).
    void Remove(std::vector<int> indexes);
    void Clear();

private:
    std::vector<std::string> paths_;
    std::unordered_set<std::string> listed_;
};

}  // namespace app
