#include "ui/dialogs/AuxiliaryDialogs.h"

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "ui/dialogs/ConfigDialog.h"
#include "ui/dialogs/CountdownDialog.h"
#include "ui/dialogs/PaintColorConfig.h"
#include "ui/dialogs/TodoDialog.h"
#include "ui/dialogs/TodolistCopyDialog.h"
#include "ui/todo/TodoUpdateManager.h"
#include "ui/window/MainWindow.h"

namespace morivo {

TAuxiliaryDialogs::TAuxiliaryDialogs(TfrmCalendar& window) : window_(window) {
    window.TodoManager().SetCopyDialog([this] { return TodolistCopyDialog().Execute(window_.Configuration()); });
    TDialogCommands& commands = window.DialogCommands();
    commands.Set(TDialogCommand::Settings, [this] { return ConfigDialog().Execute(window_.Configuration()); });
    // The window marks the document modified after the countdown dialog,
    // whatever happened in it.
    commands.Set(TDialogCommand::Countdowns, [this] {
        CountdownDialog().Execute();
        return true;
    });
    // Palette writes take effect at once; the window repaints its paint
    // toolbar after the dialog whatever happened in it.
    commands.Set(TDialogCommand::Palette, [this] {
        PaletteDialog().exec();
        return true;
    });
    // Modeless: the window closes it when the entry is chosen while it is
    // the active window, and runs this otherwise.
    commands.Set(
        TDialogCommand::Todo,
        [this] {
            TodoDialog().ShowAndActivate();
            return true;
        },
        &TodoDialog());
}

TAuxiliaryDialogs::~TAuxiliaryDialogs() {
    delete todoDialog_;
    delete paletteDialog_;
    delete todolistCopyDialog_;
    delete countdownDialog_;
    delete configDialog_;
}

TfrmConfigDialog& TAuxiliaryDialogs::ConfigDialog() {
    if (configDialog_ == nullptr) configDialog_ = new TfrmConfigDialog(window_.Asker(), &window_);
    return *configDialog_;
}

TfrmTodolistCopyDialog& TAuxiliaryDialogs::TodolistCopyDialog() {
    if (todolistCopyDialog_ == nullptr) todolistCopyDialog_ = new TfrmTodolistCopyDialog(&window_);
    return *todolistCopyDialog_;
}

TfrmCountdown& TAuxiliaryDialogs::CountdownDialog() {
    if (countdownDialog_ == nullptr) countdownDialog_ = new TfrmCountdown(window_.Manager(), window_.Asker(), &window_);
    return *countdownDialog_;
}

TfrmPaintColorConfig& TAuxiliaryDialogs::PaletteDialog() {
    if (paletteDialog_ == nullptr) {
        paletteDialog_ = new TfrmPaintColorConfig(window_.Manager().MainDocument().PaintColors(), &window_);
    }
    return *paletteDialog_;
}

TfrmTodoDialog& TAuxiliaryDialogs::TodoDialog() {
    if (todoDialog_ == nullptr) todoDialog_ = new TfrmTodoDialog(window_);
    return *todoDialog_;
}

}  // namespace morivo
