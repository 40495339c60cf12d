#include "series/DayConditionNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "SeriesTestSupport.h"
#include "series/SeriesItem.h"

namespace morivo {
namespace {

using test::TFakeCalendar;
using test::Ymd;

constexpr int kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4, kThursday = 5, kFriday = 6, kSaturday = 7;

void SelectWeekdays(TDayConditionNode& node, std::initializer_list<int> days) {
    for (int day : days) node.SetWeekday(day, true);
}

std::set<TDate> MatchingDates(TDayConditionNode& node, TFakeCalendar& calendar, TDate first, TDate last) {
    std::set<TDate> dates;
    for (TDate d = first; d <= last; ++d)
        if (node.Match(calendar, 1, d)) dates.insert(d);
    return dates;
}

// ---- the holiday modes against a forward model ----
//
// The node works backward from a date towards the target days that could
// have been moved onto it.  The model below moves every target day forward
// the way the user thinks of the modes; on a calendar with many holidays
// both must find the same dates.

constexpr TDate kModelFirst = Ymd(2023, 6, 1);
constexpr TDate kModelLast = Ymd(2025, 6, 30);
// Margins wider than the longest walk keep the compared dates' walks inside
// the modelled calendar.
constexpr TDate kCompareFirst = Ymd(2023, 9, 1);
constexpr TDate kCompareLast = Ymd(2025, 3, 31);

TFakeCalendar CalendarWithManyHolidays() {
    TFakeCalendar calendar;
    std::mt19937 random(20240607);
    for (TDate d = kModelFirst; d <= kModelLast; ++d)
        if (random() % 100 < 22) calendar.Holidays.insert(d);
    calendar.AddHolidays(Ymd(2024, 4, 27), 9);  // a long run
    return calendar;
}

using TDateTest = std::function<bool(TDate)>;

// The first of from, from + step, ... (at most maxSteps steps) that passes.
std::optional<TDate> FirstFrom(TDate from, int step, int maxSteps, const TDateTest& passes) {
    for (int k = 0; k <= maxSteps; ++k)
        if (passes(from + k * step)) return from + k * step;
    return std::nullopt;
}

struct TModel {
    TDateTest isTarget;                                   // the target days
    std::function<std::optional<TDate>(TDate)> landing;  // where a target is shown
};

std::set<TDate> ModelDates(const TModel& model) {
    std::set<TDate> dates;
    for (TDate t = kModelFirst; t <= kModelLast; ++t)
        if (model.isTarget(t))
            if (const auto shown = model.landing(t)) dates.insert(*shown);
    std::set<TDate> compared;
    for (TDate d : dates)
        if (d >= kCompareFirst && d <= kCompareLast) compared.insert(d);
    return compared;
}

struct TNodeSetup {
    const char* name;
    std::function<void(TDayConditionNode&)> apply;
};

using TModeModels = std::initializer_list<std::pair<std::int32_t, TModel>>;

// For each holiday handling mode: the node set up with it finds the model's dates.
void ExpectModesAgree(const TNodeSetup& setup, TModeModels modes, TFakeCalendar& calendar) {
    for (const auto& [mode, model] : modes) {
        TDayConditionNode node;
        setup.apply(node);
        node.SetHolidayHandling(mode);
        const auto expected = ModelDates(model);
        EXPECT_FALSE(expected.empty()) << setup.name << " mode " << mode;
        EXPECT_EQ(MatchingDates(node, calendar, kCompareFirst, kCompareLast), expected)
            << setup.name << " mode " << mode;
    }
}

TEST(DayConditionNodeModel, DayRuleModesAgreeWithMovingTargetsForward) {
    TFakeCalendar calendar = CalendarWithManyHolidays();
    const TNodeSetup setups[] = {
        {"1,15,z every weekday", [](auto& n) { n.SetDayText("1,15,z"); }},
        {"10 on Mondays", [](auto& n) { n.SetDayText("10"); SelectWeekdays(n, {kMonday}); }},
        {"5-7,20 Mon Wed Fri",
         [](auto& n) { n.SetDayText("5-7,20"); SelectWeekdays(n, {kMonday, kWednesday, kFriday}); }},
        {"March and April weekends", [](auto& n) { n.SetMonthText("3,4"); SelectWeekdays(n, {kSaturday, kSunday}); }},
        {"every 9 days from a base, Tuesdays",
         [](auto& n) {
             n.SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
             n.SetDayCountStyle(static_cast<std::int32_t>(TDayCountStyle::AllDays));
             n.SetDayCount(9);
             n.SetDayCountBaseDate(Ymd(2024, 1, 3));
             SelectWeekdays(n, {kTuesday});
         }},
    };
    const auto hol = [&calendar](TDate d) { return calendar.Holidays.count(d) != 0; };
    for (const auto& setup : setups) {
        TDayConditionNode probe;
        setup.apply(probe);
        const auto dm = [&probe](TDate d) {
            // The day test as the user reads it: month, and day of month or distance to the base.
            if (!probe.MonthExpr().Matches(d)) return false;
            if (probe.Kind() == static_cast<std::int32_t>(TDayConditionKind::DayCount))
                return std::abs(d - probe.DayCountBaseDate()) % probe.DayCount() == 0;
            return probe.DayExpr().Matches(d);
        };
        const auto wd = [&probe](TDate d) { return probe.Weekdays().Matches(d); };
        const auto dayAndWeekday = [&](TDate d) { return dm(d) && wd(d); };
        const auto notHoliday = [&](TDate d) { return !hol(d); };
        const auto weekdayNotHoliday = [&](TDate d) { return wd(d) && !hol(d); };
        // The nearest selected weekday, then on past holidays.
        const auto weekdayThenOffHoliday = [&](int step) {
            return [&, step](TDate t) -> std::optional<TDate> {
                const auto weekday = FirstFrom(t, step, 6, wd);
                return weekday ? FirstFrom(*weekday, step, 50, notHoliday) : std::nullopt;
            };
        };
        const TModeModels modes = {
            {0, {dayAndWeekday, [](TDate t) { return std::optional(t); }}},
            {1, {dayAndWeekday, [&](TDate t) { return hol(t) ? std::nullopt : std::optional(t); }}},
            {2, {dayAndWeekday, [&](TDate t) { return FirstFrom(t, +1, 50, notHoliday); }}},
            {6, {dayAndWeekday, [&](TDate t) { return FirstFrom(t, -1, 50, notHoliday); }}},
            {3, {dm, [&](TDate t) { return FirstFrom(t, +1, 6, wd); }}},
            {7, {dm, [&](TDate t) { return FirstFrom(t, -1, 6, wd); }}},
            {5, {dm, [&](TDate t) { return FirstFrom(t, +1, 50, weekdayNotHoliday); }}},
            {9, {dm, [&](TDate t) { return FirstFrom(t, -1, 50, weekdayNotHoliday); }}},
            {4, {dm, weekdayThenOffHoliday(+1)}},
            {8, {dm, weekdayThenOffHoliday(-1)}},
        };
        ExpectModesAgree(setup, modes, calendar);
    }
}

TEST(DayConditionNodeModel, WeekRuleModesAgreeWithMovingTargetsForward) {
    TFakeCalendar calendar = CalendarWithManyHolidays();
    const TNodeSetup setups[] = {
        {"2nd and 4th Tuesday",
         [](auto& n) { n.SetKind(1); n.SetWeekText("2,4"); SelectWeekdays(n, {kTuesday}); }},
        {"last Monday and Thursday",
         [](auto& n) { n.SetKind(1); n.SetWeekText("z"); SelectWeekdays(n, {kMonday, kThursday}); }},
        {"ISO week 1 Friday",
         [](auto& n) { n.SetKind(1); n.SetWeekText("1"); n.SetWeekCountMethod(1); SelectWeekdays(n, {kFriday}); }},
        {"biweekly Wednesday and Saturday",
         [](auto& n) {
             n.SetKind(2);
             n.SetBiweekBaseDate(Ymd(2023, 7, 3));
             SelectWeekdays(n, {kWednesday, kSaturday});
         }},
    };
    const auto hol = [&calendar](TDate d) { return calendar.Holidays.count(d) != 0; };
    const auto notHoliday = [&](TDate d) { return !hol(d); };
    const auto workday = [&](TDate d) { return d.DayOfWeek() >= kMonday && d.DayOfWeek() <= kFriday && !hol(d); };
    for (const auto& setup : setups) {
        TDayConditionNode probe;
        setup.apply(probe);
        const auto target = [&probe](TDate d) {
            if (!probe.MonthExpr().Matches(d) || !probe.Weekdays().Matches(d)) return false;
            if (probe.Kind() == 1) return probe.WeekExpr().Matches(d);
            const int days = d - probe.BiweekBaseDate();
            return days >= 0 && days / 7 % 2 == 0;
        };
        // Off a holiday onto the first date that passes, a target that is no holiday stays.
        const auto offHoliday = [&](int step, int maxSteps, TDateTest passes) {
            return [&, step, maxSteps, passes](TDate t) {
                return hol(t) ? FirstFrom(t + step, step, maxSteps - 1, passes) : std::optional(t);
            };
        };
        const TModeModels modes = {
            {0, {target, [](TDate t) { return std::optional(t); }}},
            {1, {target, [&](TDate t) { return hol(t) ? std::nullopt : std::optional(t); }}},
            {2, {target, offHoliday(+1, 50, notHoliday)}},
            {5, {target, offHoliday(-1, 50, notHoliday)}},
            {3, {target, offHoliday(+1, 50, workday)}},
            {6, {target, offHoliday(-1, 50, workday)}},
            {4, {target, offHoliday(+7, 50, notHoliday)}},
            {7, {target, offHoliday(-7, 50, notHoliday)}},
        };
        ExpectModesAgree(setup, modes, calendar);
    }
}

// ---- single cases ----

class DayConditionNodeTest : public ::testing::Test {
protected:
    bool Matches(TDate date) { return node.Match(calendar, 1, date); }

