#pragma once
// The weekday set of a day condition: 1 = Sunday .. 7 = Saturday.

#include <array>

#include "lib/CalendarDate.h"

namespace morivo {

class TYoubiCondition {
public:
    // Days outside 1..7 are ignored.
    void SetDay(int dayOfWeek, bool on);
    bool GetDay(int dayOfWeek) const { return IsWeekday(dayOfWeek) && days_[static_cast<std::size_t>(dayOfWeek)]; }
    // At least one day is selected.
    bool AnySet() const { return anySet_; }
    // Every day when none is selected.
    bool Matches(TDate date) const { return !anySet_ || days_[static_cast<std::size_t>(date.DayOfWeek())]; }

    bool operator==(const TYoubiCondition&) const = default;

private:
    static constexpr bool IsWeekday(int dayOfWeek) { return dayOfWeek >= 1 && dayOfWeek <= 7; }

    std::array<bool, 8> days_{};  // index 0 unused
    bool anySet_ = false;
};

}  // namespace morivo
