/*
 * Forwards each call from the dialogs and other parts to the main window, converting between
 * QString and std::string at the boundary. The find dialog's keys go through the window's dialog
 * shortcut routing with the find command as caller, so the find shortcut can close that dialog.
 */
#include "ui/window/FrmCalendarCallback.h"

#include "ui/common/QtConversions.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/window/MainWindow.h"
#include "ui/window/MarkingToolBar.h"

namespace morivo {

void TfrmCalendarCallback::RefreshCalendar() { window_.RefreshCalendar(); }

void TfrmCalendarCallback::MarkModified() { window_.MarkModified(); }

// The editor stays closed and the grid takes focus.
void TfrmCalendarCallback::ShowDate(TDate date) { window_.GoToDate(date, false, true); }

void TfrmCalendarCallback::SetKeepPage(bool on) { window_.SetKeepPage(on); }

QWidget* TfrmCalendarCallback::DialogParent() const { return &window_; }

TDate TfrmCalendarCallback::DisplayedMonth() const { return window_.Grid().DisplayedMonth(); }

bool TfrmCalendarCallback::RouteDialogShortcut(TDialogCommand caller, QWidget& dialog, const QKeyEvent& key) {
    return window_.RouteDialogShortcut(caller, dialog, key);
}

// The window's find words are copied in the order the marking toolbar returns them.
QStringList TfrmCalendarCallback::FindHistory() const {
    QStringList words;
    for (const std::string& word : window_.MarkingToolBar().FindHistory()) words << ToQString(word);
    return words;
}

void TfrmCalendarCallback::AddFindWord(const QString& word) {
    window_.MarkingToolBar().AddFindWord(ToStdString(word));
}

void TfrmCalendarCallback::SetMarkingText(const QString& text) { window_.SetMarkingText(ToStdString(text)); }

void TfrmCalendarCallback::GoToDate(TDate date, bool openEditor, bool focus) {
    // Only a focusing move activates the window; a non-focusing one leaves the dialog in front.
    if (focus) window_.activateWindow();
    window_.GoToDate(date, openEditor, focus);
}

bool TfrmCalendarCallback::RouteKey(QWidget& dialog, const QKeyEvent& key) {
    return window_.RouteDialogShortcut(TDialogCommand::Find, dialog, key);
}

}  // namespace morivo
