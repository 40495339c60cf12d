#include "series/DayConditionNode.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace morivo {
namespace {

constexpr int kDaysPerWeek = 7;

enum class TWalkStep { Continue, Found, GiveUp };

// Visits from + step, from + 2 step, ... at most maxVisits dates; true when
// `visit` finds the date it looks for before it gives up.
template <class Visit>
bool Walk(TDate from, int step, int maxVisits, Visit visit) {
    TDate x = from;
    for (int visited = 0; visited < maxVisits; ++visited) {
        x += step;
        switch (visit(x)) {
            case TWalkStep::Found: return true;
            case TWalkStep::GiveUp: return false;
            case TWalkStep::Continue: break;
        }
    }
    return false;
}

// Day rule modes.
enum TDayHandling : std::int32_t {
    kDayPlain = 0,
    kDayNotOnHoliday = 1,
    kDayHolidayToNextDay = 2,
    kDayFirstWeekdayAfter = 3,
    kDayFirstWeekdayAfterHolidayToNextDay = 4,
    kDayFirstWeekdayAfterNotHoliday = 5,
    kDayHolidayToPreviousDay = 6,
    kDayLastWeekdayBefore = 7,
    kDayLastWeekdayBeforeHolidayToPreviousDay = 8,
    kDayLastWeekdayBeforeNotHoliday = 9,
};

// Week rule modes.
enum TWeekHandling : std::int32_t {
    kWeekPlain = 0,
    kWeekNotOnHoliday = 1,
    kWeekHolidayToNextDay = 2,
    kWeekHolidayToNextWorkday = 3,
    kWeekHolidayToNextWeek = 4,
    kWeekHolidayToPreviousDay = 5,
    kWeekHolidayToPreviousWorkday = 6,
    kWeekHolidayToPreviousWeek = 7,
};

// Counting styles.
enum TCountingStyle : std::int32_t { kCountWeekdays = 0, kCountWeekdaysNotHolidays = 1, kCountWeekdaysAndHolidays = 2 };

bool IsMondayToFriday(TDate date) {
    const int dayOfWeek = date.DayOfWeek();  // 1 Sunday .. 7 Saturday
    return dayOfWeek >= 2 && dayOfWeek <= 6;
}

std::uint32_t WeekdayBits(const TYoubiCondition& weekdays) {
    std::uint32_t bits = 0;
    for (int day = 1; day <= kDaysPerWeek; ++day)
        if (weekdays.GetDay(day)) bits |= 1u << day;
    return bits;
}

}  // namespace

// Keeps the callback and item index for the tests while one Match runs;
// restores the previous ones so that a nested Match of the same node (which
// the series manager never starts) could not leave them cleared.
class TDayConditionNode::TMatchScope {
public:
    TMatchScope(TDayConditionNode& node, TSeriesItemConditionCallback& callback, int itemIndex)
        : node_(node), savedCallback_(node.callback_), savedItemIndex_(node.itemIndex_) {
        node.callback_ = &callback;
        node.itemIndex_ = itemIndex;
    }
    ~TMatchScope() {
        node_.callback_ = savedCallback_;
        node_.itemIndex_ = savedItemIndex_;
    }
    TMatchScope(const TMatchScope&) = delete;
    TMatchScope& operator=(const TMatchScope&) = delete;

private:
    TDayConditionNode& node_;
    TSeriesItemConditionCallback* savedCallback_;
    int savedItemIndex_;
};

void TDayConditionNode::SetValues(const TDayConditionValues& values) {
    values_ = values;
    SetDayCountStyle(values.DayCountStyle);
}

bool TDayConditionNode::Match(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) {
    // The range limits the date itself only, not the dates a walk visits.
    if (values_.RangeStartEnabled && date < values_.RangeStart) return false;
    if (values_.RangeEndEnabled && date > values_.RangeEnd) return false;
    TMatchScope scope(*this, callback, itemIndex);
    return MatchKind(date);
}

