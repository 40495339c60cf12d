/*
 * Tests how TLogicalExprNode::Match combines its children under AND, OR, NAND and NOR, and which
 * children it asks on the way. It also covers the description for each mode code, when a node
 * counts as disabled, and how owners follow a subtree as it moves between series items. The
 * children are TFixedCondition fakes, whose Calls counter shows whether Match reached each of
 * them.
 */
#include "series/LogicalExprNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "series/SeriesItem.h"
#include "SeriesTestSupport.h"

namespace morivo {
namespace {

using test::TFakeCalendar;
using test::TFixedCondition;

// A child of a logical node in a case table.
enum class Child { Matches, Fails, ExclusionMatches, ExclusionFails, Disabled };

// Maps each Child to a fake. A second constructor argument of true makes it an exclusion. A
// Disabled child would match if asked, so zero calls show that the node skipped it.
std::unique_ptr<TSeriesItemCondition> MakeChild(Child kind) {
    switch (kind) {
        case Child::Matches: return std::make_unique<TFixedCondition>(true);
        case Child::Fails: return std::make_unique<TFixedCondition>(false);
        case Child::ExclusionMatches: return std::make_unique<TFixedCondition>(true, true);
        case Child::ExclusionFails: return std::make_unique<TFixedCondition>(false, true);
        case Child::Disabled: {
            auto child = std::make_unique<TFixedCondition>(true);
            child->SetDisabled(true);
            return child;
        }
    }
    return nullptr;
}

struct LogicalCase {
    TLogicalMode mode;
    std::vector<Child> children;
    bool expected;
    // One count per child in order; 0 means Match never asked that child.
    std::vector<int> expectedCalls;  // per child
};

TEST(LogicalExprNode, MatchFollowsModeOrderAndExclusions) {
    using enum Child;
    using enum TLogicalMode;
    // Under And, the first failing child ends the loop, and an empty list is false. Under Or, the
    // first match ends it, so an exclusion placed after that match is never asked. Nand and Nor
    // invert the combined answer. A matching exclusion still gives false, as in {Nand,
    // {ExclusionMatches, Fails}}, and so does a node where no child was counted.
    const LogicalCase cases[] = {
        {And, {Matches, Matches}, true, {1, 1}},
        {And, {Matches, Disabled}, true, {1, 0}},
        {And, {Fails, Matches}, false, {1, 0}},
        {And, {Disabled}, false, {0}},
        {And, {}, false, {}},
        {And, {Matches, ExclusionMatches}, false, {1, 1}},
        {And, {Matches, ExclusionMatches, ExclusionFails}, false, {1, 1, 0}},  // once excluded, no exclusion is asked
        {And, {ExclusionFails, ExclusionMatches, Matches}, false, {1, 1, 1}},
        {And, {ExclusionMatches}, false, {1}},
        {Or, {Fails, Matches, Fails}, true, {1, 1, 0}},
        {Or, {ExclusionMatches, Matches}, false, {1, 1}},
        {Or, {Matches, ExclusionMatches}, true, {1, 0}},  // the loop stops before the exclusion
        {Or, {Fails, Fails}, false, {1, 1}},
        {Nand, {Matches, Matches}, false, {1, 1}},
        {Nand, {Matches, Fails}, true, {1, 1}},
        {Nand, {Fails, ExclusionMatches}, true, {1, 0}},
        {Nand, {ExclusionMatches, Fails}, false, {1, 1}},
        {Nor, {Matches, Fails}, false, {1, 0}},
        {Nor, {Fails, Fails}, true, {1, 1}},
        {Nor, {Disabled, Disabled}, false, {0, 0}},  // nothing counted: false even after inverting
        {Nor, {ExclusionFails}, true, {1}},          // an exclusion counts as a visited child
    };
    TFakeCalendar calendar;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        TLogicalExprNode node;
        // SetMode takes a raw int32, so the enum is cast; other tests use that to pass codes
        // outside it.
        node.SetMode(static_cast<std::int32_t>(cases[c].mode));
        std::vector<TFixedCondition*> children;
        for (Child kind : cases[c].children)
            children.push_back(static_cast<TFixedCondition*>(node.AddChild(MakeChild(kind))));
        EXPECT_EQ(node.Match(calendar, 1, test::Ymd(2024, 1, 1)), cases[c].expected) << "case " << c;
        for (std::size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->Calls, cases[c].expectedCalls[i]) << "case " << c << " child " << i;
    }
}

// An unknown mode makes Match return false without asking any child. The description is the same
// text that DescriptionsByMode gives for invalid codes.
TEST(LogicalExprNode, UnknownModeNeverMatchesAndSaysSo) {
    TLogicalExprNode node;
    node.SetMode(7);
    auto* child = static_cast<TFixedCondition*>(node.AddChild(std::make_unique<TFixedCondition>(true)));
    TFakeCalendar calendar;
    EXPECT_FALSE(node.Match(calendar, 1, test::Ymd(2024, 1, 1)));
    EXPECT_EQ(child->Calls, 0);
    EXPECT_EQ(node.GetDescription(), "不正なコードが設定されています．");
}

TEST(LogicalExprNode, DescriptionsByMode) {
    // Codes 0..3 each have their own text in And, Or, Nand, Nor order. Codes -1 and 4 sit just
    // outside that range on both sides and fall back to the invalid-code text.
    const std::pair<std::int32_t, std::string_view> cases[] = {
        {0, "以下の条件をすべて満たす (AND)"},
        {1, "以下の条件のいずれかに該当する (OR)"},
        {2, "以下の条件のすべてを満たすものは除く (NAND)"},
        {3, "以下の条件のいずれかに該当するものは除く (NOR)"},
        {-1, "不正なコードが設定されています．"},
        {4, "不正なコードが設定されています．"},
    };
    for (const auto& [mode, description] : cases) {
        TLogicalExprNode node;
        node.SetMode(mode);
        EXPECT_EQ(node.GetDescription(), description) << mode;
    }
}

// A node is disabled when its own flag is set or none of its children is enabled. A nested logical
// child counts as enabled only once it has an enabled child of its own.
TEST(LogicalExprNode, IsDisabledWhenItsOwnFlagIsSetOrNoChildIsEnabled) {
    TLogicalExprNode node;
    EXPECT_TRUE(node.IsDisabled());  // no children
    // A null child is refused: nullptr comes back and the child count stays 0.
    EXPECT_EQ(node.AddChild(nullptr), nullptr);
    EXPECT_EQ(node.ChildCount(), 0);
    node.AddChild(MakeChild(Child::Disabled));
    EXPECT_TRUE(node.IsDisabled());
    auto* inner = static_cast<TLogicalExprNode*>(node.AddChild(std::make_unique<TLogicalExprNode>()));
    EXPECT_TRUE(node.IsDisabled());  // an empty logical child counts as disabled
    inner->AddChild(MakeChild(Child::Matches));
    EXPECT_FALSE(node.IsDisabled());
    node.SetDisabled(true);
    EXPECT_TRUE(node.IsDisabled());
    // Setting the disabled flag does not make a logical node an exclusion.
    EXPECT_FALSE(node.IsExclusion());
}

// Adding a root to a TSeriesItem sets the owner of every node beneath it. RemoveCondition clears
// those owners, and adding the root to another item gives them the new one.
TEST(LogicalExprNode, OwnershipFollowsTheSubtree) {
    TSeriesItem first;
    TSeriesItem second;
    auto root = std::make_unique<TLogicalExprNode>();
    auto* inner = static_cast<TLogicalExprNode*>(root->AddChild(std::make_unique<TLogicalExprNode>()));
    auto* leaf = inner->AddChild(MakeChild(Child::Matches));
    // Kept because root is moved into the item; RemoveCondition later finds the node by this
    // pointer.
    TLogicalExprNode* rootPointer = root.get();
    ASSERT_EQ(first.AddCondition(std::move(root)), nullptr);
    EXPECT_EQ(leaf->Owner(), &first);

    // Moving the subtree to another item re-owns every node beneath it.
    auto moved = first.RemoveCondition(rootPointer);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(leaf->Owner(), nullptr);
    ASSERT_EQ(second.AddCondition(std::move(moved)), nullptr);
    EXPECT_EQ(inner->Owner(), &second);
    EXPECT_EQ(leaf->Owner(), &second);

    // A node added under an owned node takes its owner; removed, it has none.
    auto* added = inner->AddChild(MakeChild(Child::Fails));
    EXPECT_EQ(added->Owner(), &second);
    auto removed = inner->RemoveChild(added);
    ASSERT_EQ(removed.get(), added);
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_EQ(inner->ChildCount(), 1);
    // A pointer that is no longer among the children gives nullptr and changes nothing.
    EXPECT_EQ(inner->RemoveChild(added), nullptr);  // no longer a child

    // Hands back every remaining child with its owner cleared, leaving the node empty.
    auto cleared = inner->ClearChildren();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].get(), leaf);
    EXPECT_EQ(leaf->Owner(), nullptr);
    EXPECT_EQ(inner->ChildCount(), 0);
}

}  // namespace
}  // namespace morivo
