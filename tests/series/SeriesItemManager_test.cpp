#include "series/SeriesItemManager.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <pthread.h>

#include <functional>
#include <vector>

#include "SeriesTestSupport.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"

namespace morivo {
namespace {

using test::TFixedCondition;
using test::Ymd;

const std::string kHolidays = std::string(MORIVO_TEST_DATA_DIR) + "/holidays_good.txt";

class SeriesItemManagerTest : public ::testing::Test {
protected:
    SeriesItemManagerTest() : manager(kHolidays) {}

    // A new item of the document falling on the given dates (every date when none).
    TSeriesItem* AddItem(const std::string& name, std::set<TDate> dates = {}) {
        TSeriesItem* item = items.AddNew();
        item->SetName(name);
        auto condition = dates.empty() ? std::make_unique<TFixedCondition>(true)
                                       : std::make_unique<TFixedCondition>(std::move(dates));
        conditions.push_back(condition.get());
        item->AddCondition(std::move(condition));
        return item;
    }
    TDayConditionNode* AddDayCondition(TSeriesItem* item) {
        auto node = std::make_unique<TDayConditionNode>();
        auto* pointer = node.get();
        item->AddCondition(std::move(node));
        return pointer;
    }
    // A new item whose condition refers to `referred` with the delta.
    TDayConditionNode* AddReferringItem(const std::string& name, TSeriesItem* referred, std::int32_t delta) {
        TSeriesItem* item = items.AddNew();
        item->SetName(name);
        TDayConditionNode* node = AddDayCondition(item);
        node->SetKind(static_cast<std::int32_t>(TDayConditionKind::Reference));
        node->SetReferItem(referred);
        node->SetReferItemDelta(delta);
        return node;
    }
    void Register() {
        manager.Reset();
        manager.AddItemList(items);
    }
    std::vector<std::string> Labels(TDate date) {
        std::vector<std::string> labels;
        for (const auto& entry : manager.GetItems(date)) labels.push_back(entry.Label);
        return labels;
    }

    TSeriesItemManager manager;
    TSeriesItemList items;
    std::vector<TFixedCondition*> conditions;  // the first condition of each item
};

TEST_F(SeriesItemManagerTest, NothingOnADateGivesTheEmptyList) {
    Register();
    const auto& first = manager.GetItems(Ymd(2024, 3, 5));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&first, &manager.GetItems(Ymd(2024, 3, 6)));
    EXPECT_EQ(manager.GetHolidayName(Ymd(2024, 3, 5)), "");
    EXPECT_FALSE(manager.IsHoliday(Ymd(2024, 3, 5)));
    EXPECT_FALSE(manager.HolidayProblem().has_value());
}

TEST_F(SeriesItemManagerTest, PublicHolidaysComeFirstAsDayNames) {
    AddItem("会議", {Ymd(2024, 1, 8)});
    TSeriesItem* hidden = AddItem("隠し", {Ymd(2024, 1, 8)});
    hidden->SetIsHidden(true);
    TSeriesItem* dayName = AddItem("記念日", {Ymd(2024, 1, 8)});
    dayName->SetIsShownAsDayName(true);
    Register();
    const TDate date = Ymd(2024, 1, 8);
    EXPECT_EQ(Labels(date), (std::vector<std::string>{"成人の日", "会議", "隠し", "記念日"}));
    EXPECT_EQ(manager.GetHolidayName(date), "成人の日");
    EXPECT_TRUE(manager.IsHoliday(date));
    EXPECT_TRUE(manager.IsPublicHolidays(manager.GetItems(date).front().Item));
    EXPECT_FALSE(manager.IsPublicHolidays(items.GetItem(0)));

    TSeriesLabelList plans = {{"既存", nullptr}};
    manager.GetPlanItems(plans, date);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[1].Label, "会議");
    TSeriesLabelList names;
    manager.GetDayNameItems(names, date);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Label, "成人の日");
    EXPECT_EQ(names[1].Label, "記念日");
}

