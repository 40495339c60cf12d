/*
 * Tests the date type and its helpers: serial day numbers, the calendar span from 1980 to 2099
 * with its month and day slots, weekday numbering and names, parsing and formatting of date text,
 * and Japanese eras. Each test stands alone and uses only the public functions.
 */
#include "lib/CalendarDate.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(CalendarDate, SerialsMatchTheDayNumberingOfTheFiles) {
    // Serial 0 is 1899-12-30, so 1980-01-01 is 29221 and 2099-12-31 is 73050.
    EXPECT_EQ(TDate::FromYmd(1899, 12, 30).Serial(), 0);
    EXPECT_EQ(TDate::FromYmd(1980, 1, 1).Serial(), 29221);
    EXPECT_EQ(TDate::FromYmd(2099, 12, 31).Serial(), 73050);
    // Both ends of the span count, hence the plus one: 73050 - 29221 + 1 = 43830 days.
    EXPECT_EQ(MaxCalendarDate - MinCalendarDate + 1, kCalendarDayCount);
    // An arbitrary serial, split into year, month and day, must rebuild the same date.
    const TDate d(45000);
    EXPECT_EQ(TDate::FromYmd(d.Year(), d.Month(), d.Day()), d);
    EXPECT_EQ(TDate::FromYmd(2024, 2, 1).DaysInMonth(), 29u);
    // 2099 is not divisible by four, so its February has 28 days.
    EXPECT_EQ(TDate::FromYmd(2100 - 1, 2, 1).DaysInMonth(), 28u);
}

TEST(CalendarDate, WeekdaysRunFromSundayOne) {
    // Days are numbered 1 for Sunday up to 7 for Saturday, so 2026-12-19, six days after this
    // Sunday, is 7.
    EXPECT_EQ(TDate::FromYmd(2026, 12, 13).DayOfWeek(), 1);  // Sunday
    EXPECT_EQ(TDate::FromYmd(2026, 12, 14).DayOfWeek(), 2);
    EXPECT_EQ(TDate::FromYmd(2026, 12, 19).DayOfWeek(), 7);
    EXPECT_EQ(TDate::FromYmd(2026, 12, 19).Weekday(), std::chrono::Saturday);
    // WeekdayNumber and WeekdayOfNumber undo each other over 1 to 7.
    for (int number = 1; number <= 7; ++number) EXPECT_EQ(WeekdayNumber(WeekdayOfNumber(number)), number);
    EXPECT_EQ(WeekdayOfNumber(1), std::chrono::Sunday);
    EXPECT_EQ(JapaneseWeekdayName(std::chrono::Sunday), "日");
    EXPECT_EQ(JapaneseWeekdayName(std::chrono::Saturday), "土");
    // A weekday value outside Sunday to Saturday gives an empty name.
    EXPECT_EQ(JapaneseWeekdayName(std::chrono::weekday(8)), "");
}

TEST(CalendarDate, SpanAndSlots) {
    // The span includes both 1980-01-01 and 2099-12-31, and only days between them.
    EXPECT_FALSE(IsInCalendarSpan(TDate::FromYmd(1979, 12, 31)));
    EXPECT_TRUE(IsInCalendarSpan(TDate::FromYmd(1980, 1, 1)));
    EXPECT_TRUE(IsInCalendarSpan(TDate::FromYmd(2099, 12, 31)));
    EXPECT_FALSE(IsInCalendarSpan(TDate::FromYmd(2100, 1, 1)));
    EXPECT_EQ(MonthSlot(MinCalendarDate), 0);
    EXPECT_EQ(MonthSlot(MaxCalendarDate), kMonthSlotCount - 1);
    EXPECT_EQ(DaySlot(MinCalendarDate), 0);
    EXPECT_EQ(DaySlot(MaxCalendarDate), kDaySlotCount - 1);
    // DaySlot counts days from MinCalendarDate, so 1980-02-01 follows January's 31 days at slot
    // 31.
    EXPECT_EQ(DaySlot(TDate::FromYmd(1980, 2, 1)), 31);
}

