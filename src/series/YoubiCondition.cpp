/*
 * Holds which weekdays a day condition accepts, and updates the cached any-selected flag on each
 * change.
 */
#include "series/YoubiCondition.h"

#include <algorithm>

namespace morivo {

void TYoubiCondition::SetDay(int dayOfWeek, bool on) {
    if (!IsWeekday(dayOfWeek)) return;
    days_[static_cast<std::size_t>(dayOfWeek)] = on;
    anySet_ = std::any_of(days_.begin() + 1, days_.end(), [](bool day) { return day; });
}

}  // namespace morivo