    TDayConditionNode node;
    TFakeCalendar calendar;
};

TEST_F(DayConditionNodeTest, NewNodeMatchesEveryDay) {
    EXPECT_TRUE(Matches(Ymd(2024, 2, 29)));
    EXPECT_FALSE(node.IsExclusion());
    node.SetExclusion(true);
    EXPECT_TRUE(node.IsExclusion());
}

// All values at once: the node matches by them and gives them back, its
// own switch aside; a day count style other than 0 is stored as 1.
TEST_F(DayConditionNodeTest, TakesAndGivesAllValuesAtOnce) {
    TDayConditionValues values;
    values.Kind = static_cast<std::int32_t>(TDayConditionKind::DayCount);
    values.Month.SetText("2");
    values.DayCount = 3;
    values.DayCountBaseDate = Ymd(2024, 2, 1);
    values.DayCountStyle = 5;
    values.Exclusion = true;
    node.SetDisabled(true);
    node.SetValues(values);
    EXPECT_TRUE(Matches(Ymd(2024, 2, 4)));
    EXPECT_FALSE(Matches(Ymd(2024, 2, 5)));
    EXPECT_FALSE(Matches(Ymd(2024, 3, 2)));
    EXPECT_TRUE(node.IsExclusion());
    EXPECT_TRUE(node.Disabled());
    values.DayCountStyle = 1;
    EXPECT_TRUE(node.Values() == values);
}

TEST_F(DayConditionNodeTest, RangeLimitsTheDateNotTheWalk) {
    // Target the 10th; a holiday on Saturday the 10th and Sunday the 11th moves it to Monday the 12th.
    node.SetDayText("10");
    node.SetHolidayHandling(2);
    calendar.AddHolidays(Ymd(2024, 2, 10), 2);
    EXPECT_TRUE(Matches(Ymd(2024, 2, 12)));
    node.SetRangeStartEnabled(true);
    node.SetRangeStart(Ymd(2024, 2, 11));
    EXPECT_TRUE(Matches(Ymd(2024, 2, 12)));  // the walk leaves the range, the date does not
    node.SetRangeStart(Ymd(2024, 2, 13));
    EXPECT_FALSE(Matches(Ymd(2024, 2, 12)));
    node.SetRangeStartEnabled(false);
    node.SetRangeEndEnabled(true);
    node.SetRangeEnd(Ymd(2024, 2, 11));
    EXPECT_FALSE(Matches(Ymd(2024, 2, 12)));
    EXPECT_EQ(calendar.HolidayQuestions, 2 * 3);  // no test at all outside the range
}

TEST_F(DayConditionNodeTest, HolidayWalkGivesUpAfterFiftyHolidays) {
    node.SetMonthText("3");
    node.SetDayText("1");
    node.SetHolidayHandling(2);
    const TDate target = Ymd(2024, 3, 1);
    calendar.AddHolidays(target, 50);  // the target and 49 more
    EXPECT_TRUE(Matches(target + 50));
    calendar.Holidays.insert(target + 50);  // now 50 more after the target
    EXPECT_FALSE(Matches(target + 51));
    // Backward, the same limit: 2024-04-20 is the 51st day after the 29th of
    // February, 2024-04-19 the 50th.
    node.SetHolidayHandling(6);
    node.SetMonthText("4");
    node.SetDayText("20");
    EXPECT_FALSE(Matches(target - 1));
    node.SetDayText("19");
    EXPECT_TRUE(Matches(target - 1));
}

TEST_F(DayConditionNodeTest, NearestWeekdayWalkGivesUpAfterFiftyDays) {
    node.SetMonthText("1");
    node.SetDayText("1");
    SelectWeekdays(node, {kMonday});
    node.SetHolidayHandling(5);
    // 2024-01-01 is a Monday; every Monday up to and including 2024-02-19 is a holiday.
    for (TDate monday = Ymd(2024, 1, 1); monday <= Ymd(2024, 2, 19); monday += 7) calendar.Holidays.insert(monday);
    EXPECT_FALSE(Matches(Ymd(2024, 2, 26)));  // 56 days after the 1st: too far
    calendar.Holidays.erase(Ymd(2024, 2, 19));
    EXPECT_TRUE(Matches(Ymd(2024, 2, 19)));  // 49 days after: found
}

TEST_F(DayConditionNodeTest, FirstWeekdayOnOrAfterTheDay) {
    node.SetDayText("1");
    SelectWeekdays(node, {kMonday});
    node.SetHolidayHandling(3);
    EXPECT_TRUE(Matches(Ymd(2024, 7, 1)));   // the 1st is a Monday
    EXPECT_FALSE(Matches(Ymd(2024, 7, 8)));
    EXPECT_TRUE(Matches(Ymd(2024, 8, 5)));   // 1 August is a Thursday
    EXPECT_FALSE(Matches(Ymd(2024, 8, 1)));
    node.SetHolidayHandling(7);
    EXPECT_TRUE(Matches(Ymd(2024, 7, 29)));  // last Monday on or before 1 August
}

TEST_F(DayConditionNodeTest, FirstWeekdayThenNextDayWhenItIsAHoliday) {
    node.SetDayText("1");
    SelectWeekdays(node, {kMonday});
    node.SetHolidayHandling(4);
    // 1 August 2024 is a Thursday; the next Monday, the 5th, is a holiday.
    calendar.Holidays.insert(Ymd(2024, 8, 5));
    EXPECT_FALSE(Matches(Ymd(2024, 8, 5)));
    EXPECT_TRUE(Matches(Ymd(2024, 8, 6)));
    EXPECT_FALSE(Matches(Ymd(2024, 8, 7)));
    // A run of holidays moves it further.
    calendar.Holidays.insert(Ymd(2024, 8, 6));
    EXPECT_FALSE(Matches(Ymd(2024, 8, 6)));
    EXPECT_TRUE(Matches(Ymd(2024, 8, 7)));
}

TEST_F(DayConditionNodeTest, TargetOnASelectedWeekdayThatIsAHolidayMoves) {
    // New Year's Day 2024 is a Monday: the first Monday on or after the 1st,
    // moved off the holiday, is Tuesday the 2nd.
    node.SetDayText("1");
    SelectWeekdays(node, {kMonday});
    node.SetHolidayHandling(4);
    calendar.Holidays = {Ymd(2024, 1, 1)};
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2023, 12, 25), Ymd(2024, 1, 31)),
              std::set<TDate>{Ymd(2024, 1, 2)});
    // Pay day: the last weekday on or before the 25th, the day before when
    // that is a holiday.  Friday 25 October 2024 as a holiday gives Thursday.
    node.SetDayText("25");
    SelectWeekdays(node, {kTuesday, kWednesday, kThursday, kFriday});
    node.SetHolidayHandling(8);
    calendar.Holidays = {Ymd(2024, 10, 25)};
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 10, 1), Ymd(2024, 10, 31)), std::set<TDate>{Ymd(2024, 10, 24)});
}

