#include "ui/dialogs/AuxiliaryDialogs.h"

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "ui/common/DialogCommands.h"
#include "ui/dialogs/ConfigDialog.h"
#include "ui/dialogs/CountdownDialog.h"
#include "ui/dialogs/PaintColorConfig.h"
#include "ui/dialogs/TodoDialog.h"
#include "ui/dialogs/TodolistCopyDialog.h"
#include "ui/todo/TodoUpdateManager.h"

namespace morivo {

TAuxiliaryDialogs::TAuxiliaryDialogs(const TWindowServices& services, TTodoUpdateManager& todos)
    : services_(services), todos_(todos) {
    todos.SetCopyDialog([this] { return TodolistCopyDialog().Execute(services_.Configuration); });
    TDialogCommands& commands = services.DialogCommands;
    commands.Set(TDialogCommand::Settings, [this] { return ConfigDialog().Execute(services_.Configuration); });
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
    if (configDialog_ == nullptr) {
        configDialog_ = new TfrmConfigDialog(services_.Asker, services_.Window.DialogParent());
    }
    return *configDialog_;
}

TfrmTodolistCopyDialog& TAuxiliaryDialogs::TodolistCopyDialog() {
    if (todolistCopyDialog_ == nullptr) {
        todolistCopyDialog_ = new TfrmTodolistCopyDialog(services_.Window.DialogParent());
    }
    return *todolistCopyDialog_;
}

TfrmCountdown& TAuxiliaryDialogs::CountdownDialog() {
    if (countdownDialog_ == nullptr) countdownDialog_ = new TfrmCountdown(services_, services_.Window.DialogParent());
    return *countdownDialog_;
}

TfrmPaintColorConfig& TAuxiliaryDialogs::PaletteDialog() {
    if (paletteDialog_ == nullptr) {
        paletteDialog_ = new TfrmPaintColorConfig(services_.Manager.MainDocument().PaintColors(),
                                                  services_.Window.DialogParent());
    }
    return *paletteDialog_;
}

TfrmTodoDialog& TAuxiliaryDialogs::TodoDialog() {
    if (todoDialog_ == nullptr) todoDialog_ = new TfrmTodoDialog(services_, todos_);
    return *todoDialog_;
}

}  // namespace morivo
