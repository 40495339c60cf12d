// What a small document costs: making an empty one, and the load-save-reload
// round of the data file fuzz target on the small seed.  Fuzzing speed and
// the start of a one-day batch export rest on these; the day tables must not
// make them pay for the 43,830 days of the span.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/datafile/DataFileWriter.h"
#include "core/document/CalendarDocument.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

std::string SmallFileBytes() {
    std::ifstream in(MORIVO_SMALL_DATA_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_MakeEmptyDocument(benchmark::State& state) {
    for (auto _ : state) {
        TCalendarDocument document;
        benchmark::DoNotOptimize(&document);
    }
}
BENCHMARK(BM_MakeEmptyDocument)->Unit(benchmark::kMicrosecond);

void BM_LoadSaveReloadSmallFile(benchmark::State& state) {
    const std::string bytes = SmallFileBytes();
    if (bytes.empty()) return state.SkipWithError("the small data file was not found");
    for (auto _ : state) {
        TCalendarDocument first;
        if (!first.LoadFromBytes(bytes)) return state.SkipWithError("the small data file did not load");
        TCalendarDocument second;
        second.LoadFromBytes(EncodeDataFile(first));
        benchmark::DoNotOptimize(EncodeDataFile(second));
    }
}
BENCHMARK(BM_LoadSaveReloadSmallFile)->Unit(benchmark::kMicrosecond);

// A manager reset and asked about one day, as every round of the series
// fuzz target and every edit in the window do.
void BM_ResetAndAskOneDay(benchmark::State& state) {
    TSeriesItemManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
    const TDate day = TDate::FromYmd(2026, 12, 14);
    for (auto _ : state) {
        manager.Reset();
        benchmark::DoNotOptimize(manager.GetItems(day).size());
    }
}
BENCHMARK(BM_ResetAndAskOneDay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morivo
