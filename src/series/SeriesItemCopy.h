#pragma once
// Copies of series items and their conditions: field by field, and whole
// condition trees for a working copy of a document's items.

#include <functional>
#include <memory>

#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "series/SeriesItem.h"
#include "series/SeriesItemList.h"

namespace morivo {

// Every stored value of the condition, the referred item included; owner
// and rank stay.
void CopyDayConditionValues(const TDayConditionNode& source, TDayConditionNode& copy);
// Name, flags, colour and base date; no conditions.
void CopyItemProperties(const TSeriesItem& source, TSeriesItem& copy);

// How a copy of a node is made.  The series editor passes copies through
// its property dialogs, so that they are limited as the dialogs limit them.
class TSeriesNodeCopier {
public:
    virtual ~TSeriesNodeCopier() = default;
    virtual void CopyDayCondition(const TDayConditionNode& source, TDayConditionNode& copy) {
        CopyDayConditionValues(source, copy);
    }
    virtual void CopyItem(const TSeriesItem& source, TSeriesItem& copy) { CopyItemProperties(source, copy); }
};

// The item a reference of the copy points to, given the original's.
using TReferenceMap = std::function<TSeriesItem*(TSeriesItem* original)>;

// A copy of the node and its whole subtree, without owner.
std::unique_ptr<TSeriesItemCondition> CloneConditionTree(const TSeriesItemCondition& node,
                                                         const TReferenceMap& mapReference);

}  // namespace morivo
