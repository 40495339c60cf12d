#include "ui/editors/ItemEditorsHost.h"

#include "core/references/DocumentManager.h"
#include "ui/editing/GridEditing.h"
#include "ui/editors/RangeItemEditDialog.h"
#include "ui/editors/SeriesItemEditDialog.h"
#include "ui/window/MainWindow.h"

namespace morivo {

TItemEditorsHost::TItemEditorsHost(TfrmCalendar& window, TAsker& asker)
    : QObject(&window), window_(window), asker_(asker) {
    setObjectName("ItemEditorsHost");
    window.Editing().SetItemEditors(TItemEditors{
        [this](const TRangeItem& item) {
            return RangeEditor().EditRangeItemByDialog(item) != TfrmRangeItemEditDialog::kCancelled;
        },
        [this](TDate start) {
            return RangeEditor().CreateRangeItemByDialog(start) != TfrmRangeItemEditDialog::kCancelled;
        },
        [this](TSeriesItem& item, TDate date) { return SeriesEditor().ExcludeDate(item, date); },
        [this](TDate date) { return SeriesEditor().AddDateToItem(date); },
        [this](std::chrono::weekday weekday, TDate month) {
            return SeriesEditor().AddWeekdayToItem(weekday, month);
        },
    });
    // The window resets the series view before and registers it after.
    window.DialogCommands().Set(TDialogCommand::SeriesItems, [this] {
        SeriesEditor().ShowEditor();
        return true;
    });
}

TfrmRangeItemEditDialog& TItemEditorsHost::RangeEditor() {
    if (!rangeEditor_) rangeEditor_ = new TfrmRangeItemEditDialog(window_.Manager(), window_.Configuration(), asker_, &window_);
    return *rangeEditor_;
}

TfrmSeriesItemEditDialog& TItemEditorsHost::SeriesEditor() {
    if (!seriesEditor_) {
        seriesEditor_ = new TfrmSeriesItemEditDialog(window_.Manager(), window_.Configuration(), asker_, &window_);
        seriesEditor_->SetMarkModified([this] { window_.MarkModified(); });
        seriesEditor_->SetKeyRouter([this](const QKeyEvent& key) {
            return window_.RouteDialogShortcut(TDialogCommand::SeriesItems, *seriesEditor_, key);
        });
    }
    return *seriesEditor_;
}


}  // namespace morivo
