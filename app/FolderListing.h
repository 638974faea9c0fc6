#pragma once
// One listing of one folder: the entries directly in it (never those of its subfolders), each with what the
// folder monitor compares between listings. Names are the bytes the file system holds, without a path.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace app {

using FolderTime = std::chrono::system_clock::time_point;

struct FolderEntry {
    // A regular file, or a symbolic link to one; folders and every other kind are listed but never reported.
    bool regularFile = false;
    std::uint64_t size = 0;
    FolderTime modified{};

    bool operator==(const FolderEntry&) const = default;
};

struct FolderListing {
    std::map<std::string, FolderEntry> entries;
    // The errno of a listing that failed (entries is then empty and means nothing); 0 for a complete one.
    int error = 0;

    bool Complete() const { return error == 0; }
};

// Lists folder. An entry that vanishes between reading the folder and asking for its data, and a link that
// leads nowhere, are left out; any other failure fails the whole listing, because a listing with holes would
// make present files look deleted and, when they come back, new.
FolderListing ListFolder(const std::string& folder);

// Whether a failed listing means the folder is gone or closed to us (no point in trying again), rather than a
// passing fault such as an I/O error on a network share.
bool ListingFailureIsFinal(int error);

}  // namespace app
