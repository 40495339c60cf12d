#pragma once
// Helpers shared by the series tests: dates, a callback whose holidays and
// item dates the test sets, and a condition with a fixed answer.

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "lib/CalendarDate.h"
#include "series/SeriesItemCondition.h"

namespace morivo {

// Dates in failure messages as "yyyy/mm/dd".
inline void PrintTo(TDate date, std::ostream* out) { *out << DateToText(date); }

}  // namespace morivo

namespace morivo::test {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Holidays and item dates as the test sets them; counts the questions.
class TFakeCalendar : public TSeriesItemConditionCallback {
public:
    std::set<TDate> Holidays;
    std::set<TDate> UserHolidays;  // seen only with includeUserDefined
    std::map<const TSeriesItem*, std::set<TDate>> ItemDates;
    std::uint64_t CurrentGeneration = 1;
    int HolidayQuestions = 0;

    bool IsHolidayFor(bool includeUserDefined, int, TDate date) override {
        ++HolidayQuestions;
        return Holidays.count(date) != 0 || (includeUserDefined && UserHolidays.count(date) != 0);
    }
    bool IsItemOnDate(const TSeriesItem* item, TDate date) override {
        const auto found = ItemDates.find(item);
        return found != ItemDates.end() && found->second.count(date) != 0;
    }
    std::uint64_t Generation() const override { return CurrentGeneration; }

    void AddHolidays(TDate first, int days) {
        for (int i = 0; i < days; ++i) Holidays.insert(first + i);
    }
};

// Answers Match from a fixed set of dates (or always), and counts the calls.
class TFixedCondition : public TSeriesItemCondition {
public:
    explicit TFixedCondition(bool answer, bool exclusion = false) : answer_(answer), exclusion_(exclusion) {}
    TFixedCondition(std::set<TDate> dates, bool exclusion = false) : dates_(std::move(dates)), exclusion_(exclusion) {}

    std::string GetDescription() const override { return "fixed"; }
    bool IsExclusion() const override { return exclusion_; }
    bool Match(TSeriesItemConditionCallback&, int, TDate date) override {
        ++Calls;
        return dates_.empty() ? answer_ : dates_.count(date) != 0;
    }

    int Calls = 0;

private:
    bool answer_ = false;
    std::set<TDate> dates_;
    bool exclusion_ = false;
};

}  // namespace morivo::test
