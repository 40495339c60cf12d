#include "ui/editors/ItemEditorsHost.h"

#include "core/DocumentManager.h"
#include "ui/editing/GridEditing.h"
#include "ui/editors/RangeItemEditDialog.h"
#include "ui/editors/SeriesItemEditDialog.h"
#include "ui/window/MainWindow.h"

namespace morivo {

TItemEditorsHost::TItemEditorsHost(TfrmCalendar& window, TAsker& asker)
    : QObject(&window), window_(window), asker_(asker) {
    setObjectName("ItemEditorsHost");
    window.Editing().SetItemEditors(TItemEditors{
        [this](TRangeItem& item) {
            return RangeEditor().EditRangeItemByDialog(item) != TfrmRangeItemEditDialog::kCancelled;
        },
        [this](TDate start) {
            return RangeEditor().CreateRangeItemByDialog(start) != TfrmRangeItemEditDialog::kCancelled;
        },
        [this](TSeriesItem& item, TDate date) { return SeriesEditor().ExcludeDate(item, date); },
        [this](TDate date) { return SeriesEditor().AddDateToItem(date); },
        [this](int weekday, TDate month) { return SeriesEditor().AddWeekdayToItem(weekday, month); },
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
    }
    return *seriesEditor_;
}

void TItemEditorsHost::ShowSeriesEditor() {
    window_.Manager().ResetSeries();
    SeriesEditor().ShowEditor();
    window_.Manager().RegisterAllSeries();
    window_.RefreshCalendar();
}

}  // namespace morivo
