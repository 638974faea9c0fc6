#include "app/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace app {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

FolderTime ModificationTime(const struct stat& status) {
    const auto sinceEpoch = std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return FolderTime(std::chrono::duration_cast<FolderTime::duration>(sinceEpoch));
}

// stat() failures that concern the one entry only: it was deleted after the folder was read, or it is a link
// that leads nowhere (or round in a loop); such an entry is left out of the listing.
bool EntryIsUnreachable(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

}  // namespace

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        listing.error = errno;
        return listing;
    }
    const int folderDescriptor = ::dirfd(dir.get());
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                listing.error = errno;
                listing.entries.clear();
            }
            return listing;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        struct stat status {};
        // Links are followed: a link to a finished PDF is a file to convert like any other.
        if (::fstatat(folderDescriptor, entry->d_name, &status, 0) != 0) {
            if (EntryIsUnreachable(errno)) {
                continue;
            }
            listing.error = errno;
            listing.entries.clear();
            return listing;
        }
        FolderEntry& listed = listing.entries[entry->d_name];
        listed.regularFile = S_ISREG(status.st_mode);
        listed.size = static_cast<std::uint64_t>(status.st_size);
        listed.modified = ModificationTime(status);
    }
}

bool ListingFailureIsFinal(int error) {
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == EPERM;
}

}  // namespace app
