/*
 * Tests TDayTable, which holds a value per day of the calendar span in blocks of 32 days made on
 * demand. At makes a day's whole block with default values. Find gives null for days in unmade
 * blocks or outside the span. ForEachMade visits the days of made blocks in date order. FreeBefore
 * drops blocks that end before a day, and Clear drops them all.
 */
#include "lib/DayTable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace morivo {
namespace {

TEST(DayTableTest, NothingIsMadeUntilADayIsStored) {
    TDayTable<int> table;
    EXPECT_EQ(table.Find(TDate::FromYmd(2026, 12, 14)), nullptr);
    int visited = 0;
    table.ForEachMade([&visited](TDate, int) { ++visited; });
    EXPECT_EQ(visited, 0);

    // Storing one day makes its block, which is why the neighbour 2026-12-13 becomes findable with
    // value 0 below.
    table.At(TDate::FromYmd(2026, 12, 14)) = 7;
    ASSERT_NE(table.Find(TDate::FromYmd(2026, 12, 14)), nullptr);
    EXPECT_EQ(*table.Find(TDate::FromYmd(2026, 12, 14)), 7);
    // The neighbours in its block exist with the default value; far days do not.
    ASSERT_NE(table.Find(TDate::FromYmd(2026, 12, 13)), nullptr);
    EXPECT_EQ(*table.Find(TDate::FromYmd(2026, 12, 13)), 0);
    EXPECT_EQ(table.Find(TDate::FromYmd(1990, 1, 1)), nullptr);

    table.Clear();
    EXPECT_EQ(table.Find(TDate::FromYmd(2026, 12, 14)), nullptr);
}

TEST(DayTableTest, EveryDayOfTheSpanHasItsOwnValueAndNothingOutside) {
    TDayTable<int> table;
    // Using the serial as the value gives each day a different number, so two days sharing a slot
    // would show.
    for (TDate day = MinCalendarDate; day <= MaxCalendarDate; ++day) table.At(day) = day.Serial();
    for (TDate day = MinCalendarDate; day <= MaxCalendarDate; ++day) {
        const int* value = table.Find(day);
        ASSERT_NE(value, nullptr) << DateToText(day);
        ASSERT_EQ(*value, day.Serial()) << DateToText(day);
    }
    // Even with every day stored, the day before and the day after the span are not found.
    EXPECT_EQ(table.Find(MinCalendarDate - 1), nullptr);
    EXPECT_EQ(table.Find(MaxCalendarDate + 1), nullptr);
}

TEST(DayTableTest, MadeDaysAreVisitedInDateOrderUpToTheLastDayOfTheSpan) {
    TDayTable<int> table;
    // Storing the last day first shows the visit order follows dates, not the order of storing.
    table.At(MaxCalendarDate) = 2;  // the last block runs past the span
    table.At(MinCalendarDate) = 1;
    std::vector<std::pair<TDate, int>> visited;
    table.ForEachMade([&visited](TDate day, int value) { visited.emplace_back(day, value); });
    // The 32 days of the first block and the 22 of the last (43,830 = 1,369 * 32 + 22).
    ASSERT_EQ(visited.size(), 54u);
    EXPECT_EQ(visited.front(), std::make_pair(MinCalendarDate, 1));
    EXPECT_EQ(visited.back(), std::make_pair(MaxCalendarDate, 2));
    // Dates must strictly increase, so no day is visited twice.
    for (std::size_t i = 1; i < visited.size(); ++i) EXPECT_LT(visited[i - 1].first, visited[i].first);
}

TEST(DayTableTest, BlocksWhollyBeforeADayAreFreed) {
    TDayTable<int> table;
    for (TDate day = MinCalendarDate; day < MinCalendarDate + 100; ++day) table.At(day) = 1;
    // Blocks count from MinCalendarDate: block 2 covers offsets 64 to 95, so offsets 0 to 63 go
    // and 64 onward stay.
    table.FreeBefore(MinCalendarDate + 70);  // blocks 0 and 1 go; block 2 (days 64..95) holds day 70
    for (TDate day = MinCalendarDate; day < MinCalendarDate + 100; ++day)
        EXPECT_EQ(table.Find(day) != nullptr, day >= MinCalendarDate + 64) << DateToText(day);
    // A day past the span frees every block; a day before it frees none, and At still works after
    // both.
    table.FreeBefore(MaxCalendarDate + 1000);  // past the span: everything
    EXPECT_EQ(table.Find(MinCalendarDate + 99), nullptr);
    table.FreeBefore(MinCalendarDate - 5);  // nothing made, nothing to free
    table.At(MaxCalendarDate) = 3;
    EXPECT_EQ(*table.Find(MaxCalendarDate), 3);
}

}  // namespace
}  // namespace morivo
