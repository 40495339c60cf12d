#pragma once
// The menu entries of the main window that open dialogs, in one place.
//
// The window builds every entry and registers it here, disabled.  Whoever
// builds a dialog hands its runner over once, through the window's services
// (WindowServices.h), usually right after the window is made (the main
// window creates the dialog's owner):
//
//     services.DialogCommands.Set(TDialogCommand::Find,
//                                 [&owner] { return owner.ToggleFindDialog(); },
//                                 &owner.FindDialog());  // modeless ones give their window
//
// From then on the entry and its shortcut are enabled.  Choosing the entry
// runs the runner behind the window's guard (an exception becomes the
// unexpected-error report), with the window's own work before and after it
// as each command's comment says.  The runner returns true when the dialog
// was confirmed or changed something, false when it was cancelled.
//
// The dialog window given with a runner is what minimising hides and
// restoring shows again (find dialog), and what the window's shortcut
// routing closes (see TfrmCalendar::RouteDialogShortcut).

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAction;

namespace morivo {

enum class TDialogCommand {
    // "日付メモのインポート(&I) ..." (mnuImport): the runner asks for the file
    // and runs the import dialog; true when it imported.  After true the
    // window marks the document modified and repaints the grid.
    Import,
    // "日付メモのエクスポート(&E) ..." (mnuExport).
    Export,
    // "他のファイルを参照する(&R) ..." (mnuReferenceManage).  Before: the free
    // memo is stored into the document.  After (either answer): todo panel
    // refilled, free memo reloaded, grid repainted.
    References,
    // "印刷(&P) ... " (mnuPrint, Ctrl+P).  Before: the free memo is stored.
    // The runner reports an unreachable printer itself.
    Print,
    // "予定の検索 ..." (mnuFindDialog, Ctrl+F), modeless: the runner closes
    // the dialog when it is the active window and shows it otherwise.
    Find,
    // "周期予定の編集 ..." (mnuSeriesItemEdit, Ctrl+R).  Before: the series
    // are reset; after: registered again, grid and status bar repainted.
    // (The cell menu reaches the editor through TGridEditing::SetItemEditors.)
    SeriesItems,
    // "TODO管理 ..." (mnuTodo, Ctrl+E), modeless like Find.
    Todo,
    // "日付カウントダウンの設定 ..." (mnuOpenCountdownDialog).  After: status
    // bar repainted; after true the document is marked modified.
    Countdowns,
    // "カラーパレットの編集 ..." (mnuEditColorPalette and the paint tool's
    // menu).  After: the paint toolbar repainted.
    Palette,
    // "設定(&F) ..." (mnuShowOptionDialogFont).  Before: a running edit is
    // committed.  After true: the window takes the changed settings
    // (TfrmCalendar::ApplySettings).  After either: grid repainted, file
    // history menu rebuilt.
    Settings,
};
inline constexpr int kDialogCommandCount = static_cast<int>(TDialogCommand::Settings) + 1;

class TDialogCommands {
public:
    using TRunner = std::function<bool()>;

    // The window's side: an entry (or a second one, as the paint tool's
    // palette entry) that runs the command; disabled until a runner is set.
    void Register(TDialogCommand command, QAction& entry);
    // The dialog's side: enables the entries.  `dialog` is the dialog's
    // window when it stays open beside the main window, else null.
    void Set(TDialogCommand command, TRunner runner, QWidget* dialog = nullptr);

    bool IsSet(TDialogCommand command) const { return static_cast<bool>(Slot(command).Runner); }
    // Runs the runner alone; false when none is set.
    bool RunDialog(TDialogCommand command) const;
    QWidget* Dialog(TDialogCommand command) const { return Slot(command).Dialog; }
    // The first entry registered for the command (its shortcut).
    QAction* Entry(TDialogCommand command) const;

private:
    struct TSlot {
        std::vector<QAction*> Entries;
        TRunner Runner;
        QPointer<QWidget> Dialog;
    };
    const TSlot& Slot(TDialogCommand command) const { return slots_[static_cast<std::size_t>(command)]; }
    TSlot& Slot(TDialogCommand command) { return slots_[static_cast<std::size_t>(command)]; }

    std::array<TSlot, kDialogCommandCount> slots_;
};

}  // namespace morivo
