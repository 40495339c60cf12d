/*
 * Keeps an editable tree that mirrors a series item list: the root's children are item nodes, each
 * item node's children are its conditions, and logical conditions have their own children. Nodes
 * point into the items and conditions the list owns; a condition added or copied in the tree is
 * owned by its node (detached_) until ApplyTreeToModel moves it into the model. Moves and drops
 * change only the tree. ApplyTreeToModel pulls every condition out of the items and rebuilds each
 * item from the tree, also putting the list in tree order; Delete runs it first so that tree and
 * model agree before removing from both.
 */
#include "series/SeriesItemTree.h"

#include <algorithm>
#include <map>

namespace morivo {

// ---- TSeriesTreeNode ----

TLogicalExprNode* TSeriesTreeNode::Logical() const {
    // The static_cast relies on kind_ having been chosen from the condition's dynamic type in
    // AddNodeFor.
    return kind_ == TSeriesNodeKind::Logical ? static_cast<TLogicalExprNode*>(condition_) : nullptr;
}

TDayConditionNode* TSeriesTreeNode::Day() const {
    return kind_ == TSeriesNodeKind::Day ? static_cast<TDayConditionNode*>(condition_) : nullptr;
}

// Linear in the number of siblings; a node without a parent (the root, or one just detached) gives
// -1.
int TSeriesTreeNode::IndexInParent() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

TSeriesTreeNode* TSeriesTreeNode::PreviousSibling() const {
    const int index = IndexInParent();
    return index > 0 ? parent_->Child(index - 1) : nullptr;
}

TSeriesTreeNode* TSeriesTreeNode::NextSibling() const {
    const int index = IndexInParent();
    // The index >= 0 test also keeps parent_ from being dereferenced when there is no parent.
    return index >= 0 && index + 1 < parent_->ChildCount() ? parent_->Child(index + 1) : nullptr;
}

// Gives the node itself for an item node and null when no item lies above it.
const TSeriesTreeNode* TSeriesTreeNode::ItemNode() const {
    const TSeriesTreeNode* node = this;
    while (node && !node->IsItem()) node = node->parent_;
    return node;
}

// True for the node itself as well as for any of its ancestors.
bool TSeriesTreeNode::IsInSubtreeOf(const TSeriesTreeNode* node) const {
    for (const TSeriesTreeNode* n = this; n; n = n->parent_)
        if (n == node) return true;
    return false;
}

std::string TSeriesTreeNode::Label() const {
    if (IsItem()) return item_->Name();
    return condition_ ? condition_->GetDescription() : std::string();
}

// ---- building ----

TSeriesItemTree::TSeriesItemTree() : root_(std::make_unique<TSeriesTreeNode>()) {}
TSeriesItemTree::~TSeriesItemTree() = default;

// Copies kept for deleted items belong to the previously bound list's conditions, so they are
// dropped here.
void TSeriesItemTree::Bind(TSeriesItemList& list) {
    list_ = &list;
    deletedItems_.clear();
    Rebuild();
}

// Clearing destroys every node, including conditions added in the tree that were not yet applied
// to the model.
void TSeriesItemTree::Rebuild() {
    root_->children_.clear();
    if (!list_) return;
    for (int i = 0; i < list_->Count(); ++i) AddItemNode(*list_->GetItem(i));
}

// Item conditions are mirrored in item order, each logical subtree in pre-order.
TSeriesTreeNode* TSeriesItemTree::AddItemNode(TSeriesItem& item) {
    auto node = std::make_unique<TSeriesTreeNode>();
    node->kind_ = TSeriesNodeKind::Item;
    node->item_ = &item;
    node->parent_ = root_.get();
    TSeriesTreeNode& added = *root_->children_.emplace_back(std::move(node));
    for (int i = 0; i < item.ConditionCount(); ++i) AddConditionNodes(added, *item.GetCondition(i));
    return &added;
}

void TSeriesItemTree::AddConditionNodes(TSeriesTreeNode& parent, TSeriesItemCondition& condition) {
    TSeriesTreeNode& node = AddNodeFor(parent, parent.ChildCount(), condition);
    if (const auto* logical = node.Logical())
        for (int i = 0; i < logical->ChildCount(); ++i) AddConditionNodes(node, *logical->GetChild(i));
}

TSeriesTreeNode& TSeriesItemTree::AddNodeFor(TSeriesTreeNode& parent, int position, TSeriesItemCondition& condition) {
    auto node = std::make_unique<TSeriesTreeNode>();
    // Anything that is not a TLogicalExprNode becomes a Day node, which Day() then static_casts.
    node->kind_ = dynamic_cast<TLogicalExprNode*>(&condition) ? TSeriesNodeKind::Logical : TSeriesNodeKind::Day;
    node->condition_ = &condition;
    TSeriesTreeNode& added = *node;
    Insert(parent, position, std::move(node));
    return added;
}

TSeriesTreeNode& TSeriesItemTree::InsertDetached(TSeriesTreeNode& parent, int position,
                                                 std::unique_ptr<TSeriesItemCondition> condition) {
    // condition_ stays valid after the move into detached_, because moving a unique_ptr leaves the
    // object where it is.
    TSeriesTreeNode& node = AddNodeFor(parent, position, *condition);
    node.detached_ = std::move(condition);
    return node;
}

TSeriesTreeNode* TSeriesItemTree::FindItemNode(const TSeriesItem* item) const {
    for (const auto& child : root_->children_)
        if (child->item_ == item) return child.get();
    return nullptr;
}

// Pre-order without recursion: children are pushed in reverse so the first child pops first. Items
// A (conditions x, y) and B give A, x, y, B; the root is not included.
std::vector<TSeriesTreeNode*> TSeriesItemTree::DisplayOrder() const {
    std::vector<TSeriesTreeNode*> order;
    std::vector<TSeriesTreeNode*> stack;
    for (auto it = root_->children_.rbegin(); it != root_->children_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        TSeriesTreeNode* node = stack.back();
        stack.pop_back();
        order.push_back(node);
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) stack.push_back(it->get());
    }
    return order;
}

