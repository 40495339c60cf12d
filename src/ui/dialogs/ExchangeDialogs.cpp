#include "ui/dialogs/ExchangeDialogs.h"

#include "core/DocumentManager.h"
#include "ui/dialogs/ExportDialog.h"
#include "ui/dialogs/ImportDialog.h"
#include "ui/dialogs/ReferenceDialog.h"
#include "ui/window/MainWindow.h"

namespace morivo {

TExchangeDialogs::TExchangeDialogs(TfrmCalendar& window, TAsker& asker)
    : QObject(&window), window_(window), asker_(asker) {
    TDialogCommands& commands = window.DialogCommands();
    commands.Set(TDialogCommand::Import, [this] { return ImportMemos(); });
    commands.Set(TDialogCommand::Export, [this] { return ExportSchedule(); });
    commands.Set(TDialogCommand::References, [this] { return ManageReferences(); });
}

TExchangeDialogs::~TExchangeDialogs() = default;

bool TExchangeDialogs::ImportMemos() {
    const auto fileName = asker_.ChooseExistingFile(&window_, TfrmImportDialog::FileDialogSpec());
    if (!fileName) return false;
    TfrmImportDialog dialog(asker_, window_.Manager().MainDocument(), &window_);
    dialog.LoadFile(*fileName);
    return dialog.exec() == QDialog::Accepted;
}

bool TExchangeDialogs::ExportSchedule() {
    TfrmExportDialog dialog(window_.Manager(), asker_, &window_);
    dialog.exec();
    return true;
}

bool TExchangeDialogs::ManageReferences() {
    if (!referenceDialog_) referenceDialog_ = new TfrmReferenceDialog(window_.Manager(), asker_, &window_);
    referenceDialog_->exec();
    return true;
}

}  // namespace morivo
