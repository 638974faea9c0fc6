/*
 * Tests FolderSnapshot with made-up listings and times, without a real folder. Start takes the
 * first listing as the baseline. Each Observe then compares a new listing taken at a given time
 * and returns the regular files that arrived or changed and have stayed the same for the settle
 * time, oldest modification first and then by name. A failed listing changes nothing, and
 * NextSettleCheck gives the earliest time at which a waiting file falls due.
 */
#include "app/FolderSnapshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

using namespace std::chrono_literals;

// Times are milliseconds from an arbitrary origin, the settle time one second.
const FolderTime kOrigin = FolderTime(std::chrono::sys_days(std::chrono::year(2026) / 3 / 14).time_since_epoch());
// One second: most expected reports come exactly 1000 ms after the listing that first saw a file's
// current size and time.
constexpr auto kSettle = 1000ms;

FolderTime At(int ms) { return kOrigin + std::chrono::milliseconds(ms); }

// FolderEntry fields in order are the regular-file flag, the size and the modification time;
// folders get the flag off and a size of 4096.
FolderEntry File(std::uint64_t size, int modifiedMs) { return {true, size, At(modifiedMs)}; }
FolderEntry Folder(int modifiedMs) { return {false, 4096, At(modifiedMs)}; }

// One listing taken at atMs (nothing: the listing failed) and the names it must report.
struct Step {
    // atMs may be negative or earlier than the step before it, to model a clock that is set back.
    int atMs;
    // When empty, the listing fails with EIO.
    std::optional<std::map<std::string, FolderEntry>> entries;
    std::vector<std::string> reported;
};

// A listing that succeeded on an empty folder, unlike a failed one.
const std::map<std::string, FolderEntry> kNothing;

struct Case {
    const char* why;
    std::map<std::string, FolderEntry> atStart;
    std::vector<Step> steps;
};

FolderListing Listing(const std::optional<std::map<std::string, FolderEntry>>& entries) {
    FolderListing listing;
    if (entries) {
        listing.entries = *entries;
    } else {
        // EIO stands for a failure that may pass, which is how ListingFailureIsFinal treats it.
        listing.error = EIO;
    }
    return listing;
}

