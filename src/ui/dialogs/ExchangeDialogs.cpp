/*
 * Connects the window's import, export, find and reference commands to their dialogs. The
 * constructor registers one lambda per command with TDialogCommands. Import and export build their
 * dialog on each call, while the find and reference dialogs are made once as children of the
 * window's dialog parent and kept in the members. The find command is registered again once its
 * dialog exists, this time together with the dialog. The find dialog's options come from the
 * configuration when it is made and again each time SettingsApplied runs.
 */
#include "ui/dialogs/ExchangeDialogs.h"

#include <QGuiApplication>
#include <QScreen>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "ui/common/DialogCommands.h"
#include "ui/dialogs/ExportDialog.h"
#include "ui/dialogs/FindDialog.h"
#include "ui/dialogs/ImportDialog.h"
#include "ui/dialogs/ReferenceDialog.h"

namespace morivo {

TExchangeDialogs::TExchangeDialogs(const TWindowServices& services, TFindDialogHost& findHost)
    : QObject(services.Window.DialogParent()), services_(services), findHost_(findHost) {
    TDialogCommands& commands = services.DialogCommands;
    commands.Set(TDialogCommand::Import, [this] { return RunImportDialog(services_); });
    commands.Set(TDialogCommand::Export, [this] { return ExportSchedule(); });
    commands.Set(TDialogCommand::Find, [this] { return ShowFindDialog(); });
    commands.Set(TDialogCommand::References, [this] { return ManageReferences(); });
}

TExchangeDialogs::~TExchangeDialogs() = default;

// Returns true whatever happened in the dialog.
bool TExchangeDialogs::ExportSchedule() {
    TfrmExportDialog dialog(services_, services_.Window.DialogParent());
    dialog.exec();
    return true;
}

// Calls show, raise and activateWindow so that a hidden find dialog, or one behind the window,
// comes to the front with focus.
bool TExchangeDialogs::ShowFindDialog() {
    if (!findDialog_) MakeFindDialog();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    return true;
}

void TExchangeDialogs::MakeFindDialog() {
    findDialog_ = new TfrmFindDialog(services_.Manager, findHost_, services_.Asker, services_.Window.DialogParent());
    // Options are applied before the dialog is placed, so it appears already set up.
    SettingsApplied();
    PlaceFindDialog();
    // From now on the window hides and closes this dialog with its own
    // commands, and keeps its placement in the settings.
    services_.DialogCommands.Set(TDialogCommand::Find, [this] { return ShowFindDialog(); }, findDialog_);
}

void TExchangeDialogs::PlaceFindDialog() {
    const TCalendarConfiguration& config = services_.Configuration;
    // The saved geometry is used only when placement is kept and both saved sizes are positive; a
    // saved width of 0, for example, falls through to centring.
    if (config.WindowSave && config.FinderWindowWidth > 0 && config.FinderWindowHeight > 0) {
        findDialog_->move(config.FinderWindowLeft, config.FinderWindowTop);
        findDialog_->resize(config.FinderWindowWidth, config.FinderWindowHeight);
        return;
    }
    const QWidget* window = services_.Window.DialogParent();
    // Uses the window's own screen, or the primary screen when there is no window.
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Moves the frame, not just the client area, so the whole dialog is centred on the screen's
    // available area.
    QRect frame = findDialog_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    findDialog_->move(frame.topLeft());
}

void TExchangeDialogs::SettingsApplied() {
    if (!findDialog_) return;
    const TCalendarConfiguration& config = services_.Configuration;
    findDialog_->SetOptions(config.MarkingAutoComplete, config.MarkingCaseSensitive);
}

// Made on the first call and run modally each time after that.
bool TExchangeDialogs::ManageReferences() {
    if (!referenceDialog_) {
        referenceDialog_ =
            new TfrmReferenceDialog(services_.Manager.References(), services_.Asker, services_.Window.DialogParent());
    }
    referenceDialog_->exec();
    return true;
}

}  // namespace morivo