std::vector<TSeriesItem*> TSeriesItemTree::Items() const {
    std::vector<TSeriesItem*> items;
    for (const auto& child : root_->children_) items.push_back(child->item_);
    return items;
}

TSeriesTreeNode* TSeriesItemTree::AddCondition(TSeriesTreeNode& selected, std::unique_ptr<TSeriesItemCondition> condition) {
    // A Day node cannot have children, so the new condition goes last under the Day node's parent;
    // otherwise it goes last under the selected node.
    TSeriesTreeNode& parent = selected.Kind() == TSeriesNodeKind::Day ? *selected.parent_ : selected;
    return &InsertDetached(parent, parent.ChildCount(), std::move(condition));
}

// ---- moving nodes ----

std::unique_ptr<TSeriesTreeNode> TSeriesItemTree::Detach(TSeriesTreeNode& node) {
    // The node must have a parent; its own children travel with it.
    auto& siblings = node.parent_->children_;
    const auto it = siblings.begin() + node.IndexInParent();
    auto owned = std::move(*it);
    siblings.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void TSeriesItemTree::Insert(TSeriesTreeNode& parent, int position, std::unique_ptr<TSeriesTreeNode> node) {
    node->parent_ = &parent;
    // No clamping here: position must lie within 0..ChildCount.
    parent.children_.insert(parent.children_.begin() + position, std::move(node));
}

void TSeriesItemTree::MoveTo(TSeriesTreeNode& node, TSeriesTreeNode& parent, int position) {
    auto owned = Detach(node);
    // Clamped after detaching, since leaving the same parent shortens the list: moving child 0 of
    // three to position 3 inserts at 2, the end.
    Insert(parent, std::min(position, parent.ChildCount()), std::move(owned));
}

void TSeriesItemTree::MoveAfter(TSeriesTreeNode& node, TSeriesTreeNode& sibling) {
    auto owned = Detach(node);
    // The sibling's index is read after the detach, so this also works when the node stood before
    // the sibling under the same parent.
    Insert(*sibling.parent_, sibling.IndexInParent() + 1, std::move(owned));
}

bool TSeriesItemTree::MoveUp(TSeriesTreeNode& node) {
    if (TSeriesTreeNode* previous = node.PreviousSibling()) {
        // previous sits right before the node, so its index is unchanged by the detach and the
        // node lands in front of it.
        MoveTo(node, *node.parent_, previous->IndexInParent());
        return true;
    }
    if (node.IsItem()) return false;
    TSeriesTreeNode& parent = *node.parent_;
    if (parent.Kind() == TSeriesNodeKind::Logical) {
        // The first child of a logical leaves it and goes just before that logical.
        MoveTo(node, *parent.parent_, parent.IndexInParent());
        return true;
    }
    TSeriesTreeNode* previousItem = parent.PreviousSibling();
    if (!previousItem) return false;
    // The first condition of an item becomes the last condition of the item before; under the
    // first item nothing moves.
    MoveTo(node, *previousItem, previousItem->ChildCount());
    return true;
}

bool TSeriesItemTree::MoveDown(TSeriesTreeNode& node) {
    if (TSeriesTreeNode* next = node.NextSibling()) {
        MoveAfter(node, *next);
        return true;
    }
    if (node.IsItem()) return false;
    TSeriesTreeNode& parent = *node.parent_;
    TSeriesTreeNode* parentNext = parent.NextSibling();
    if (!parentNext) return false;
    // The last condition of an item becomes the first condition of the next item; the last child
    // of a logical goes after the logical's next sibling, and nothing moves if the logical has
    // none.
    if (parent.IsItem()) MoveTo(node, *parentNext, 0);
    else MoveAfter(node, *parentNext);
    return true;
}

bool TSeriesItemTree::CanMoveLeft(const TSeriesTreeNode& node) {
    // Only a condition inside a logical can move left; MoveLeft puts it directly after that
    // logical.
    return node.IsCondition() && node.parent_->Kind() == TSeriesNodeKind::Logical;
}

bool TSeriesItemTree::CanMoveRight(const TSeriesTreeNode& node) {
    // A condition can move right only into a logical directly before it, where MoveRight appends
    // it as the last child.
    const TSeriesTreeNode* previous = node.IsCondition() ? node.PreviousSibling() : nullptr;
    return previous && previous->Kind() == TSeriesNodeKind::Logical;
}

bool TSeriesItemTree::MoveLeft(TSeriesTreeNode& node) {
    if (!CanMoveLeft(node)) return false;
    MoveAfter(node, *node.parent_);
    return true;
}

bool TSeriesItemTree::MoveRight(TSeriesTreeNode& node) {
    if (!CanMoveRight(node)) return false;
    TSeriesTreeNode& previous = *node.PreviousSibling();
    MoveTo(node, previous, previous.ChildCount());
    return true;
}

// ---- copies and drops ----

// The copy is what the condition dialog would make of the source's values:
// within its limits, and with a reference only to an item it lists.
std::unique_ptr<TDayConditionNode> TSeriesItemTree::CopyDayConditionForEditing(const TDayConditionNode& source) const {
    TDayConditionValues values = source.Values();
    values.Normalize();
    const std::vector<TSeriesItem*> items = Items();
    // A reference to anything not in the tree's items, such as a copy kept for a deleted item, is
    // cleared.
    if (std::find(items.begin(), items.end(), values.ReferItem) == items.end()) values.ReferItem = nullptr;
    auto copy = CopyDayCondition(source);
    copy->SetValues(values);
    return copy;
}

TSeriesTreeNode& TSeriesItemTree::CopySubtree(const TSeriesTreeNode& source, TSeriesTreeNode& parent, int position) {
    // A Day source yields one copied node; a logical source is copied with its whole subtree,
    // children in source order.
    if (const auto* day = source.Day()) return InsertDetached(parent, position, CopyDayConditionForEditing(*day));
    // Taken before the copy is placed: a copy dropped into its own source
    // must not copy itself.
    std::vector<const TSeriesTreeNode*> sourceChildren;
    for (const auto& child : source.children_) sourceChildren.push_back(child.get());
    TSeriesTreeNode& node = InsertDetached(parent, position, CopyLogicalNode(*source.Logical()));
    for (const TSeriesTreeNode* child : sourceChildren) CopySubtree(*child, node, node.ChildCount());
    return node;
}

TSeriesTreeNode& TSeriesItemTree::Duplicate(TSeriesTreeNode& node) {
    const int position = node.IndexInParent() + 1;
    if (node.IsCondition()) return CopySubtree(node, *node.parent_, position);
    // AddNew places the new item in the list wherever it does; the tree puts it right after the
    // source, and ApplyTreeToModel later brings the list into that order.
    TSeriesItem& item = *list_->AddNew();
    CopyItemProperties(*node.item_, item);
    auto copy = std::make_unique<TSeriesTreeNode>();
    copy->kind_ = TSeriesNodeKind::Item;
    copy->item_ = &item;
    TSeriesTreeNode& added = *copy;
    Insert(*root_, position, std::move(copy));
    for (const auto& child : node.children_) CopySubtree(*child, added, added.ChildCount());
    return added;
}

bool TSeriesItemTree::CanDrop(const TSeriesTreeNode& dragged, const TSeriesTreeNode& target, bool copy) {
    // Only conditions are dragged, never onto themselves or the root; a move into the dragged
    // node's own subtree is refused, while a copy is allowed because CopySubtree takes the
    // source's children before placing anything.
    if (!dragged.IsCondition() || &dragged == &target || target.Kind() == TSeriesNodeKind::Root) return false;
    return copy || !target.IsInSubtreeOf(&dragged);
}

bool TSeriesItemTree::DropMove(TSeriesTreeNode& dragged, TSeriesTreeNode& target) {
    if (!CanDrop(dragged, target, false)) return false;
    // Onto a Day node the dragged node follows it; onto a logical or an item it becomes the first
    // child.
    if (target.Kind() == TSeriesNodeKind::Day) MoveAfter(dragged, target);
    else MoveTo(dragged, target, 0);
    return true;
}

TSeriesTreeNode* TSeriesItemTree::DropCopy(TSeriesTreeNode& dragged, TSeriesTreeNode& target) {
    if (!CanDrop(dragged, target, true)) return nullptr;
    // Unlike a move, a copy dropped onto a Day node goes last among that node's siblings.
    if (target.Kind() == TSeriesNodeKind::Day)
        return &CopySubtree(dragged, *target.parent_, target.parent_->ChildCount());
    return &CopySubtree(dragged, target, 0);
}

// ---- writing the tree into the items ----

namespace {

using TConditionPool = std::map<const TSeriesItemCondition*, std::unique_ptr<TSeriesItemCondition>>;

// Children are emptied into the pool ahead of their logical; keys are the conditions' addresses,
// which are what the nodes' condition_ holds.
void DrainInto(TConditionList conditions, TConditionPool& pool) {
    for (auto& condition : conditions) {
        if (auto* logical = dynamic_cast<TLogicalExprNode*>(condition.get())) DrainInto(logical->ClearChildren(), pool);
        const TSeriesItemCondition* key = condition.get();
        pool.emplace(key, std::move(condition));
    }
}

}  // namespace

void TSeriesItemTree::ApplyTreeToModel() {
    if (!list_) return;
    TConditionPool pool;
    for (int i = 0; i < list_->Count(); ++i) DrainInto(list_->GetItem(i)->ClearConditions(), pool);
    // Conditions owned by tree nodes join the pool, so every node's condition can be found there.
    for (TSeriesTreeNode* node : DisplayOrder())
        if (node->detached_) pool.emplace(node->condition_, std::move(node->detached_));

    // Each condition is taken out once; what stays in the pool belongs to no node and is destroyed
    // when this function returns.
    const auto take = [&pool](const TSeriesTreeNode& node) {
        auto found = pool.find(node.condition_);
        auto condition = std::move(found->second);
        pool.erase(found);
        return condition;
    };
    // Children are attached before their parent joins an item, so that the
    // whole subtree takes the item as its owner at once.
    const auto build = [&take](const auto& self, const TSeriesTreeNode& node) -> std::unique_ptr<TSeriesItemCondition> {
        auto condition = take(node);
        if (auto* logical = dynamic_cast<TLogicalExprNode*>(condition.get()))
            for (const auto& child : node.children_) logical->AddChild(self(self, *child));
        return condition;
    };
    for (int k = 0; k < ItemCount(); ++k) {
        TSeriesTreeNode& itemNode = *ItemNode(k);
        // Swaps the k-th item node's item into index k. List A, B, C with tree C, A, B: k=0 swaps
        // 0 and 2 into C, B, A; k=1 swaps 1 and 2 into C, A, B.
        list_->Exchange(k, list_->IndexOf(itemNode.item_));
        for (const auto& child : itemNode.children_) itemNode.item_->AddCondition(build(build, *child));
    }
}

void TSeriesItemTree::Delete(TSeriesTreeNode& node) {
    ApplyTreeToModel();
    // The parent is read first because Detach clears parent_; the removed node is destroyed at the
    // end of this function.
    TSeriesTreeNode* parent = node.parent_;
    const auto removed = Detach(node);
    if (removed->IsItem()) {
        // References are redirected while the item still exists, before the list deletes it.
        KeepReferencesToDeleted(*removed->item_);
        list_->Delete(list_->IndexOf(removed->item_));
    } else if (auto* logical = parent->Logical()) {
        logical->RemoveChild(removed->condition_);
    } else {
        parent->item_->RemoveCondition(removed->condition_);
    }
    // Copies kept for deleted items that only the removed subtree referred to are released here.
    ReleaseUnreferencedItems();
}

// Conditions that referred to the item now refer to a stand-in with its
// name, which lives as long as they do.
void TSeriesItemTree::KeepReferencesToDeleted(const TSeriesItem& item) {
    // A copy is made on every call but kept only if some Day node in the tree refers to the item;
    // the removed item's own conditions are already out of the tree and are not redirected.
    auto standIn = std::make_unique<TSeriesItem>();
    CopyItemProperties(item, *standIn);
    bool referred = false;
    for (TSeriesTreeNode* node : DisplayOrder()) {
        if (auto* day = node->Day(); day && day->ReferItem() == &item) {
            day->SetReferItem(standIn.get());
            referred = true;
        }
    }
    if (referred) deletedItems_.push_back(std::move(standIn));
}

void TSeriesItemTree::ReleaseUnreferencedItems() {
    std::vector<const TSeriesItem*> referred;
    for (const TSeriesTreeNode* node : DisplayOrder())
        if (const auto* day = node->Day(); day && day->ReferItem()) referred.push_back(day->ReferItem());
    // Keeps only the copies that some Day node in the tree still refers to.
    std::erase_if(deletedItems_, [&referred](const auto& item) {
        return std::find(referred.begin(), referred.end(), item.get()) == referred.end();
    });
}

// Reports each Day condition whose referenced item is not an item above its own one in display
// order: a reference to its own item, a later item or a deleted item's copy. With items A then B,
// a condition under A referring to B is reported, one under B referring to A is not.
std::vector<TReferenceProblem> TSeriesItemTree::CheckReferences() const {
    std::vector<TReferenceProblem> problems;
    std::vector<const TSeriesItem*> above;
    const TSeriesTreeNode* itemNode = nullptr;
    for (const TSeriesTreeNode* node : DisplayOrder()) {
        if (node->IsItem()) {
            if (itemNode) above.push_back(itemNode->item_);
            itemNode = node;
            continue;
        }
        const auto* day = node->Day();
        if (!day || !day->ReferItem()) continue;
        if (std::find(above.begin(), above.end(), day->ReferItem()) != above.end()) continue;
        problems.push_back({node, itemNode->item_->Name(), day->GetDescription(), day->ReferItem()->Name()});
    }
    return problems;
}

}  // namespace morivo
