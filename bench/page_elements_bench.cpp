// Text elements of every page of the large real files in the shared bench folder: GetPageElements(page,
// pekText, muPixels) with the screen measurer, its cache warmed by one pass over the document before the
// runs. Each iteration is one pass over all pages (content collection, decoding and interpretation), so the
// figures are elements and pages per second. A file that cannot be read or loaded is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/elements/ExProPDFDocument.h"

namespace {

struct PassResult {
    int64_t elements = 0;
    int64_t failedPages = 0;  // pages ended by an operand the interpreter could not read
};

PassResult AllPages(kp::TkpPDFDocument& document) {
    PassResult result;
    for (int32_t page = 1; page <= document.PageCount(); ++page) {
        try {
            const std::unique_ptr<kp::TkpPDFPageElementList> list =
                document.GetPageElements(page, kp::pekText, kp::muPixels);
            result.elements += list->Count();
            benchmark::DoNotOptimize(list.get());
        } catch (const std::exception&) {
            ++result.failedPages;
        }
    }
    return result;
}

void BM_PageElements(benchmark::State& state, const std::string& name) {
    const std::string path = std::string(PAGEWREN_SHARED_BENCH) + "/" + name;
    if (!std::filesystem::is_regular_file(path)) {
        state.SkipWithError(("missing " + path).c_str());
        return;
    }
    kp::TkpPDFDocument document;
    document.OnWarning = [](void*, const std::string&) {};
    try {
        if (!document.LoadFromFile(path)) {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const PassResult warm = AllPages(document);  // fills the measurer's cache and the page caches
    PassResult pass;
    for (auto _ : state) pass = AllPages(document);
    const double iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * pass.elements);
    state.counters["elements/s"] =
        benchmark::Counter(iterations * static_cast<double>(pass.elements), benchmark::Counter::kIsRate);
    state.counters["pages/s"] =
        benchmark::Counter(iterations * document.PageCount(), benchmark::Counter::kIsRate);
    state.counters["pages"] = document.PageCount();
    state.counters["elements"] = static_cast<double>(pass.elements);
    state.counters["failedPages"] = static_cast<double>(pass.failedPages);
    if (warm.elements != pass.elements) state.SkipWithError("a second pass gave another element count");
}

// Every PDF file of the folder, in name order; none when the folder is missing.
[[maybe_unused]] const bool kRegistered = [] {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PAGEWREN_SHARED_BENCH, error)) {
        if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("BM_PageElements/" + name).c_str(),
                                     [name](benchmark::State& state) { BM_PageElements(state, name); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
