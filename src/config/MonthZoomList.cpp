/*
 * Keeps one zoom per year and month in an unsorted vector that is searched linearly. Set updates
 * an existing item in place or appends a new one, so each month appears at most once. Get falls
 * back to the default zoom for a month that has no item.
 */
#include "config/MonthZoomList.h"

#include <algorithm>

namespace morivo {

void TMonthZoomList::Set(int year, int month, TZoomRate zoom) {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const TZoomRateItem& item) { return item.Year == year && item.Month == month; });
    if (it != items_.end()) {
        it->Rows = zoom.Rows;
        it->Cols = zoom.Cols;
    } else {
        items_.push_back(TZoomRateItem{year, month, zoom.Rows, zoom.Cols});
    }
}

TZoomRate TMonthZoomList::Get(TDate date) const {
    const int year = date.Year();
    const int month = static_cast<int>(date.Month());
    for (const TZoomRateItem& item : items_)
        if (item.Year == year && item.Month == month) return TZoomRate{item.Rows, item.Cols};
    return TZoomRate{};
}

}  // namespace morivo
