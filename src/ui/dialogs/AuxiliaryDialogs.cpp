#include "ui/dialogs/AuxiliaryDialogs.h"

#include "ui/dialogs/CountdownDialog.h"
#include "ui/window/MainWindow.h"

namespace morivo {

TAuxiliaryDialogs::TAuxiliaryDialogs(TfrmCalendar& window) : window_(window) {
    TDialogCommands& commands = window.DialogCommands();
    // The window marks the document modified after the countdown dialog,
    // whatever happened in it.
    commands.Set(TDialogCommand::Countdowns, [this] {
        CountdownDialog().Execute();
        return true;
    });
}

TAuxiliaryDialogs::~TAuxiliaryDialogs() { delete countdownDialog_; }

TfrmCountdown& TAuxiliaryDialogs::CountdownDialog() {
    if (countdownDialog_ == nullptr) countdownDialog_ = new TfrmCountdown(window_.Manager(), window_.Asker(), &window_);
    return *countdownDialog_;
}

}  // namespace morivo