TEST_F(SeriesItemManagerTest, UserDefinedHolidayCountsForLaterItemsThatAskForIt) {
    const TDate date = Ymd(2024, 3, 5);  // a Tuesday, no public holiday
    AddItem("1");
    AddItem("2");
    AddItem("休業日", {date})->SetIsHoliday(true);
    AddItem("4");
    Register();
    EXPECT_FALSE(manager.IsHolidayFor(true, 1, date));
    EXPECT_FALSE(manager.IsHolidayFor(true, 3, date));
    EXPECT_TRUE(manager.IsHolidayFor(true, 4, date));
    EXPECT_FALSE(manager.IsHolidayFor(false, 4, date));
    EXPECT_TRUE(manager.IsHolidayFor(false, 1, Ymd(2024, 2, 12)));  // public holidays count for everyone

    EXPECT_TRUE(manager.IsHoliday(date));
    EXPECT_EQ(manager.GetHolidayName(date), "");
    EXPECT_TRUE(manager.IsHolidayOrSunday(date));
    EXPECT_TRUE(manager.IsHolidayOrSunday(Ymd(2024, 3, 3)));
    EXPECT_FALSE(manager.IsHolidayOrSunday(Ymd(2024, 3, 4)));
}

TEST_F(SeriesItemManagerTest, ConditionsSeeUserDefinedHolidaysOfEarlierItemsOnly) {
    const TDate date = Ymd(2024, 3, 5);
    const auto addNotOnHoliday = [&](const std::string& name) {
        TSeriesItem* item = items.AddNew();
        item->SetName(name);
        TDayConditionNode* node = AddDayCondition(item);
        node->SetHolidayHandling(1);  // not on holidays
        node->SetUserDefinedHoliday(true);
        return item;
    };
    addNotOnHoliday("before");
    AddItem("休業日", {date})->SetIsHoliday(true);
    addNotOnHoliday("after");
    TSeriesItem* ignoring = addNotOnHoliday("after, public holidays only");
    static_cast<TDayConditionNode*>(ignoring->GetCondition(0))->SetUserDefinedHoliday(false);
    Register();
    EXPECT_EQ(Labels(date), (std::vector<std::string>{"before", "休業日", "after, public holidays only"}));
    EXPECT_EQ(Labels(Ymd(2024, 2, 12)), (std::vector<std::string>{"休日"}));
}

TEST_F(SeriesItemManagerTest, EachItemIsEvaluatedOncePerDate) {
    for (int i = 1; i <= 8; ++i) AddItem("item " + std::to_string(i));
    Register();
    const TDate date = Ymd(2024, 6, 1);
    // A question about one item evaluates that item only; the whole day
    // later takes its result over.
    EXPECT_TRUE(manager.IsItemOnDate(items.GetItem(4), date));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(conditions[static_cast<std::size_t>(i)]->Calls, i == 4 ? 1 : 0) << i;
    EXPECT_TRUE(manager.IsItemOnDate(items.GetItem(4), date));
    EXPECT_EQ(manager.GetItems(date).size(), 8u);
    EXPECT_EQ(manager.GetItems(date).size(), 8u);
    manager.IsHoliday(date);
    manager.GetHolidayName(date);
    for (const auto* condition : conditions) EXPECT_EQ(condition->Calls, 1);

    // A reset forgets the results.
    Register();
    manager.GetItems(date);
    for (const auto* condition : conditions) EXPECT_EQ(condition->Calls, 2);
}

TEST_F(SeriesItemManagerTest, PublicHolidayQuestionEvaluatesNoSeriesItem) {
    for (int i = 1; i <= 3; ++i) AddItem("item " + std::to_string(i));
    Register();
    EXPECT_TRUE(manager.IsHolidayFor(false, 3, Ymd(2024, 5, 3)));
    EXPECT_FALSE(manager.IsHolidayFor(false, 3, Ymd(2024, 5, 7)));
    for (const auto* condition : conditions) EXPECT_EQ(condition->Calls, 0);
    EXPECT_FALSE(manager.IsHolidayFor(true, 3, Ymd(2024, 5, 7)));  // no holiday item before item 3
    for (const auto* condition : conditions) EXPECT_EQ(condition->Calls, 0);
    // With a holiday item second, that item alone is needed.
    items.GetItem(1)->SetIsHoliday(true);
    Register();
    EXPECT_TRUE(manager.IsHolidayFor(true, 3, Ymd(2024, 5, 7)));
    EXPECT_EQ(conditions[0]->Calls, 0);
    EXPECT_EQ(conditions[1]->Calls, 1);
    EXPECT_EQ(conditions[2]->Calls, 0);
}

