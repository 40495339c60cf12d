#pragma once
// The date value of the program: a whole-day serial counting days from
// 1899-12-30 (serial 0), the day numbering of the data files and of the
// rokuyo modules.  <chrono>'s calendar types do the civil arithmetic.
//
// Data exists only for 1980-01-01 (serial 29221) .. 2099-12-31 (73050).

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/ConvertException.h"

namespace morivo {

// The weekday numbers of the data files (series conditions, range item
// skip days): 1 = Sunday .. 7 = Saturday.  Where such a number meets a
// weekday of the page or the settings, these two convert.
constexpr int WeekdayNumber(std::chrono::weekday weekday) { return static_cast<int>(weekday.c_encoding()) + 1; }
// number 1..7.
constexpr std::chrono::weekday WeekdayOfNumber(int number) {
    return std::chrono::weekday(static_cast<unsigned>(number - 1));
}

class TDate {
public:
    constexpr TDate() = default;
    constexpr explicit TDate(std::int32_t serial) : serial_(serial) {}
    constexpr explicit TDate(std::chrono::sys_days days) : serial_(days.time_since_epoch().count() + kUnixEpochSerial) {}
    constexpr explicit TDate(std::chrono::year_month_day ymd) : TDate(std::chrono::sys_days(ymd)) {}
    // y, m 1..12, d 1..31; the caller makes sure the date exists.
    static constexpr TDate FromYmd(int y, unsigned m, unsigned d) {
        return TDate(std::chrono::year_month_day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)});
    }
    // Today's local date without time.
    static TDate Today();

    constexpr std::int32_t Serial() const { return serial_; }
    constexpr std::chrono::sys_days SysDays() const { return std::chrono::sys_days(std::chrono::days(serial_ - kUnixEpochSerial)); }
    constexpr std::chrono::year_month_day Ymd() const { return std::chrono::year_month_day(SysDays()); }
    constexpr int Year() const { return static_cast<int>(Ymd().year()); }
    constexpr unsigned Month() const { return static_cast<unsigned>(Ymd().month()); }
    constexpr unsigned Day() const { return static_cast<unsigned>(Ymd().day()); }
    constexpr std::chrono::weekday Weekday() const { return std::chrono::weekday(SysDays()); }
    // The weekday as the data files number it: 1 = Sunday .. 7 = Saturday.
    constexpr int DayOfWeek() const { return WeekdayNumber(Weekday()); }
    // Days in this date's month, 28..31.
    constexpr unsigned DaysInMonth() const {
        const auto ymd = Ymd();
        return static_cast<unsigned>(std::chrono::year_month_day_last(ymd.year(), std::chrono::month_day_last(ymd.month())).day());
    }

    constexpr TDate operator+(int days) const { return TDate(serial_ + days); }
    constexpr TDate operator-(int days) const { return TDate(serial_ - days); }
    constexpr int operator-(TDate other) const { return serial_ - other.serial_; }
    constexpr TDate& operator+=(int days) { serial_ += days; return *this; }
    constexpr TDate& operator-=(int days) { serial_ -= days; return *this; }
    constexpr TDate& operator++() { ++serial_; return *this; }
    constexpr TDate& operator--() { --serial_; return *this; }
    constexpr auto operator<=>(const TDate&) const = default;

private:
    // Serial of 1970-01-01, the epoch of sys_days.
    static constexpr std::int32_t kUnixEpochSerial = 25569;
    std::int32_t serial_ = 0;
};

inline constexpr TDate MinCalendarDate = TDate(29221);  // 1980-01-01
inline constexpr TDate MaxCalendarDate = TDate(73050);  // 2099-12-31
inline constexpr int kFirstCalendarYear = 1980;
inline constexpr int kLastCalendarYear = 2099;
inline constexpr int kCalendarDayCount = 73050 - 29221 + 1;  // 43,830

constexpr bool IsInCalendarSpan(TDate date) { return date >= MinCalendarDate && date <= MaxCalendarDate; }

// Month tables: 1440 slots, (year - 1980) * 12 + (month - 1).
inline constexpr int kMonthSlotCount = 120 * 12;
constexpr int MonthSlot(int year, unsigned month) { return (year - kFirstCalendarYear) * 12 + static_cast<int>(month) - 1; }
constexpr int MonthSlot(TDate date) {
    const auto ymd = date.Ymd();
    return MonthSlot(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()));
}
// Dense day tables: 120 * 12 * 31 slots, MonthSlot * 31 + (day - 1).
// Slots of days that do not exist (30 February) are never used.
inline constexpr int kDaySlotCount = kMonthSlotCount * 31;
constexpr int DaySlot(TDate date) {
    const auto ymd = date.Ymd();
    return MonthSlot(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month())) * 31 +
           static_cast<int>(static_cast<unsigned>(ymd.day())) - 1;
}

// The file date form "yyyy/mm/dd".
std::string DateToText(TDate date);
// Reads "y/m/d" (digits, leading zeros allowed, blanks around the text
// allowed); false when the text is not an existing Gregorian date.
bool TryTextToDate(std::string_view text, TDate& date);
// Throws ConvertException when the text is not a date.
TDate TextToDate(std::string_view text);
TDate TextToDateDef(std::string_view text, TDate defaultDate);

// Date patterns: yyyy, mm, m, dd, d, gg (Japanese era name), e (year of the
// era), 'quoted text', and anything else copied; letters in either case.
std::string FormatDate(TDate date, std::string_view pattern);

// The Japanese era in force on a date: its name and the year within it.
struct TJapaneseEra {
    std::string_view Name;
    int Year;
};
TJapaneseEra JapaneseEraOf(TDate date);

// One-character Japanese weekday name, "日" (Sunday) .. "土", whatever the
// system locale says; empty for a weekday that is not one.
std::string_view JapaneseWeekdayName(std::chrono::weekday weekday);

}  // namespace morivo
