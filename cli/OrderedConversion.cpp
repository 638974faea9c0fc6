/*
 * Runs per-document conversions on a pool of worker threads while the calling thread commits the
 * results strictly by index. Workers claim the next index under one mutex, convert outside it, and
 * park each result in its slot. The committer waits on the shared condition variable for slot i,
 * moves the result out, then advances committed, which lets workers claim indices further ahead.
 * The Stop guard sets stopping on any exit, so waiting workers return before the jthreads join.
 */
#include "cli/OrderedConversion.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace cli {

void ConvertInOrder(const std::vector<std::string>& paths, int jobs, const MakeConverterFn& makeConverter,
                    const CommitOneFn& commit) {
    const size_t count = paths.size();
    // A jobs value below 1 counts as 1, and there are never more workers than paths, so an empty
    // list takes the serial branch.
    const size_t workers = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
    if (workers <= 1) {
        const ConvertOneFn convert = makeConverter();
        for (size_t i = 0; i < count; ++i) commit(i, convert(paths[i]));
        return;
    }

    const size_t window = workers * kResultsAheadPerWorker;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::optional<DocumentResult>> results(count);
    size_t nextToTake = 0;
    size_t committed = 0;
    bool stopping = false;  // set when the committing loop ends, however it ends

    auto work = [&] {
        const ConvertOneFn convert = makeConverter();
        for (;;) {
            size_t index = 0;
            {
                std::unique_lock guard(lock);
                // With 3 workers the window is 6, so once 4 results are committed, indices up to 9
                // may be claimed.
                changed.wait(guard, [&] { return stopping || nextToTake >= count || nextToTake < committed + window; });
                if (stopping || nextToTake >= count) return;
                index = nextToTake++;
            }
            DocumentResult result = convert(paths[index]);
            {
                std::lock_guard guard(lock);
                results[index] = std::move(result);
            }
            // One condition variable serves both the committer and the claiming workers, so every
            // change wakes all of them.
            changed.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    // Destroyed before the pool joins its threads: a commit that throws must not leave workers waiting for
    // room that will never come.
    struct Stop {
        std::mutex& lock;
        std::condition_variable& changed;
        bool& stopping;
        ~Stop() {
            {
                std::lock_guard guard(lock);
                stopping = true;
            }
            changed.notify_all();
        }
    } stop{lock, changed, stopping};
    for (size_t w = 0; w < workers; ++w) pool.emplace_back(work);

    for (size_t i = 0; i < count; ++i) {
        DocumentResult result;
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [&] { return results[i].has_value(); });
            result = std::move(*results[i]);
            results[i].reset();
        }
        commit(i, std::move(result));
        {
            std::lock_guard guard(lock);
            committed = i + 1;
        }
        changed.notify_all();
    }
}

}  // namespace cli
