/*
 * Tests a trial run of one item. The trial copies the tree's items from the top down to the tried
 * one, points reference conditions at those copies, and computes upcoming dates from them through
 * a holiday manager. Changes made through the trial touch only the copies, while tree changes not
 * yet applied already show in the copy.
 */
#include "series/SeriesTrial.h"

#include <gtest/gtest.h>

#include "SeriesTestSupport.h"

namespace morivo {
namespace {

using test::Ymd;

// Builds a day condition from day-of-month text such as "10".
std::unique_ptr<TDayConditionNode> DayOfMonth(const std::string& days) {
    auto node = std::make_unique<TDayConditionNode>();
    node->SetDayText(days);
    return node;
}

class SeriesTrialTest : public ::testing::Test {
protected:
    // The manager reads the holiday file shipped with the program's data.
    SeriesTrialTest() : manager_(MORIVO_SHIPPED_DATA_DIR "/holidays.txt") {
        a_ = list_.AddNew();
        a_->SetName("A");
        a_->AddCondition(DayOfMonth("10"));
        b_ = list_.AddNew();
        b_->SetName("B");
        // B's only condition refers to A one day later, so B falls on the 11th wherever A falls on
        // the 10th.
        auto reference = std::make_unique<TDayConditionNode>();
        reference->SetKind(static_cast<int>(TDayConditionKind::Reference));
        reference->SetReferItem(a_);
        reference->SetReferItemDelta(1);
        b_->AddCondition(std::move(reference));
        // C comes after B and has no conditions; it shows that items below the tried one are not
        // copied.
        c_ = list_.AddNew();
        c_->SetName("C");
        tree_.Bind(list_);
    }

    TSeriesItemList list_;
    TSeriesItem* a_;
    TSeriesItem* b_;
    TSeriesItem* c_;
    TSeriesItemTree tree_;
    TSeriesItemManager manager_;
};

TEST_F(SeriesTrialTest, CopiesTheItemsDownToTheTriedOneWithReferencesToTheCopies) {
    // Index 1 is B, so the copies hold A and B.
    TSeriesTrial trial(tree_, *tree_.ItemNode(1));
    EXPECT_EQ(trial.Item().Name(), "B");
    EXPECT_NE(&trial.Item(), b_);
    EXPECT_NE(trial.MapItem(a_), nullptr);
    EXPECT_NE(trial.MapItem(a_), a_);
    EXPECT_EQ(trial.MapItem(c_), nullptr);  // below the tried item
    const auto* copy = dynamic_cast<TDayConditionNode*>(trial.CopyOf(*tree_.ItemNode(1)->Child(0)));
    ASSERT_NE(copy, nullptr);
    // The reference is redirected to A's copy, not to the document's A.
    EXPECT_EQ(copy->ReferItem(), trial.MapItem(a_));
    EXPECT_EQ(copy->Owner(), &trial.Item());
    // A on the 10th plus one day gives the 11th of each month.
    EXPECT_EQ(trial.NextDates(manager_, Ymd(2027, 1, 1), 3, 366),
              (std::vector<TDate>{Ymd(2027, 1, 11), Ymd(2027, 2, 11), Ymd(2027, 3, 11)}));
}

// Values tried on the copy never reach the document's items, and a tree
// change not yet applied is what the trial sees.
TEST_F(SeriesTrialTest, TriedValuesStayInTheCopy) {
    // This is added to the tree but not applied to A.
    tree_.AddCondition(*tree_.ItemNode(0), DayOfMonth("20"));
    TSeriesTrial trial(tree_, *tree_.ItemNode(0));
    // This changes only the copy of A's first condition, from day 10 to 5.
    dynamic_cast<TDayConditionNode&>(*trial.CopyOf(*tree_.ItemNode(0)->Child(0))).SetDayText("5");
    trial.Add(*tree_.ItemNode(0), DayOfMonth("25"));
    // The 5th and 25th come from the trial, the 20th from the unapplied tree change; four dates
    // end at February 5.
    EXPECT_EQ(trial.NextDates(manager_, Ymd(2027, 1, 1), 4, 60),
              (std::vector<TDate>{Ymd(2027, 1, 5), Ymd(2027, 1, 20), Ymd(2027, 1, 25), Ymd(2027, 2, 5)}));
    EXPECT_EQ(a_->ConditionCount(), 1);
    EXPECT_EQ(dynamic_cast<TDayConditionNode&>(*a_->GetCondition(0)).GetDayText(), "10");
    // The manager is left without the copy's items.
    EXPECT_EQ(manager_.ItemCount(), 1);
    // The same trial with 3 as its last argument yields none of these dates.
    EXPECT_TRUE(trial.NextDates(manager_, Ymd(2027, 1, 1), 4, 3).empty());
}

}  // namespace
}  // namespace morivo
