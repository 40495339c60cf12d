#pragma once
// The zoom kept for each month page when every page has its own zoom.

#include <vector>

#include "config/ZoomPresetList.h"
#include "lib/CalendarDate.h"

namespace morivo {

struct TZoomRateItem {
    int Year = 0;
    int Month = 0;  // 1..12
    int Rows = kDefaultZoomRows;
    int Cols = kDefaultZoomCols;

    bool operator==(const TZoomRateItem&) const = default;
};

class TMonthZoomList {
public:
    // Updates the item of that month or appends one.
    void Set(int year, int month, TZoomRate zoom);
    // The zoom of the date's month; the default zoom when it has none.
    TZoomRate Get(TDate date) const;
    const std::vector<TZoomRateItem>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<TZoomRateItem> items_;
};

}  // namespace morivo
