/*
 * Creates the range and series editors the first time each is needed, as children of the window's
 * dialog parent. It also hands out lambdas that send the cell menu's operations and the
 * series-items command to those editors. Each lambda captures this, so it may be called only while
 * the host exists.
 */
#include "ui/editors/ItemEditorsHost.h"

#include "ui/common/DialogCommands.h"
#include "ui/editing/ItemEditorEntries.h"
#include "ui/editors/RangeItemEditDialog.h"
#include "ui/editors/SeriesItemEditDialog.h"

namespace morivo {

TItemEditorsHost::TItemEditorsHost(const TWindowServices& services)
    : QObject(services.Window.DialogParent()), services_(services) {
    setObjectName("ItemEditorsHost");
    // The window resets the series view before and registers it after.
    services.DialogCommands.Set(TDialogCommand::SeriesItems, [this] {
        SeriesEditor().ShowEditor();
        return true;
    });
}

TItemEditors TItemEditorsHost::Editors() {
    return TItemEditors{
        [this](const TRangeItem& item) {
            // Both range operations turn the dialog's result code into whether anything but a
            // cancel happened, so a deletion also counts as done.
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
    };
}

TfrmRangeItemEditDialog& TItemEditorsHost::RangeEditor() {
    // The first call creates the dialog; later calls return the same instance.
    if (!rangeEditor_) rangeEditor_ = new TfrmRangeItemEditDialog(services_, services_.Window.DialogParent());
    return *rangeEditor_;
}

TfrmSeriesItemEditDialog& TItemEditorsHost::SeriesEditor() {
    if (!seriesEditor_) seriesEditor_ = new TfrmSeriesItemEditDialog(services_, services_.Window.DialogParent());
    return *seriesEditor_;
}

}  // namespace morivo
