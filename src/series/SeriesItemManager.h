#pragma once
// Puts the series items of all open documents, after the public holidays,
// into one evaluation order and answers per date which of them fall on it.
// Each (item, date) pair is evaluated at most once between two Resets, in
// evaluation order, and only when a question needs it.
//
// Dates outside 1980-01-01 .. 2099-12-31 have no slot: nothing falls on
// them and none is a holiday.
//
// A condition may ask about an earlier item on another date, whose
// condition asks about the item before it, and so on: a chain as long as
// the item list.  Such questions nest only kMaxNesting deep on the call
// stack.  A deeper one goes on an explicit work list instead, and the
// evaluation in progress is abandoned: from then on every question gets a
// quick placeholder answer and no result is stored, until control is back
// at the outermost question, which evaluates the listed one first and then
// starts again.  What was finished before is kept, so a chain costs work in
// proportion to its length and no data file can exhaust the stack.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/DayTable.h"
#include "series/PublicHolidays.h"
#include "series/SeriesItemCondition.h"
#include "series/SeriesItemList.h"
#include "series/SeriesLabelList.h"

namespace morivo {

class TSeriesItemManager : public TSeriesItemConditionCallback {
public:
    // Loads the holidays file at the path.
    explicit TSeriesItemManager(const std::string& holidaysPath);
    TSeriesItemManager(const TSeriesItemManager&) = delete;
    TSeriesItemManager& operator=(const TSeriesItemManager&) = delete;
    ~TSeriesItemManager() override;

    // Forgets every result and every item but the public holidays.
    void Reset();
    // Appends the items (not owned) to the evaluation order.  Whether an item
    // is a holiday is read here; a change of it needs a Reset.
    void AddItemList(const TSeriesItemList& list);
    void AddItem(TSeriesItem* item);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    TSeriesItem* GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    // Everything on the date, in evaluation order; valid until the next Reset.
    const TSeriesLabelList& GetItems(TDate date);
    // Appends the shown items that are not day names.
    void GetPlanItems(TSeriesLabelList& list, TDate date);
    // Appends the shown items that are day names.
    void GetDayNameItems(TSeriesLabelList& list, TDate date);
    // The public holiday's name, or empty.
    std::string GetHolidayName(TDate date);
    // A public holiday or a date of any item marked as a holiday.
    bool IsHoliday(TDate date);
    bool IsHolidayOrSunday(TDate date);
    // The smallest i in 0..maxDays with the item on date + i, or −1.
    int FindNextDay(const TSeriesItem* item, int maxDays, TDate date);
    // What went wrong reading the holidays file; none when nothing did.
    const std::optional<THolidayFileProblem>& HolidayProblem() const { return publicHolidays_->Problem(); }
    bool IsPublicHolidays(const TSeriesItem* item) const { return item == publicHolidays_.get(); }
    const TPublicHolidays& PublicHolidays() const { return *publicHolidays_; }

    // Questions of the conditions.  While item k is being evaluated, items
    // from k on count as not evaluated and never fall on any date for it, so
    // a condition that refers to its own or a later item cannot start an
    // endless evaluation.
    bool IsHolidayFor(bool includeUserDefined, int itemIndex, TDate date) override;
    bool IsItemOnDate(const TSeriesItem* item, TDate date) override;
    std::uint64_t Generation() const override { return generation_; }

    // Nested evaluations kept on the call stack before the work list takes over.
    static constexpr int kMaxNesting = 48;

private:
    class TMatchingScope;
    class TNestingScope;
    // An entry of the work list: every item before Index on the date (the
    // whole day, as the top-level questions need it), or the item Index alone.
    struct TPendingEvaluation {
        int Index;
        TDate Date;
        bool WholeDay;
    };
    // An item evaluated on a date before the items ahead of it there.
    struct TSingleResult {
        bool Falls = false;
        std::string Label;
    };

    // What has been found on one date: the items found (and their positions,
    // ascending, for a binary search), how many leading items have been
    // evaluated, the lowest position of a holiday item found (−1), and how
    // many items of the date wait in singleResults_ (most days have none, and
    // then no hash look-up is needed).
    struct TDayResults {
        TSeriesLabelList Found;
        std::vector<std::int32_t> FoundIndices;
        std::int32_t EvaluatedCount = 0;
        std::int32_t FirstHolidayIndex = -1;
        std::int32_t SingleCount = 0;
    };

    // Whether the item at the index falls on the date; none when the answer
    // would be a placeholder (the evaluation in progress was abandoned).
    std::optional<bool> ItemResult(int index, TDate date);
    std::optional<bool> KnownResult(int index, TDate date) const;
    int EvaluatedCount(TDate date) const;
    void EvaluateWholeDay(TDate date);
    // Runs the need now, or puts it on the work list and abandons the
    // evaluation in progress when the call stack is deep enough.
    void Require(const TPendingEvaluation& need);
    // Runs the work list until the first entry and everything it needs are done.
    void RunPending(const TPendingEvaluation& first);
    void Run(const TPendingEvaluation& need);
    // Evaluates the day's items in order from the first not evaluated up to `limit`.
    void ExtendDay(int limit, TDate date);
    // Evaluates one item ahead of the day's order; kept aside until the order reaches it.
    void EvaluateSingle(int index, TDate date);
    // The item's result kept aside for the date, removed from the side map.
    std::optional<TSingleResult> TakeSingleResult(TDayResults& day, int index, TDate date);
    bool MatchItem(int index, TDate date, std::string& label);
    static std::uint64_t SingleKey(int index, TDate date);

    // The items a question may see: all of them, or while item k is being
    // evaluated, those before k.
    int VisibleItemCount() const;
    // One past the last holiday item before `end`, 0 when there is none.
    int EndOfHolidayItemsBefore(int end) const;

    std::vector<TSeriesItem*> items_;
    std::unordered_map<const TSeriesItem*, int> indexOfItem_;  // first position in items_
    // Positions of the items marked as holidays when they were added, ascending.
    std::vector<int> holidayItemIndices_;
    std::unique_ptr<TPublicHolidays> publicHolidays_;
    const TSeriesLabelList emptyList_;
    // Made on first use, day by day block: a manager asked about a few days
    // costs a few blocks.
    TDayTable<TDayResults> days_;
    // By SingleKey: items asked about one by one beyond a day's EvaluatedCount.
    // A chain of references walks its own pairs only, not whole days.
    std::unordered_map<std::uint64_t, TSingleResult> singleResults_;
    std::uint64_t generation_ = 0;
    int matchingIndex_ = -1;  // the item being evaluated, −1 when none
    int nesting_ = 0;         // evaluations on the call stack
    bool abandoning_ = false;
    std::vector<TPendingEvaluation> pending_;
};

}  // namespace morivo
