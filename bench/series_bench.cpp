// The series manager over 100 series items of mixed kinds and holiday modes
// with the shipped holidays file: (a) every date of the span from a fresh
// reset, (b) the first paint of one six-week page from a fresh reset.  The
// counter ns_per_item_day is the time per (item, date) pair evaluated.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

constexpr int kSeriesItems = 100;
constexpr int kPageDays = 42;

std::unique_ptr<TDayConditionNode> DayOfMonth(const std::string& days, int handling,
                                              std::initializer_list<int> weekdays) {
    auto node = std::make_unique<TDayConditionNode>();
    node->SetDayText(days);
    node->SetHolidayHandling(handling);
    for (int day : weekdays) node->SetWeekday(day, true);
    return node;
}

void SelectMondayToFriday(TDayConditionNode& node) {
    for (int day = 2; day <= 6; ++day) node.SetWeekday(day, true);
}

// The top-level condition of item i: every kind, every holiday mode, some
// user-defined holidays, ranges, exclusions and logical nodes.
std::unique_ptr<TSeriesItemCondition> ConditionOf(int i, const TSeriesItemList& items) {
    const int mode = i / 10;
    auto node = std::make_unique<TDayConditionNode>();
    // User-defined holidays on a quarter of the items, and on one of those
    // counting working days from 1980 (which then needs every earlier item on
    // every date since).
    node->SetUserDefinedHoliday(i == 5 || (i % 4 == 1 && i % 10 != 5));
    switch (i % 10) {
        case 0:
            node->SetDayText(std::to_string(i % 28 + 1) + ",z");
            node->SetHolidayHandling(mode % 10);
            node->SetWeekday(i % 7 + 1, true);
            node->SetWeekday((i + 3) % 7 + 1, true);
            break;
        case 1:
            node->SetKind(1);
            node->SetWeekText(mode % 2 == 0 ? "2,4" : "z");
            node->SetWeekCountMethod(mode % 3 == 0 ? 1 : 0);
            node->SetWeekday(mode % 7 + 1, true);
            node->SetHolidayHandling(mode % 8);
            break;
        case 2:
            node->SetKind(2);
            node->SetBiweekBaseDate(TDate::FromYmd(1990, 1, 1) + i);
            node->SetWeekday(mode % 5 + 2, true);
            node->SetHolidayHandling((mode + 3) % 8);
            break;
        case 3:
            node->SetKind(3);
            node->SetReferItem(items.GetItem(i - 3));
            node->SetReferItemDelta(mode % 5 - 2);
            node->SetHolidayHandling(mode % 3);
            SelectMondayToFriday(*node);
            break;
        case 4:
            node->SetKind(4);
            node->SetDayCountStyle(1);
            node->SetDayCount(7 + mode);
            node->SetDayCountBaseDate(TDate::FromYmd(2000, 1, 1) + i);
            node->SetHolidayHandling(mode % 10);
            node->SetWeekday(mode % 7 + 1, true);
            break;
        case 5:
            node->SetKind(4);
            node->SetDayCountStyle(0);
            node->SetDayCount(3 + mode);
            node->SetDayCountBaseDate(TDate::FromYmd(1980, 1, 1) + mode);  // far from most dates
            node->SetHolidayHandling(mode % 3);
            SelectMondayToFriday(*node);
            break;
        case 6: {
            auto all = std::make_unique<TLogicalExprNode>();
            all->AddChild(DayOfMonth("1-10", 0, {}));
            all->AddChild(DayOfMonth("", 1, {mode % 7 + 1}));
            auto except = DayOfMonth("5", 0, {});
            except->SetExclusion(true);
            all->AddChild(std::move(except));
            return all;
        }
        case 7: {
            auto any = std::make_unique<TLogicalExprNode>();
            any->SetMode(1);
            auto spring = DayOfMonth("15", 2, {});
            spring->SetMonthText("3-5");
            any->AddChild(std::move(spring));
            auto autumn = DayOfMonth("20", 6, {});
            autumn->SetMonthText("9-11");
            any->AddChild(std::move(autumn));
            return any;
        }
        case 8:
            node->SetDayText(std::to_string(mode + 20));
            node->SetMonthText(std::to_string(mode + 1));
            break;
        default:
            node->SetDayText("10");
            node->SetHolidayHandling(5 + mode % 5);
            node->SetWeekday(2, true);
            node->SetWeekday(5, true);
            node->SetRangeStartEnabled(true);
            node->SetRangeStart(TDate::FromYmd(1985 + mode, 4, 1));
            break;
    }
    return node;
}

TSeriesItemList MakeItems() {
    TSeriesItemList items;
    for (int i = 0; i < kSeriesItems; ++i) {
        TSeriesItem* item = items.AddNew();
        item->SetName("予定 " + std::to_string(i) + (i % 10 == 4 ? " (%d)" : ""));
        item->SetIsHoliday(i % 10 == 8);  // user-defined holidays
        item->SetIsShownAsDayName(i % 10 == 8);
        item->AddCondition(ConditionOf(i, items));
    }
    return items;
}

