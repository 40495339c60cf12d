#pragma once
// The series editor's working copy of a document's series items: one root
// per item in priority order, beneath it the item's condition tree.  Moves,
// copies and new conditions change only this tree until ApplyTreeToModel
// writes its structure into the items; property changes go into the
// objects at once.
//
// A deleted item is destroyed at once; conditions that referred to it then
// refer to a stand-in with its name, kept here until nothing in the tree
// refers to it any more, so that they can still be reported by name and
// never point at a destroyed object.

#include <memory>
#include <string>
#include <vector>

#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "series/SeriesItemCopy.h"
#include "series/SeriesItemList.h"

namespace morivo {

enum class TSeriesNodeKind { Root, Item, Logical, Day };

class TSeriesTreeNode {
public:
    TSeriesNodeKind Kind() const { return kind_; }
    bool IsItem() const { return kind_ == TSeriesNodeKind::Item; }
    bool IsCondition() const { return kind_ == TSeriesNodeKind::Logical || kind_ == TSeriesNodeKind::Day; }
    TSeriesItem* Item() const { return item_; }
    TSeriesItemCondition* Condition() const { return condition_; }
    TLogicalExprNode* Logical() const;
    TDayConditionNode* Day() const;

    TSeriesTreeNode* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    TSeriesTreeNode* Child(int index) const { return children_.at(static_cast<std::size_t>(index)).get(); }
    int IndexInParent() const;
    TSeriesTreeNode* PreviousSibling() const;
    TSeriesTreeNode* NextSibling() const;
    // The item node above this node (itself for an item node).
    const TSeriesTreeNode* ItemNode() const;
    bool IsInSubtreeOf(const TSeriesTreeNode* node) const;
    // The item's name, or the condition's description.
    std::string Label() const;

private:
    friend class TSeriesItemTree;
    TSeriesNodeKind kind_ = TSeriesNodeKind::Root;
    TSeriesItem* item_ = nullptr;
    TSeriesItemCondition* condition_ = nullptr;
    // A new or copied condition that the items do not hold yet.
    std::unique_ptr<TSeriesItemCondition> detached_;
    TSeriesTreeNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TSeriesTreeNode>> children_;
};

// One entry of the close check: a condition that refers to its own item or
// to an item not above its own.
struct TReferenceProblem {
    const TSeriesTreeNode* Node;
    std::string ItemName;
    std::string Description;
    std::string ReferredName;
};

class TSeriesItemTree {
public:
    TSeriesItemTree();
    ~TSeriesItemTree();
    TSeriesItemTree(const TSeriesItemTree&) = delete;
    TSeriesItemTree& operator=(const TSeriesItemTree&) = delete;

    // Binds the list and builds the tree from it.  Forgets deleted items.
    void Bind(TSeriesItemList& list);
    // Builds the tree again from the bound list's items.
    void Rebuild();
    TSeriesItemList* List() const { return list_; }

    int ItemCount() const { return root_->ChildCount(); }
    TSeriesTreeNode* ItemNode(int index) const { return root_->Child(index); }
    TSeriesTreeNode* FindItemNode(const TSeriesItem* item) const;
    // Every node but the hidden root, parents before their children.
    std::vector<TSeriesTreeNode*> DisplayOrder() const;

    // Appends a root for an item just appended to the list.
    TSeriesTreeNode* AddItemNode(TSeriesItem& item);
    // The new condition becomes the last child of the selected item or
    // logical node, or of the selected day condition's parent.
    TSeriesTreeNode* AddCondition(TSeriesTreeNode& selected, std::unique_ptr<TSeriesItemCondition> condition);

    // The arrow moves; false when the node stays where it is.
    bool MoveUp(TSeriesTreeNode& node);
    bool MoveDown(TSeriesTreeNode& node);
    bool MoveLeft(TSeriesTreeNode& node);
    bool MoveRight(TSeriesTreeNode& node);
    static bool CanMoveLeft(const TSeriesTreeNode& node);
    static bool CanMoveRight(const TSeriesTreeNode& node);

    // A copy inserted right after the node; an item's copy is also appended
    // to the list.  A day condition's copy keeps to what the condition
    // dialog offers (TDayConditionValues::Normalize) and loses a reference
    // to an item that is not in the tree.
    TSeriesTreeNode& Duplicate(TSeriesTreeNode& node);

    // Drag and drop of a condition onto another node.  A move onto the
    // dragged node's own subtree is refused.
    static bool CanDrop(const TSeriesTreeNode& dragged, const TSeriesTreeNode& target, bool copy);
    // Onto an item or logical node: its first child; onto a day condition:
    // right after it.  False when refused.
    bool DropMove(TSeriesTreeNode& dragged, TSeriesTreeNode& target);
    // A copy as the first child of an item or logical node, or as the last
    // node at a day condition's level; null when refused.
    // The copy is made as by Duplicate.
    TSeriesTreeNode* DropCopy(TSeriesTreeNode& dragged, TSeriesTreeNode& target);

    // Writes the tree's order and structure into the list and its items.
    void ApplyTreeToModel();
    // Applies the tree, then destroys the node: an item leaves the list,
    // a condition goes with its subtree.  The caller drops what else
    // referred to a deleted item (the document's countdowns).
    void Delete(TSeriesTreeNode& node);
    // Deleted items that no condition of the tree refers to any more are
    // destroyed.
    void ReleaseUnreferencedItems();

    // The close check, in display order.
    std::vector<TReferenceProblem> CheckReferences() const;
    // The items of the tree in order (the choices of a reference).
    std::vector<TSeriesItem*> Items() const;

private:
    TSeriesTreeNode& AddNodeFor(TSeriesTreeNode& parent, int position, TSeriesItemCondition& condition);
    TSeriesTreeNode& InsertDetached(TSeriesTreeNode& parent, int position, std::unique_ptr<TSeriesItemCondition> condition);
    static std::unique_ptr<TSeriesTreeNode> Detach(TSeriesTreeNode& node);
    static void Insert(TSeriesTreeNode& parent, int position, std::unique_ptr<TSeriesTreeNode> node);
    static void MoveTo(TSeriesTreeNode& node, TSeriesTreeNode& parent, int position);
    static void MoveAfter(TSeriesTreeNode& node, TSeriesTreeNode& sibling);
    void KeepReferencesToDeleted(const TSeriesItem& item);
    void AddConditionNodes(TSeriesTreeNode& parent, TSeriesItemCondition& condition);
    // The copy of a condition subtree, placed at the position.
    TSeriesTreeNode& CopySubtree(const TSeriesTreeNode& source, TSeriesTreeNode& parent, int position);
    std::unique_ptr<TDayConditionNode> CopyDayConditionForEditing(const TDayConditionNode& source) const;

    TSeriesItemList* list_ = nullptr;
    std::unique_ptr<TSeriesTreeNode> root_;
    std::vector<std::unique_ptr<TSeriesItem>> deletedItems_;
};

}  // namespace morivo