TEST_F(DayConditionNodeTest, MovedTargetLandsOnceAcrossAWorkingDay) {
    // Thursday 4 July 2024 -> Monday the 8th, a holiday -> Tuesday the 9th.
    // Wednesday the 10th is a holiday as well; Thursday the 11th gets nothing.
    node.SetDayText("4");
    SelectWeekdays(node, {kMonday});
    node.SetHolidayHandling(4);
    calendar.Holidays = {Ymd(2024, 7, 8), Ymd(2024, 7, 10)};
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 7, 1), Ymd(2024, 7, 31)), std::set<TDate>{Ymd(2024, 7, 9)});
}

TEST_F(DayConditionNodeTest, MovedTargetPassesSelectedWeekdaysThatAreHolidays) {
    // Targets on the 8th, weekdays Monday and Friday: Thursday 8 August 2024
    // -> Friday the 9th, a holiday like the weekend -> Monday the 12th.
    node.SetDayText("8");
    SelectWeekdays(node, {kMonday, kFriday});
    calendar.AddHolidays(Ymd(2024, 8, 9), 3);
    node.SetHolidayHandling(4);
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 8, 1), Ymd(2024, 8, 31)), std::set<TDate>{Ymd(2024, 8, 12)});
    // Backward: Sunday the 18th -> Friday the 16th; with the 12th .. 16th
    // holidays it moves on to Sunday the 11th.
    node.SetDayText("18");
    node.SetHolidayHandling(8);
    calendar.Holidays.clear();
    calendar.AddHolidays(Ymd(2024, 8, 12), 5);
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 8, 1), Ymd(2024, 8, 31)), std::set<TDate>{Ymd(2024, 8, 11)});
}

