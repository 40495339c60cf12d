#pragma once
// The series items of one document, owned, in the user's priority order:
// earlier items are evaluated first and only they can be referred to by
// later ones.

#include <memory>
#include <vector>

#include "series/SeriesItem.h"

namespace morivo {

class TSeriesItemList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TSeriesItem* GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    // Appends a new item with the default values.
    TSeriesItem* AddNew();
    // Destroys the item at the index.
    void Delete(int index);
    void Clear() { items_.clear(); }
    // −1 when the item is not in the list.
    int IndexOf(const TSeriesItem* item) const;
    // Swaps two positions; nothing unless both lie in 0..Count−1.
    void Exchange(int first, int second);

private:
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }

    std::vector<std::unique_ptr<TSeriesItem>> items_;
};

}  // namespace morivo
