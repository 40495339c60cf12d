#pragma once
// The print range's month boxes carry into the year: one step up from
// December is January of the next year, one down from January December of
// the year before; the year stays within the calendar's span.

namespace morivo {

struct TYearMonth {
    int Year = 0;
    int Month = 1;  // 1..12

    bool operator==(const TYearMonth&) const = default;
};

// The month `steps` months after (before, when negative) `from`; `from`
// itself when that would leave 1980..2099.
TYearMonth StepYearMonth(TYearMonth from, int steps);

}  // namespace morivo