TEST_F(DayConditionNodeTest, TwoHolidayWeekendMovesToMonday) {
    // 2024-08-10 is a Saturday.
    node.SetDayText("10");
    node.SetHolidayHandling(2);
    calendar.AddHolidays(Ymd(2024, 8, 10), 2);
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 8, 1), Ymd(2024, 8, 31)), std::set<TDate>{Ymd(2024, 8, 12)});
}

TEST_F(DayConditionNodeTest, BiweeklyCountsWholeWeeksFromTheBase) {
    node.SetKind(static_cast<std::int32_t>(TDayConditionKind::Biweekly));
    const TDate base = Ymd(2024, 5, 1);  // a Wednesday
    node.SetBiweekBaseDate(base);
    SelectWeekdays(node, {kMonday});
    EXPECT_TRUE(Matches(base + 5));
    EXPECT_FALSE(Matches(base + 12));
    EXPECT_TRUE(Matches(base + 19));
    EXPECT_FALSE(Matches(base - 2));  // before the base never
}

TEST_F(DayConditionNodeTest, WeekRuleWithEmptyWeekText) {
    node.SetKind(static_cast<std::int32_t>(TDayConditionKind::WeekOfMonth));
    SelectWeekdays(node, {kTuesday});
    EXPECT_TRUE(Matches(Ymd(2024, 5, 7)));  // occurrence count: every selected weekday
    node.SetWeekCountMethod(1);
    EXPECT_FALSE(Matches(Ymd(2024, 5, 7)));  // ISO count: nothing
}

