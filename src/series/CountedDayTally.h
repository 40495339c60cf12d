#pragma once
// Running counts of "counted" days around an anchor date, so that counting
// the counted days between a base date and any date of the span costs two
// look-ups instead of a walk over every day in between.  The counts grow
// outward from the anchor only as far as they are asked for.

#include <cstdint>
#include <functional>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

class TCountedDayTally {
public:
    // Whether a day of the span is counted.
    using TCountedTest = std::function<bool(TDate)>;

    // Everything the counts depend on; a different key drops them.
    struct TKey {
        const void* Source = nullptr;   // who answers the holiday questions
        std::uint64_t Generation = 0;   // of those answers
        int ItemIndex = 0;
        std::int32_t Anchor = 0;        // date serial, inside the span
        std::int32_t Style = 0;
        std::uint32_t Weekdays = 0;     // bit n set: weekday n selected
        bool UserDefinedHoliday = false;
        bool operator==(const TKey&) const = default;
    };

    void Rekey(const TKey& key);
    // Counted days in first..last, both inside the span, first <= last.
    // Calls `counted` for the days not yet tallied.
    int CountInSpan(TDate first, TDate last, const TCountedTest& counted);

private:
    // Counted days from the anchor up to the span offset, negative below it:
    // CountInSpan(a, b) = Relative(b + 1) - Relative(a).
    int Relative(int offset, const TCountedTest& counted);

    TKey key_;
    bool keyed_ = false;
    int anchorOffset_ = 0;        // 0 .. kCalendarDayCount - 1
    std::vector<int> upward_{0};    // [j]: counted days at offsets anchor .. anchor + j - 1
    std::vector<int> downward_{0};  // [j]: counted days at offsets anchor - j .. anchor - 1
};

}  // namespace morivo