// Worked cases: a file first seen at 100 with time 90 is reported at 1100, not 1099, so settling
// counts from the listing and not from the file's time; a file already 3100 ms old when first seen
// (time -3000 at 100) is reported at once; a change restarts the wait from the listing that saw
// it, so 1800 gives 2800; a clock set back to -50000 starts the wait over and reports at -49000.
const std::vector<Case> kCases = {
    {"entries present at the start are never reported, files and folders alike",
     {{"old.pdf", File(10, -5000)}, {"sub", Folder(-9000)}},
     {{500, {{{"old.pdf", File(10, -5000)}, {"sub", Folder(-9000)}}}, {}},
      {3000, {{{"old.pdf", File(10, -5000)}, {"sub", Folder(-9000)}}}, {}}}},
    {"a new file is reported once it is unchanged over the settle time, and only once",
     {},
     {{100, {{{"a.pdf", File(10, 90)}}}, {}},
      {600, {{{"a.pdf", File(10, 90)}}}, {}},
      {1099, {{{"a.pdf", File(10, 90)}}}, {}},
      {1100, {{{"a.pdf", File(10, 90)}}}, {"a.pdf"}},
      {2500, {{{"a.pdf", File(10, 90)}}}, {}},
      {9000, {{{"a.pdf", File(10, 90)}}}, {}}}},
    {"a file still growing waits; it is reported a settle time after its last change",
     {},
     {{100, {{{"a.pdf", File(10, 100)}}}, {}},
      {900, {{{"a.pdf", File(20, 900)}}}, {}},
      {1800, {{{"a.pdf", File(30, 1800)}}}, {}},
      {2700, {{{"a.pdf", File(30, 1800)}}}, {}},
      {2800, {{{"a.pdf", File(30, 1800)}}}, {"a.pdf"}},
      {5000, {{{"a.pdf", File(30, 1800)}}}, {}}}},
    {"a file written in place (same size, new time) is still being written",
     {},
     {{100, {{{"a.pdf", File(4096, 100)}}}, {}},
      {1000, {{{"a.pdf", File(4096, 950)}}}, {}},
      {1900, {{{"a.pdf", File(4096, 950)}}}, {}},
      {2000, {{{"a.pdf", File(4096, 950)}}}, {"a.pdf"}}}},
    {"a file renamed into the folder, older than the settle time, is reported at once",
     {},
     {{100, {{{"a.pdf", File(50, -3000)}}}, {"a.pdf"}},
      {2000, {{{"a.pdf", File(50, -3000)}}}, {}}}},
    {"a modification time in the future (another machine's clock) settles like any other",
     {},
     {{100, {{{"a.pdf", File(5, 60000)}}}, {}},
      {1100, {{{"a.pdf", File(5, 60000)}}}, {"a.pdf"}}}},
    {"a file replaced after its report is a new arrival, reported again once settled",
     {},
     {{100, {{{"a.pdf", File(50, -3000)}}}, {"a.pdf"}},
      {3000, {{{"a.pdf", File(99, 2990)}}}, {}},
      {4000, {{{"a.pdf", File(99, 2990)}}}, {"a.pdf"}},
      {6000, {{{"a.pdf", File(99, 2990)}}}, {}}}},
    {"a file present at the start and replaced later is a new arrival",
     {{"a.pdf", File(10, -5000)}},
     {{1000, {{{"a.pdf", File(20, 1000)}}}, {}},
      {2000, {{{"a.pdf", File(20, 1000)}}}, {"a.pdf"}}}},
    {"a file deleted and created again is a new arrival each time",
     {{"a.pdf", File(10, -5000)}},
     {{100, kNothing, {}},
      {200, {{{"a.pdf", File(10, -5000)}}}, {"a.pdf"}},
      {300, kNothing, {}},
      {400, {{{"a.pdf", File(12, 400)}}}, {}},
      {1400, {{{"a.pdf", File(12, 400)}}}, {"a.pdf"}}}},
    {"a file deleted while it waits is never reported",
     {},
     {{100, {{{"a.pdf", File(10, 100)}}}, {}},
      {600, kNothing, {}},
      {1200, kNothing, {}},
      {5000, kNothing, {}}}},
    {"a failed listing forgets nothing: no repeat report, and a waiting file keeps its settle clock",
     {},
     {{100, {{{"a.pdf", File(10, 100)}, {"b.pdf", File(5, -9000)}}}, {"b.pdf"}},
      {600, std::nullopt, {}},
      {1100, {{{"a.pdf", File(10, 100)}, {"b.pdf", File(5, -9000)}}}, {"a.pdf"}},
      {1500, std::nullopt, {}},
      {2000, {{{"a.pdf", File(10, 100)}, {"b.pdf", File(5, -9000)}}}, {}}}},
    {"a folder is never reported (its files are not listed at all); a file that takes its name is",
     {},
     {{100, {{{"sub", Folder(-5000)}}}, {}},
      {3000, {{{"sub", Folder(2900)}}}, {}},
      {4000, {{{"sub", File(1, -9000)}}}, {"sub"}}}},
    {"a waiting file replaced by a folder is not reported",
     {},
     {{100, {{{"x", File(1, 100)}}}, {}},
      {500, {{{"x", Folder(500)}}}, {}},
      {3000, {{{"x", Folder(500)}}}, {}}}},
    {"files reported together come oldest modification first, then by name",
     {},
     {{100,
       {{{"b.pdf", File(1, -9000)}, {"a.pdf", File(1, -8000)}, {"c.pdf", File(1, -9000)}, {"d.txt", File(1, 100)}}},
       {"b.pdf", "c.pdf", "a.pdf"}},
      {1100,
       {{{"b.pdf", File(1, -9000)}, {"a.pdf", File(1, -8000)}, {"c.pdf", File(1, -9000)}, {"d.txt", File(1, 100)}}},
       {"d.txt"}}}},
    {"names are bytes: a name that is not UTF-8 is reported unchanged",
     {},
     {{100, {{{"\xff\xfe scan.pdf", File(1, -9000)}}}, {"\xff\xfe scan.pdf"}}}},
    {"a clock set back measures the settle time again from the first listing after it",
     {},
     {{100, {{{"a.pdf", File(10, 100)}}}, {}},
      {-50000, {{{"a.pdf", File(10, 100)}}}, {}},
      {-49500, {{{"a.pdf", File(10, 100)}}}, {}},
      {-49000, {{{"a.pdf", File(10, 100)}}}, {"a.pdf"}}}},
};

TEST(FolderSnapshotTest, ReportsEachSettledArrivalOnce) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own snapshot, started from its baseline at time 0.
        FolderSnapshot snapshot(kSettle);
        snapshot.Start(Listing(c.atStart), At(0));
        for (const Step& step : c.steps) {
            SCOPED_TRACE("listing at " + std::to_string(step.atMs) + " ms");
            // Observe returns the names as a vector in report order, so the comparison checks the
            // order as well.
            EXPECT_EQ(snapshot.Observe(Listing(step.entries), At(step.atMs)), step.reported);
        }
    }
}

TEST(FolderSnapshotTest, NextSettleCheckIsTheEarliestDueWaitingFile) {
    FolderSnapshot snapshot(kSettle);
    // With an empty baseline nothing waits, so no check is scheduled.
    snapshot.Start(Listing(std::map<std::string, FolderEntry>{}), At(0));
    EXPECT_EQ(snapshot.NextSettleCheck(), std::nullopt);

    snapshot.Observe(Listing({{{"a.pdf", File(1, 100)}}}), At(100));
    // a.pdf, seen at 100, falls due at 100 + 1000.
    EXPECT_EQ(snapshot.NextSettleCheck(), At(1100));

    snapshot.Observe(Listing({{{"a.pdf", File(2, 300)}, {"b.pdf", File(1, 300)}}}), At(300));
    // b.pdf, new at 300, is also due at 1300, so the earliest due time is 1300 either way.
    EXPECT_EQ(snapshot.NextSettleCheck(), At(1300)) << "a.pdf changed: its settle time starts again";

    snapshot.Observe(Listing({{{"a.pdf", File(2, 300)}, {"b.pdf", File(1, 300)}}}), At(1300));
    EXPECT_EQ(snapshot.NextSettleCheck(), std::nullopt) << "both reported, nothing waits";
}

}  // namespace
}  // namespace app