TEST_F(DayConditionNodeTest, UserDefinedHolidaysCountOnlyWhenAsked) {
    node.SetDayText("10");
    node.SetHolidayHandling(1);
    calendar.UserHolidays.insert(Ymd(2024, 6, 10));
    EXPECT_TRUE(Matches(Ymd(2024, 6, 10)));
    node.SetUserDefinedHoliday(true);
    EXPECT_FALSE(Matches(Ymd(2024, 6, 10)));
}

TEST_F(DayConditionNodeTest, UnknownKindOrHandlingNeverMatches) {
    node.SetKind(5);
    EXPECT_FALSE(Matches(Ymd(2024, 6, 10)));
    node.SetKind(0);
    node.SetHolidayHandling(10);
    EXPECT_FALSE(Matches(Ymd(2024, 6, 10)));
    node.SetKind(1);
    node.SetHolidayHandling(8);
    EXPECT_FALSE(Matches(Ymd(2024, 6, 10)));
}

// ---- reference rule ----

class ReferenceRuleTest : public DayConditionNodeTest {
protected:
    void SetUp() override {
        node.SetKind(static_cast<std::int32_t>(TDayConditionKind::Reference));
        node.SetReferItem(&referred);
        SelectWeekdays(node, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
    }
    std::set<TDate> Dates(TDate first, TDate last) { return MatchingDates(node, calendar, first, last); }

    TSeriesItem referred;
};

TEST_F(ReferenceRuleTest, CountsSelectedWeekdaysAfterTheReferredDate) {
    calendar.ItemDates[&referred] = {Ymd(2024, 8, 2)};  // a Friday
    node.SetReferItemDelta(2);
    EXPECT_EQ(Dates(Ymd(2024, 7, 20), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 8, 6)});  // Tuesday
    node.SetReferItemDelta(-2);
    EXPECT_EQ(Dates(Ymd(2024, 7, 20), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 7, 31)});  // Wednesday, Thursday
}

