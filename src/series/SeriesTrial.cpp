/*
 * Copies the tree's items, from the first down to the tried item, into a private item list and
 * evaluates that copy with the series manager. The constructor copies each item's properties and
 * then its condition nodes through CopyChildren, which records every node's copy in conditions_
 * and every day condition in references_. Item references are only remapped once all the items
 * have their copies. CopyOf, MapItem and Add then look up copies through the two maps. NextDates
 * lends the private list to the caller's manager only for the length of the search.
 */
#include "series/SeriesTrial.h"

namespace morivo {

// itemNode must be one of the tree's item nodes; otherwise every item is copied and item_ stays
// null.
TSeriesTrial::TSeriesTrial(const TSeriesItemTree& tree, const TSeriesTreeNode& itemNode) {
    for (int i = 0; i < tree.ItemCount(); ++i) {
        const TSeriesTreeNode& source = *tree.ItemNode(i);
        TSeriesItem& copy = *list_.AddNew();
        CopyItemProperties(*source.Item(), copy);
        // The original-to-copy entry is made before the conditions are copied, so that later items
        // can find this copy through MapItem.
        items_[source.Item()] = &copy;
        CopyChildren(source, copy, nullptr);
        if (&source == &itemNode) {
            item_ = &copy;
            break;
        }
    }
    // References are mapped once every item above has its copy.
    for (auto& [original, copy] : references_) copy->SetReferItem(MapItem(original->ReferItem()));
    // The pairs point into the tree's conditions and are not needed after the remapping.
    references_.clear();
}

// A logical node's children are copied into it before it is moved under its own parent, so the
// whole subtree is built depth first.
void TSeriesTrial::CopyChildren(const TSeriesTreeNode& source, TSeriesItem& item, TLogicalExprNode* parent) {
    for (int i = 0; i < source.ChildCount(); ++i) {
        const TSeriesTreeNode& child = *source.Child(i);
        std::unique_ptr<TSeriesItemCondition> copy;
        if (const auto* day = child.Day()) {
            auto dayCopy = CopyDayCondition(*day);
            references_.emplace_back(day, dayCopy.get());
            copy = std::move(dayCopy);
        } else {
            auto logical = CopyLogicalNode(*child.Logical());
            CopyChildren(child, item, logical.get());
            copy = std::move(logical);
        }
        // The raw pointer is taken before ownership moves; the object itself stays where it is, so
        // the pointer stays valid.
        conditions_[&child] = copy.get();
        if (parent) parent->AddChild(std::move(copy));
        else item.AddCondition(std::move(copy));
    }
}

TSeriesItemCondition* TSeriesTrial::CopyOf(const TSeriesTreeNode& node) const {
    const auto found = conditions_.find(&node);
    return found == conditions_.end() ? nullptr : found->second;
}

TSeriesItem* TSeriesTrial::MapItem(TSeriesItem* original) const {
    const auto found = items_.find(original);
    return found == items_.end() ? nullptr : found->second;
}

// When the parent's copy is not a logical node, for example a day condition, the condition is not
// added and is destroyed with the unique_ptr.
void TSeriesTrial::Add(const TSeriesTreeNode& parent, std::unique_ptr<TSeriesItemCondition> condition) {
    if (parent.IsItem()) {
        MapItem(parent.Item())->AddCondition(std::move(condition));
    } else if (auto* logical = dynamic_cast<TLogicalExprNode*>(CopyOf(parent))) {
        logical->AddChild(std::move(condition));
    }
}

std::vector<TDate> TSeriesTrial::NextDates(TSeriesItemManager& manager, TDate from, int count, int maxDays) const {
    // The manager is reset before the copy's list is added, so that the search starts from a fresh
    // manager state.
    manager.Reset();
    manager.AddItemList(list_);
    std::vector<TDate> dates;
    TDate date = from;
    const TDate last = from + maxDays;
    // With from = D and maxDays = 10, the last date is D+10. An offset of 3 records D+3, and the
    // next search starts at D+4 with 6 days left. A negative offset, or a count of zero, ends the
    // loop.
    while (static_cast<int>(dates.size()) < count && date <= last) {
        const int offset = manager.FindNextDay(item_, last - date, date);
        if (offset < 0) break;
        dates.push_back(date + offset);
        date = date + offset + 1;
    }
    manager.Reset();  // the manager keeps no pointer into this copy
    return dates;
}

}  // namespace morivo
