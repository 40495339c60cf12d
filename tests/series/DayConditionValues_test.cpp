/*
 * Checks that TDayConditionValues::Normalize pulls each limited field into the range the editor
 * offers, that a second pass changes nothing, and that it leaves every other field alone. Each
 * table row is turned into values by ValuesOf, normalized, and compared through Describe, so a
 * failure prints every field by name instead of a bare inequality.
 */
#include "series/DayConditionValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "series/SeriesItem.h"

namespace morivo {
namespace {

// The values that Normalize limits, as a row of a table.
struct TLimited {
    std::int32_t Kind;
    std::int32_t CountMethod;
    // Written to DayCount, the period, which Normalize keeps within 1..999.
    std::int32_t DayCount;
    std::int32_t Delta;
    std::int32_t Style;
    std::int32_t Handling;
};

// Starts from a default TDayConditionValues and sets only the six limited fields, so two results
// differ in nothing else. The count method goes through Week.SetCountMethod, as Week holds it.
TDayConditionValues ValuesOf(const TLimited& row) {
    TDayConditionValues values;
    values.Kind = row.Kind;
    values.Week.SetCountMethod(row.CountMethod);
    values.DayCount = row.DayCount;
    values.ReferItemDelta = row.Delta;
    values.DayCountStyle = row.Style;
    values.HolidayHandling = row.Handling;
    return values;
}

// Lists the fields in TLimited's order, so an expected row and its result line up word for word in
// a failure message.
std::string Describe(const TDayConditionValues& values) {
    return "kind " + std::to_string(values.Kind) + ", method " + std::to_string(values.Week.CountMethod()) +
           ", period " + std::to_string(values.DayCount) + ", distance " + std::to_string(values.ReferItemDelta) +
           ", style " + std::to_string(values.DayCountStyle) + ", handling " + std::to_string(values.HolidayHandling);
}

// Kind codes as the table uses them; any code outside 0..4, such as 5, -1 or 9, comes back as
// kBiweek.
constexpr std::int32_t kDay = 0, kWeek = 1, kBiweek = 2, kRefer = 3, kCount = 4;

TEST(DayConditionValues, NormalizeKeepsToWhatTheEditorOffers) {
    const struct {
        TLimited given;
        TLimited expected;
    } cases[] = {
        // kind, week count method, period, distance, day count style, holiday handling
        {{kDay, 0, 2, 1, 0, 0}, {kDay, 0, 2, 1, 0, 0}},
        {{kCount, 0, 2, 1, 0, 0}, {kCount, 0, 2, 1, 0, 0}},
        {{5, 0, 2, 1, 0, 0}, {kBiweek, 0, 2, 1, 0, 0}},  // a kind the editor does not know
        {{-1, 0, 2, 1, 0, 0}, {kBiweek, 0, 2, 1, 0, 0}},
        {{kWeek, 1, 2, 1, 0, 0}, {kWeek, 1, 2, 1, 0, 0}},  // ISO 8601 weeks
        {{kWeek, 7, 2, 1, 0, 0}, {kWeek, 0, 2, 1, 0, 0}},
        {{kWeek, -1, 2, 1, 0, 0}, {kWeek, 0, 2, 1, 0, 0}},
        {{kDay, 0, 1, 1, 0, 0}, {kDay, 0, 1, 1, 0, 0}},  // the period: 1..999
        {{kDay, 0, 999, 1, 0, 0}, {kDay, 0, 999, 1, 0, 0}},
        {{kDay, 0, 0, 1, 0, 0}, {kDay, 0, 1, 1, 0, 0}},
        {{kDay, 0, -5, 1, 0, 0}, {kDay, 0, 1, 1, 0, 0}},
        {{kDay, 0, 1000, 1, 0, 0}, {kDay, 0, 999, 1, 0, 0}},
        {{kDay, 0, 2, 99, 0, 0}, {kDay, 0, 2, 99, 0, 0}},  // the distance: 99 before .. 99 after
        {{kDay, 0, 2, -99, 0, 0}, {kDay, 0, 2, -99, 0, 0}},
        {{kDay, 0, 2, 0, 0, 0}, {kDay, 0, 2, 0, 0, 0}},
        {{kDay, 0, 2, 100, 0, 0}, {kDay, 0, 2, 99, 0, 0}},
        {{kDay, 0, 2, INT32_MIN, 0, 0}, {kDay, 0, 2, -99, 0, 0}},
        {{kDay, 0, 2, 1, 1, 0}, {kDay, 0, 2, 1, 1, 0}},  // the day count style: 0 or 1
        {{kDay, 0, 2, 1, 4, 0}, {kDay, 0, 2, 1, 1, 0}},
        {{kDay, 0, 2, 1, -1, 0}, {kDay, 0, 2, 1, 1, 0}},
        // The holiday handling: an entry of the kind's list, ten for days,
        // eight for weeks, three counting styles.
        {{kDay, 0, 2, 1, 0, 9}, {kDay, 0, 2, 1, 0, 9}},
        {{kDay, 0, 2, 1, 0, 10}, {kDay, 0, 2, 1, 0, 0}},
        {{kDay, 0, 2, 1, 0, -1}, {kDay, 0, 2, 1, 0, 0}},
        {{kWeek, 0, 2, 1, 0, 7}, {kWeek, 0, 2, 1, 0, 7}},
        {{kBiweek, 0, 2, 1, 0, 8}, {kBiweek, 0, 2, 1, 0, 0}},
        {{9, 0, 2, 1, 0, 7}, {kBiweek, 0, 2, 1, 0, 7}},  // an unknown kind takes the week list
        {{9, 0, 2, 1, 0, 9}, {kBiweek, 0, 2, 1, 0, 0}},
        {{kRefer, 0, 2, 1, 0, 2}, {kRefer, 0, 2, 1, 0, 2}},
        {{kRefer, 0, 2, 1, 0, 3}, {kRefer, 0, 2, 1, 0, 0}},
        {{kCount, 0, 2, 1, 0, 5}, {kCount, 0, 2, 1, 0, 0}},  // counting counted days
        {{kCount, 0, 2, 1, 1, 5}, {kCount, 0, 2, 1, 1, 5}},  // counting all days
        {{kCount, 0, 2, 1, 7, 5}, {kCount, 0, 2, 1, 1, 5}},
        {{kCount, 0, 2, 1, 1, 10}, {kCount, 0, 2, 1, 1, 0}},
    };
    // Normalizing a copy of the result again must leave it equal. For example, kind 9 with
    // handling 7 becomes kBiweek with 7 kept, and the second pass then checks 7 against kBiweek's
    // eight-entry list and keeps it.
    for (const auto& c : cases) {
        TDayConditionValues values = ValuesOf(c.given);
        values.Normalize();
        // The streamed original row names the failing case.
        EXPECT_EQ(Describe(values), Describe(ValuesOf(c.expected))) << Describe(ValuesOf(c.given));
        TDayConditionValues again = values;
        again.Normalize();
        // Compares with operator== over the whole value, which also covers fields Describe does
        // not print.
        EXPECT_TRUE(again == values) << Describe(ValuesOf(c.given)) << ": a second pass changes more";
    }
}

// Fills the unlimited fields with values that look odd. These are texts with out-of-range numbers,
// a far-future date, a range whose start lies after its end, and a pointer to a local referred
// item. Normalize must return every one of them unchanged.
TEST(DayConditionValues, NormalizeLeavesTextsDatesFlagsAndTheReferredItem) {
    TSeriesItem referred;
    TDayConditionValues values;
    values.Kind = kRefer;
    values.Month.SetText("-2,z,x");
    values.Day.SetText("99");
    values.Week.SetText("7-");
    values.BiweekBaseDate = TDate(5);
    values.ReferItem = &referred;
    values.DayCount = 2;
    values.DayCountBaseDate = TDate::FromYmd(2150, 1, 1);
    values.Weekdays.SetDay(3, true);
    values.UserDefinedHoliday = values.RangeStartEnabled = values.RangeEndEnabled = values.Exclusion = true;
    values.RangeStart = TDate::FromYmd(2030, 1, 1);
    values.RangeEnd = TDate::FromYmd(2020, 1, 1);
    // A copy taken before Normalize, so the comparison covers every field at once.
    const TDayConditionValues given = values;
    values.Normalize();
    EXPECT_TRUE(values == given);
}

}  // namespace
}  // namespace morivo
