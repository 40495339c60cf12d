/*
 * Builds working copies of series items. CopyItemProperties copies an item's own fields, and the
 * two node copiers copy one node's values and its switch. CloneConditionTree uses the node copiers
 * recursively, rebuilding each logical node's children in order and pointing each day condition's
 * referred item through the caller's map.
 */
#include "series/SeriesItemCopy.h"

namespace morivo {

void CopyItemProperties(const TSeriesItem& source, TSeriesItem& copy) {
    copy.SetName(source.Name());
    copy.SetIsHidden(source.IsHidden());
    copy.SetIsShownAsDayName(source.IsShownAsDayName());
    copy.SetIsHoliday(source.IsHoliday());
    copy.SetColor(source.Color());
    copy.SetHasColor(source.HasColor());
    copy.SetHasBaseDate(source.HasBaseDate());
    copy.SetBaseDate(source.BaseDate());
}

std::unique_ptr<TDayConditionNode> CopyDayCondition(const TDayConditionNode& source) {
    auto copy = std::make_unique<TDayConditionNode>();
    copy->SetValues(source.Values());
    copy->SetDisabled(source.Disabled());
    return copy;
}

std::unique_ptr<TLogicalExprNode> CopyLogicalNode(const TLogicalExprNode& source) {
    auto copy = std::make_unique<TLogicalExprNode>();
    copy->SetMode(source.Mode());
    copy->SetDisabled(source.Disabled());
    return copy;
}

std::unique_ptr<TSeriesItemCondition> CloneConditionTree(const TSeriesItemCondition& node,
                                                         const TReferenceMap& mapReference) {
    if (const auto* day = dynamic_cast<const TDayConditionNode*>(&node)) {
        auto copy = CopyDayCondition(*day);
        // A null reference stays null without calling the map; otherwise the map picks the item in
        // the copy's list.
        copy->SetReferItem(day->ReferItem() ? mapReference(day->ReferItem()) : nullptr);
        return copy;
    }
    // Any node that is not a day condition is taken as a logical node; the reference cast throws
    // std::bad_cast for any other type.
    const auto& logical = dynamic_cast<const TLogicalExprNode&>(node);
    auto copy = CopyLogicalNode(logical);
    // Children are cloned depth first in their original order, so recursion goes as deep as the
    // tree.
    for (int i = 0; i < logical.ChildCount(); ++i) copy->AddChild(CloneConditionTree(*logical.GetChild(i), mapReference));
    return copy;
}

}  // namespace morivo
