/*
 * Wraps the editor callbacks held in TItemEditors with the window and document work each edit
 * needs. Each entry first checks that every callback of its group (range or series) is set, and
 * does nothing otherwise. Series changes reset the document manager's series before the editor
 * runs and register all series again after it.
 */
#include "ui/editing/ItemEditorEntries.h"

#include "core/document/CalendarCallback.h"
#include "core/references/DocumentManager.h"

namespace morivo {

// Both range callbacks must be set; either one alone offers neither entry.
bool TItemEditorEntries::CanEditRangeItems() const { return editors_.EditRangeItem && editors_.NewRangeItem; }

void TItemEditorEntries::EditRangeItem(const TRangeItem& item) {
    if (CanEditRangeItems() && editors_.EditRangeItem(item)) window_.RefreshCalendar();
}

void TItemEditorEntries::NewRangeItem(TDate start) {
    if (CanEditRangeItems() && editors_.NewRangeItem(start)) window_.RefreshCalendar();
}

bool TItemEditorEntries::CanEditSeriesItems() const {
    return editors_.ExcludeDate && editors_.AddDateToItem && editors_.AddWeekdayToItem;
}

void TItemEditorEntries::ExcludeSeriesDate(TSeriesItem& item, TDate date) {
    if (!CanEditSeriesItems()) return;
    if (editors_.ExcludeDate(item, date)) window_.MarkModified();
    // The calendar is repainted even when the editor reported no change.
    window_.RefreshCalendar();
}

void TItemEditorEntries::AddDateToSeries(TDate date) {
    if (!CanEditSeriesItems()) return;
    manager_.ResetSeries();  // nothing is evaluated while items change
    // The editor's result only decides MarkModified; AfterSeriesEdit registers the series again in
    // every case.
    AfterSeriesEdit(editors_.AddDateToItem(date));
}

void TItemEditorEntries::AddWeekdayToSeries(std::chrono::weekday weekday, TDate month) {
    if (!CanEditSeriesItems()) return;
    manager_.ResetSeries();
    AfterSeriesEdit(editors_.AddWeekdayToItem(weekday, month));
}

void TItemEditorEntries::AfterSeriesEdit(bool changed) {
    if (changed) window_.MarkModified();
    // Runs whether or not anything changed, undoing the ResetSeries done before the editor ran.
    manager_.RegisterAllSeries();
    window_.RefreshCalendar();
}

}  // namespace morivo
