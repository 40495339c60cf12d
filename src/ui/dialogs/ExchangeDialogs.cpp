#include "ui/dialogs/ExchangeDialogs.h"

#include <QWindowStateChangeEvent>
#include <QScreen>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/ExportDialog.h"
#include "ui/dialogs/ImportDialog.h"
#include "ui/dialogs/ReferenceDialog.h"
#include "ui/window/MainWindow.h"
#include "ui/window/MarkingToolBar.h"

namespace morivo {

TExchangeDialogs::TExchangeDialogs(TfrmCalendar& window, TAsker& asker)
    : QObject(&window), window_(window), asker_(asker) {
    TDialogCommands& commands = window.DialogCommands();
    commands.Set(TDialogCommand::Import, [this] { return ImportMemos(); });
    commands.Set(TDialogCommand::Export, [this] { return ExportSchedule(); });
    commands.Set(TDialogCommand::Find, [this] { return ShowFindDialog(); });
    commands.Set(TDialogCommand::References, [this] { return ManageReferences(); });
    connect(&window, &TfrmCalendar::settingsApplied, this, &TExchangeDialogs::GiveFindOptions);
    window.installEventFilter(this);
}

TExchangeDialogs::~TExchangeDialogs() = default;

bool TExchangeDialogs::ImportMemos() {
    const auto fileName = asker_.ChooseExistingFile(&window_, TfrmImportDialog::FileDialogRequest());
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

bool TExchangeDialogs::ShowFindDialog() {
    if (!findDialog_) MakeFindDialog();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    return true;
}

void TExchangeDialogs::MakeFindDialog() {
    findDialog_ = new TfrmFindDialog(window_.Manager(), *this, &window_);
    GiveFindOptions();
    PlaceFindDialog();
    // From now on the window hides and closes this dialog with its own
    // commands, and keeps its placement in the settings.
    window_.DialogCommands().Set(TDialogCommand::Find, [this] { return ShowFindDialog(); }, findDialog_);
}

void TExchangeDialogs::PlaceFindDialog() {
    const TCalendarConfiguration& config = window_.Configuration();
    if (config.WindowSave && config.FinderWindowWidth > 0 && config.FinderWindowHeight > 0) {
        findDialog_->move(config.FinderWindowLeft, config.FinderWindowTop);
        findDialog_->resize(config.FinderWindowWidth, config.FinderWindowHeight);
        return;
    }
    const QScreen* screen = window_.screen();
    if (!screen) return;
    QRect frame = findDialog_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    findDialog_->move(frame.topLeft());
}

void TExchangeDialogs::GiveFindOptions() {
    if (!findDialog_) return;
    const TCalendarConfiguration& config = window_.Configuration();
    findDialog_->SetOptions(config.MarkingAutoComplete, config.MarkingCaseSensitive);
}

bool TExchangeDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange && findDialog_) {
        const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        if (window_.isMinimized() && !wasMinimized) {
            findDialogWasShown_ = findDialog_->isVisible();
            findDialog_->close();
        } else if (wasMinimized && !window_.isMinimized() && findDialogWasShown_) {
            findDialog_->show();
        }
    }
    return QObject::eventFilter(watched, event);
}

QStringList TExchangeDialogs::FindHistory() const {
    QStringList words;
    for (const std::string& word : window_.MarkingToolBar().FindHistory()) words << ToQString(word);
    return words;
}

void TExchangeDialogs::AddFindWord(const QString& word) { window_.MarkingToolBar().AddFindWord(ToStdString(word)); }

void TExchangeDialogs::SetMarkingText(const QString& text) { window_.SetMarkingText(ToStdString(text)); }

void TExchangeDialogs::GoToDate(TDate date, bool openEditor, bool focus) {
    if (focus) window_.activateWindow();
    window_.GoToDate(date, openEditor, focus);
}

bool TExchangeDialogs::RouteKey(QWidget& dialog, const QKeyEvent& key) {
    return window_.RouteDialogShortcut(TDialogCommand::Find, dialog, key);
}

bool TExchangeDialogs::ManageReferences() {
    if (!referenceDialog_) {
        referenceDialog_ = new TfrmReferenceDialog(window_.Manager().References(), asker_, &window_);
    }
    referenceDialog_->exec();
    return true;
}

}  // namespace morivo