bool TDayConditionNode::MatchKind(TDate date) {
    switch (static_cast<TDayConditionKind>(values_.Kind)) {
        case TDayConditionKind::DayOfMonth: return MatchDayRule(date);
        case TDayConditionKind::WeekOfMonth:
        case TDayConditionKind::Biweekly: return MatchWeekRule(date);
        case TDayConditionKind::Reference: return MatchReferenceRule(date);
        case TDayConditionKind::DayCount:
            return values_.DayCountStyle == static_cast<std::int32_t>(TDayCountStyle::CountedDays)
                       ? MatchCountedDayCount(date)
                       : MatchDayRule(date);
    }
    return false;
}

// ---- tests of one date ----

bool TDayConditionNode::DayMatches(TDate date) const {
    if (!values_.Month.Matches(date)) return false;
    if (values_.Kind == static_cast<std::int32_t>(TDayConditionKind::DayCount))
        return std::abs(date - values_.DayCountBaseDate) % Period() == 0;
    return values_.Day.Matches(date);
}

bool TDayConditionNode::WeekdayMatches(TDate date) const { return values_.Weekdays.Matches(date); }

bool TDayConditionNode::WeekMatches(TDate date) const {
    if (!values_.Month.Matches(date)) return false;
    if (values_.Kind == static_cast<std::int32_t>(TDayConditionKind::WeekOfMonth)) return values_.Week.Matches(date);
    const int days = date - values_.BiweekBaseDate;
    return days >= 0 && (days / kDaysPerWeek) % 2 == 0;
}

bool TDayConditionNode::IsHoliday(TDate date) const {
    assert(callback_ != nullptr && "holiday test outside Match");
    return callback_->IsHolidayFor(values_.UserDefinedHoliday, itemIndex_, date);
}

bool TDayConditionNode::IsWorkday(TDate date) const { return IsMondayToFriday(date) && !IsHoliday(date); }

bool TDayConditionNode::IsCounted(TDate date) const {
    switch (values_.HolidayHandling) {
        case kCountWeekdays: return WeekdayMatches(date);
        case kCountWeekdaysNotHolidays: return WeekdayMatches(date) && !IsHoliday(date);
        case kCountWeekdaysAndHolidays: return WeekdayMatches(date) || IsHoliday(date);
        default: return false;
    }
}

// ---- day rule (kind 0, kind 4 counting all days) ----

bool TDayConditionNode::MatchDayRule(TDate date) {
    switch (values_.HolidayHandling) {
        case kDayPlain: return DayMatches(date) && WeekdayMatches(date);
        case kDayNotOnHoliday: return DayMatches(date) && WeekdayMatches(date) && !IsHoliday(date);
        case kDayHolidayToNextDay: return MoveOffHolidays(date, -1);
        case kDayHolidayToPreviousDay: return MoveOffHolidays(date, +1);
        case kDayFirstWeekdayAfter: return NearestWeekday(date, -1);
        case kDayLastWeekdayBefore: return NearestWeekday(date, +1);
        case kDayFirstWeekdayAfterNotHoliday: return NearestWeekdayNotHoliday(date, -1);
        case kDayLastWeekdayBeforeNotHoliday: return NearestWeekdayNotHoliday(date, +1);
        case kDayFirstWeekdayAfterHolidayToNextDay: return NearestWeekdayThenOffHoliday(date, -1);
        case kDayLastWeekdayBeforeHolidayToPreviousDay: return NearestWeekdayThenOffHoliday(date, +1);
        default: return false;
    }
}

// A target day on a holiday moves day by day until it leaves the holidays.
bool TDayConditionNode::MoveOffHolidays(TDate date, int step) {
    if (IsHoliday(date)) return false;
    if (DayMatches(date) && WeekdayMatches(date)) return true;
    return Walk(date, step, kMaxWalkSteps, [this](TDate x) {
        if (!IsHoliday(x)) return TWalkStep::GiveUp;
        return DayMatches(x) && WeekdayMatches(x) ? TWalkStep::Found : TWalkStep::Continue;
    });
}