TEST_F(ReferenceRuleTest, ReferredDateItselfNeedNotBeCounted) {
    calendar.ItemDates[&referred] = {Ymd(2024, 8, 4)};  // a Sunday
    node.SetReferItemDelta(1);
    EXPECT_EQ(Dates(Ymd(2024, 7, 20), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 8, 5)});
    node.SetReferItemDelta(-1);
    EXPECT_EQ(Dates(Ymd(2024, 7, 20), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 8, 2)});
}

TEST_F(ReferenceRuleTest, CountingStyles) {
    calendar.ItemDates[&referred] = {Ymd(2024, 8, 2)};  // Friday
    calendar.Holidays = {Ymd(2024, 8, 5), Ymd(2024, 8, 10)};  // Monday, Saturday
    node.SetReferItemDelta(2);
    node.SetHolidayHandling(0);
    EXPECT_EQ(Dates(Ymd(2024, 8, 3), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 8, 6)});
    node.SetHolidayHandling(1);  // the Monday holiday is not counted
    EXPECT_EQ(Dates(Ymd(2024, 8, 3), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 8, 7)});
    node.SetHolidayHandling(2);  // holidays count even on unselected weekdays
    calendar.Holidays = {Ymd(2024, 8, 3)};
    EXPECT_EQ(Dates(Ymd(2024, 8, 3), Ymd(2024, 8, 20)), std::set<TDate>{Ymd(2024, 8, 5)});
    node.SetHolidayHandling(3);
    EXPECT_TRUE(Dates(Ymd(2024, 8, 3), Ymd(2024, 8, 20)).empty());
}

