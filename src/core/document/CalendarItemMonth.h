#pragma once
// The day memos of one month: 31 slots, slot d holding the memo of day d.
// The month owns its memos.

#include <array>
#include <memory>
#include <utility>

#include "core/document/CalendarItem.h"

namespace morivo {

class TCalendarItemMonth {
public:
    static constexpr int kDayCount = 31;

    // The memo of day 1..31, or none (also for a day outside 1..31).
    const TCalendarItem* GetItem(int day) const;
    TCalendarItem* GetItem(int day) { return const_cast<TCalendarItem*>(std::as_const(*this).GetItem(day)); }

    // Stores the memo in the slot of its date's day, freeing a memo that
    // slot held before; returns the stored memo.
    TCalendarItem& PutItem(std::unique_ptr<TCalendarItem> item);

private:
    std::array<std::unique_ptr<TCalendarItem>, kDayCount> days_;
};

}  // namespace morivo