// A target day moves to the nearest selected weekday; with one selected,
// the same weekday comes back within a week.
bool TDayConditionNode::NearestWeekday(TDate date, int step) {
    if (!WeekdayMatches(date)) return false;
    if (DayMatches(date)) return true;
    return Walk(date, step, kDaysPerWeek, [this](TDate x) {
        if (WeekdayMatches(x)) return TWalkStep::GiveUp;
        return DayMatches(x) ? TWalkStep::Found : TWalkStep::Continue;
    });
}

bool TDayConditionNode::NearestWeekdayNotHoliday(TDate date, int step) {
    if (IsHoliday(date) || !WeekdayMatches(date)) return false;
    if (DayMatches(date)) return true;
    return Walk(date, step, kMaxWalkSteps, [this](TDate x) {
        if (WeekdayMatches(x) && !IsHoliday(x)) return TWalkStep::GiveUp;
        return DayMatches(x) ? TWalkStep::Found : TWalkStep::Continue;
    });
}

// Looks behind the selected weekday `from`, which lands on the date being
// matched, for a target day.  The days up to the previous selected weekday
// are its targets; that weekday lands on the same date too when it and every
// day after it up to `from` are holidays, and so on.
bool TDayConditionNode::WalkBehindWeekday(TDate from, int step) {
    bool allHolidays = true;
    return Walk(from, step, kMaxWalkSteps, [this, &allHolidays](TDate z) {
        allHolidays = allHolidays && IsHoliday(z);
        if (WeekdayMatches(z) && !allHolidays) return TWalkStep::GiveUp;
        return DayMatches(z) ? TWalkStep::Found : TWalkStep::Continue;
    });
}

// The nearest selected weekday, then off a holiday by one day or more.
bool TDayConditionNode::NearestWeekdayThenOffHoliday(TDate date, int step) {
    if (IsHoliday(date)) return false;
    if (WeekdayMatches(date)) return DayMatches(date) || WalkBehindWeekday(date, step);
    // Any other working day is where a selected weekday on a holiday moved
    // to, across the holidays that follow it.
    TDate x = date + step;
    for (int visited = 1; visited < kDaysPerWeek && IsHoliday(x) && !WeekdayMatches(x); ++visited) x += step;
    return WeekdayMatches(x) && IsHoliday(x) && (DayMatches(x) || WalkBehindWeekday(x, step));
}

// ---- week rule (kinds 1 and 2) ----

bool TDayConditionNode::MatchWeekRule(TDate date) {
    const bool selected = WeekMatches(date) && WeekdayMatches(date);
    switch (values_.HolidayHandling) {
        case kWeekPlain: return selected;
        case kWeekNotOnHoliday: return selected && !IsHoliday(date);
        default: break;
    }
    if (values_.HolidayHandling < kWeekHolidayToNextDay || values_.HolidayHandling > kWeekHolidayToPreviousWeek)
        return false;
    if (selected && !IsHoliday(date)) return true;
    const auto isTarget = [this](TDate x) { return WeekMatches(x) && WeekdayMatches(x); };
    switch (values_.HolidayHandling) {
        case kWeekHolidayToNextDay:
        case kWeekHolidayToPreviousDay: {
            if (IsHoliday(date)) return false;
            const int step = values_.HolidayHandling == kWeekHolidayToNextDay ? -1 : +1;
            return Walk(date, step, kMaxWalkSteps, [&](TDate x) {
                if (!IsHoliday(x)) return TWalkStep::GiveUp;
                return isTarget(x) ? TWalkStep::Found : TWalkStep::Continue;
            });
        }
        case kWeekHolidayToNextWorkday:
        case kWeekHolidayToPreviousWorkday: {
            if (!IsWorkday(date)) return false;
            const int step = values_.HolidayHandling == kWeekHolidayToNextWorkday ? -1 : +1;
            return Walk(date, step, kMaxWalkSteps, [&](TDate x) {
                if (IsWorkday(x)) return TWalkStep::GiveUp;
                return isTarget(x) && IsHoliday(x) ? TWalkStep::Found : TWalkStep::Continue;
            });
        }
        case kWeekHolidayToNextWeek:
        case kWeekHolidayToPreviousWeek: {
            if (!WeekdayMatches(date) || IsHoliday(date)) return false;
            const int step = values_.HolidayHandling == kWeekHolidayToNextWeek ? -kDaysPerWeek : kDaysPerWeek;
            return Walk(date, step, kMaxWalkSteps, [&](TDate x) {
                if (!IsHoliday(x)) return TWalkStep::GiveUp;
                return isTarget(x) ? TWalkStep::Found : TWalkStep::Continue;
            });
        }
        default: return false;
    }
}

