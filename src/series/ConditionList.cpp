/*
 * Removes nodes from an owning list, either found by address or all at once, and clears each
 * node's owner before handing ownership to the caller.
 */
#include "series/ConditionList.h"

#include <algorithm>

namespace morivo {

std::unique_ptr<TSeriesItemCondition> TakeCondition(TConditionList& list, const TSeriesItemCondition* node) {
    const auto it = std::find_if(list.begin(), list.end(), [node](const auto& entry) { return entry.get() == node; });
    if (it == list.end()) return nullptr;
    auto taken = std::move(*it);
    list.erase(it);
    taken->SetOwner(nullptr);
    return taken;
}

TConditionList TakeAllConditions(TConditionList& list) {
    TConditionList taken = std::move(list);
    // Clearing leaves the list surely empty, which a moved-from vector need not be.
    list.clear();
    for (const auto& node : taken) node->SetOwner(nullptr);
    return taken;
}

}  // namespace morivo
