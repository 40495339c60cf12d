#pragma once
// The Japanese lunisolar calendar as reckoned today.  A month begins on the
// day, in Japan Standard Time, of an astronomical new moon.  Months are named
// by the principal term (a multiple of 30° of the Sun's apparent longitude)
// they hold: 雨水 (330°) the first month, 春分 (0°) the second, ... 冬至
// (270°) the eleventh; a month holding none is the leap month following its
// predecessor.
//
// Read month by month that rule is ambiguous whenever a month holds two
// terms, which happens every few decades (1984-85 among them).  The
// calendar is therefore counted the way the published calendars count it:
// the month holding 冬至 is the 11th; when 13 months lie from one 11th month
// to the next, the first of them holding no principal term is the leap
// month; every other month follows its predecessor.
//
// 2033-34 is the one case in 1980..2099 where even that does not settle it by
// tradition alone: the month from 2033-11-22 holds both 小雪 and 冬至, and
// the months from 2033-08-25, 2033-12-22 and 2034-02-19 hold none, so a leap
// 7th, 11th or 1st month could each be argued.  Japan's calendar makers
// settled on a leap 11th month (the month from 2033-12-22), which is also
// what counting from 冬至 gives; those months are fixed to that numbering
// (kSettledMonths in the source), and the computation fails if their new
// moons do not fall on the settled days.

#include <chrono>
#include <string>
#include <vector>

namespace morivo::lunisolar {

// Day serial of 1970-01-01, the epoch of sys_days.
inline constexpr int kUnixEpochSerial = 25569;

constexpr int DaySerial(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch().count() + kUnixEpochSerial;
}

// "yyyy-mm-dd" of a day serial.
std::string DateText(int serial);

struct TLunarMonth {
    int FirstDay = 0;  // day serial (days from 1899-12-30) of the new moon in JST
    int Number = 0;    // 1..12
    bool Leap = false;
    bool operator==(const TLunarMonth&) const = default;
};

// The day serial, in Japan Standard Time, of a Julian Ephemeris Day.
int JstDaySerial(double jde);

// The months holding every day from firstDay to lastDay (day serials), in
// order, followed by the month after them so that the last one has an end.
// Throws std::runtime_error when the rule gives no single answer outside the
// settled months.
std::vector<TLunarMonth> LunarMonthsCovering(int firstDay, int lastDay);

}  // namespace morivo::lunisolar
