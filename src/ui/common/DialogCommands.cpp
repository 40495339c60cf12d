#include "ui/common/DialogCommands.h"

#include <QAction>

namespace morivo {

void TDialogCommands::Register(TDialogCommand command, QAction& entry) {
    TSlot& slot = Slot(command);
    entry.setEnabled(static_cast<bool>(slot.Runner));
    slot.Entries.push_back(&entry);
}

void TDialogCommands::Set(TDialogCommand command, TRunner runner, QWidget* dialog) {
    TSlot& slot = Slot(command);
    slot.Runner = std::move(runner);
    slot.Dialog = dialog;
    for (QAction* entry : slot.Entries) entry->setEnabled(static_cast<bool>(slot.Runner));
}

bool TDialogCommands::RunDialog(TDialogCommand command) const {
    const TSlot& slot = Slot(command);
    return slot.Runner && slot.Runner();
}

QAction* TDialogCommands::Entry(TDialogCommand command) const {
    const TSlot& slot = Slot(command);
    return slot.Entries.empty() ? nullptr : slot.Entries.front();
}

}  // namespace morivo
