// Storing day memos: every store rescans the memo for links.  One three-line
// memo per day of the whole span (43,830), each holding a URL and a date.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/document/CalendarDocument.h"

namespace morivo {
namespace {

std::vector<std::string> MakeMemoTexts() {
    std::vector<std::string> texts;
    texts.reserve(kCalendarDayCount);
    for (int day = 0; day < kCalendarDayCount; ++day) {
        texts.push_back("会議 10:00 第" + std::to_string(day % 7 + 1) + "会議室\r\n" +
                        "資料 http://example.com/agenda?id=" + std::to_string(day) + "&lang=ja\r\n" +
                        "次回 " + std::to_string(day % 12 + 1) + "/" + std::to_string(day % 28 + 1) + " まで");
    }
    return texts;
}

// Replacing the text of memos that exist already.
void BM_SetTextOfEveryDay(benchmark::State& state) {
    const auto texts = MakeMemoTexts();
    TCalendarDocument document;
    for (int day = 0; day < kCalendarDayCount; ++day) document.GetOrCreateCalendarItem(MinCalendarDate + day);
    for (auto _ : state) {
        for (int day = 0; day < kCalendarDayCount; ++day)
            document.GetOrCreateCalendarItem(MinCalendarDate + day)->SetText(texts[static_cast<std::size_t>(day)]);
        benchmark::ClobberMemory();
    }
    // Each memo must have given its URL and its date, or the figure means nothing.
    if (document.GetCalendarItem(MaxCalendarDate)->GetLinks().Count() != 2) state.SkipWithError("links not found");
    state.SetItemsProcessed(state.iterations() * kCalendarDayCount);
}
BENCHMARK(BM_SetTextOfEveryDay)->Unit(benchmark::kMillisecond);

// Filling an empty document, months and memos made on the way.
void BM_SetMemoTextIntoEmptyDocument(benchmark::State& state) {
    const auto texts = MakeMemoTexts();
    for (auto _ : state) {
        TCalendarDocument document;
        for (int day = 0; day < kCalendarDayCount; ++day)
            document.SetMemoText(MinCalendarDate + day, texts[static_cast<std::size_t>(day)]);
        benchmark::DoNotOptimize(document.LastMemoDate());
    }
    state.SetItemsProcessed(state.iterations() * kCalendarDayCount);
}
BENCHMARK(BM_SetMemoTextIntoEmptyDocument)->Unit(benchmark::kMillisecond);

// What a repaint asks: the memo of each visible day (six weeks).
void BM_GetCalendarItemOfSixWeeks(benchmark::State& state) {
    const auto texts = MakeMemoTexts();
    TCalendarDocument document;
    for (int day = 0; day < kCalendarDayCount; ++day)
        document.SetMemoText(MinCalendarDate + day, texts[static_cast<std::size_t>(day)]);
    const TDate first = TDate::FromYmd(2008, 12, 28);
    for (auto _ : state) {
        for (int day = 0; day < 42; ++day) benchmark::DoNotOptimize(document.GetCalendarItem(first + day));
    }
    state.SetItemsProcessed(state.iterations() * 42);
}
BENCHMARK(BM_GetCalendarItemOfSixWeeks);

}  // namespace
}  // namespace morivo
