#pragma once
// Puts the series items of all open documents, after the public holidays,
// into one evaluation order and answers per date which of them fall on it.
// An (item, date) pair is evaluated when a question first needs it, and its
// answer is kept until the next Reset: a bit for an item asked about on its
// own, the label too once the date's whole list is asked for.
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
// starts again.  What was finished before is kept, so no data file can
// exhaust the stack, and a question costs work in proportion to the pairs
// its chain reaches, two bits of memory each (a long chain's pairs are
// evaluated about twice, as the abandoned evaluations are redone).  Those
// pairs need not be few: a whole date of a chain of n items, each one
// referring to the one before on another date, reaches about n * n / 2 of
// them, since each item's chain runs along dates of its own.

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
    // Forgets the results of days before the date, in whole blocks of days,
    // so that a walk through many years keeps the memory of the days near
    // it; a day forgotten is evaluated again when asked for.  Not while a
    // question is being answered: lists given out for those days go.
    void ForgetDaysBefore(TDate date);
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

    // The (item, date) evaluations since the last Reset, abandoned ones too:
    // what the benchmarks and the tests of the work done count.
    std::uint64_t EvaluationCount() const { return evaluationCount_; }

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
    // What has been found on one date.  The items of the date are evaluated
    // in order, EvaluatedCount of them so far; those that fall are listed with
    // their labels, and the lowest position of a holiday item among them is
    // kept (−1 when none).  Items asked about on their own, ahead of that
    // order, are kept as bits until the order reaches them: Bits holds two
    // words for each 64 items from the first, whether each falls and whether
    // it was evaluated ahead (the falls bits of the items in order are kept
    // too, so that a question about one of them is a bit test).
    struct TDayResults {
        TSeriesLabelList Found;
        std::vector<std::uint64_t> Bits;
        std::int32_t EvaluatedCount = 0;
        std::int32_t FirstHolidayIndex = -1;

        // The item's answer on the date, none when not evaluated yet.
        std::optional<bool> Known(int index) const;
        void Store(int index, bool falls, bool ahead);
    };

    // Whether the item at the index falls on the date; none when the answer
    // would be a placeholder (the evaluation in progress was abandoned).  Not
    // known yet, it is evaluated at once, or put on the work list when the
    // call stack is deep enough.
    std::optional<bool> ItemResult(int index, TDate date);
    void EvaluateWholeDay(TDate date);
    // Runs the work list until the first entry and everything it needs are done.
    void RunPending(const TPendingEvaluation& first);
    // Evaluates the item on the date: as the next of the day's order, or
    // ahead of it.
    std::optional<bool> EvaluateOne(TDayResults& day, int index, TDate date);
    // Evaluates the day's items in order from the first not evaluated up to `limit`.
    void ExtendDay(TDayResults& day, int limit, TDate date);
    bool ItemFalls(int index, TDate date);

    // The items a question may see: all of them, or while item k is being
    // evaluated, those before k.
    int VisibleItemCount() const;

    std::vector<TSeriesItem*> items_;
    std::unordered_map<const TSeriesItem*, int> indexOfItem_;  // first position in items_
    // Positions of the items marked as holidays when they were added, ascending.
    std::vector<int> holidayItemIndices_;
    // [k]: one past the last holiday item before position k, 0 when none.
    std::vector<int> holidayItemsEnd_{0};
    std::unique_ptr<TPublicHolidays> publicHolidays_;
    const TSeriesLabelList emptyList_;
    // Made on first use, day by day block: a manager asked about a few days
    // costs a few blocks.
    TDayTable<TDayResults> days_;
    std::uint64_t generation_ = 0;
    std::uint64_t evaluationCount_ = 0;
    int matchingIndex_ = -1;  // the item being evaluated, −1 when none
    int nesting_ = 0;         // evaluations on the call stack
    bool abandoning_ = false;
    std::vector<TPendingEvaluation> pending_;
};

}  // namespace morivo
