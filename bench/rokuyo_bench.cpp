// The cost of one day's label from the rokuyo module shipped with the
// program: the module's own entry point, and the program's call through
// TRokuyo, which also decodes the CP932 text.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "core/references/Rokuyo.h"

namespace morivo {
namespace {

void BM_ModuleGetDayName(benchmark::State& state) {
    void* library = dlopen(MORIVO_ROKUYO_MODULE, RTLD_NOW | RTLD_LOCAL);
    const auto getDayName = reinterpret_cast<const char* (*)(double)>(dlsym(library, "getDayName"));
    if (getDayName == nullptr) {
        state.SkipWithError("module not loaded");
        return;
    }
    for (auto _ : state) {
        for (TDate day = MinCalendarDate; day <= MaxCalendarDate; ++day) {
            benchmark::DoNotOptimize(getDayName(day.Serial()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalendarDayCount);
    dlclose(library);
}
BENCHMARK(BM_ModuleGetDayName)->Unit(benchmark::kMillisecond);

void BM_ProgramGetDayName(benchmark::State& state) {
    TRokuyo module(MORIVO_ROKUYO_MODULE);
    if (!module.Load()) {
        state.SkipWithError("module not loaded");
        return;
    }
    for (auto _ : state) {
        for (TDate day = MinCalendarDate; day <= MaxCalendarDate; ++day) {
            benchmark::DoNotOptimize(module.GetDayName(day));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalendarDayCount);
}
BENCHMARK(BM_ProgramGetDayName)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morivo