class TSeriesBench {
public:
    TSeriesBench() : manager_(MORIVO_SHIPPED_DATA_DIR "/holidays.txt"), items_(MakeItems()) {}

    bool HolidaysLoaded() const { return !manager_.HolidayProblem() && manager_.PublicHolidays().Count() > 1000; }
    int ItemCount() const { return manager_.ItemCount(); }
    std::uint64_t EvaluationCount() const { return manager_.EvaluationCount(); }

    void Register() {
        manager_.Reset();
        manager_.AddItemList(items_);
    }
    // Seconds to ask every date of first .. first + days - 1, as a painter does.
    double Paint(TDate first, int days, std::size_t& found) {
        const auto start = std::chrono::steady_clock::now();
        for (int day = 0; day < days; ++day) {
            TSeriesLabelList names;
            TSeriesLabelList plans;
            manager_.GetDayNameItems(names, first + day);
            manager_.GetPlanItems(plans, first + day);
            found += names.size() + plans.size();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    TSeriesItemManager manager_;
    TSeriesItemList items_;
};

void RunPaint(benchmark::State& state, TDate first, int days) {
    TSeriesBench bench;
    if (!bench.HolidaysLoaded()) {
        state.SkipWithError("holidays file not loaded");
        return;
    }
    std::size_t found = 0;
    double seconds = 0;
    for (auto _ : state) {
        bench.Register();
        const double paint = bench.Paint(first, days, found);
        state.SetIterationTime(paint);
        seconds += paint;
    }
    benchmark::DoNotOptimize(found);
    const double runs = static_cast<double>(state.iterations());
    const double pairs = static_cast<double>(bench.ItemCount()) * days * runs;
    state.counters["ns_per_item_day"] = seconds * 1e9 / pairs;
    state.counters["evaluations_per_item_day"] = static_cast<double>(bench.EvaluationCount()) / pairs * runs;
    state.counters["found_per_day"] = static_cast<double>(found) / runs / days;
}

void BM_EvaluateWholeSpan(benchmark::State& state) { RunPaint(state, MinCalendarDate, kCalendarDayCount); }
BENCHMARK(BM_EvaluateWholeSpan)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page of 2024 whose six weeks start on Sunday 26 May.
void BM_FirstPaintOfAPage(benchmark::State& state) { RunPaint(state, TDate::FromYmd(2024, 5, 26), kPageDays); }
BENCHMARK(BM_FirstPaintOfAPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Reset(benchmark::State& state) {
    TSeriesBench bench;
    for (auto _ : state) bench.Register();
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMicrosecond);

// A chain: item k falls one day after item k - 1, item 0 on the 1st of
// every month.  (a) one question about the last item, (b) everything on
// each day of two weeks, as an export of them asks: every item's question
// walks its own chain down, so the items of one day cost pairs in
// proportion to the square of the chain's length.  The counter
// evaluations is the (item, date) evaluations of one run.
class TChainBench {
public:
    explicit TChainBench(int length) : manager_(MORIVO_SHIPPED_DATA_DIR "/holidays.txt") {
        TSeriesItem* previous = items_.AddNew();
        previous->AddCondition(DayOfMonth("1", 0, {}));
        for (int k = 1; k < length; ++k) {
            TSeriesItem* item = items_.AddNew();
            auto node = std::make_unique<TDayConditionNode>();
            node->SetKind(static_cast<std::int32_t>(TDayConditionKind::Reference));
            node->SetReferItem(previous);
            node->SetReferItemDelta(1);
            item->AddCondition(std::move(node));
            previous = item;
        }
    }
    void Register() {
        manager_.Reset();
        manager_.AddItemList(items_);
    }
    TSeriesItemManager& Manager() { return manager_; }
    TSeriesItem* Last() const { return items_.GetItem(items_.Count() - 1); }

private:
    TSeriesItemManager manager_;
    TSeriesItemList items_;
};

const TDate kChainDay = TDate::FromYmd(2026, 12, 14);

void BM_ChainLastItemOnADay(benchmark::State& state) {
    TChainBench chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chain.Register();
        benchmark::DoNotOptimize(chain.Manager().IsItemOnDate(chain.Last(), kChainDay));
    }
}
BENCHMARK(BM_ChainLastItemOnADay)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_ChainTwoWeeks(benchmark::State& state) {
    constexpr int kDays = 14;
    TChainBench chain(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        chain.Register();
        found = 0;
        for (int day = 0; day < kDays; ++day) found += chain.Manager().GetItems(kChainDay + day).size();
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["evaluations"] = static_cast<double>(chain.Manager().EvaluationCount());
}
BENCHMARK(BM_ChainTwoWeeks)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morivo
