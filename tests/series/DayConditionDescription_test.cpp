/*
 * Checks the one-line description a day condition node builds from its settings, one case per
 * combination of settings. Each case gets a fresh node through its setup function and compares
 * GetDescription with the whole expected text. The cases cover the day of month, week of month,
 * biweekly, reference and day count kinds and one unknown kind, along with the holiday handling
 * suffixes, the exclusion prefix and the date range part.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SeriesTestSupport.h"
#include "series/DayConditionNode.h"
#include "series/SeriesItem.h"

namespace morivo {
namespace {

using test::Ymd;

// Weekday numbers as SetWeekday takes them, with Sunday as 1 and Saturday as 7.
constexpr int kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4, kThursday = 5, kFriday = 6, kSaturday = 7;

void Select(TDayConditionNode& node, std::initializer_list<int> days) {
    for (int day : days) node.SetWeekday(day, true);
}
void SelectMondayToFriday(TDayConditionNode& node) {
    Select(node, {kMonday, kTuesday, kWednesday, kThursday, kFriday});
}

// SetKind takes a plain int32, so the enum is cast here; one case passes 9 directly to reach an
// unknown kind.
void SetKind(TDayConditionNode& node, TDayConditionKind kind) { node.SetKind(static_cast<std::int32_t>(kind)); }

// The name labels failures, and expected is the full line, trailing spaces included.
struct DescriptionCase {
    const char* name;
    std::function<void(TDayConditionNode&)> setup;
    std::string_view expected;
};

TEST(DayConditionDescription, ComposesTheLineFromTheSettings) {
    // It is static because the setup lambdas capture nothing, yet the reference cases hand its
    // address to the node; its name A appears quoted in their lines.
    static TSeriesItem referred;
    referred.SetName("A");
    using enum TDayConditionKind;
    // Unreadable day text falls back to the every-day line, like a new node. A month range of 1-12
    // drops out, leaving only the day part.
    const DescriptionCase cases[] = {
        {"new node", [](auto&) {}, "毎日(無条件)"},
        {"exclusion without settings", [](auto& n) { n.SetExclusion(true); }, "*除外対象* 毎日(無条件)"},
        {"day 10", [](auto& n) { n.SetDayText("10"); }, "10日  "},
        {"days in runs and the last day", [](auto& n) { n.SetDayText("1,2,5-7,9,z"); }, "1～2, 5～7, 9日, 末日  "},
        {"last day only", [](auto& n) { n.SetDayText("z"); }, "末日  "},
        {"unreadable day text", [](auto& n) { n.SetDayText("x"); }, "毎日(無条件)"},
        {"months, day and first Monday after",
         [](auto& n) { n.SetMonthText("4-6"); n.SetDayText("10"); Select(n, {kMonday}); n.SetHolidayHandling(3); },
         "4～6月  10日  以降で最初の月曜日"},
        {"single months and a run", [](auto& n) { n.SetMonthText("5,1-3,12"); }, "1～3, 5, 12月  "},
        {"all months say nothing", [](auto& n) { n.SetMonthText("1-12"); n.SetDayText("3"); }, "3日  "},
        {"two weekdays in the suffix",
         [](auto& n) { n.SetDayText("1"); Select(n, {kMonday, kTuesday}); n.SetHolidayHandling(5); },
         "1日  以降で最初の月, 火曜日（祝日なら次の月, 火曜日）"},
        {"last weekday before, previous weekday",
         [](auto& n) { n.SetDayText("25"); SelectMondayToFriday(n); n.SetHolidayHandling(9); },
         "25日  以前の最後の月～金曜日（祝日なら前の月～金曜日）"},
        {"weekdays without a day take no prefix", [](auto& n) { Select(n, {kFriday, kSaturday}); }, "金, 土曜日"},
        {"Monday to Saturday",
         [](auto& n) { Select(n, {kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday}); },
         "月～土曜日"},
        {"all seven weekdays",
         [](auto& n) {
             // With all seven weekdays selected, no weekday names appear in the line.
             Select(n, {kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday});
             n.SetDayText("2");
         },
         "2日  かつ"},
        {"user-defined holidays with a holiday suffix",
         [](auto& n) { n.SetDayText("10"); n.SetHolidayHandling(1); n.SetUserDefinedHoliday(true); },
         "10日  （祝日は除く） [ユーザー定義の祝日を含む]"},
        {"user-defined holidays without one",
         [](auto& n) { n.SetDayText("10"); n.SetHolidayHandling(3); n.SetUserDefinedHoliday(true); }, "10日  "},
        {"handling outside the table",
         [](auto& n) { n.SetDayText("10"); n.SetHolidayHandling(12); Select(n, {kSunday}); },
         "10日  日曜日"},
        {"2nd and 4th Tuesday",
         [](auto& n) { SetKind(n, WeekOfMonth); n.SetWeekText("2,4"); Select(n, {kTuesday}); }, "第2, 4  火曜 "},
        {"last ISO week",
         [](auto& n) { SetKind(n, WeekOfMonth); n.SetWeekText("z"); n.SetWeekCountMethod(1); }, "最終週   "},
        {"ISO weeks, next workday, user-defined holidays",
         [](auto& n) {
             // Week count method 1 adds the week sign after the numbers. Handling 3 with this kind
             // gives the next-workday note, followed by the user-defined holiday note.
             SetKind(n, WeekOfMonth);
             n.SetWeekText("1,2");
             n.SetWeekCountMethod(1);
             Select(n, {kMonday});
             n.SetHolidayHandling(3);
             n.SetUserDefinedHoliday(true);
         },
         "第1, 2週  月曜 祝日なら次の平日(月～金)にずれる [ユーザー定義の祝日を含む]"},
        {"third and last of any weekday",
         [](auto& n) { SetKind(n, WeekOfMonth); n.SetWeekText("3,z"); }, "第3, 最終  月～日曜 "},
        {"all five weeks", [](auto& n) { SetKind(n, WeekOfMonth); n.SetWeekText("1-5"); Select(n, {kWednesday}); },
         "水曜 "},
        {"no week text", [](auto& n) { SetKind(n, WeekOfMonth); Select(n, {kSaturday}); n.SetHolidayHandling(7); },
         "土曜 祝日なら前週にずれる"},
        {"biweekly",
         [](auto& n) {
             SetKind(n, Biweekly);
             // The base date is written as year/month/day with zero padding, 2024/05/06 here.
             n.SetBiweekBaseDate(Ymd(2024, 5, 6));
             Select(n, {kMonday});
             n.SetHolidayHandling(2);
             n.SetUserDefinedHoliday(true);
         },
         "2024/05/06からの隔週 月曜 [ユーザー定義の祝日を含む]"},
        {"reference two days before",
         [](auto& n) {
             SetKind(n, Reference);
             n.SetReferItem(&referred);
             // A delta of -2 reads as two days before, 3 as three days after and 0 as the referred
             // day itself. Handling 1 adds the note on which days are counted.
             n.SetReferItemDelta(-2);
             SelectMondayToFriday(n);
             n.SetHolidayHandling(1);
         },
         "予定 \"A\"から2日前 カウント対象: 月～金曜日(ただし祝日は数えない)"},
        {"reference on the day", [](auto& n) { SetKind(n, Reference); n.SetReferItem(&referred); }, "予定 \"A\"の日"},
        {"reference after, holidays counted",
         [](auto& n) {
             SetKind(n, Reference);
             n.SetReferItem(&referred);
             n.SetReferItemDelta(3);
             n.SetHolidayHandling(2);
             n.SetUserDefinedHoliday(true);
         },
         "予定 \"A\"から3日後(祝日は曜日無関係に数える) [ユーザー定義の祝日を含む]"},
        {"reference to nothing", [](auto& n) { SetKind(n, Reference); n.SetReferItemDelta(3); },
         "(参照アイテムが指定されていません)"},
        {"every day", [](auto& n) { SetKind(n, DayCount); n.SetDayCount(1); n.SetDayCountStyle(1); }, "毎日"},
        {"every 5 days, first Monday after, next day",
         [](auto& n) {
             SetKind(n, DayCount);
             // Count 5 gives the base-date line. Style 1 with Monday and handling 4 adds the
             // suffix for the first Monday after, moved to the next day on a holiday.
             n.SetDayCount(5);
             n.SetDayCountBaseDate(Ymd(2024, 1, 1));
             n.SetDayCountStyle(1);
             Select(n, {kMonday});
             n.SetHolidayHandling(4);
         },
         "2024/01/01を基準に5日に１日の該当日以降で最初の月曜日（祝日なら翌日）"},
        {"every 5 working days",
         [](auto& n) {
             SetKind(n, DayCount);
             n.SetDayCount(5);
             n.SetDayCountBaseDate(Ymd(2024, 1, 1));
             // Style 0 turns the selected weekdays and handling 1 into the note on which days are
             // counted, instead of a weekday suffix.
             n.SetDayCountStyle(0);
             SelectMondayToFriday(n);
             n.SetHolidayHandling(1);
         },
         "2024/01/01を基準に5日に１日 カウント対象: 月～金曜日(ただし祝日は数えない)"},
        {"one whole year", [](auto& n) {
             n.SetDayText("5");
             // A range of exactly 1 January to 31 December of one year shortens to that year,
             // placed in front of the line.
             n.SetRangeStartEnabled(true);
             n.SetRangeEndEnabled(true);
             n.SetRangeStart(Ymd(2024, 1, 1));
             n.SetRangeEnd(Ymd(2024, 12, 31));
         },
         "2024年 5日  "},
        {"two years give both dates", [](auto& n) {
             n.SetMonthText("3");
             // A range spanning two years keeps both dates, written after the month part.
             n.SetRangeStartEnabled(true);
             n.SetRangeEndEnabled(true);
             n.SetRangeStart(Ymd(2024, 1, 1));
             n.SetRangeEnd(Ymd(2025, 12, 31));
         },
         "3月   2024/01/01 から 2025/12/31 まで"},
        {"start only", [](auto& n) { n.SetRangeStartEnabled(true); n.SetRangeStart(Ymd(2024, 4, 1)); },
         "2024/04/01 から"},
        {"unknown kind keeps the range", [](auto& n) {
             // Kind 9 gives the unimplemented text, and the range end still follows it.
             n.SetKind(9);
             n.SetDayText("3");
             n.SetRangeEndEnabled(true);
             n.SetRangeEnd(Ymd(2024, 4, 1));
         },
         "(文字列表現が未実装の予定) 2024/04/01 まで"},
    };
    for (const auto& c : cases) {
        // A fresh node per case keeps one case's settings out of the next.
        TDayConditionNode node;
        c.setup(node);
        EXPECT_EQ(node.GetDescription(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace morivo
