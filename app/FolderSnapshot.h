#pragma once
// FolderSnapshot: what the folder monitor knows of its folder, and the decision which entries to report.
//
// It compares successive listings of one folder, each taken at a time the caller gives (the caller's clock:
// wall-clock time, since it is compared with modification times). The rules:
// - the entries present at Start are never reported as they are then;
// - a regular file that arrives (a new name, or a known name whose size or modification time changes: a
//   replaced file is a new arrival) is reported once it has settled: the same size and modification time in
//   two listings at least the settle time apart. A copy or a download still being written is thus reported
//   only when it is complete;
// - an arriving file whose modification time is already older than the settle time appeared complete (it was
//   renamed into the folder) and is reported at once;
// - each arrival is reported exactly once; it is recorded as reported before Observe returns it;
// - a file that disappears is forgotten, so that it counts as new when it comes back;
// - folders and other entries that are not regular files are never reported;
// - a failed listing changes nothing: known entries are not forgotten and waiting files keep their settle
//   clock.
// Memory: one record per entry of the folder.

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/FolderListing.h"

namespace app {

class FolderSnapshot {
public:
    explicit FolderSnapshot(std::chrono::nanoseconds settleTime) : settleTime_(settleTime) {}

    // Forgets everything and takes listing (complete) as the entries present at activation.
    void Start(const FolderListing& listing, FolderTime now);

    // Compares listing with what is known and returns the files to report now, oldest modification first
    // (then by name); each of them is already recorded as reported. A failed listing returns nothing.
    std::vector<std::string> Observe(const FolderListing& listing, FolderTime now);

    // The earliest time at which a file now waiting to settle may be reported (given another listing that
    // still shows it unchanged); nothing when no file waits.
    std::optional<FolderTime> NextSettleCheck() const;

    std::chrono::nanoseconds SettleTime() const { return settleTime_; }

private:
    struct Known {
        FolderEntry entry;
        // When entry was first seen as it is now: a waiting file settles settleTime_ after this.
        FolderTime unchangedSince;
        // A regular file that arrived and is not reported yet.
        bool waiting = false;
    };

    // A new name, or a known one that changed: returns whether it is to be reported at once.
    bool Arrive(Known& known, const FolderEntry& entry, FolderTime now) const;

    std::chrono::nanoseconds settleTime_;
    std::unordered_map<std::string, Known> known_;
};

}  // namespace app
