/*
 * Tests ConvertInOrder, which converts a list of paths on a number of workers, each worker getting
 * a converter from the supplied factory, and hands every result with its index to a commit
 * callback. The converters sleep longest on the first documents, so workers finish out of order.
 * The tests check that commits still come in path order for any worker count, that no converter
 * runs on two workers at once and is made at most once per worker, and that an exception thrown by
 * the commit leaves ConvertInOrder and stops further conversions.
 */
#include "cli/OrderedConversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace cli {
namespace {

// Names doc0 to doc(count - 1); SlowFirst reads the number back.
std::vector<std::string> Paths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back("doc" + std::to_string(i));
    return paths;
}

// Early documents are the slow ones, so workers finish out of order.
DocumentResult SlowFirst(const std::string& path) {
    // Strips the "doc" prefix to get the document's index.
    const int index = std::stoi(path.substr(3));
    // doc0 to doc3 sleep 20, 15, 10 and 5 ms, the rest not at all, so later documents finish
    // first.
    std::this_thread::sleep_for(std::chrono::milliseconds(index < 4 ? 20 - 5 * index : 0));
    // The path travels back in the result's text, so the commit can check which document it got.
    return DocumentResult{true, path, "", {}};
}

ConvertOneFn MakeSlowFirst() { return SlowFirst; }

TEST(OrderedConversion, CommitsInPathOrderWhateverTheWorkers) {
    const std::vector<std::string> paths = Paths(40);
    // 100 workers is more than the 40 paths.
    for (const int jobs : {1, 3, 8, 100}) {
        std::vector<std::string> committed;
        ConvertInOrder(paths, jobs, MakeSlowFirst, [&](size_t index, DocumentResult&& result) {
            EXPECT_EQ(result.Text, paths[index]);
            committed.push_back(result.Text);
        });
        EXPECT_EQ(committed, paths) << jobs << " workers";
    }
    // An empty list commits nothing.
    ConvertInOrder({}, 4, MakeSlowFirst, [](size_t, DocumentResult&&) { ADD_FAILURE() << "nothing to commit"; });
}

TEST(OrderedConversion, EachWorkerHasAConverterOfItsOwn) {
    std::atomic<int> made = 0;
    std::atomic<int> sharedUse = 0;
    // Each converter made has its own busy flag; exchange returning true means another worker is
    // inside the same converter.
    auto makeConverter = [&]() -> ConvertOneFn {
        ++made;
        auto busy = std::make_shared<std::atomic<bool>>(false);
        return [&sharedUse, busy](const std::string& path) {
            if (busy->exchange(true)) ++sharedUse;
            DocumentResult result = SlowFirst(path);
            busy->store(false);
            return result;
        };
    };
    for (const int jobs : {1, 4}) {
        made = 0;
        size_t committed = 0;
        ConvertInOrder(Paths(30), jobs, makeConverter, [&](size_t, DocumentResult&&) { ++committed; });
        EXPECT_EQ(committed, 30u);
        EXPECT_GE(made.load(), 1) << jobs << " workers";
        EXPECT_LE(made.load(), jobs) << "one converter per worker, made once";
    }
    EXPECT_EQ(sharedUse.load(), 0) << "a converter was used by two workers at once";
}

TEST(OrderedConversion, ACommitThatThrowsEndsTheRunWithoutLeavingWorkersWaiting) {
    std::atomic<int> converted = 0;
    auto makeConverter = [&]() -> ConvertOneFn {
        return [&](const std::string& path) {
            ++converted;
            return SlowFirst(path);
        };
    };
    EXPECT_THROW(ConvertInOrder(Paths(200), 4, makeConverter,
                                [](size_t index, DocumentResult&&) {
                                    // The third commit throws; the exception must come out of
                                    // ConvertInOrder.
                                    if (index == 2) throw std::runtime_error("disk full");
                                }),
                 std::runtime_error);
    // Fewer than 200 conversions shows the workers stopped before taking every document.
    EXPECT_LT(converted.load(), 200) << "the workers stopped taking documents";
}

}  // namespace
}  // namespace cli
