// The lunar month table compiled into the rokuyo module is the one the
// calendar computation gives today, and that computation keeps its rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LunarMonthTable.h"
#include "LunisolarCalendar.h"

namespace morivo::lunisolar {
namespace {

constexpr int kFirstDay = DaySerial(1980, 1, 1);
constexpr int kLastDay = DaySerial(2099, 12, 31);

const std::vector<TLunarMonth>& ComputedMonths() {
    static const std::vector<TLunarMonth> months = LunarMonthsCovering(kFirstDay, kLastDay);
    return months;
}

TEST(LunisolarCalendar, ModuleTableIsTheComputedOne) {
    std::vector<TLunarMonth> table;
    for (std::size_t i = 0; i < rokuyo::kLunarMonthStartCount; ++i) {
        const rokuyo::TLunarMonthStart& start = rokuyo::kLunarMonthStarts[i];
        table.push_back({start.FirstDay, start.Number, start.Leap});
    }
    EXPECT_EQ(table, ComputedMonths()) << "regenerate modules/rokuyo/LunarMonthTable.cpp with make_rokuyo_table";
}

TEST(LunisolarCalendar, MonthsCoverTheSpanAndLastTwentyNineOrThirtyDays) {
    const std::vector<TLunarMonth>& months = ComputedMonths();
    ASSERT_GE(months.size(), 2u);
    EXPECT_LE(months.front().FirstDay, kFirstDay);
    EXPECT_GT(months[1].FirstDay, kFirstDay);
    EXPECT_GT(months.back().FirstDay, kLastDay);
    EXPECT_LE(months[months.size() - 2].FirstDay, kLastDay);
    for (std::size_t i = 1; i < months.size(); ++i) {
        const int length = months[i].FirstDay - months[i - 1].FirstDay;
        EXPECT_TRUE(length == 29 || length == 30) << DateText(months[i - 1].FirstDay) << ": " << length;
    }
}

TEST(LunisolarCalendar, LeapMonthsOfTheTwoUnusualYears) {
    const auto monthFrom = [](int y, unsigned m, unsigned d) {
        const std::vector<TLunarMonth>& months = ComputedMonths();
        const auto month = std::ranges::find(months, DaySerial(y, m, d), &TLunarMonth::FirstDay);
        return month == months.end() ? TLunarMonth{} : *month;
    };
    // 1984-85: the month from 1984-12-22 holds 冬至 and 大寒, and the 12th
    // month after it holds only 雨水; 1985-02-20 begins the year.
    EXPECT_EQ(monthFrom(1984, 11, 23), (TLunarMonth{DaySerial(1984, 11, 23), 10, true}));
    EXPECT_EQ(monthFrom(1985, 1, 21), (TLunarMonth{DaySerial(1985, 1, 21), 12, false}));
    EXPECT_EQ(monthFrom(1985, 2, 20), (TLunarMonth{DaySerial(1985, 2, 20), 1, false}));
    // 2033-34 as settled: a leap 11th month, not a leap 7th.
    EXPECT_EQ(monthFrom(2033, 8, 25), (TLunarMonth{DaySerial(2033, 8, 25), 8, false}));
    EXPECT_EQ(monthFrom(2033, 12, 22), (TLunarMonth{DaySerial(2033, 12, 22), 11, true}));
    EXPECT_EQ(monthFrom(2034, 2, 19), (TLunarMonth{DaySerial(2034, 2, 19), 1, false}));
}

}  // namespace
}  // namespace morivo::lunisolar
