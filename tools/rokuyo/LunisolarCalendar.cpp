#include "LunisolarCalendar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Astronomy.h"

namespace morivo::lunisolar {

namespace {

using namespace std::chrono;

// Julian Day of 1899-12-30 0:00 UT, day serial 0.
constexpr double kJulianDayOfSerialZero = 2415018.5;
constexpr double kJstOffsetDays = 9.0 / 24.0;

std::string MonthText(const TLunarMonth& month) {
    return DateText(month.FirstDay) + " (" + (month.Leap ? "leap " : "") + std::to_string(month.Number) + ")";
}

// The months of 2033-34 as Japan's calendar makers settled them, with a leap
// 11th month (see the header).  The months before and after are counted.
constexpr TLunarMonth kSettledMonths[] = {
    {DaySerial(2033, 8, 25), 8, false},  {DaySerial(2033, 9, 23), 9, false},  {DaySerial(2033, 10, 23), 10, false},
    {DaySerial(2033, 11, 22), 11, false}, {DaySerial(2033, 12, 22), 11, true}, {DaySerial(2034, 1, 20), 12, false},
    {DaySerial(2034, 2, 19), 1, false},
};

struct TPrincipalTerm {
    int Day = 0;     // day serial in JST
    int Number = 0;  // the month it names: 雨水 (330°) 1, 春分 (0°) 2, ... 大寒 (300°) 12
};

std::vector<int> NewMoonDays(double jdeFrom, double jdeTo) {
    std::vector<int> days;
    for (int k = astronomy::LunationOnOrAfter(jdeFrom); astronomy::NewMoonJde(k) <= jdeTo; ++k) {
        days.push_back(JstDaySerial(astronomy::NewMoonJde(k)));
    }
    return days;
}

std::vector<TPrincipalTerm> PrincipalTerms(double jdeFrom, double jdeTo) {
    std::vector<TPrincipalTerm> terms;
    int degrees = static_cast<int>(std::ceil(astronomy::ApparentSolarLongitude(jdeFrom) / 30.0)) * 30 % 360;
    for (double jde = astronomy::SolarLongitudeCrossing(degrees, jdeFrom); jde <= jdeTo;
         jde = astronomy::SolarLongitudeCrossing(degrees, jde + 1.0)) {
        terms.push_back({JstDaySerial(jde), (degrees + 30) % 360 / 30 + 1});
        degrees = (degrees + 30) % 360;
    }
    return terms;
}

// The principal terms of each month: month i runs from newMoons[i] up to
// newMoons[i + 1].
std::vector<std::vector<int>> TermsOfMonths(const std::vector<int>& newMoons,
                                            const std::vector<TPrincipalTerm>& terms) {
    std::vector<std::vector<int>> termsOfMonths(newMoons.size() - 1);
    for (const TPrincipalTerm& term : terms) {
        const auto next = std::upper_bound(newMoons.begin(), newMoons.end(), term.Day);
        if (next == newMoons.begin() || next == newMoons.end()) continue;
        termsOfMonths[next - newMoons.begin() - 1].push_back(term.Number);
    }
    return termsOfMonths;
}

// Numbers the months from one 11th month (the one holding 冬至) up to the
// next.  Thirteen months between them take a leap month: the first holding
// no principal term, named after the month before it.
void NumberYear(std::vector<TLunarMonth>& months, const std::vector<std::vector<int>>& termsOfMonths,
                std::size_t eleventh, std::size_t nextEleventh) {
    const std::size_t count = nextEleventh - eleventh;
    if (count != 12 && count != 13) {
        throw std::runtime_error(std::to_string(count) + " months from " + DateText(months[eleventh].FirstDay) +
                                 " to the next month holding 冬至");
    }
    std::size_t leap = nextEleventh;
    if (count == 13) {
        leap = eleventh + 1;
        while (leap < nextEleventh && !termsOfMonths[leap].empty()) ++leap;
        if (leap == nextEleventh) {
            throw std::runtime_error("no month without a principal term after " + DateText(months[eleventh].FirstDay));
        }
    }
    months[eleventh].Number = 11;
    for (std::size_t i = eleventh + 1; i < nextEleventh; ++i) {
        months[i].Leap = i == leap;
        months[i].Number = months[i].Leap ? months[i - 1].Number : months[i - 1].Number % 12 + 1;
    }
}

// The months from the first 11th month to the last one computed, numbered.
std::vector<TLunarMonth> NumberedMonths(const std::vector<int>& newMoons, const std::vector<TPrincipalTerm>& terms) {
    const std::vector<std::vector<int>> termsOfMonths = TermsOfMonths(newMoons, terms);
    std::vector<TLunarMonth> months;
    std::vector<std::size_t> elevenths;
    for (std::size_t i = 0; i < termsOfMonths.size(); ++i) {
        months.push_back({newMoons[i], 0, false});
        if (std::ranges::find(termsOfMonths[i], 11) != termsOfMonths[i].end()) elevenths.push_back(i);
    }
    if (elevenths.size() < 2) throw std::runtime_error("too short a span for a whole year");
    for (std::size_t year = 0; year + 1 < elevenths.size(); ++year) {
        NumberYear(months, termsOfMonths, elevenths[year], elevenths[year + 1]);
    }
    months[elevenths.back()].Number = 11;
    return std::vector<TLunarMonth>(months.begin() + elevenths.front(), months.begin() + elevenths.back() + 1);
}

// Gives the settled months their numbering; each must begin on a new moon.
void ApplySettledMonths(std::vector<TLunarMonth>& months) {
    for (const TLunarMonth& settled : kSettledMonths) {
        const auto month = std::ranges::find(months, settled.FirstDay, &TLunarMonth::FirstDay);
        if (month == months.end()) {
            if (months.front().FirstDay < settled.FirstDay && settled.FirstDay < months.back().FirstDay) {
                throw std::runtime_error("no new moon on " + DateText(settled.FirstDay) + ", a settled month");
            }
            continue;
        }
        *month = settled;
    }
}

void CheckFollows(const TLunarMonth& month, const TLunarMonth& previous) {
    const bool follows = month.Leap ? !previous.Leap && month.Number == previous.Number
                                    : month.Number == previous.Number % 12 + 1;
    if (!follows) {
        throw std::runtime_error("the month from " + MonthText(month) + " does not follow " + MonthText(previous));
    }
}

}  // namespace

std::string DateText(int serial) {
    const year_month_day date(sys_days(days(serial - kUnixEpochSerial)));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

int JstDaySerial(double jde) {
    return static_cast<int>(
        std::floor(astronomy::UniversalFromDynamical(jde) - kJulianDayOfSerialZero + kJstOffsetDays));
}

std::vector<TLunarMonth> LunarMonthsCovering(int firstDay, int lastDay) {
    // Whole years around the span: from an 11th month before it to one after.
    const double jdeFrom = kJulianDayOfSerialZero + firstDay - 430.0;
    const double jdeTo = kJulianDayOfSerialZero + lastDay + 430.0;
    std::vector<TLunarMonth> months = NumberedMonths(NewMoonDays(jdeFrom, jdeTo), PrincipalTerms(jdeFrom, jdeTo));
    ApplySettledMonths(months);
    for (std::size_t i = 1; i < months.size(); ++i) CheckFollows(months[i], months[i - 1]);

    // From the month holding firstDay to the first one after lastDay.
    const auto startsAfter = [](int day) { return [day](const TLunarMonth& month) { return month.FirstDay > day; }; };
    const auto afterFirst = std::find_if(months.begin(), months.end(), startsAfter(firstDay));
    const auto last = std::find_if(afterFirst, months.end(), startsAfter(lastDay));
    if (afterFirst == months.begin() || last == months.end()) throw std::runtime_error("too few new moons computed");
    const auto first = afterFirst - 1;
    return std::vector<TLunarMonth>(first, last + 1);
}

}  // namespace morivo::lunisolar
