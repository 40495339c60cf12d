#include "core/document/CountdownItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "series/DayConditionNode.h"
#include "series/SeriesItemList.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// "指定日かつ指定曜日（祝日なら翌日へずれる）"
constexpr std::int32_t kDayMovedToNextDayOnHoliday = 2;

// A real series manager over a holidays file with 2008/05/05 only, and one
// series item "定例会" on the 5th of every month, moved to the next day when
// the 5th is a holiday: in May 2008 it falls on the 6th.
class CountdownItemTest : public ::testing::Test {
protected:
    CountdownItemTest() : series_(MORIVO_TEST_DATA_DIR "/countdown_holidays.txt") {
        meeting_ = items_.AddNew();
        meeting_->SetName("定例会");
        auto day = std::make_unique<TDayConditionNode>();
        day->SetKind(static_cast<std::int32_t>(TDayConditionKind::DayOfMonth));
        day->SetDayText("5");
        day->SetHolidayHandling(kDayMovedToNextDayOnHoliday);
        meeting_->AddCondition(std::move(day));
        series_.AddItemList(items_);
    }

    TCountdownItem FixedCountdown(TDate target, std::int32_t limit) const {
        TCountdownItem item;
        item.TargetDate = target;
        item.SetLimit(limit);
        return item;
    }
    TCountdownItem SeriesCountdown(std::int32_t limit) const {
        TCountdownItem item;
        item.UseSeriesItem = true;
        item.SeriesItem = meeting_;
        item.SetLimit(limit);
        return item;
    }

    TSeriesItemManager series_;
    TSeriesItemList items_;
    TSeriesItem* meeting_ = nullptr;
};

TEST_F(CountdownItemTest, SeriesManagerPutsTheItemOffTheHoliday) {
    EXPECT_FALSE(series_.HolidayProblem().has_value());
    EXPECT_EQ(series_.FindNextDay(meeting_, 31, Ymd(2008, 5, 1)), 5);  // 2008/05/06
}

struct TCountdownCase {
    const char* name;
    bool useSeriesItem;
    TDate target;  // fixed targets only
    std::int32_t limit;
    bool everyYear;
    const char* caption;  // nullptr: no caption
    TDate today;
    std::optional<std::string> status;
    std::string listText;
};