TEST_F(SeriesItemManagerTest, ItemNotRegisteredIsNeverOnADate) {
    TSeriesItem* item = AddItem("late");
    Register();
    TSeriesItem stranger;
    EXPECT_FALSE(manager.IsItemOnDate(&stranger, Ymd(2024, 6, 1)));
    EXPECT_TRUE(manager.IsItemOnDate(item, Ymd(2024, 6, 1)));
    manager.Reset();
    EXPECT_FALSE(manager.IsItemOnDate(item, Ymd(2024, 6, 2)));
    manager.AddItem(item);
    EXPECT_TRUE(manager.IsItemOnDate(item, Ymd(2024, 6, 2)));
}

TEST_F(SeriesItemManagerTest, LabelsAreFilledPerDate) {
    TSeriesItem* item = AddItem("あと%d日", {Ymd(2020, 1, 5), Ymd(2020, 1, 15)});
    item->SetHasBaseDate(true);
    item->SetBaseDate(Ymd(2020, 1, 10));
    Register();
    EXPECT_EQ(Labels(Ymd(2020, 1, 5)), std::vector<std::string>{"あと5日"});
    EXPECT_EQ(Labels(Ymd(2020, 1, 15)), std::vector<std::string>{"あと5日"});
}

TEST_F(SeriesItemManagerTest, FindNextDay) {
    TSeriesItem* item = AddItem("x", {Ymd(2024, 6, 10), Ymd(2099, 12, 31)});
    Register();
    EXPECT_EQ(manager.FindNextDay(item, 30, Ymd(2024, 6, 1)), 9);
    EXPECT_EQ(manager.FindNextDay(item, 8, Ymd(2024, 6, 1)), -1);
    EXPECT_EQ(manager.FindNextDay(item, 0, Ymd(2024, 6, 10)), 0);
    EXPECT_EQ(manager.FindNextDay(item, 0, Ymd(2024, 6, 9)), -1);
    EXPECT_EQ(conditions[0]->Calls, 10);  // 1 .. 10 June, each once
    EXPECT_EQ(manager.FindNextDay(item, 1000000, Ymd(2099, 12, 25)), 6);
    EXPECT_EQ(manager.FindNextDay(item, 1000000, Ymd(2100, 1, 1)), -1);
    EXPECT_EQ(manager.FindNextDay(item, 5, Ymd(1979, 12, 28)), -1);
}

TEST_F(SeriesItemManagerTest, DatesOutsideTheSpanHaveNothing) {
    AddItem("every day");
    Register();
    for (const TDate date : {MinCalendarDate - 1, MaxCalendarDate + 1, TDate(0), TDate(2000000)}) {
        EXPECT_TRUE(manager.GetItems(date).empty());
        EXPECT_FALSE(manager.IsHoliday(date));
        EXPECT_FALSE(manager.IsHolidayFor(true, 1, date));
        EXPECT_FALSE(manager.IsItemOnDate(items.GetItem(0), date));
        EXPECT_EQ(manager.GetHolidayName(date), "");
    }
    EXPECT_EQ(conditions[0]->Calls, 0);
    EXPECT_EQ(Labels(MinCalendarDate), (std::vector<std::string>{"元日", "every day"}));
    EXPECT_EQ(Labels(MaxCalendarDate), (std::vector<std::string>{"大晦日の試験", "every day"}));
}

TEST_F(SeriesItemManagerTest, WalksAtTheEndsOfTheSpanStopThere) {
    // 1980-01-01 is a holiday; moving it back by a day leaves the span.
    TDayConditionNode* node = AddDayCondition(items.AddNew());
    node->SetMonthText("1");
    node->SetDayText("1");
    node->SetHolidayHandling(6);
    TDayConditionNode* forward = AddDayCondition(items.AddNew());
    forward->SetDayText("31");
    forward->SetMonthText("12");
    forward->SetHolidayHandling(2);
    Register();
    for (TDate d = MinCalendarDate; d < MinCalendarDate + 5; ++d)
        EXPECT_EQ(manager.GetItems(d).size(), d == MinCalendarDate ? 1u : 0u);
    EXPECT_EQ(manager.GetItems(MaxCalendarDate).size(), 1u);  // only the holiday: the target moved out of the span
}

TEST_F(SeriesItemManagerTest, ReferencesToItselfOrLaterItemsFindNothing) {
    TDayConditionNode* selfReference = AddReferringItem("self", nullptr, 1);
    selfReference->SetReferItem(selfReference->GetOwnerItem());
    TDayConditionNode* laterReference = AddReferringItem("early", nullptr, 0);
    TSeriesItem* later = AddItem("later");
    laterReference->SetReferItem(later);
    Register();
    // Asking the later item first changes nothing for the earlier one.
    EXPECT_TRUE(manager.IsItemOnDate(later, Ymd(2024, 6, 3)));
    EXPECT_EQ(Labels(Ymd(2024, 6, 3)), std::vector<std::string>{"later"});
    EXPECT_EQ(Labels(Ymd(2099, 12, 30)), std::vector<std::string>{"later"});
}

