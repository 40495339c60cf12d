#pragma once
// The leaf of a condition tree: whether one date fits a pattern such as the
// 10th of every month, the second and fourth Tuesday, every other Monday,
// three days before another series item, or every fifth working day,
// optionally moved off holidays, limited to a date range, or used as an
// exclusion.

#include <cstdint>
#include <string>

#include "series/CountedDayTally.h"
#include "series/MatchExpr.h"
#include "series/SeriesItemCondition.h"
#include "series/YoubiCondition.h"

namespace morivo {

enum class TDayConditionKind : std::int32_t {
    DayOfMonth = 0,
    WeekOfMonth = 1,
    Biweekly = 2,
    Reference = 3,  // relative to another series item's dates
    DayCount = 4,   // every n days from a base date
};

enum class TDayCountStyle : std::int32_t {
    CountedDays = 0,  // count only counted days; HolidayHandling is the counting style
    AllDays = 1,      // count every day, show on the selected weekdays; HolidayHandling as for kind 0
};

class TDayConditionNode : public TSeriesItemCondition {
public:
    // Walks that move a date off holidays give up after this many steps.
    static constexpr int kMaxWalkSteps = 50;

    std::string GetDescription() const override;
    bool IsExclusion() const override { return exclusion_; }
    bool Match(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) override;

    TSeriesItem* GetOwnerItem() const { return Owner(); }

    // Months in which the node may hold; empty = every month.
    const TMonthMatchExpr& MonthExpr() const { return month_; }
    const std::string& GetMonthText() const { return month_.Text(); }
    void SetMonthText(std::string text) { month_.SetText(std::move(text)); }
    // Days of the month (kind 0).
    const TDayMatchExpr& DayExpr() const { return day_; }
    const std::string& GetDayText() const { return day_.Text(); }
    void SetDayText(std::string text) { day_.SetText(std::move(text)); }
    // Weeks of the month (kind 1).
    const TWeekMatchExpr& WeekExpr() const { return week_; }
    const std::string& GetWeekText() const { return week_.Text(); }
    void SetWeekText(std::string text) { week_.SetText(std::move(text)); }
    std::int32_t GetWeekCountMethod() const { return week_.CountMethod(); }
    void SetWeekCountMethod(std::int32_t method) { week_.SetCountMethod(method); }
    // Selected weekdays, 1 = Sunday .. 7 = Saturday; none selected = every day.
    const TYoubiCondition& Weekdays() const { return weekdays_; }
    bool GetWeekday(int dayOfWeek) const { return weekdays_.GetDay(dayOfWeek); }
    void SetWeekday(int dayOfWeek, bool on) { weekdays_.SetDay(dayOfWeek, on); }

    bool RangeStartEnabled() const { return rangeStartEnabled_; }
    void SetRangeStartEnabled(bool enabled) { rangeStartEnabled_ = enabled; }
    bool RangeEndEnabled() const { return rangeEndEnabled_; }
    void SetRangeEndEnabled(bool enabled) { rangeEndEnabled_ = enabled; }
    TDate RangeStart() const { return rangeStart_; }
    void SetRangeStart(TDate date) { rangeStart_ = date; }
    TDate RangeEnd() const { return rangeEnd_; }
    void SetRangeEnd(TDate date) { rangeEnd_ = date; }

    // The holiday handling mode (HolidayHandlingForDay, HolidayHandlingForWeek)
    // or, for kind 3 and kind 4 counting counted days, the counting style
    // (HolidayHandlingForRefer).
    std::int32_t HolidayHandling() const { return holidayHandling_; }
    void SetHolidayHandling(std::int32_t value) { holidayHandling_ = value; }
    bool Exclusion() const { return exclusion_; }
    void SetExclusion(bool exclusion) { exclusion_ = exclusion; }
    // Holiday tests also count earlier series items marked as holidays.
    bool UserDefinedHoliday() const { return userDefinedHoliday_; }
    void SetUserDefinedHoliday(bool on) { userDefinedHoliday_ = on; }
    // 0..4 (TDayConditionKind); any other value never matches.
    std::int32_t Kind() const { return kind_; }
    void SetKind(std::int32_t kind) { kind_ = kind; }

