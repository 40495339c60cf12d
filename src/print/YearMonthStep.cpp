/*
 * Steps through one month index, Year * 12 + Month - 1; for example, December 2024 plus one step
 * is index 24300, which is January 2025.
 */
#include "print/YearMonthStep.h"

#include "lib/CalendarDate.h"

namespace morivo {

TYearMonth StepYearMonth(TYearMonth from, int steps) {
    const int index = from.Year * 12 + (from.Month - 1) + steps;
    const TYearMonth to{index / 12, index % 12 + 1};
    if (to.Year < kFirstCalendarYear || to.Year > kLastCalendarYear) return from;
    return to;
}

}  // namespace morivo
