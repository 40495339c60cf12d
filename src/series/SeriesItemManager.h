#pragma once
// Puts the series items of all open documents, after the public holidays,
// into one evaluation order and answers per date which of them fall on it.
// Each (item, date) pair is evaluated at most once between two Resets, in
// evaluation order, and only when a question needs it.
//
// Dates outside 1980-01-01 .. 2099-12-31 have no slot: nothing falls on
// them and none is a holiday.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    // The problems met reading the holidays file; empty when none.
    const std::vector<std::string>& HolidayErrors() const { return publicHolidays_->Errors(); }
    bool IsPublicHolidays(const TSeriesItem* item) const { return item == publicHolidays_.get(); }
    const TPublicHolidays& PublicHolidays() const { return *publicHolidays_; }

    // Questions of the conditions.  While item k is being evaluated, items
    // from k on count as not evaluated and never fall on any date for it, so
    // a condition that refers to its own or a later item cannot start an
    // endless evaluation.
    bool IsHolidayFor(bool includeUserDefined, int itemIndex, TDate date) override;
    bool IsItemOnDate(const TSeriesItem* item, TDate date) override;
    std::uint64_t Generation() const override { return generation_; }

private:
    class TMatchingScope;

    // Evaluates the items before `limit` not yet evaluated on the date.
    void Evaluate(int limit, TDate date, int slot);
    void EvaluateAll(TDate date, int slot) { Evaluate(ItemCount(), date, slot); }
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
    // Per date slot (DaySlot): what has been found, how many leading items
    // have been evaluated, and the lowest index of a holiday item found (−1).
    std::vector<TSeriesLabelList> foundItems_;
    std::vector<std::int32_t> evaluatedCount_;
    std::vector<std::int32_t> firstHolidayIndex_;
    std::uint64_t generation_ = 0;
    int matchingIndex_ = -1;  // the item being evaluated, −1 when none
};

}  // namespace morivo
