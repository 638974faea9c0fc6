// The screen text measurer with a warm cache: runs measured per second, the way the content interpreter
// asks when a run continues the previous one (short runs in a handful of fonts and sizes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ScreenTextMeasurer.h"

namespace {

struct Run {
    pw::TFont font;
    std::string text;
};

std::vector<Run> Runs(size_t length) {
    const std::string words = "Portable documents keep their text in runs of glyphs \xE0 la page; ";
    std::vector<Run> runs;
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Tahoma"}) {
        for (int style = 0; style < 4; ++style) {
            for (int height : {-11, -13, -16, 19}) {
                pw::TFont font;
                font.SetName(name);
                font.SetStyle(static_cast<pw::FontStyles>(style));
                font.SetHeight(height);
                std::string text;
                while (text.size() < length) text += words.substr((runs.size() * 7) % words.size());
                text.resize(length);
                runs.push_back({font, text});
            }
        }
    }
    return runs;
}

void BM_MeasureWarm(benchmark::State& state) {
    const pw::TextMeasurer& measurer = pw::ScreenTextMeasurer();
    const std::vector<Run> runs = Runs(static_cast<size_t>(state.range(0)));
    for (const Run& run : runs) benchmark::DoNotOptimize(measurer.TextWidth(run.font, run.text));
    size_t i = 0;
    for (auto _ : state) {
        const Run& run = runs[i];
        benchmark::DoNotOptimize(measurer.TextWidth(run.font, run.text));
        if (++i == runs.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasureWarm)->Arg(1)->Arg(8)->Arg(64)->ThreadRange(1, 2);

// A cache miss: the advances of the 256 bytes hinted at a size not measured before (the face is open
// already). Each iteration asks for a new em size, so the iteration count is fixed.
void BM_MeasureNewSize(benchmark::State& state) {
    const pw::FreeTypeTextMeasurer measurer;
    pw::TFont font;
    benchmark::DoNotOptimize(measurer.TextWidth(font, "Hello"));
    int height = font.Height();
    for (auto _ : state) {
        font.SetHeight(--height);
        benchmark::DoNotOptimize(measurer.TextWidth(font, "Hello"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureNewSize)->Iterations(200);

}  // namespace