TEST_F(CountdownItemTest, StatusAndListTexts) {
    const TCountdownCase cases[] = {
        {"fixed ahead", false, Ymd(2008, 5, 5), 100, false, nullptr, Ymd(2008, 5, 1), "2008/05/05まであと4日",
         "2008/05/05までの日数"},
        {"fixed ahead at the limit", false, Ymd(2008, 5, 5), 4, false, nullptr, Ymd(2008, 5, 1),
         "2008/05/05まであと4日", "2008/05/05までの日数"},
        {"fixed beyond the limit", false, Ymd(2008, 5, 5), 3, false, nullptr, Ymd(2008, 5, 1), std::nullopt,
         "2008/05/05までの日数"},
        {"fixed today", false, Ymd(2008, 5, 5), 0, false, nullptr, Ymd(2008, 5, 5), "今日は[2008/05/05]",
         "2008/05/05までの日数"},
        {"fixed past", false, Ymd(2008, 4, 1), 100, false, nullptr, Ymd(2008, 5, 5), std::nullopt,
         "2008/04/01までの日数"},
        {"every year, passed", false, Ymd(2007, 3, 1), 366, true, nullptr, Ymd(2008, 3, 2), "2009/03/01まであと364日",
         "2009/03/01までの日数"},
        {"every year, today", false, Ymd(2007, 3, 1), 100, true, nullptr, Ymd(2008, 3, 1), "今日は[2008/03/01]",
         "2008/03/01までの日数"},
        {"every year, not yet passed", false, Ymd(2009, 3, 1), 366, true, nullptr, Ymd(2008, 3, 2),
         "2009/03/01まであと364日", "2009/03/01までの日数"},
        {"caption with two date marks", false, Ymd(2008, 5, 5), 100, false, "%Dは%d、%Dに", Ymd(2008, 5, 3),
         "2008/05/05は%d、2008/05/05にまであと2日", "2008/05/05は%d、2008/05/05にまでの日数"},
        {"caption without date mark", false, Ymd(2008, 5, 5), 100, false, "連休", Ymd(2008, 5, 5), "今日は[連休]",
         "連休までの日数"},
        {"series today", true, {}, 100, false, nullptr, Ymd(2008, 5, 6), "今日は[定例会]", "定例会までの日数"},
        {"series today, limit 0", true, {}, 0, false, nullptr, Ymd(2008, 5, 6), "今日は[定例会]", "定例会までの日数"},
        {"series ahead", true, {}, 100, false, nullptr, Ymd(2008, 5, 5), "定例会まであと1日", "定例会までの日数"},
        {"series at the limit", true, {}, 29, false, nullptr, Ymd(2008, 5, 7), "定例会まであと29日",
         "定例会までの日数"},
        {"series not found within the limit", true, {}, 28, false, nullptr, Ymd(2008, 5, 7), std::nullopt,
         "定例会までの日数"},
        {"series caption found", true, {}, 100, false, "%Dの会", Ymd(2008, 5, 1), "2008/05/06の会まであと5日",
         "2008/05/06の会までの日数"},
        {"series caption not found", true, {}, 10, false, "%Dの会", Ymd(2008, 5, 7), std::nullopt,
         "???\?/?\?/??の会までの日数"},  // ????/??/??, escaped from trigraphs
        {"series after the span", true, {}, 100, false, "%D", Ymd(2099, 12, 20), std::nullopt,
         "???\?/?\?/??までの日数"},
    };
    for (const auto& c : cases) {
        TCountdownItem item = c.useSeriesItem ? SeriesCountdown(c.limit) : FixedCountdown(c.target, c.limit);
        item.EveryYear = c.everyYear;
        item.UseCaption = c.caption != nullptr;
        if (c.caption) item.Caption = c.caption;
        EXPECT_EQ(item.GetStatusText(series_, c.today), c.status) << c.name;
        EXPECT_EQ(item.GetListText(series_, c.today), c.listText) << c.name;
    }
}

TEST_F(CountdownItemTest, SeriesNameGoesOutAsStored) {
    meeting_->SetName("定例会(%d)");
    const TCountdownItem item = SeriesCountdown(100);
    EXPECT_EQ(item.GetStatusText(series_, Ymd(2008, 5, 6)), "今日は[定例会(%d)]");
}

TEST_F(CountdownItemTest, DisabledCountdownIsListedButNeverShown) {
    for (const bool useSeriesItem : {false, true}) {
        TCountdownItem item = useSeriesItem ? SeriesCountdown(100) : FixedCountdown(Ymd(2008, 5, 6), 100);
        item.Disabled = true;
        const std::string target = useSeriesItem ? "定例会" : "2008/05/06";
        EXPECT_EQ(item.GetStatusText(series_, Ymd(2008, 5, 6)), std::nullopt) << target;
        EXPECT_EQ(item.GetListText(series_, Ymd(2008, 5, 6)), target + "までの日数(無効)");
    }
}

TEST_F(CountdownItemTest, SeriesCountdownWithoutItemIsInvalid) {
    TCountdownItem item = SeriesCountdown(100);
    item.SeriesItem = nullptr;
    item.TargetDate = Ymd(2008, 5, 6);
    item.UseCaption = true;
    item.Caption = "%D";
    const TCountdownEvaluation evaluation = item.Evaluate(series_, Ymd(2008, 5, 6));
    EXPECT_EQ(evaluation.Text, "");
    EXPECT_EQ(evaluation.Days, 0);
    EXPECT_EQ(item.GetStatusText(series_, Ymd(2008, 5, 6)), std::nullopt);
    EXPECT_EQ(item.GetListText(series_, Ymd(2008, 5, 6)), "(無効な項目)");
}

