#pragma once
// An owning list of condition nodes, the top level of a series item or the
// children of a logical node, and the ways nodes leave it without being
// destroyed.

#include <memory>
#include <vector>

#include "series/SeriesItemCondition.h"

namespace morivo {

using TConditionList = std::vector<std::unique_ptr<TSeriesItemCondition>>;

// Takes the node out of the list, owner none, and hands it over; null when
// it is not in the list.
std::unique_ptr<TSeriesItemCondition> TakeCondition(TConditionList& list, const TSeriesItemCondition* node);
// Takes every node out, each with owner none, in their order.
TConditionList TakeAllConditions(TConditionList& list);

}  // namespace morivo
