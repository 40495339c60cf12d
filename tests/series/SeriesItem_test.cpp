/*
 * Tests how a series item decides a match from its top-level conditions, how it fills day
 * distances into its label, and how it accepts or refuses condition nodes depending on their
 * owner. It also tests how the item list keeps and reorders items. Conditions are TFixedCondition
 * nodes whose call counts show which ones the item asked, and a TFakeCalendar serves as the
 * callback.
 */
#include "series/SeriesItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "SeriesTestSupport.h"
#include "series/SeriesItemList.h"

namespace morivo {
namespace {

using test::TFakeCalendar;
using test::TFixedCondition;
using test::Ymd;

// One condition of a case: whether it excludes, whether it is disabled, and what its Match
// answers.
struct TopCondition {
    bool exclusion;
    bool disabled;
    bool answer;
};

struct TopLevelCase {
    std::vector<TopCondition> conditions;
    bool expected;
    // How often each condition's Match must have been called, by position; it has the same length
    // as the conditions.
    std::vector<int> expectedCalls;
};

// The cases show the rule: disabled conditions are never asked, inclusions stop being asked once
// one matched, exclusions stop once one matched, and the item matches only when an inclusion
// matched and no exclusion did. For example exclusion, inclusion, exclusion, inclusion, all
// answering true, gives false with calls 1, 1, 0, 0.
TEST(SeriesItem, TopLevelIncludesUnlessAnyExclusionMatches) {
    const TopLevelCase cases[] = {
        {{}, false, {}},
        {{{false, true, true}}, false, {0}},                                         // only condition disabled
        {{{false, true, true}, {false, false, true}}, true, {0, 1}},
        {{{false, false, false}, {false, false, true}}, true, {1, 1}},
        {{{false, false, true}, {false, false, true}}, true, {1, 0}},                 // settled: not asked again
        {{{false, false, true}, {true, false, true}}, false, {1, 1}},                 // exclusion after inclusion
        {{{true, false, true}, {false, false, true}}, false, {1, 1}},                 // inclusion still asked
        {{{true, false, false}, {true, false, true}, {true, false, true}}, false, {1, 1, 0}},
        {{{true, false, true}, {false, false, true}, {true, false, true}, {false, false, true}}, false, {1, 1, 0, 0}},
        {{{false, false, true}, {true, true, true}}, true, {1, 0}},                   // disabled exclusion
        {{{true, false, true}}, false, {1}},
    };
    TFakeCalendar calendar;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        TSeriesItem item;
        item.SetName("item");
        // Raw pointers are kept so the call counts can be read after the item has taken ownership
        // of the nodes.
        std::vector<TFixedCondition*> conditions;
        for (const auto& setup : cases[c].conditions) {
            auto node = std::make_unique<TFixedCondition>(setup.answer, setup.exclusion);
            node->SetDisabled(setup.disabled);
            conditions.push_back(node.get());
            // A null return means the item accepted the node; a refused node would be handed back.
            ASSERT_EQ(item.AddCondition(std::move(node)), nullptr);
        }
        std::string label;
        EXPECT_EQ(item.Match(calendar, 1, label, Ymd(2024, 1, 1)), cases[c].expected) << "case " << c;
        // The label is the item's name on a match and stays empty otherwise.
        EXPECT_EQ(label, cases[c].expected ? "item" : "") << "case " << c;
        for (std::size_t i = 0; i < conditions.size(); ++i)
            EXPECT_EQ(conditions[i]->Calls, cases[c].expectedCalls[i]) << "case " << c << " condition " << i;
    }
}

TEST(SeriesItem, LabelFillsInTheDayDistance) {
    TSeriesItem item;
    // Each %d becomes the number of days between the date and the base date, without sign: five
    // days before and five days after both give 5.
    item.SetName("締切まで%d日 (%d)");
    item.SetHasBaseDate(true);
    item.SetBaseDate(Ymd(2020, 1, 10));
    EXPECT_EQ(item.LabelFor(Ymd(2020, 1, 5)), "締切まで5日 (5)");
    EXPECT_EQ(item.LabelFor(Ymd(2020, 1, 15)), "締切まで5日 (5)");
    EXPECT_EQ(item.LabelFor(Ymd(2020, 1, 10)), "締切まで0日 (0)");
    // Without a base date the distance is counted from today.
    item.SetHasBaseDate(false);
    EXPECT_EQ(item.LabelFor(TDate::Today() + 3), "締切まで3日 (3)");
    // A percent sign not followed by d is left as written.
    item.SetName("100% done");
    EXPECT_EQ(item.LabelFor(Ymd(2020, 1, 5)), "100% done");
}

TEST(SeriesItem, ConditionListTakesOnlyFreeNodes) {
    TSeriesItem item;
    TSeriesItem other;
    // A fresh item has a default name.
    EXPECT_EQ(item.Name(), "（新しい予定）");
    // Null is neither added nor handed back.
    EXPECT_EQ(item.AddCondition(nullptr), nullptr);
    EXPECT_EQ(item.ConditionCount(), 0);

    auto node = std::make_unique<TFixedCondition>(true);
    TSeriesItemCondition* pointer = node.get();
    // The node is owned by another item, so AddCondition must refuse it.
    node->SetOwner(&other);
    auto refused = item.AddCondition(std::move(node));
    ASSERT_EQ(refused.get(), pointer);  // handed back to the caller
    EXPECT_EQ(item.ConditionCount(), 0);
    refused->SetOwner(nullptr);
    EXPECT_EQ(item.AddCondition(std::move(refused)), nullptr);
    EXPECT_EQ(pointer->Owner(), &item);
    // Removing through an item that does not hold the node returns null.
    EXPECT_EQ(other.RemoveCondition(pointer), nullptr);  // not other's

    item.AddCondition(std::make_unique<TFixedCondition>(false));
    // Index 0 is the node accepted earlier; the false condition added just before sits at index 1
    // and remains.
    auto detached = item.DetachCondition(0);
    EXPECT_EQ(detached.get(), pointer);
    EXPECT_EQ(pointer->Owner(), &item);  // detaching changes nothing else
    EXPECT_EQ(item.ConditionCount(), 1);
    // Detaching left Owner set, so the node still counts as owned and comes back from
    // AddCondition.
    EXPECT_EQ(item.AddCondition(std::move(detached)).get(), pointer);  // still owned, so refused

    // Unlike detaching, clearing and removing reset each node's owner, so the nodes can be added
    // again.
    auto cleared = item.ClearConditions();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0]->Owner(), nullptr);
    EXPECT_EQ(item.AddCondition(std::move(cleared[0])), nullptr);
    auto removed = item.RemoveCondition(item.GetCondition(0));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_EQ(item.ConditionCount(), 0);
}

TEST(SeriesItemList, KeepsTheUsersOrder) {
    TSeriesItemList list;
    TSeriesItem* first = list.AddNew();
    TSeriesItem* second = list.AddNew();
    TSeriesItem* third = list.AddNew();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(first->Name(), "（新しい予定）");
    // Exchange swaps the items at two positions, here the first and the last of three.
    list.Exchange(0, 2);
    EXPECT_EQ(list.GetItem(0), third);
    EXPECT_EQ(list.GetItem(2), first);
    // An index equal to Count, or a negative one, makes Exchange do nothing, whereas Delete with a
    // bad index throws.
    list.Exchange(0, 3);  // out of range: nothing
    list.Exchange(-1, 1);
    EXPECT_EQ(list.GetItem(0), third);
    EXPECT_EQ(list.IndexOf(second), 1);
    // Deleting shifts later items down: first moves from index 2 to 1.
    list.Delete(1);
    EXPECT_EQ(list.IndexOf(second), -1);
    EXPECT_EQ(list.IndexOf(first), 1);
    EXPECT_THROW(list.Delete(2), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace morivo
