#include "series/SeriesItemTree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace morivo {
namespace {

// Trees are written as text: an item is its name and its conditions in
// braces, a day condition is the number in its month text, a logical node
// is "L" and its mode with its children in braces.  For example
// "A{1 L0{2 3}} B{4}".

std::string ConditionText(const TSeriesItemCondition& condition) {
    if (const auto* day = dynamic_cast<const TDayConditionNode*>(&condition)) return day->GetMonthText();
    const auto& logical = dynamic_cast<const TLogicalExprNode&>(condition);
    std::string text = "L" + std::to_string(logical.Mode()) + "{";
    for (int i = 0; i < logical.ChildCount(); ++i) text += (i ? " " : "") + ConditionText(*logical.GetChild(i));
    return text + "}";
}

// The items and conditions as the list holds them; also checks that every
// condition is owned by the item it stands under.
std::string ModelText(const TSeriesItemList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) {
        const TSeriesItem& item = *list.GetItem(i);
        text += (i ? " " : "") + item.Name() + "{";
        for (int c = 0; c < item.ConditionCount(); ++c) {
            EXPECT_EQ(item.GetCondition(c)->Owner(), &item) << item.Name();
            text += (c ? " " : "") + ConditionText(*item.GetCondition(c));
        }
        text += "}";
    }
    return text;
}

std::string NodeText(const TSeriesTreeNode& node) {
    std::string text;
    if (node.IsItem()) text = node.Item()->Name();
    else if (node.Day()) text = node.Day()->GetMonthText();
    else text = "L" + std::to_string(node.Logical()->Mode());
    if (node.Kind() == TSeriesNodeKind::Day) return text;
    text += "{";
    for (int i = 0; i < node.ChildCount(); ++i) text += (i ? " " : "") + NodeText(*node.Child(i));
    return text + "}";
}

std::string TreeText(const TSeriesItemTree& tree) {
    std::string text;
    for (int i = 0; i < tree.ItemCount(); ++i) text += (i ? " " : "") + NodeText(*tree.ItemNode(i));
    return text;
}

class TreeParser {
public:
    explicit TreeParser(std::string_view text) : text_(text) {}

