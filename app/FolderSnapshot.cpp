/*
 * Keeps each folder entry's last seen state in known_, keyed by name, and decides from successive
 * listings which regular files to report. Start seeds the map; Observe drops vanished names,
 * passes new or changed entries to Arrive and counts down the settle time of waiting ones.
 * NextSettleCheck tells the caller when a waiting file may next settle.
 */
#include "app/FolderSnapshot.h"

#include <algorithm>
#include <utility>

namespace app {

void FolderSnapshot::Start(const FolderListing& listing, FolderTime now) {
    known_.clear();
    for (const auto& [name, entry] : listing.entries) {
        // Entries present at start are not waiting, so they are reported only after they change.
        known_.emplace(name, Known{entry, now, false});
    }
}

bool FolderSnapshot::Arrive(Known& known, const FolderEntry& entry, FolderTime now) const {
    known.entry = entry;
    known.unchangedSince = now;
    known.waiting = false;
    if (!entry.regularFile) {
        return false;
    }
    // Example: with a settle time of 2 s, a file modified at t=0 and first seen at t=5 is older
    // than now minus 2 s and is reported at once.
    if (entry.modified < now - settleTime_) {
        return true;
    }
    known.waiting = true;
    return false;
}

std::vector<std::string> FolderSnapshot::Observe(const FolderListing& listing, FolderTime now) {
    if (!listing.Complete()) {
        return {};
    }
    std::vector<std::pair<FolderTime, std::string>> arrived;
    for (auto it = known_.begin(); it != known_.end();) {
        it = listing.entries.contains(it->first) ? std::next(it) : known_.erase(it);
    }
    for (const auto& [name, entry] : listing.entries) {
        auto [it, isNew] = known_.try_emplace(name);
        Known& known = it->second;
        bool report = false;
        if (isNew || known.entry != entry) {
            // A file still waiting that changes starts its settle time again; anything else is a new arrival.
            if (known.waiting && !isNew) {
                known.entry = entry;
                known.unchangedSince = now;
                // Only a regular file keeps waiting; one that became a folder stops waiting and is
                // never reported.
                known.waiting = entry.regularFile;
            } else {
                report = Arrive(known, entry, now);
            }
        } else if (known.waiting) {
            if (now < known.unchangedSince) {
                known.unchangedSince = now;  // the clock was set back: measure the settle time again from here
            } else if (now - known.unchangedSince >= settleTime_) {
                known.waiting = false;
                report = true;
            }
        }
        if (report) {
            arrived.emplace_back(entry.modified, name);
        }
    }
    // The pairs sort by modification time, then by name, giving oldest first.
    std::sort(arrived.begin(), arrived.end());
    std::vector<std::string> names;
    names.reserve(arrived.size());
    for (auto& [modified, name] : arrived) {
        names.push_back(std::move(name));
    }
    return names;
}

std::optional<FolderTime> FolderSnapshot::NextSettleCheck() const {
    std::optional<FolderTime> next;
    for (const auto& [name, known] : known_) {
        if (known.waiting) {
            const FolderTime due = known.unchangedSince + settleTime_;
            if (!next || due < *next) {
                next = due;
            }
        }
    }
    return next;
}

}  // namespace app
