#pragma once
// A trial copy of the series items of an editor's tree, down to one item,
// on which values typed into a dialog are tried before they are stored:
// the copy's conditions refer to the copies of the items above, and the
// same series engine evaluates it with the public holidays.

#include <map>
#include <memory>
#include <vector>

#include "series/SeriesItemManager.h"
#include "series/SeriesItemTree.h"

namespace morivo {

class TSeriesTrial {
public:
    // Copies the items of the tree up to and including the item node's item,
    // each with its conditions as the tree shows them.
    TSeriesTrial(const TSeriesItemTree& tree, const TSeriesTreeNode& itemNode);

    // The copy of the tried item.
    TSeriesItem& Item() const { return *item_; }
    // The copy of a condition node of the tried item; null for others.
    TSeriesItemCondition* CopyOf(const TSeriesTreeNode& node) const;
    // The copy of an item of the tree, or null for an item below the tried
    // one (which the tried item cannot see anyway).
    TSeriesItem* MapItem(TSeriesItem* original) const;
    // Appends a condition to the copy of an item or logical node of the
    // tried item.
    void Add(const TSeriesTreeNode& parent, std::unique_ptr<TSeriesItemCondition> condition);

    // Up to `count` dates from `from` on, within `maxDays` days, on which
    // the tried item falls.
    std::vector<TDate> NextDates(TSeriesItemManager& manager, TDate from, int count, int maxDays) const;

private:
    void CopyChildren(const TSeriesTreeNode& source, TSeriesItem& item, TLogicalExprNode* parent);

    TSeriesItemList list_;
    TSeriesItem* item_ = nullptr;
    std::map<const TSeriesItem*, TSeriesItem*> items_;
    std::map<const TSeriesTreeNode*, TSeriesItemCondition*> conditions_;
    std::vector<std::pair<const TDayConditionNode*, TDayConditionNode*>> references_;
};

}  // namespace morivo
