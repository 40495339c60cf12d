/*
 * Finds a month page's first cell and converts between dates and cells with floor division, so
 * days before the page fall in row 0 and below.
 */
#include "lib/MonthPage.h"

#include "lib/FloorDivision.h"

namespace morivo {

TMonthPage::TMonthPage(TDate month, std::chrono::weekday weekStart, TFirstRow firstRow, int addedWeeks)
    : first_(TDate::FromYmd(month.Year(), month.Month(), 1)),
      last_(first_ + static_cast<int>(first_.DaysInMonth()) - 1),
      weekStart_(weekStart) {
    const TDate anchor = firstRow == TFirstRow::WeekBeforeMonth ? first_ - 1 : first_;
    // Goes back to the week-start day at or before the anchor, then seven days further for each
    // added week.
    pageStart_ = anchor - ColumnOf(anchor.Weekday()) - kDaysPerWeek * addedWeeks;
}

TGridCell TMonthPage::CellOfDate(TDate date) const {
    const int days = date - pageStart_;
    // A date three days before pageStart_ gives days -3, so column 4 and row 0.
    return TGridCell{FloorMod(days, kDaysPerWeek), FloorDiv(days, kDaysPerWeek) + 1};
}

int TMonthPage::RowsNeeded() const {
    // The leading cells before the first day plus the month's days, rounded up to whole weeks: 6 +
    // 31 = 37 gives 6 rows.
    const int days = ColumnOf(first_.Weekday()) + (last_ - first_ + 1);
    return (days + kDaysPerWeek - 1) / kDaysPerWeek;
}

}  // namespace morivo