TEST_F(ReferenceRuleTest, DeltaZeroNeedsACountedDay) {
    calendar.ItemDates[&referred] = {Ymd(2024, 8, 2), Ymd(2024, 8, 3)};  // Friday, Saturday
    EXPECT_EQ(Dates(Ymd(2024, 8, 1), Ymd(2024, 8, 10)), std::set<TDate>{Ymd(2024, 8, 2)});
}

TEST_F(ReferenceRuleTest, NoReferredItemOrNoRoomInTheSpan) {
    node.SetReferItem(nullptr);
    node.SetReferItemDelta(1);
    EXPECT_FALSE(Matches(Ymd(2024, 8, 5)));
    node.SetReferItem(&referred);
    calendar.ItemDates[&referred] = {MinCalendarDate - 1};
    EXPECT_FALSE(Matches(MinCalendarDate));  // the walk may not leave the span
}

// ---- day count rule ----

TEST_F(DayConditionNodeTest, DayCountAllDaysCountsDistanceBothWays) {
    node.SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
    node.SetDayCountStyle(7);
    EXPECT_EQ(node.DayCountStyle(), 1);
    node.SetDayCount(10);
    node.SetDayCountBaseDate(Ymd(2024, 6, 15));
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 5, 20), Ymd(2024, 7, 10)),
              (std::set<TDate>{Ymd(2024, 5, 26), Ymd(2024, 6, 5), Ymd(2024, 6, 15), Ymd(2024, 6, 25),
                               Ymd(2024, 7, 5)}));
    node.SetMonthText("6");
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 5, 20), Ymd(2024, 7, 10)),
              (std::set<TDate>{Ymd(2024, 6, 5), Ymd(2024, 6, 15), Ymd(2024, 6, 25)}));
}

TEST_F(DayConditionNodeTest, DayCountBelowOneIsTakenAsOne) {
    node.SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
    node.SetDayCountBaseDate(Ymd(2024, 6, 15));
    for (const int count : {0, -3}) {
        node.SetDayCount(count);
        node.SetDayCountStyle(1);
        EXPECT_TRUE(Matches(Ymd(2024, 6, 17))) << count;
        node.SetDayCountStyle(0);
        EXPECT_TRUE(Matches(Ymd(2024, 6, 17))) << count;
    }
}

// The counted days between the base and the date, one by one.
int CountedBetween(TDate first, TDate last, const std::function<bool(TDate)>& counted) {
    int count = 0;
    for (TDate d = first; d <= last; ++d) count += counted(d) ? 1 : 0;
    return count;
}

struct CountedDayCountCase {
    const char* name;
    TDate base;
    TDate first, last;  // dates compared
    int style;
};

