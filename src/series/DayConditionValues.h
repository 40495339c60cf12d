#pragma once
// The values of one day condition, as one list of fields: what the node
// matches with, what the condition dialog edits, what a copy carries over
// and what the data file keeps.  The limits the editor holds them to live
// here too.

#include <cstdint>

#include "lib/CalendarDate.h"
#include "series/MatchExpr.h"
#include "series/YoubiCondition.h"

namespace morivo {

class TSeriesItem;

enum class TDayConditionKind : std::int32_t {
    DayOfMonth = 0,
    WeekOfMonth = 1,
    Biweekly = 2,
    Reference = 3,  // relative to another series item's dates
    DayCount = 4,   // every n days from a base date
};

enum class TDayCountStyle : std::int32_t {
    CountedDays = 0,  // count only counted days; HolidayHandling is the counting style
    AllDays = 1,      // count every day, show on the selected weekdays; HolidayHandling as for kind 0
};

struct TDayConditionValues {
    // Kind 4's period.
    static constexpr std::int32_t kMinDayCount = 1;
    static constexpr std::int32_t kMaxDayCount = 999;
    // Kind 3's distance, in counted days, before or after the referred item.
    static constexpr std::int32_t kMaxReferDistance = 99;

    // 0..4 (TDayConditionKind); any other value never matches.
    std::int32_t Kind = 0;
    // Months in which the condition may hold; empty = every month.
    TMonthMatchExpr Month;
    // Days of the month (kind 0).
    TDayMatchExpr Day;
    // Weeks of the month and how they are counted (kind 1).
    TWeekMatchExpr Week;
    // Start of the two-week rhythm (kind 2).
    TDate BiweekBaseDate;
    // Kind 3: the item referred to (not owned) and the counted days after
    // (positive) or before (negative) its dates.
    TSeriesItem* ReferItem = nullptr;
    std::int32_t ReferItemDelta = 0;
    // Kind 4: the period n (below 1 is taken as 1), its base date and style
    // (TDayCountStyle; the node stores any value but 0 as 1).
    std::int32_t DayCount = 0;
    TDate DayCountBaseDate;
    std::int32_t DayCountStyle = 0;
    // Selected weekdays, 1 = Sunday .. 7 = Saturday; none selected = every day.
    TYoubiCondition Weekdays;
    // The holiday handling mode or, for kind 3 and kind 4 counting counted
    // days, the counting style: an index into the list of
    // HolidayHandlingCaptions.h that HolidayHandlingListOf names.
    std::int32_t HolidayHandling = 0;
    // Holiday tests also count earlier series items marked as holidays.
    bool UserDefinedHoliday = false;
    // The dates the condition is limited to.
    bool RangeStartEnabled = false;
    bool RangeEndEnabled = false;
    TDate RangeStart;
    TDate RangeEnd;
    // A date the condition matches is taken out of the item.
    bool Exclusion = false;

    // Brings every value within what the condition dialog offers: a kind it
    // does not know becomes biweekly, a week count method other than ISO
    // 8601 counts occurrences, the period is kept to 1..999 and the distance
    // to -99..99, the day count style is 0 or 1, and a holiday handling
    // outside its list becomes the list's first entry.  Texts, dates, flags
    // and the referred item stay.
    void Normalize();

    bool operator==(const TDayConditionValues&) const = default;
};

}  // namespace morivo