// ---- reference rule (kind 3) ----

// With delta n > 0 the date is the n-th counted day after a date of the
// referred item (which itself need not be counted); with n < 0 the n-th
// counted day before one, the date itself counting.
bool TDayConditionNode::MatchReferenceRule(TDate date) {
    if (values_.ReferItem == nullptr) return false;
    if (values_.ReferItemDelta == 0) return IsCounted(date) && callback_->IsItemOnDate(values_.ReferItem, date);
    const std::int64_t wanted = std::abs(static_cast<std::int64_t>(values_.ReferItemDelta));
    const int step = values_.ReferItemDelta > 0 ? -1 : +1;
    std::int64_t countedDays = 0;
    TDate x = date;
    // Every pass moves x by one day and x must stay in the span.
    for (int pass = 0; pass <= kCalendarDayCount; ++pass) {
        if (countedDays > wanted) return false;
        if (IsCounted(x)) ++countedDays;
        if (countedDays == 0) return false;
        x += step;
        if (!IsInCalendarSpan(x)) return false;
        if (countedDays == wanted && callback_->IsItemOnDate(values_.ReferItem, x)) return true;
    }
    return false;
}

// ---- day count rule (kind 4) counting counted days ----

bool TDayConditionNode::MatchCountedDayCount(TDate date) {
    if (date == values_.DayCountBaseDate) return true;
    if (!IsCounted(date)) return false;
    const TDate base = values_.DayCountBaseDate;
    const int counted = date > base ? CountCountedDays(base + 1, date) : CountCountedDays(date, base - 1);
    return counted % Period() == 0;
}

int TDayConditionNode::CountCountedDays(TDate first, TDate last) {
    const TDate spanFirst = std::max(first, MinCalendarDate);
    const TDate spanLast = std::min(last, MaxCalendarDate);
    int count = 0;
    if (first < MinCalendarDate) count += CountCountedWeekdays(first, std::min(last, MinCalendarDate - 1));
    if (last > MaxCalendarDate) count += CountCountedWeekdays(std::max(first, MaxCalendarDate + 1), last);
    if (spanFirst <= spanLast) {
        const TDate anchor = std::clamp(values_.DayCountBaseDate, MinCalendarDate, MaxCalendarDate);
        countedDays_.Rekey({callback_, callback_->Generation(), itemIndex_, anchor.Serial(), values_.HolidayHandling,
                            WeekdayBits(values_.Weekdays), values_.UserDefinedHoliday});
        count += countedDays_.CountInSpan(spanFirst, spanLast, [this](TDate x) { return IsCounted(x); });
    }
    return count;
}

// Outside the span no day is a holiday, so a day is counted exactly when its
// weekday is selected (for the three known styles).
int TDayConditionNode::CountCountedWeekdays(TDate first, TDate last) const {
    const std::int32_t style = values_.HolidayHandling;
    if (first > last || style < kCountWeekdays || style > kCountWeekdaysAndHolidays) return 0;
    const int days = last - first + 1;
    int selectedPerWeek = 0;
    for (int day = 0; day < kDaysPerWeek; ++day) selectedPerWeek += WeekdayMatches(first + day) ? 1 : 0;
    int count = days / kDaysPerWeek * selectedPerWeek;
    for (int day = days / kDaysPerWeek * kDaysPerWeek; day < days; ++day) count += WeekdayMatches(first + day) ? 1 : 0;
    return count;
}

}  // namespace morivo
