/*
 * Tests the text expressions that pick months, days and week occurrences, covering
 * ParseMatchExpr's numbers, ranges, open ends and "z". It then checks how TMonthMatchExpr,
 * TDayMatchExpr and TWeekMatchExpr apply the parsed flags to dates, and how TYoubiCondition
 * matches weekdays. Empty text matches every date for months, days and the default week count, but
 * matches nothing under ISO 8601 week counting.
 */
#include "series/MatchExpr.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "SeriesTestSupport.h"
#include "series/YoubiCondition.h"

namespace morivo {
namespace {

using test::Ymd;

// Gives the parser a span of maximum + 1 flags, with index 0 standing for "z". Reading all 32
// flags afterwards would show any entry set outside the span. For example, maximum 12 gives a span
// of 13, covering 0..12.
std::set<int> SelectedEntries(std::string_view text, int maximum) {
    std::array<bool, 32> flags{};
    ParseMatchExpr(text, std::span<bool>(flags.data(), static_cast<std::size_t>(maximum) + 1));
    std::set<int> selected;
    for (int entry = 0; entry < static_cast<int>(flags.size()); ++entry)
        if (flags[static_cast<std::size_t>(entry)]) selected.insert(entry);
    return selected;
}

struct ParseCase {
    std::string_view text;
    int maximum;
    std::set<int> expected;
};

TEST(MatchExprParse, SelectsTheEntriesOfEachSyntax) {
    // A bad piece is dropped on its own, so "1,abc,2" still selects 1 and 2. A range is dropped
    // whole when either bound lies outside 1..maximum ("0-3", "3-40") or its end lies below its
    // start. "+4" and "007" are read as plain numbers.
    const ParseCase cases[] = {
        {"", 31, {}},
        {"   ", 31, {}},
        {"-2,4,6-8", 31, {1, 2, 4, 6, 7, 8}},
        {" 3 , 5 ", 31, {3, 5}},
        {"2 - 4", 31, {2, 3, 4}},
        {"28-", 31, {28, 29, 30, 31}},
        {"10-", 12, {10, 11, 12}},
        {"-1", 31, {1}},
        {"z", 31, {0}},
        {"z,31", 31, {0, 31}},
        {"z-3", 31, {1, 2, 3}},   // "z" as a start counts as 0, so the range starts at 1
        {"z-", 6, {1, 2, 3, 4, 5, 6}},
        {"3-z", 31, {}},          // an end of 0 lies below the start
        {"-z", 31, {}},
        {"5-3", 31, {}},
        {"Z", 31, {}},            // lower case only
        {"0", 31, {}},
        {"32", 31, {}},
        {"13", 12, {}},
        {"7", 6, {}},
        {"6", 6, {6}},
        {"3-40", 31, {}},         // a bound above the maximum spoils the range
        {"0-3", 31, {}},
        {"3--5", 31, {}},
        {"abc,1.5,4x", 31, {}},
        {"+4", 31, {4}},
        {"007", 31, {7}},
        {"99999999999", 31, {}},
        {"1,,2", 31, {1, 2}},
        {"1,abc,2", 31, {1, 2}},
    };
    // The text is quoted so that leading and trailing spaces show in a failure.
    for (const auto& c : cases) EXPECT_EQ(SelectedEntries(c.text, c.maximum), c.expected) << '"' << c.text << '"';
}

// SetText keeps the text exactly, spaces included, and drops the flags of the earlier text: 3 from
// "1-5" is gone.
TEST(MatchExprParse, SetTextKeepsTheTextAndReplacesEarlierFlags) {
    TDayMatchExpr day;
    day.SetText("1-5");
    day.SetText(" 10 ");
    EXPECT_EQ(day.Text(), " 10 ");
    EXPECT_FALSE(day.Flag(3));
    EXPECT_TRUE(day.Flag(10));
}

// "z" sets only entry 0, which no month has, so no month matches; "3,11-" gives March, November
// and December.
TEST(MonthMatchExpr, EmptyTextIsEveryMonthAndZIsNoMonth) {
    TMonthMatchExpr month;
    for (unsigned m = 1; m <= 12; ++m) EXPECT_TRUE(month.Matches(Ymd(2024, m, 1)));
    month.SetText("z");
    for (unsigned m = 1; m <= 12; ++m) EXPECT_FALSE(month.Matches(Ymd(2024, m, 1)));
    month.SetText("3,11-");
    EXPECT_TRUE(month.Matches(Ymd(2024, 3, 31)));
    EXPECT_TRUE(month.Matches(Ymd(2024, 12, 1)));
    EXPECT_FALSE(month.Matches(Ymd(2024, 4, 1)));
}

// For days, "z" is the month's last day: the 29th in February 2024, the 28th in 2023 and the 30th
// in April. "31" matches only months that have a 31st, seven in 2024.
TEST(DayMatchExpr, LastDayAndDaysThatSomeMonthsLack) {
    TDayMatchExpr day;
    EXPECT_TRUE(day.Matches(Ymd(2024, 2, 17)));  // empty: every day
    day.SetText("z");
    EXPECT_TRUE(day.Matches(Ymd(2024, 2, 29)));
    EXPECT_FALSE(day.Matches(Ymd(2024, 2, 28)));
    EXPECT_TRUE(day.Matches(Ymd(2023, 2, 28)));
    EXPECT_TRUE(day.Matches(Ymd(2024, 4, 30)));
    day.SetText("31");
    int matches = 0;
    for (TDate d = Ymd(2024, 1, 1); d <= Ymd(2024, 12, 31); ++d) matches += day.Matches(d) ? 1 : 0;
    EXPECT_EQ(matches, 7);
}

// Collects every date from first to last inclusive that the expression matches.
std::vector<TDate> MatchingDates(const TWeekMatchExpr& week, TDate first, TDate last) {
    std::vector<TDate> dates;
    for (TDate d = first; d <= last; ++d)
        if (week.Matches(d)) dates.push_back(d);
    return dates;
}

// By default a date's number is which occurrence of its weekday it is within the month, so days
// 1..7 are first and 8..14 second. "z" is the last occurrence, which is days 25..31 in a 31-day
// month.
TEST(WeekMatchExpr, OccurrenceCountsTheWeekdayWithinTheMonth) {
    TWeekMatchExpr week;
    EXPECT_TRUE(week.Matches(Ymd(2024, 5, 30)));  // empty: every date
    week.SetText("2,4");
    // May 2024: the 8th .. 14th are second occurrences, the 22nd .. 28th fourth ones.
    std::vector<TDate> expected;
    for (unsigned d = 8; d <= 14; ++d) expected.push_back(Ymd(2024, 5, d));
    for (unsigned d = 22; d <= 28; ++d) expected.push_back(Ymd(2024, 5, d));
    EXPECT_EQ(MatchingDates(week, Ymd(2024, 5, 1), Ymd(2024, 5, 31)), expected);
    week.SetText("z");
    expected.clear();
    for (unsigned d = 25; d <= 31; ++d) expected.push_back(Ymd(2024, 5, d));
    EXPECT_EQ(MatchingDates(week, Ymd(2024, 5, 1), Ymd(2024, 5, 31)), expected);
}

TEST(WeekMatchExpr, IsoWeeksBelongToTheMonthOfTheirThursday) {
    TWeekMatchExpr week;
    week.SetCountMethod(static_cast<std::int32_t>(TWeekCountMethod::Iso8601));
    EXPECT_TRUE(MatchingDates(week, Ymd(2024, 1, 1), Ymd(2024, 12, 31)).empty());  // empty text: nothing

    // 2024-03-01 is a Friday; its week's Thursday, 29 February, makes it
    // February's fifth week, and March's first week starts on Monday the 4th.
    week.SetText("1");
    EXPECT_FALSE(week.Matches(Ymd(2024, 3, 1)));
    EXPECT_TRUE(week.Matches(Ymd(2024, 3, 4)));
    EXPECT_TRUE(week.Matches(Ymd(2024, 3, 10)));
    EXPECT_FALSE(week.Matches(Ymd(2024, 3, 11)));
    week.SetText("5");
    EXPECT_TRUE(week.Matches(Ymd(2024, 3, 1)));  // the number is taken from February's count
    EXPECT_TRUE(week.Matches(Ymd(2024, 2, 26)));

    // The last week: its Thursday lies in the date's own month, the next one's does not.
    week.SetText("z");
    std::vector<TDate> expected;
    for (unsigned d = 26; d <= 29; ++d) expected.push_back(Ymd(2024, 2, d));
    for (unsigned d = 25; d <= 31; ++d) expected.push_back(Ymd(2024, 3, d));
    // 1..3 March are absent because their Thursday lies in February. 25..31 March qualify because
    // that week's Thursday, the 28th, is in March and the next week's is in April.
    EXPECT_EQ(MatchingDates(week, Ymd(2024, 2, 1), Ymd(2024, 3, 31)), expected);
}

// Count method 2 is not known, so nothing matches, not even with the empty text that the default
// method treats as every date.
TEST(WeekMatchExpr, UnknownCountMethodMatchesNothing) {
    TWeekMatchExpr week;
    week.SetCountMethod(2);
    EXPECT_TRUE(MatchingDates(week, Ymd(2024, 1, 1), Ymd(2024, 1, 31)).empty());
}

// With no weekday chosen, every day matches. Day 3 matches Tuesday 7 May 2024. Clearing 3 makes
// AnySet false, which shows that day 9 was never stored.
TEST(YoubiCondition, NoneSelectedIsEveryDay) {
    TYoubiCondition days;
    EXPECT_FALSE(days.AnySet());
    for (TDate d = Ymd(2024, 5, 5); d < Ymd(2024, 5, 12); ++d) EXPECT_TRUE(days.Matches(d));
    days.SetDay(3, true);  // Tuesday
    days.SetDay(9, true);  // ignored
    EXPECT_TRUE(days.AnySet());
    EXPECT_TRUE(days.Matches(Ymd(2024, 5, 7)));
    EXPECT_FALSE(days.Matches(Ymd(2024, 5, 8)));
    days.SetDay(3, false);
    EXPECT_FALSE(days.AnySet());
    EXPECT_TRUE(days.Matches(Ymd(2024, 5, 8)));
}

}  // namespace
}  // namespace morivo