TEST_F(SeriesItemManagerTest, ReferenceToAnEarlierItem) {
    TSeriesItem* meeting = AddItem("会議", {Ymd(2024, 5, 2)});  // Thursday before the holidays of 3..6 May
    TDayConditionNode* node = AddReferringItem("議事録", meeting, 2);
    TSeriesItem* minutes = node->GetOwnerItem();
    node->SetHolidayHandling(1);  // count weekdays that are not holidays
    for (int day = 2; day <= 6; ++day) node->SetWeekday(day, true);
    Register();
    EXPECT_EQ(manager.FindNextDay(minutes, 31, Ymd(2024, 5, 1)), 7);  // Tuesday 7th, Wednesday 8th
}

// Runs the work on a thread with a stack of the given size, so that a
// recursion as deep as a long chain of items crashes the test.
void RunOnStackOf(std::size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    auto* argument = const_cast<std::function<void()>*>(&work);
    const auto run = [](void* function) -> void* {
        (*static_cast<std::function<void()>*>(function))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, argument), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST_F(SeriesItemManagerTest, ALongChainOfReferencesNeedsNoDeepStack) {
    // Item k falls one day after item k - 1, item 0 on one date only.
    constexpr int kChain = 10'000;
    const TDate start = Ymd(2000, 1, 3);
    TSeriesItem* previous = AddItem("0", {start});
    std::vector<TSeriesItem*> chain{previous};
    for (int k = 1; k < kChain; ++k) {
        previous = AddReferringItem(std::to_string(k), previous, 1)->GetOwnerItem();
        chain.push_back(previous);
    }
    Register();
    // 256 KiB is far less than the chain would need evaluated recursively.
    RunOnStackOf(256 * 1024, [&] {
        EXPECT_TRUE(manager.IsItemOnDate(chain.back(), start + (kChain - 1)));
        EXPECT_FALSE(manager.IsItemOnDate(chain.back(), start + kChain));
        EXPECT_FALSE(manager.IsItemOnDate(chain[5000], start + 4999));
        EXPECT_TRUE(manager.IsItemOnDate(chain[5000], start + 5000));
    });
}

TEST_F(SeriesItemManagerTest, TwoWeeksOfALongChainKeepBitsOfThePairsTheyReach) {
    // A file whose item k falls one day after item k - 1 (ReferItemID = k - 1),
    // item 0 on the 1st of every month.  Two weeks of it, as an export asks
    // for them, reach item m on the dates from n - 1 - m days before the
    // first day to the last: n (n + 27) / 2 pairs, each item down dates of
    // its own.  Kept as result objects they took over 300 MB.
    constexpr int kChain = 3000;
    constexpr int kDays = 14;
    TSeriesItem* previous = items.AddNew();
    previous->SetName("0");
    AddDayCondition(previous)->SetDayText("1");
    for (int k = 1; k < kChain; ++k) previous = AddReferringItem(std::to_string(k), previous, 1)->GetOwnerItem();
    Register();
    const TDate first = Ymd(2026, 12, 14);  // no public holiday in the two weeks

    const std::size_t heapBefore = mallinfo2().uordblks;
    std::vector<std::vector<std::string>> found;
    for (int day = 0; day < kDays; ++day) found.push_back(Labels(first + day));
    const std::size_t heapGrowth = mallinfo2().uordblks - heapBefore;

    for (int day = 0; day < kDays; ++day) {
        std::vector<std::string> expected;
        for (int k = 0; k < kChain; ++k)
            if ((first + day - k).Day() == 1) expected.push_back(std::to_string(k));
        EXPECT_EQ(found[static_cast<std::size_t>(day)], expected) << day;
    }
    // Each pair once, and again where an evaluation abandoned for the stack's
    // sake is redone; the public holidays on the two weeks only.
    const std::uint64_t pairs = std::uint64_t{kChain} * (kChain + 27) / 2 + kDays;
    EXPECT_GE(manager.EvaluationCount(), pairs);
    EXPECT_LE(manager.EvaluationCount(), 2 * pairs);
    EXPECT_LT(heapGrowth, std::size_t{16} << 20);
}

TEST_F(SeriesItemManagerTest, ForgottenDaysAreEvaluatedAgainWithTheSameAnswers) {
    // Item 2 falls three days after item 1, so a day asks about days before it.
    TSeriesItem* meeting = AddItem("会議", {Ymd(2024, 6, 3), Ymd(2024, 7, 1)});
    AddReferringItem("議事録", meeting, 3);
    Register();
    std::vector<std::vector<std::string>> before;
    for (TDate day = Ymd(2024, 6, 1); day <= Ymd(2024, 7, 31); ++day) before.push_back(Labels(day));
    const std::uint64_t evaluations = manager.EvaluationCount();

    manager.ForgetDaysBefore(Ymd(2024, 7, 10));
    std::vector<std::vector<std::string>> after;
    for (TDate day = Ymd(2024, 6, 1); day <= Ymd(2024, 7, 31); ++day) after.push_back(Labels(day));
    EXPECT_EQ(after, before);
    EXPECT_GT(manager.EvaluationCount(), evaluations);  // the forgotten days were evaluated again
    EXPECT_EQ(before[5], (std::vector<std::string>{"議事録"}));  // 6 June
}

TEST_F(SeriesItemManagerTest, AnswersAboutReferredItemsDoNotOutliveAReset) {
    // The referring item is asked about on its own, ahead of the day's order:
    // that answer must not survive a reset that moves the referred item.
    TSeriesItem* meeting = AddItem("会議", {Ymd(2024, 6, 3)});
    AddItem("他");
    TSeriesItem* minutes = AddReferringItem("議事録", meeting, 1)->GetOwnerItem();
    Register();
    EXPECT_TRUE(manager.IsItemOnDate(minutes, Ymd(2024, 6, 4)));
    meeting->ClearConditions();
    meeting->AddCondition(std::make_unique<TFixedCondition>(std::set<TDate>{Ymd(2024, 6, 10)}));
    Register();
    EXPECT_FALSE(manager.IsItemOnDate(minutes, Ymd(2024, 6, 4)));
    EXPECT_TRUE(manager.IsItemOnDate(minutes, Ymd(2024, 6, 11)));
}

TEST_F(SeriesItemManagerTest, CountedDayCountFollowsChangedUserHolidaysAfterReset) {
    // Every second working day from Monday 3 June 2024, user holidays excluded.
    TSeriesItem* closed = AddItem("休業", {Ymd(2024, 6, 4)});
    closed->SetIsHoliday(true);
    TSeriesItem* rota = items.AddNew();
    rota->SetName("当番");
    TDayConditionNode* node = AddDayCondition(rota);
    node->SetKind(static_cast<std::int32_t>(TDayConditionKind::DayCount));
    node->SetDayCountStyle(0);
    node->SetDayCount(2);
    node->SetHolidayHandling(1);
    node->SetUserDefinedHoliday(true);
    node->SetDayCountBaseDate(Ymd(2024, 6, 3));
    for (int day = 2; day <= 6; ++day) node->SetWeekday(day, true);
    Register();
    EXPECT_EQ(manager.FindNextDay(rota, 10, Ymd(2024, 6, 4)), 2);  // 5th (1), 6th (2)
    // The closing day moves: after the reset the counts are made anew.
    conditions[0]->Calls = 0;
    closed->ClearConditions();
    closed->AddCondition(std::make_unique<TFixedCondition>(std::set<TDate>{Ymd(2024, 6, 5)}));
    Register();
    EXPECT_EQ(manager.FindNextDay(rota, 10, Ymd(2024, 6, 4)), 2);  // 4th (1), 6th (2)
    EXPECT_FALSE(manager.IsItemOnDate(rota, Ymd(2024, 6, 5)));
    EXPECT_TRUE(manager.IsItemOnDate(rota, Ymd(2024, 6, 10)));     // 7th (3), 10th (4)
}

TEST_F(SeriesItemManagerTest, MissingHolidaysFileIsReported) {
    TSeriesItemManager broken(std::string(MORIVO_TEST_DATA_DIR) + "/no_such_file.txt");
    ASSERT_TRUE(broken.HolidayProblem().has_value());
    EXPECT_EQ(broken.HolidayProblem()->LineNumber, 0);
    EXPECT_EQ(broken.ItemCount(), 1);
    EXPECT_TRUE(broken.GetItems(Ymd(2024, 1, 1)).empty());
}

}  // namespace
}  // namespace morivo