    void Fill(TSeriesItemList& list) {
        while (Skip()) {
            TSeriesItem& item = *list.AddNew();
            item.SetName(Word());
            Expect('{');
            while (Skip() && text_[pos_] != '}') item.AddCondition(Condition());
            Expect('}');
        }
    }

private:
    std::unique_ptr<TSeriesItemCondition> Condition() {
        const std::string word = Word();
        if (word[0] != 'L') {
            auto day = std::make_unique<TDayConditionNode>();
            day->SetMonthText(word);
            return day;
        }
        auto logical = std::make_unique<TLogicalExprNode>();
        logical->SetMode(word[1] - '0');
        Expect('{');
        while (Skip() && text_[pos_] != '}') logical->AddChild(Condition());
        Expect('}');
        return logical;
    }
    bool Skip() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        return pos_ < text_.size();
    }
    std::string Word() {
        Skip();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    void Expect(char c) {
        Skip();
        ASSERT_LT(pos_, text_.size());
        ASSERT_EQ(text_[pos_], c) << text_ << " at " << pos_;
        ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

class SeriesItemTreeTest : public ::testing::Test {
protected:
    void Build(std::string_view text) {
        TreeParser(text).Fill(list_);
        tree_.Bind(list_);
    }
    // The node whose own text (name, month text or "L" and mode) is `tag`.
    TSeriesTreeNode& Node(std::string_view tag) {
        for (TSeriesTreeNode* node : tree_.DisplayOrder()) {
            std::string own = node->IsItem() ? node->Item()->Name()
                              : node->Day()  ? node->Day()->GetMonthText()
                                             : "L" + std::to_string(node->Logical()->Mode());
            if (own == tag) return *node;
        }
        ADD_FAILURE() << "no node " << tag;
        return *tree_.ItemNode(0);
    }
    // The tree written into the items must read the same from both.
    void ExpectApplied(const std::string& expected) {
        EXPECT_EQ(TreeText(tree_), expected);
        tree_.ApplyTreeToModel();
        EXPECT_EQ(ModelText(list_), expected);
        EXPECT_EQ(TreeText(tree_), expected);
    }

    TSeriesItemList list_;
    TSeriesItemTree tree_;
};

TEST_F(SeriesItemTreeTest, BuildsOneRootPerItemWithTheConditionTrees) {
    Build("A{1 L0{2 L1{3}} 4} B{} C{5}");
    EXPECT_EQ(TreeText(tree_), "A{1 L0{2 L1{3}} 4} B{} C{5}");
    EXPECT_EQ(tree_.DisplayOrder().size(), 10u);
    EXPECT_EQ(Node("3").ItemNode(), &Node("A"));
}

// Every row of the arrow buttons' rules, for items and for conditions.
TEST_F(SeriesItemTreeTest, ArrowMovesFollowTheMoveRules) {
    enum Arrow { Up, Down, Left, Right };
    struct Case {
        const char* before;
        const char* node;
        Arrow arrow;
        const char* after;  // equal to `before` when the node stays
    } const cases[] = {
        // items
        {"A{} B{} C{}", "B", Up, "B{} A{} C{}"},
        {"A{} B{} C{}", "A", Up, "A{} B{} C{}"},
        {"A{} B{} C{}", "B", Down, "A{} C{} B{}"},
        {"A{} B{} C{}", "C", Down, "A{} B{} C{}"},
        {"A{} B{}", "A", Left, "A{} B{}"},
        {"A{} B{}", "B", Right, "A{} B{}"},
        // up: before the previous sibling; out of a logical node; into the previous item
        {"A{1 2}", "2", Up, "A{2 1}"},
        {"A{1 L0{2 3}}", "2", Up, "A{1 2 L0{3}}"},
        {"A{1} B{2 3}", "2", Up, "A{1 2} B{3}"},
        {"A{1 2}", "1", Up, "A{1 2}"},
        // down: after the next sibling; into the next item; past the logical node's next sibling
        {"A{1 2 3}", "1", Down, "A{2 1 3}"},
        {"A{1} B{2}", "1", Down, "A{} B{1 2}"},
        {"A{L0{1 2} 3 4}", "2", Down, "A{L0{1} 3 2 4}"},
        {"A{L0{1 2}} B{3}", "2", Down, "A{L0{1 2}} B{3}"},
        {"A{1} B{2}", "2", Down, "A{1} B{2}"},
        // left: out of a logical node, right after it
        {"A{L0{1 2} 3}", "1", Left, "A{L0{2} 1 3}"},
        {"A{1 2}", "1", Left, "A{1 2}"},
        // right: into the logical node just before, as its last child
        {"A{L0{1} 2 3}", "2", Right, "A{L0{1 2} 3}"},
        {"A{L0{1} L1{2}}", "L1", Right, "A{L0{1 L1{2}}}"},
        {"A{1 2}", "2", Right, "A{1 2}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.node + " / " + std::to_string(c.arrow));
        list_.Clear();
        Build(c.before);
        TSeriesTreeNode& node = Node(c.node);
        const bool moved = c.arrow == Up     ? tree_.MoveUp(node)
                           : c.arrow == Down ? tree_.MoveDown(node)
                           : c.arrow == Left ? tree_.MoveLeft(node)
                                             : tree_.MoveRight(node);
        EXPECT_EQ(moved, std::string(c.before) != c.after);
        ExpectApplied(c.after);
    }
}

TEST_F(SeriesItemTreeTest, LeftAndRightAreOfferedOnlyWhereTheyMove) {
    Build("A{L0{1} 2 3}");
    EXPECT_FALSE(TSeriesItemTree::CanMoveLeft(Node("A")));
    EXPECT_FALSE(TSeriesItemTree::CanMoveRight(Node("A")));
    EXPECT_TRUE(TSeriesItemTree::CanMoveLeft(Node("1")));
    EXPECT_FALSE(TSeriesItemTree::CanMoveRight(Node("1")));
    EXPECT_TRUE(TSeriesItemTree::CanMoveRight(Node("2")));
    EXPECT_FALSE(TSeriesItemTree::CanMoveLeft(Node("2")));
    EXPECT_FALSE(TSeriesItemTree::CanMoveRight(Node("3")));
}

TEST_F(SeriesItemTreeTest, NewConditionsJoinTheItemOnlyWhenApplied) {
    Build("A{1 L0{2}}");
    auto day = std::make_unique<TDayConditionNode>();
    day->SetMonthText("7");
    tree_.AddCondition(Node("2"), std::move(day));  // beside a day condition: at its parent's end
    auto logical = std::make_unique<TLogicalExprNode>();
    logical->SetMode(3);
    tree_.AddCondition(Node("A"), std::move(logical));
    EXPECT_EQ(ModelText(list_), "A{1 L0{2}}");
    ExpectApplied("A{1 L0{2 7} L3{}}");
}

TEST_F(SeriesItemTreeTest, DuplicatesCopyWholeSubtreesRightAfterTheSource) {
    Build("A{1 L2{2 3}} B{4}");
    list_.GetItem(0)->SetIsHoliday(true);
    EXPECT_EQ(NodeText(tree_.Duplicate(Node("L2"))), "L2{2 3}");
    EXPECT_EQ(NodeText(tree_.Duplicate(Node("1"))), "1");
    TSeriesTreeNode& itemCopy = tree_.Duplicate(Node("A"));
    ASSERT_EQ(list_.Count(), 3);
    EXPECT_EQ(list_.GetItem(2), itemCopy.Item());  // appended until applied
    EXPECT_TRUE(itemCopy.Item()->IsHoliday());
    ExpectApplied("A{1 1 L2{2 3} L2{2 3}} A{1 1 L2{2 3} L2{2 3}} B{4}");
    EXPECT_EQ(list_.GetItem(1), itemCopy.Item());
    EXPECT_NE(list_.GetItem(0)->GetCondition(0), list_.GetItem(0)->GetCondition(1));
}

// A copy holds what the condition dialog would have made of the source's
// values: within its limits, and referring only to an item of the tree.
TEST_F(SeriesItemTreeTest, CopiesOfConditionsKeepToTheEditorsLimits) {
    Build("A{1} B{2 3}");
    TSeriesItem outsider;
    TDayConditionNode& toFirst = *Node("2").Day();
    toFirst.SetKind(static_cast<int>(TDayConditionKind::Reference));
    toFirst.SetReferItem(list_.GetItem(0));
    toFirst.SetReferItemDelta(-250);
    toFirst.SetHolidayHandling(7);  // not a counting style
    toFirst.SetDisabled(true);
    TDayConditionNode& toOutsider = *Node("3").Day();
    toOutsider.SetKind(static_cast<int>(TDayConditionKind::Reference));
    toOutsider.SetReferItem(&outsider);
    toOutsider.SetDayCount(5000);
    toOutsider.SetExclusion(true);

    const TDayConditionNode& duplicate = *tree_.Duplicate(Node("2")).Day();
    EXPECT_EQ(duplicate.ReferItem(), list_.GetItem(0));
    EXPECT_EQ(duplicate.ReferItemDelta(), -99);
    EXPECT_EQ(duplicate.HolidayHandling(), 0);
    EXPECT_TRUE(duplicate.Disabled());
    const TDayConditionNode& dropped = *tree_.DropCopy(Node("3"), Node("A"))->Day();
    EXPECT_EQ(dropped.ReferItem(), nullptr);
    EXPECT_EQ(dropped.DayCount(), 999);
    EXPECT_TRUE(dropped.IsExclusion());
    const TSeriesTreeNode& itemCopy = tree_.Duplicate(Node("B"));
    EXPECT_EQ(itemCopy.Child(0)->Day()->ReferItemDelta(), -99);
    EXPECT_EQ(itemCopy.Child(2)->Day()->ReferItem(), nullptr);
    // The sources stay as they were.
    EXPECT_EQ(toFirst.ReferItemDelta(), -250);
    EXPECT_EQ(toOutsider.ReferItem(), &outsider);
    ExpectApplied("A{3 1} B{2 2 3} B{2 2 3}");
}

TEST_F(SeriesItemTreeTest, DropsMoveOrCopyConditions) {
    struct Case {
        const char* dragged;
        const char* target;
        bool copy;
        const char* after;  // null when the drop is refused
    } const cases[] = {
        {"3", "A", false, "A{3 1 L0{2}} B{4}"},
        {"1", "L0", false, "A{L0{1 2}} B{3 4}"},
        {"1", "4", false, "A{L0{2}} B{3 4 1}"},
        {"L0", "2", false, nullptr},  // into its own subtree
        {"A", "B", false, nullptr},   // items are not dragged
        {"3", "3", true, nullptr},
        {"3", "A", true, "A{3 1 L0{2}} B{3 4}"},
        {"L0", "2", true, "A{1 L0{2 L0{2}}} B{3 4}"},
        {"1", "4", true, "A{1 L0{2}} B{3 4 1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.target + (c.copy ? " copy" : " move"));
        list_.Clear();
        Build("A{1 L0{2}} B{3 4}");
        TSeriesTreeNode& dragged = Node(c.dragged);
        TSeriesTreeNode& target = Node(c.target);
        EXPECT_EQ(TSeriesItemTree::CanDrop(dragged, target, c.copy), c.after != nullptr);
        const bool dropped = c.copy ? tree_.DropCopy(dragged, target) != nullptr
                                    : tree_.DropMove(dragged, target);
        EXPECT_EQ(dropped, c.after != nullptr);
        ExpectApplied(c.after ? c.after : "A{1 L0{2}} B{3 4}");
    }
}

TEST_F(SeriesItemTreeTest, DeletingALogicalNodeTakesItsChildren) {
    Build("A{1 L0{2 L1{3}}} B{4}");
    tree_.MoveUp(Node("4"));  // a pending move is applied first
    tree_.Delete(Node("L0"));
    ExpectApplied("A{1 4} B{}");
    tree_.Delete(Node("B"));
    ExpectApplied("A{1 4}");
}

TEST_F(SeriesItemTreeTest, CloseCheckReportsSelfReferencesAndItemsNotAbove) {
    Build("A{1} B{2 3} C{4}");
    Node("2").Day()->SetReferItem(list_.GetItem(0));  // B → A: fine
    Node("3").Day()->SetReferItem(list_.GetItem(1));  // B → B: itself
    Node("1").Day()->SetReferItem(list_.GetItem(2));  // A → C: below
    const auto problems = tree_.CheckReferences();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Node, &Node("1"));
    EXPECT_EQ(problems[0].ItemName, "A");
    EXPECT_EQ(problems[0].ReferredName, "C");
    EXPECT_EQ(problems[0].Description, Node("1").Day()->GetDescription());
    EXPECT_EQ(problems[1].ItemName, "B");
    EXPECT_EQ(problems[1].ReferredName, "B");

    Node("1").Day()->SetReferItem(nullptr);
    Node("3").Day()->SetReferItem(nullptr);
    EXPECT_TRUE(tree_.CheckReferences().empty());
    tree_.MoveUp(Node("B"));  // B above A now refers downwards
    ASSERT_EQ(tree_.CheckReferences().size(), 1u);
    EXPECT_EQ(tree_.CheckReferences()[0].ItemName, "B");
}

// The deleted item stays alive while a condition names it, so the check
// can report it; it goes once the reference is gone.
TEST_F(SeriesItemTreeTest, DeletedItemIsReportedByNameUntilNoConditionRefersToIt) {
    Build("A{1} B{2}");
    TDayConditionNode& referring = *Node("2").Day();
    referring.SetKind(static_cast<int>(TDayConditionKind::Reference));
    referring.SetReferItem(list_.GetItem(0));
    tree_.Delete(Node("A"));
    EXPECT_EQ(list_.Count(), 1);
    const auto problems = tree_.CheckReferences();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ItemName, "B");
    EXPECT_EQ(problems[0].ReferredName, "A");
    EXPECT_NE(problems[0].Description.find("\"A\""), std::string::npos);
    // A move keeps the reference; a copy loses it, the item being no
    // longer in the tree.
    tree_.Duplicate(Node("2"));
    EXPECT_EQ(tree_.ItemNode(0)->Child(1)->Day()->ReferItem(), nullptr);
    tree_.MoveUp(*tree_.ItemNode(0)->Child(1));
    tree_.ApplyTreeToModel();
    ASSERT_EQ(tree_.CheckReferences().size(), 1u);
    EXPECT_EQ(tree_.CheckReferences()[0].ReferredName, "A");

    for (TSeriesTreeNode* node : tree_.DisplayOrder())
        if (node->Day()) node->Day()->SetReferItem(nullptr);
    tree_.ReleaseUnreferencedItems();
    EXPECT_TRUE(tree_.CheckReferences().empty());
}

TEST_F(SeriesItemTreeTest, ApplyKeepsItemsAddedOutsideTheTreeAfterTheRoots) {
    Build("A{1} B{2}");
    tree_.MoveDown(Node("A"));
    list_.AddNew()->SetName("C");
    tree_.ApplyTreeToModel();
    EXPECT_EQ(TreeText(tree_), "B{2} A{1}");
    EXPECT_EQ(ModelText(list_), "B{2} A{1} C{}");
}

}  // namespace
}  // namespace morivo
