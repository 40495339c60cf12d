/*
 * Stores a month's memos by day, in slot day − 1.
 */
#include "core/document/CalendarItemMonth.h"

namespace morivo {

const TCalendarItem* TCalendarItemMonth::GetItem(int day) const {
    // A day outside 1..31 gives no memo instead of indexing out of range.
    if (day < 1 || day > kDayCount) return nullptr;
    return days_[static_cast<std::size_t>(day - 1)].get();
}

TCalendarItem& TCalendarItemMonth::PutItem(std::unique_ptr<TCalendarItem> item) {
    // Day() of any date is 1..31.
    auto& slot = days_[item->GetDate().Day() - 1];
    slot = std::move(item);
    return *slot;
}

}  // namespace morivo
