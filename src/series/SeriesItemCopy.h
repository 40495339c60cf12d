#pragma once
// Copies of series items and their conditions: an item's own properties,
// single nodes, and whole condition trees for a working copy of a
// document's items.

#include <functional>
#include <memory>

#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "series/SeriesItem.h"

namespace morivo {

// Name, flags, colour and base date; no conditions.
void CopyItemProperties(const TSeriesItem& source, TSeriesItem& copy);
// The node's values and its switch Disabled; no owner, rank or children.
std::unique_ptr<TDayConditionNode> CopyDayCondition(const TDayConditionNode& source);
std::unique_ptr<TLogicalExprNode> CopyLogicalNode(const TLogicalExprNode& source);

// The item a reference of the copy points to, given the original's.
using TReferenceMap = std::function<TSeriesItem*(TSeriesItem* original)>;

// A copy of the node and its whole subtree, without owner.
std::unique_ptr<TSeriesItemCondition> CloneConditionTree(const TSeriesItemCondition& node,
                                                         const TReferenceMap& mapReference);

}  // namespace morivo
