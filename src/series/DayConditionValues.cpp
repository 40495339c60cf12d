/*
 * Clamps a condition's values into the ranges the dialog offers, fixing kind and day count style
 * before the holiday handling check because both of them pick its list.
 */
#include "series/DayConditionValues.h"

#include <algorithm>

#include "series/HolidayHandlingCaptions.h"

namespace morivo {

void TDayConditionValues::Normalize() {
    constexpr auto kLastKind = static_cast<std::int32_t>(TDayConditionKind::DayCount);
    if (Kind < 0 || Kind > kLastKind) Kind = static_cast<std::int32_t>(TDayConditionKind::Biweekly);
    if (Week.CountMethod() != static_cast<std::int32_t>(TWeekCountMethod::Iso8601)) {
        Week.SetCountMethod(static_cast<std::int32_t>(TWeekCountMethod::Occurrence));
    }
    DayCount = std::clamp(DayCount, kMinDayCount, kMaxDayCount);
    ReferItemDelta = std::clamp(ReferItemDelta, -kMaxReferDistance, kMaxReferDistance);
    DayCountStyle = DayCountStyle == 0 ? 0 : 1;
    // Example: kind 3 picks the three counting styles, so a stored 5 becomes 0.
    const std::int32_t choices = HolidayHandlingCount(HolidayHandlingListOf(Kind, DayCountStyle));
    if (HolidayHandling < 0 || HolidayHandling >= choices) HolidayHandling = 0;
}

}  // namespace morivo
