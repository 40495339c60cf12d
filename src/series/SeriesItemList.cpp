/*
 * Holds the items as owning pointers in a vector, so an index is the item's place in the priority
 * order and removing an entry destroys the item.
 */
#include "series/SeriesItemList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace morivo {

TSeriesItem* TSeriesItemList::AddNew() { return items_.emplace_back(std::make_unique<TSeriesItem>()).get(); }

void TSeriesItemList::Delete(int index) {
    // Unlike Exchange, a bad index here throws rather than being ignored.
    if (!IsIndex(index)) throw std::out_of_range("TSeriesItemList::Delete: index out of range");
    items_.erase(items_.begin() + index);
}

int TSeriesItemList::IndexOf(const TSeriesItem* item) const {
    const auto it =
        std::find_if(items_.begin(), items_.end(), [item](const auto& entry) { return entry.get() == item; });
    // Linear search by pointer identity.
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TSeriesItemList::Exchange(int first, int second) {
    if (!IsIndex(first) || !IsIndex(second)) return;
    // Swapping the owning pointers moves items without copying them, so pointers held elsewhere
    // stay valid.
    std::swap(items_[static_cast<std::size_t>(first)], items_[static_cast<std::size_t>(second)]);
}

}  // namespace morivo
