#pragma once
// The day index of range items: for every day of 1980..2099, the range items
// of the shown documents that cover it, and the lanes that keep the lines of
// items sharing a day apart.  The index refers to items without owning them;
// every change to a document's range items must be followed by the matching
// AddItem/RemoveItem (and AssignLanes) or by a rebuild (Clear, IndexAll of
// each list, AssignLanes over the period IndexAll reports).

#include <array>
#include <memory>

#include "core/document/RangeItem.h"
#include "lib/CalendarDate.h"

namespace morivo {

class TRangeItemManager {
public:
    TRangeItemManager();
    ~TRangeItemManager();
    TRangeItemManager(const TRangeItemManager&) = delete;
    TRangeItemManager& operator=(const TRangeItemManager&) = delete;

    // Empties every day list; the month containers stay allocated.
    void Clear();

    // The items covering the day, in the order they were added to it.  Empty
    // for a day outside 1980..2099.  The list belongs to the index and is
    // valid until the next change of the index.
    const TRangeItemReferenceList& GetItems(TDate date) const;
    // A copy of the day's list sorted by CompareRangeItems; the day's own
    // list keeps its order, so readers of GetItems never see it change.
    TRangeItemReferenceList GetItemsSorted(TDate date) const;

    // Appends the item to the list of every day from its start to its end
    // that lies in 1980..2099 (days outside have no lists).
    void AddItem(TRangeItem& item);
    // Removes the item's first occurrence from each of those days.  Call it
    // before changing the item's dates.
    void RemoveItem(const TRangeItem& item);

    // Gives a lane to every item connected to the days from..to through a
    // chain of items sharing a day: sorted by CompareRangeItems, each takes
    // the lowest lane whose last item ended before its start; when all lanes
    // are taken it shares the last one.  Other items keep their lanes.
    void AssignLanes(TDate from, TDate to);

private:
    struct TMonth;

    // The day's list, or nullptr when nothing was ever added to that day.
    TRangeItemReferenceList* FindDayList(TDate date) const;
    // The day's list, creating its month; only for days in 1980..2099.
    TRangeItemReferenceList& DayList(TDate date);

    std::array<std::unique_ptr<TMonth>, kMonthSlotCount> months_;
};

}  // namespace morivo