TEST(CalendarDate, FileDateText) {
    EXPECT_EQ(DateToText(TDate::FromYmd(2008, 1, 5)), "2008/01/05");
    const struct {
        const char* text;
        bool valid;
        int y;
        unsigned m, d;
    } cases[] = {
        {"2008/01/05", true, 2008, 1, 5}, {"2008/1/5", true, 2008, 1, 5},     {" 2024/02/29 ", true, 2024, 2, 29},
        {"2008/02/30", false, 0, 0, 0},   {"2023/02/29", false, 0, 0, 0},     {"2008-01-05", false, 0, 0, 0},
        {"abc", false, 0, 0, 0},          {"", false, 0, 0, 0},               {"2008/01", false, 0, 0, 0},
        {"2008/01/05/1", false, 0, 0, 0}, {"2008/+1/05", false, 0, 0, 0},     {"2008/13/01", false, 0, 0, 0},
        {"2008/00/10", false, 0, 0, 0},   {"99999999999/1/1", false, 0, 0, 0},
    };
    // Parsing accepts unpadded numbers and surrounding blanks. It refuses impossible days, other
    // separators, missing or extra parts, signs, month 0 or 13, and a year too long to read.
    for (const auto& c : cases) {
        TDate date;
        // ASSERT stops the loop before a date is compared when the validity is wrong. The date is
        // checked only for valid text.
        ASSERT_EQ(TryTextToDate(c.text, date), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(date, TDate::FromYmd(c.y, c.m, c.d)) << c.text;
        }
    }
    // TextToDate throws ConvertException for text on which TryTextToDate returns false.
    EXPECT_THROW(TextToDate("2008/02/30"), ConvertException);
    const TDate today = TDate::Today();
    // For text that is not a date, TextToDateDef returns the fallback.
    EXPECT_EQ(TextToDateDef("", today), today);
}

// Pattern letters match in any case. yyyy, mm and dd are zero-padded; m and d are not. Quoted text
// is copied, and two adjacent quoted runs join with no quote between them. gg gives the era name
// and e gives the era year. A lone y and other characters are copied as they are.
TEST(CalendarDate, FormatPatterns) {
    const TDate d = TDate::FromYmd(2019, 5, 1);
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy/mm/dd", "2019/05/01"},
        {"YYYY/MM/DD", "2019/05/01"},
        {"m/d", "5/1"},
        {"yyyy'年'm'月'd'日'", "2019年5月1日"},
        {"gge'年'm'月'd'日'", "令和1年5月1日"},
        {"'it''s' d", "its 1"},
        {"x-y", "x-y"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(d, c.pattern), c.text) << c.pattern;
}

// An era's year 1 is the year it begins, counted from its first day: 1989-01-07 is still Showa 64,
// 2019-05-01 is Reiwa 1, so 2099 is Reiwa 81.
TEST(CalendarDate, JapaneseEraChangesOnItsFirstDay) {
    const struct {
        TDate date;
        const char* name;
        int year;
    } cases[] = {
        {TDate::FromYmd(1980, 1, 1), "昭和", 55},  {TDate::FromYmd(1989, 1, 7), "昭和", 64},
        {TDate::FromYmd(1989, 1, 8), "平成", 1},   {TDate::FromYmd(2019, 4, 30), "平成", 31},
        {TDate::FromYmd(2019, 5, 1), "令和", 1},   {TDate::FromYmd(2099, 12, 31), "令和", 81},
    };
    for (const auto& c : cases) {
        const auto era = JapaneseEraOf(c.date);
        EXPECT_EQ(era.Name, c.name) << DateToText(c.date);
        EXPECT_EQ(era.Year, c.year) << DateToText(c.date);
    }
}

}  // namespace
}  // namespace morivo
