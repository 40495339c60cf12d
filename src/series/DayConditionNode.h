#pragma once
// The leaf of a condition tree: whether one date fits a pattern such as the
// 10th of every month, the second and fourth Tuesday, every other Monday,
// three days before another series item, or every fifth working day,
// optionally moved off holidays, limited to a date range, or used as an
// exclusion.

#include <cstdint>
#include <string>

#include "series/CountedDayTally.h"
#include "series/DayConditionValues.h"
#include "series/MatchExpr.h"
#include "series/SeriesItemCondition.h"
#include "series/YoubiCondition.h"

namespace morivo {

class TDayConditionNode : public TSeriesItemCondition {
public:
    // Walks that move a date off holidays give up after this many steps.
    static constexpr int kMaxWalkSteps = 50;

    std::string GetDescription() const override;
    bool IsExclusion() const override { return values_.Exclusion; }
    bool Match(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) override;

    TSeriesItem* GetOwnerItem() const { return Owner(); }

    // Every value at once (DayConditionValues.h); the switch Disabled is the
    // node's own.
    const TDayConditionValues& Values() const { return values_; }
    void SetValues(const TDayConditionValues& values);

    // The values one by one.
    const TMonthMatchExpr& MonthExpr() const { return values_.Month; }
    const std::string& GetMonthText() const { return values_.Month.Text(); }
    void SetMonthText(std::string text) { values_.Month.SetText(std::move(text)); }
    const TDayMatchExpr& DayExpr() const { return values_.Day; }
    const std::string& GetDayText() const { return values_.Day.Text(); }
    void SetDayText(std::string text) { values_.Day.SetText(std::move(text)); }
    const TWeekMatchExpr& WeekExpr() const { return values_.Week; }
    const std::string& GetWeekText() const { return values_.Week.Text(); }
    void SetWeekText(std::string text) { values_.Week.SetText(std::move(text)); }
    std::int32_t GetWeekCountMethod() const { return values_.Week.CountMethod(); }
    void SetWeekCountMethod(std::int32_t method) { values_.Week.SetCountMethod(method); }
    const TYoubiCondition& Weekdays() const { return values_.Weekdays; }
    bool GetWeekday(int dayOfWeek) const { return values_.Weekdays.GetDay(dayOfWeek); }
    void SetWeekday(int dayOfWeek, bool on) { values_.Weekdays.SetDay(dayOfWeek, on); }

    bool RangeStartEnabled() const { return values_.RangeStartEnabled; }
    void SetRangeStartEnabled(bool enabled) { values_.RangeStartEnabled = enabled; }
    bool RangeEndEnabled() const { return values_.RangeEndEnabled; }
    void SetRangeEndEnabled(bool enabled) { values_.RangeEndEnabled = enabled; }
    TDate RangeStart() const { return values_.RangeStart; }
    void SetRangeStart(TDate date) { values_.RangeStart = date; }
    TDate RangeEnd() const { return values_.RangeEnd; }
    void SetRangeEnd(TDate date) { values_.RangeEnd = date; }

    std::int32_t HolidayHandling() const { return values_.HolidayHandling; }
    void SetHolidayHandling(std::int32_t value) { values_.HolidayHandling = value; }
    bool Exclusion() const { return values_.Exclusion; }
    void SetExclusion(bool exclusion) { values_.Exclusion = exclusion; }
    bool UserDefinedHoliday() const { return values_.UserDefinedHoliday; }
    void SetUserDefinedHoliday(bool on) { values_.UserDefinedHoliday = on; }
    std::int32_t Kind() const { return values_.Kind; }
    void SetKind(std::int32_t kind) { values_.Kind = kind; }

    TDate BiweekBaseDate() const { return values_.BiweekBaseDate; }
    void SetBiweekBaseDate(TDate date) { values_.BiweekBaseDate = date; }

    TSeriesItem* ReferItem() const { return values_.ReferItem; }
    void SetReferItem(TSeriesItem* item) { values_.ReferItem = item; }
    std::int32_t ReferItemDelta() const { return values_.ReferItemDelta; }
    void SetReferItemDelta(std::int32_t delta) { values_.ReferItemDelta = delta; }
    // Index of ReferItem in the document's list, while the file is written or read.
    std::int32_t ReferItemID() const { return referItemId_; }
    void SetReferItemID(std::int32_t id) { referItemId_ = id; }

    std::int32_t DayCount() const { return values_.DayCount; }
    void SetDayCount(std::int32_t count) { values_.DayCount = count; }
    TDate DayCountBaseDate() const { return values_.DayCountBaseDate; }
    void SetDayCountBaseDate(TDate date) { values_.DayCountBaseDate = date; }
    std::int32_t DayCountStyle() const { return values_.DayCountStyle; }
    // Any value but 0 stores 1.
    void SetDayCountStyle(std::int32_t style) { values_.DayCountStyle = style == 0 ? 0 : 1; }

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
    std::int32_t Period() const { return values_.DayCount < 1 ? 1 : values_.DayCount; }

    // Counted days in first..last; outside the span there are no holidays.
    int CountCountedDays(TDate first, TDate last);
    int CountCountedWeekdays(TDate first, TDate last) const;

    TDayConditionValues values_;
    std::int32_t referItemId_ = 0;

    // Kept during one Match for the holiday and reference tests.
    TSeriesItemConditionCallback* callback_ = nullptr;
    int itemIndex_ = 0;
    TCountedDayTally countedDays_;
};

}  // namespace morivo
