#pragma once
// A month laid out as a page of weeks: seven columns, the first on the
// week's first day, and week rows counted from 1.  The grid, its header and
// cell menu, the cell renderer and the printed pages all place days through
// it, so a date sits in the same cell wherever it is drawn or clicked.
//
// Row 1 holds the week of the day before the month's first day, so the
// screen's page always shows some days of the previous month at the top; a
// printed page whose rows follow the month starts at the week of the first
// day instead.  Weeks added above the page move row 1 that many weeks
// earlier.  Every date has a cell, rows before row 1 counting 0, -1, ..., so
// cell to date and back are inverse everywhere.

#include <chrono>

#include "lib/CalendarDate.h"

namespace morivo {

// A cell of a month page: column 0..6 and row (1 is the first week row; rows
// before the page are 0 or negative).
struct TGridCell {
    int Column = 0;
    int Row = 0;

    bool operator==(const TGridCell&) const = default;
};

// The week that row 1 shows.
enum class TFirstRow {
    WeekBeforeMonth,  // the week of the day before the month's first day
    WeekOfMonth,      // the week of the month's first day
};

class TMonthPage {
public:
    static constexpr int kDaysPerWeek = 7;

    // `month`: any day of the month; `addedWeeks` (0 or more) weeks shown
    // above the page's own first row.
    TMonthPage(TDate month, std::chrono::weekday weekStart, TFirstRow firstRow = TFirstRow::WeekBeforeMonth,
               int addedWeeks = 0);

    // The month's first day.
    TDate Month() const { return first_; }
    std::chrono::weekday WeekStart() const { return weekStart_; }
    // The day in column 0 of row 1.
    TDate FirstDay() const { return pageStart_; }

    TDate DateOfCell(int column, int row) const { return pageStart_ + (kDaysPerWeek * (row - 1) + column); }
    TGridCell CellOfDate(TDate date) const;

    // The week rows the month's own days take, 4..6: from the week of its
    // first day to the week of its last.
    int RowsNeeded() const;
    // The day lies in another month than the page's.
    bool IsOtherMonth(TDate date) const { return date < first_ || date > last_; }

    // The weekday of a column; any integer counts on round the week.
    std::chrono::weekday WeekdayOfColumn(int column) const { return weekStart_ + std::chrono::days(column); }
    // 0..6.
    int ColumnOf(std::chrono::weekday weekday) const { return static_cast<int>((weekday - weekStart_).count()); }

private:
    TDate first_;
    TDate last_;
    std::chrono::weekday weekStart_;
    TDate pageStart_;
};

}  // namespace morivo