TEST_F(DayConditionNodeTest, DayCountOfCountedDaysAgreesWithCountingOneByOne) {
    calendar = CalendarWithManyHolidays();
    calendar.AddHolidays(Ymd(1980, 1, 1), 3);
    calendar.AddHolidays(Ymd(2099, 12, 29), 3);
    const CountedDayCountCase cases[] = {
        {"base inside, both sides", Ymd(2024, 3, 10), Ymd(2023, 7, 1), Ymd(2025, 5, 31), 0},
        {"not holidays", Ymd(2024, 3, 10), Ymd(2023, 7, 1), Ymd(2025, 5, 31), 1},
        {"with holidays", Ymd(2024, 3, 10), Ymd(2023, 7, 1), Ymd(2025, 5, 31), 2},
        {"base before the span", Ymd(1979, 11, 17), Ymd(1980, 1, 1), Ymd(1980, 3, 31), 1},
        {"base after the span", Ymd(2100, 2, 3), Ymd(2099, 10, 1), Ymd(2099, 12, 31), 2},
        {"dates outside the span", Ymd(1980, 1, 20), Ymd(1979, 12, 1), Ymd(1980, 2, 20), 1},
    };
    for (const auto& c : cases) {
        TDayConditionNode counter;
        counter.SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
        counter.SetDayCountStyle(0);
        counter.SetDayCount(3);
        counter.SetDayCountBaseDate(c.base);
        counter.SetHolidayHandling(c.style);
        SelectWeekdays(counter, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
        const auto hol = [&](TDate d) { return calendar.Holidays.count(d) != 0; };
        const auto wd = [&](TDate d) { return d.DayOfWeek() >= kMonday && d.DayOfWeek() <= kFriday; };
        const auto counted = [&](TDate d) {
            return c.style == 0 ? wd(d) : c.style == 1 ? wd(d) && !hol(d) : wd(d) || hol(d);
        };
        std::set<TDate> expected;
        for (TDate d = c.first; d <= c.last; ++d) {
            if (d == c.base) expected.insert(d);
            if (d == c.base || !counted(d)) continue;
            const int n = d > c.base ? CountedBetween(c.base + 1, d, counted) : CountedBetween(d, c.base - 1, counted);
            if (n % 3 == 0) expected.insert(d);
        }
        // Far dates first, so that the counts grow in both directions out of order.
        EXPECT_EQ(counter.Match(calendar, 1, c.last), expected.count(c.last) != 0) << c.name;
        EXPECT_EQ(MatchingDates(counter, calendar, c.first, c.last), expected) << c.name;
    }
}

TEST_F(DayConditionNodeTest, DayCountBaseDateAlwaysMatches) {
    node.SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
    node.SetDayCountStyle(0);
    node.SetDayCount(3);
    node.SetDayCountBaseDate(Ymd(2024, 6, 16));  // a Sunday
    SelectWeekdays(node, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
    EXPECT_EQ(MatchingDates(node, calendar, Ymd(2024, 6, 10), Ymd(2024, 6, 23)),
              (std::set<TDate>{Ymd(2024, 6, 12), Ymd(2024, 6, 16), Ymd(2024, 6, 19)}));
}

TEST_F(DayConditionNodeTest, DayCountFollowsChangedHolidaysAndSettings) {
    node.SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
    node.SetDayCountStyle(0);
    node.SetDayCount(2);
    node.SetHolidayHandling(1);
    node.SetDayCountBaseDate(Ymd(2024, 6, 3));  // a Monday
    SelectWeekdays(node, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
    EXPECT_TRUE(Matches(Ymd(2024, 6, 5)));
    // A new holiday on Tuesday the 4th counts once the answers are known to have changed.
    calendar.Holidays.insert(Ymd(2024, 6, 4));
    ++calendar.CurrentGeneration;
    EXPECT_FALSE(Matches(Ymd(2024, 6, 5)));
    EXPECT_TRUE(Matches(Ymd(2024, 6, 6)));
    // A changed setting is seen at once.
    node.SetHolidayHandling(0);
    EXPECT_TRUE(Matches(Ymd(2024, 6, 5)));
    node.SetWeekday(kTuesday, false);
    EXPECT_FALSE(Matches(Ymd(2024, 6, 5)));
    node.SetDayCountBaseDate(Ymd(2024, 6, 4));
    EXPECT_TRUE(Matches(Ymd(2024, 6, 6)));
}

}  // namespace
}  // namespace morivo
