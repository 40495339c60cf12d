#pragma once
// The cell menu's entries that open the item editors of other parts of the
// window (the range item editor, the series editor), with the work around
// them: the series view reset before a series item changes and registered
// again after, the document marked modified when an editor changed it, and
// the calendar repainted.  Until the editors are given, the entries are not
// offered.

#include <chrono>
#include <functional>

#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarCallback;
class TDocumentManager;
class TRangeItem;
class TSeriesItem;

// The editors of other parts that the cell menu opens; each returns false
// when the user cancelled or nothing changed.
struct TItemEditors {
    std::function<bool(const TRangeItem& item)> EditRangeItem;
    std::function<bool(TDate start)> NewRangeItem;
    std::function<bool(TSeriesItem& item, TDate date)> ExcludeDate;
    std::function<bool(TDate date)> AddDateToItem;
    std::function<bool(std::chrono::weekday weekday, TDate month)> AddWeekdayToItem;
};

class TItemEditorEntries {
public:
    TItemEditorEntries(TDocumentManager& manager, TCalendarCallback& window) : manager_(manager), window_(window) {}

    void SetEditors(TItemEditors editors) { editors_ = std::move(editors); }

    bool CanEditRangeItems() const;
    void EditRangeItem(const TRangeItem& item);
    void NewRangeItem(TDate start);
    bool CanEditSeriesItems() const;
    void ExcludeSeriesDate(TSeriesItem& item, TDate date);
    void AddDateToSeries(TDate date);
    // `month` is the displayed month.
    void AddWeekdayToSeries(std::chrono::weekday weekday, TDate month);

private:
    void AfterSeriesEdit(bool changed);

    TDocumentManager& manager_;
    TCalendarCallback& window_;
    TItemEditors editors_;
};

}  // namespace morivo
