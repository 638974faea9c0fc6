#pragma once
// Converting many documents at once while handing the results over in argument order, so that the output
// of a run does not depend on how many workers it used.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cli {

struct DocumentResult {
    bool Converted = false;
    std::string Text;   // the bytes to write when converted
    std::string Error;  // the exception's message when not
    std::vector<std::string> Warnings;  // what the load warned of, in order
    bool Written = false;  // the output file was written while converting (Text is empty then)
};

// Converts one path. A converter is used by one worker only, one path after the other, so it may keep
// state (a document object, for instance) from one path to the next.
using ConvertOneFn = std::function<DocumentResult(const std::string& path)>;
// Makes the converter of one worker: called once by each worker, on its own thread (with one worker, the
// calling thread), so several calls may run at once.
using MakeConverterFn = std::function<ConvertOneFn()>;
// Receives the result of paths[index], on the calling thread, for index 0, 1, 2, ... in turn.
using CommitOneFn = std::function<void(size_t index, DocumentResult&& result)>;

// At most this many finished results wait per worker for their turn: it bounds the memory that one slow
// document can make the others hold.
inline constexpr size_t kResultsAheadPerWorker = 2;

// Converts paths with up to `jobs` workers and commits the results in order. Neither makeConverter
// nor the converters it makes may throw.
void ConvertInOrder(const std::vector<std::string>& paths, int jobs, const MakeConverterFn& makeConverter,
                    const CommitOneFn& commit);

}  // namespace cli