    // Start of the two-week rhythm (kind 2).
    TDate BiweekBaseDate() const { return biweekBaseDate_; }
    void SetBiweekBaseDate(TDate date) { biweekBaseDate_ = date; }

    // Kind 3: the item referred to (not owned) and the counted days after
    // (positive) or before (negative) its dates.
    TSeriesItem* ReferItem() const { return referItem_; }
    void SetReferItem(TSeriesItem* item) { referItem_ = item; }
    std::int32_t ReferItemDelta() const { return referItemDelta_; }
    void SetReferItemDelta(std::int32_t delta) { referItemDelta_ = delta; }
    // Index of ReferItem in the document's list, while the file is written or read.
    std::int32_t ReferItemID() const { return referItemId_; }
    void SetReferItemID(std::int32_t id) { referItemId_ = id; }

    // Kind 4: the period n (below 1 is taken as 1), its base date and style.
    std::int32_t DayCount() const { return dayCount_; }
    void SetDayCount(std::int32_t count) { dayCount_ = count; }
    TDate DayCountBaseDate() const { return dayCountBaseDate_; }
    void SetDayCountBaseDate(TDate date) { dayCountBaseDate_ = date; }
    std::int32_t DayCountStyle() const { return dayCountStyle_; }
    // Any value but 0 stores 1.
    void SetDayCountStyle(std::int32_t style) { dayCountStyle_ = style == 0 ? 0 : 1; }

private:
    class TMatchScope;

    bool MatchKind(TDate date);
    bool MatchDayRule(TDate date);
    bool MatchWeekRule(TDate date);
    bool MatchReferenceRule(TDate date);
    bool MatchCountedDayCount(TDate date);

    // Day rule walks; step -1 looks back for the target day that moved
    // forward onto the date, +1 looks ahead for one that moved backward.
    bool MoveOffHolidays(TDate date, int step);
    bool NearestWeekday(TDate date, int step);
    bool NearestWeekdayNotHoliday(TDate date, int step);
    bool NearestWeekdayThenOffHoliday(TDate date, int step);
    bool WalkBehindWeekday(TDate from, int step);

    // Tests of one date.
    bool DayMatches(TDate date) const;      // dm
    bool WeekdayMatches(TDate date) const;  // wd
    bool WeekMatches(TDate date) const;     // wm
    bool IsHoliday(TDate date) const;       // hol
    bool IsWorkday(TDate date) const;
    bool IsCounted(TDate date) const;
    std::int32_t Period() const { return dayCount_ < 1 ? 1 : dayCount_; }

    // Counted days in first..last; outside the span there are no holidays.
    int CountCountedDays(TDate first, TDate last);
    int CountCountedWeekdays(TDate first, TDate last) const;

    TMonthMatchExpr month_;
    TYoubiCondition weekdays_;
    bool rangeStartEnabled_ = false;
    bool rangeEndEnabled_ = false;
    TDate rangeStart_;
    TDate rangeEnd_;
    std::int32_t holidayHandling_ = 0;
    bool exclusion_ = false;
    bool userDefinedHoliday_ = false;
    std::int32_t kind_ = 0;
    TDayMatchExpr day_;
    TWeekMatchExpr week_;
    TDate biweekBaseDate_;
    TSeriesItem* referItem_ = nullptr;
    std::int32_t referItemDelta_ = 0;
    std::int32_t referItemId_ = 0;
    std::int32_t dayCount_ = 0;
    TDate dayCountBaseDate_;
    std::int32_t dayCountStyle_ = 0;

    // Kept during one Match for the holiday and reference tests.
    TSeriesItemConditionCallback* callback_ = nullptr;
    int itemIndex_ = 0;
    TCountedDayTally countedDays_;
};

}  // namespace morivo
