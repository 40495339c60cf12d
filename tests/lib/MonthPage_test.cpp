// The month page against worked examples (months starting on every weekday,
// Februaries of leap and common years, pages of 4, 5 and 6 rows, the first
// and last month of the span) and, for every week start and every month of
// the span, against the definitions of the page.

#include "lib/MonthPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace morivo {
namespace {

using std::chrono::Friday;
using std::chrono::Monday;
using std::chrono::Saturday;
using std::chrono::Sunday;
using std::chrono::Thursday;
using std::chrono::Tuesday;
using std::chrono::Wednesday;
using std::chrono::weekday;

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

constexpr std::array<weekday, 7> kEveryWeekday{Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday};

struct TPageCase {
    TDate Month;
    weekday WeekStart;
    int Rows;
    TDate ScreenFirstDay;  // row 1 holds the week of the day before the 1st
    TDate PrintFirstDay;   // row 1 holds the week of the 1st
};

TEST(MonthPage, WorkedExamples) {
    const TPageCase cases[] = {
        // The 1st on Sunday: 28 days fill four rows; the screen shows the week before.
        {Ymd(2009, 2, 1), Sunday, 4, Ymd(2009, 1, 25), Ymd(2009, 2, 1)},
        {Ymd(2009, 2, 1), Monday, 5, Ymd(2009, 1, 26), Ymd(2009, 1, 26)},
        {Ymd(2009, 2, 1), Saturday, 5, Ymd(2009, 1, 31), Ymd(2009, 1, 31)},
        // The 1st on Monday.
        {Ymd(2010, 2, 1), Monday, 4, Ymd(2010, 1, 25), Ymd(2010, 2, 1)},
        {Ymd(2010, 2, 1), Sunday, 5, Ymd(2010, 1, 31), Ymd(2010, 1, 31)},
        // Leap Februaries never fit four rows.
        {Ymd(2016, 2, 1), Monday, 5, Ymd(2016, 1, 25), Ymd(2016, 2, 1)},
        {Ymd(2008, 2, 1), Sunday, 5, Ymd(2008, 1, 27), Ymd(2008, 1, 27)},  // the 1st on Friday
        // The 1st on Tuesday: the span's first and last months.
        {Ymd(1980, 1, 1), Sunday, 5, Ymd(1979, 12, 30), Ymd(1979, 12, 30)},
        {Ymd(1980, 1, 1), Wednesday, 6, Ymd(1979, 12, 26), Ymd(1979, 12, 26)},
        {Ymd(2099, 12, 1), Monday, 5, Ymd(2099, 11, 30), Ymd(2099, 11, 30)},
        {Ymd(2099, 12, 1), Wednesday, 6, Ymd(2099, 11, 25), Ymd(2099, 11, 25)},
        // The 1st on Wednesday and on Thursday.
        {Ymd(2024, 5, 1), Sunday, 5, Ymd(2024, 4, 28), Ymd(2024, 4, 28)},
        {Ymd(2024, 5, 1), Wednesday, 5, Ymd(2024, 4, 24), Ymd(2024, 5, 1)},
        {Ymd(2024, 8, 1), Thursday, 5, Ymd(2024, 7, 25), Ymd(2024, 8, 1)},
        // Six rows: 31 days from the last or next to last column, 30 from the last.
        {Ymd(2008, 3, 1), Sunday, 6, Ymd(2008, 2, 24), Ymd(2008, 2, 24)},  // the 1st on Saturday
        {Ymd(2008, 8, 1), Sunday, 6, Ymd(2008, 7, 27), Ymd(2008, 7, 27)},  // on Friday
        {Ymd(2008, 11, 1), Sunday, 6, Ymd(2008, 10, 26), Ymd(2008, 10, 26)},
        {Ymd(2024, 9, 1), Monday, 6, Ymd(2024, 8, 26), Ymd(2024, 8, 26)},  // 30 days from a Sunday
        {Ymd(2024, 9, 1), Sunday, 5, Ymd(2024, 8, 25), Ymd(2024, 9, 1)},
    };
    for (const TPageCase& c : cases) {
        SCOPED_TRACE(DateToText(c.Month) + " from " + std::string(JapaneseWeekdayName(c.WeekStart)));
        for (const TDate anyDay : {c.Month, c.Month + static_cast<int>(c.Month.DaysInMonth()) - 1}) {
            const TMonthPage screen(anyDay, c.WeekStart);
            EXPECT_EQ(screen.Month(), c.Month);
            EXPECT_EQ(screen.RowsNeeded(), c.Rows);
            EXPECT_EQ(screen.FirstDay(), c.ScreenFirstDay);
            EXPECT_EQ(TMonthPage(anyDay, c.WeekStart, TFirstRow::WeekOfMonth).FirstDay(), c.PrintFirstDay);
        }
    }
}

struct TCellCase {
    TDate Month;
    weekday WeekStart;
    int AddedWeeks;
    TGridCell Cell;
    TDate Date;
};

TEST(MonthPage, CellsAndDatesMapBothWays) {
    const TCellCase cases[] = {
        {Ymd(2024, 9, 1), Sunday, 0, {0, 1}, Ymd(2024, 8, 25)},  // the 1st on Sunday: row 1 is the week before
        {Ymd(2024, 9, 1), Sunday, 0, {0, 2}, Ymd(2024, 9, 1)},
        {Ymd(2024, 5, 1), Sunday, 0, {3, 1}, Ymd(2024, 5, 1)},
        {Ymd(2024, 4, 1), Monday, 0, {0, 2}, Ymd(2024, 4, 1)},  // the 1st on Monday with Monday first
        {Ymd(2024, 5, 1), Monday, 0, {2, 1}, Ymd(2024, 5, 1)},
        {Ymd(2024, 5, 1), Sunday, 1, {3, 2}, Ymd(2024, 5, 1)},  // one week added above
        {Ymd(2024, 5, 1), Sunday, 0, {3, 0}, Ymd(2024, 4, 24)},  // above the page
        {Ymd(2024, 5, 1), Sunday, 0, {6, -1}, Ymd(2024, 4, 20)},
        {Ymd(1980, 1, 1), Sunday, 0, {0, 1}, Ymd(1979, 12, 30)},
        {Ymd(2099, 12, 1), Sunday, 0, {5, 5}, Ymd(2100, 1, 1)},  // past the span's last day
    };
    for (const TCellCase& c : cases) {
        const TMonthPage page(c.Month, c.WeekStart, TFirstRow::WeekBeforeMonth, c.AddedWeeks);
        EXPECT_EQ(page.DateOfCell(c.Cell.Column, c.Cell.Row), c.Date) << DateToText(c.Date);
        EXPECT_EQ(page.CellOfDate(c.Date), c.Cell) << DateToText(c.Date);
    }
}

TEST(MonthPage, ColumnsNameTheirWeekdays) {
    const struct {
        weekday WeekStart;
        int Column;
        weekday Weekday;
    } cases[] = {
        {Sunday, 0, Sunday},   {Sunday, 6, Saturday}, {Monday, 0, Monday},  {Monday, 5, Saturday},
        {Monday, 6, Sunday},   {Saturday, 1, Sunday}, {Sunday, -1, Saturday}, {Monday, 7, Monday},
    };
    for (const auto& c : cases) {
        const TMonthPage page(Ymd(2024, 5, 1), c.WeekStart);
        EXPECT_EQ(page.WeekdayOfColumn(c.Column), c.Weekday) << c.Column;
    }
}

TEST(MonthPage, OtherMonthDaysAreThoseOutsideTheMonth) {
    const TMonthPage page(Ymd(2024, 2, 10), Sunday);
    EXPECT_TRUE(page.IsOtherMonth(Ymd(2024, 1, 31)));
    EXPECT_FALSE(page.IsOtherMonth(Ymd(2024, 2, 1)));
    EXPECT_FALSE(page.IsOtherMonth(Ymd(2024, 2, 29)));
    EXPECT_TRUE(page.IsOtherMonth(Ymd(2024, 3, 1)));
    EXPECT_TRUE(page.IsOtherMonth(Ymd(2023, 2, 15)));  // the same month of another year
}

// Every month of the span from every week start, against what the page
// means: row 1 starts on the week start and holds the anchor day, each day
// stands in its weekday's column, the month's days fill RowsNeeded rows.
TEST(MonthPage, EveryMonthFromEveryWeekStart) {
    for (const weekday start : kEveryWeekday) {
        for (int year = kFirstCalendarYear; year <= kLastCalendarYear; ++year) {
            for (unsigned month = 1; month <= 12; ++month) {
                const TDate first = Ymd(year, month, 1);
                const TDate last = first + static_cast<int>(first.DaysInMonth()) - 1;
                const TMonthPage page(first + 9, start);
                const TMonthPage printed(first, start, TFirstRow::WeekOfMonth);
                ASSERT_EQ(page.FirstDay().Weekday(), start);
                ASSERT_TRUE(page.FirstDay() <= first - 1 && first - 1 < page.FirstDay() + 7) << DateToText(first);
                ASSERT_TRUE(printed.FirstDay() <= first && first < printed.FirstDay() + 7) << DateToText(first);
                int firstRow = 99;
                int lastRow = -99;
                for (TDate day = first - 7; day <= last + 7; ++day) {
                    const TGridCell cell = page.CellOfDate(day);
                    ASSERT_EQ(page.DateOfCell(cell.Column, cell.Row), day);
                    ASSERT_EQ(page.WeekdayOfColumn(cell.Column), day.Weekday());
                    ASSERT_EQ(page.ColumnOf(day.Weekday()), cell.Column);
                    ASSERT_EQ(page.IsOtherMonth(day), day < first || day > last);
                    if (day.Month() != month) continue;
                    firstRow = std::min(firstRow, cell.Row);
                    lastRow = std::max(lastRow, cell.Row);
                }
                ASSERT_EQ(lastRow - firstRow + 1, page.RowsNeeded()) << DateToText(first);
                ASSERT_EQ(page.RowsNeeded() == 4, first.DaysInMonth() == 28 && first.Weekday() == start);
            }
        }
    }
}

}  // namespace
}  // namespace morivo