TEST_F(CountdownItemTest, EvaluateGivesSignedDays) {
    const TCountdownItem past = FixedCountdown(Ymd(2008, 4, 1), 100);
    EXPECT_EQ(past.Evaluate(series_, Ymd(2008, 5, 5)).Days, -34);
    const TCountdownItem notFound = SeriesCountdown(10);
    EXPECT_EQ(notFound.Evaluate(series_, Ymd(2008, 5, 7)).Days, -1);
}

TEST_F(CountdownItemTest, NewCountdownCountsToToday) {
    const TDate before = TDate::Today();
    const TCountdownItem item;
    const TDate after = TDate::Today();
    EXPECT_TRUE(item.TargetDate == before || item.TargetDate == after);
    EXPECT_EQ(item.Limit(), 100);
    EXPECT_EQ(item.GetStatusText(series_, item.TargetDate), "今日は[" + DateToText(item.TargetDate) + "]");
}

struct TYearlyTargetCase {
    TDate target;
    TDate today;
    TDate expected;
};

TEST(CountdownItemYearlyTest, TwentyNinthOfFebruaryComesBackInLeapYears) {
    const TYearlyTargetCase cases[] = {
        {Ymd(2008, 2, 29), Ymd(2008, 1, 1), Ymd(2008, 2, 29)},
        {Ymd(2008, 2, 29), Ymd(2008, 2, 29), Ymd(2008, 2, 29)},
        {Ymd(2008, 2, 29), Ymd(2008, 3, 1), Ymd(2009, 2, 28)},
        {Ymd(2008, 2, 29), Ymd(2009, 2, 28), Ymd(2009, 2, 28)},
        {Ymd(2008, 2, 29), Ymd(2009, 3, 1), Ymd(2010, 2, 28)},
        {Ymd(2008, 2, 29), Ymd(2011, 3, 1), Ymd(2012, 2, 29)},
        {Ymd(2008, 2, 29), Ymd(2012, 2, 29), Ymd(2012, 2, 29)},
        {Ymd(2008, 2, 29), Ymd(2096, 3, 1), Ymd(2097, 2, 28)},
        {Ymd(1996, 2, 29), Ymd(2099, 12, 31), Ymd(2100, 2, 28)},  // 2100 is a common year
        {Ymd(2007, 3, 1), Ymd(2008, 3, 2), Ymd(2009, 3, 1)},
        {Ymd(2007, 12, 31), Ymd(2008, 1, 1), Ymd(2008, 12, 31)},
        {Ymd(1980, 1, 1), Ymd(2099, 12, 31), Ymd(2100, 1, 1)},
    };
    for (const auto& c : cases) {
        TCountdownItem item;
        item.TargetDate = c.target;
        item.EveryYear = true;
        EXPECT_EQ(item.TargetDayOn(c.today), c.expected)
            << DateToText(c.target) << " on " << DateToText(c.today) << ": " << DateToText(item.TargetDayOn(c.today));
        EXPECT_EQ(item.TargetDate, c.target);
        item.EveryYear = false;
        EXPECT_EQ(item.TargetDayOn(c.today), c.target);
    }
}

TEST(CountdownItemLimitTest, LimitIsClampedToTheSpan) {
    const struct {
        std::int64_t given;
        std::int32_t expected;
    } cases[] = {
        {0, 0},
        {366, 366},
        {-1, 0},
        {std::numeric_limits<std::int32_t>::min(), 0},
        {kMaxCountdownLimit, kMaxCountdownLimit},
        {std::numeric_limits<std::int32_t>::max(), kMaxCountdownLimit},
        {std::numeric_limits<std::int64_t>::max(), kMaxCountdownLimit},
    };
    for (const auto& c : cases) {
        TCountdownItem item;
        item.SetLimit(c.given);
        EXPECT_EQ(item.Limit(), c.expected) << c.given;
    }
}

TEST_F(CountdownItemTest, LargestLimitReachesAcrossTheSpan) {
    const TCountdownItem item = FixedCountdown(MaxCalendarDate, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(item.GetStatusText(series_, MinCalendarDate), "2099/12/31まであと43829日");
}

}  // namespace
}  // namespace morivo
