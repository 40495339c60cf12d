#pragma once
// TfrmCalendar: the main window.  From top to bottom: the four toolbars, the
// month pages (tab strip and calendar grid), the bottom area with the free
// memo and the todo list, and the status bar with the lock warning and the
// countdowns.  It owns the settings and the cell renderer, edits the main
// document that the document manager holds, and runs the file commands:
// new, open, save, save as, the file history and the question about
// unsaved changes when it closes.
//
// Every command and event handler of the window runs behind one guard that
// turns an escaping exception into the unexpected-error report.

#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "lib/CalendarDate.h"
#include "ui/links/LinkOpener.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/UnexpectedErrorReport.h"
#include "ui/window/DialogCommands.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace morivo {

class TAuxiliaryDialogs;
class TCalendarCallback;
class TCalendarGrid;
class TCalendarView;
class TCellRenderer;
class TDocumentManager;
class TFontMap;
class TFreeMemoEditor;
class TGridEditing;
class THelpWindow;
class TMarkingToolBar;
class TRecoveryKeeper;
struct TPendingText;
class TSingleInstance;
class TTodoListView;
class TTodoUpdateManager;
class TUndoBuffer;
class TViewToolBar;

// What the window is given from outside: where its settings live, the
// document manager (not owned; freed by whoever made it, after the window),
// the asker that puts questions to the user, the prefix of the socket
// names by which running copies find each other, and what opens URLs and
// files (the desktop's opener when none is given).
struct TMainWindowEnvironment {
    std::string ConfigurationPath;
    TDocumentManager& Manager;
    std::unique_ptr<TAsker> Asker;
    QString InstanceKeyPrefix;
    THyperlink::TUrlOpener UrlOpener;
};

class TfrmCalendar : public QMainWindow {
    Q_OBJECT
public:
    static constexpr std::string_view kTitlePrefix = "Morivo  ";
    static constexpr std::string_view kNotWritableStatus = "*上書き禁止* 他のプログラムがファイルを使用中です．";

    explicit TfrmCalendar(TMainWindowEnvironment environment);
    ~TfrmCalendar() override;

    // The start after creation: reports a broken holidays file, opens the
    // file named by the first argument after the program (or a new untitled
    // document) and shows the window.  False when that file could not be
    // opened or is open in another copy, which is then brought to the
    // front: the program ends without showing the window.
    bool Start(const QStringList& arguments);

    // ---- operations for other parts of the window ----

    // Opens the data file (an empty name: a new untitled document).  False
    // when the file is open already or failed to load.
    bool OpenCalendarFile(const std::string& fileName);
    void GoToDate(TDate date, bool openEditor, bool focus);
    void MarkModified();
    void SetKeepPage(bool keepPage);
    void RefreshCalendar();

    // ---- the File menu's commands ----

    void NewFile();
    void OpenFileCommand();
    // Saves under the document's name (Save As for an untitled one); true
    // when the document is saved afterwards.
    bool Save();
    bool SaveAs();
    void OpenHistoryFile(int slot);
    void ExitWithoutSave();
    // "今日の予定へ移動(&T)".
    void MoveToToday();
    // "参照ファイルを読み込み直す(&U)": reads the referenced files again.
    void ReloadReferences();

    // ---- the Help menu's commands ----

    // "Morivo のヘルプ(&H)": the guide's table of contents in the help window.
    void OpenHelp();
    // "バージョン情報(&A) ...".
    void ShowAbout();

    // ---- minimise, restore and the task tray ----

    // The tray icon is shown while UseTaskTray is on and the desktop has a tray.
    void UpdateTrayIcon();
    QSystemTrayIcon& TrayIcon() const { return *trayIcon_; }
    // A click on the tray icon: the left button brings the window back, the
    // right one shows or hides today's popup.
    void TrayActivated(QSystemTrayIcon::ActivationReason reason);

    // ---- dialogs ----

    // The entries that open the dialogs of other parts: see DialogCommands.h.
    TDialogCommands& DialogCommands() { return dialogCommands_; }
    // A dialog entry as the menu runs it: the window's work before and after
    // the dialog's runner.
    void RunDialogCommand(TDialogCommand command);
    // The settings were changed by the settings dialog: fonts, colours, the
    // free memo and the other parts (settingsApplied) follow them.
    void ApplySettings();
    // The find, todo, print and series item dialogs pass every key they get
    // here.  Esc closes `dialog`; the shortcuts of the find, todo, series,
    // today and print entries run that entry, except from the series item
    // editor and the print dialog (modal), or close `dialog` when it is that
    // entry's own dialog and EnableDialogCloseShortcut is on.  True when
    // the key was taken.
    bool RouteDialogShortcut(TDialogCommand caller, QWidget& dialog, const QKeyEvent& key);

    // ---- marking ----

    // Marks the days whose memo holds the word box's words (AND or OR) and
    // adds the words to the history.
    void Marking();
    // Moves to the next (+1) or previous (-1) day whose memo holds the
    // words, with the in-place editor open there.
    void StepToMatch(int direction);
    // The find dialog's marking: shown in the word box, the grid repainted.
    void SetMarkingText(const std::string& text);

    // Writes the window's state into the settings, saves them and the
    // reference list.  Throws when a file cannot be written.
    void SaveWindowSettings();

    // ---- parts, for the other parts of the window and for tests ----

    TCalendarConfiguration& Configuration() const { return *configuration_; }
    TDocumentManager& Manager() const { return manager_; }
    TCalendarView& CalendarView() const { return *calendarView_; }
    TCalendarGrid& Grid() const;
    TViewToolBar& ViewToolBar() const { return *viewToolBar_; }
    TMarkingToolBar& MarkingToolBar() const { return *markingToolBar_; }
    // The todo lists' manager: a second list registers here (TodoUpdateManager.h).
    TTodoUpdateManager& TodoManager() const { return *todoManager_; }
    TTodoListView& TodoPanel() const { return *todoListView_; }
    TFreeMemoEditor& FreeMemoEditor() const { return *freeMemoEditor_; }
    TCellRenderer& Renderer() const { return *renderer_; }
    TCommandGuard& Guard() { return guard_; }
    // Where the window's questions and messages go; the dialogs ask there too.
    TAsker& Asker() const { return *asker_; }
    // What the edit actions call back: repaint, mark modified, show a date,
    // keep the page.
    TCalendarCallback& Callback() const { return *callback_; }
    // The edit actions of the open document; emptied whenever another
    // document is opened or started.
    TUndoBuffer& UndoBuffer() const { return *undoBuffer_; }
    // The editing of days, the popups and the links.
    TGridEditing& Editing() const { return *editing_; }
    TSingleInstance& SingleInstance() const { return *singleInstance_; }
    QMenu& FileMenu() const { return *fileMenu_; }
    // The text of the status bar.
    QString StatusText() const;
    void RefreshStatusBar();

signals:
    // ApplySettings has run: parts that keep a copy of a setting take it anew.
    void settingsApplied();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ---- building ----
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildViewMenu();
    void BuildCalendarMenu();
    void BuildToolBars();
    void ConnectMarkingToolBar();
    void BuildCentralArea();
    void BuildStatusBar();
    void ConnectViewToolBar();
    // Adds a menu entry whose command runs behind the guard.
    template <class Command>
    QAction* AddCommand(QMenu& menu, const QString& caption, Command command,
                        const QKeySequence& shortcut = QKeySequence());
    QAction* AddDialogCommand(QMenu& menu, const QString& caption, const char* name, TDialogCommand command,
                              const QKeySequence& shortcut = QKeySequence());
    void ConnectDialogCommand(QAction& entry, TDialogCommand command);
    void BuildOptionsMenu();
    void BuildHelpMenu();

    // ---- start and placement ----
    void ApplyStartupZoom();
    void PlaceWindow();
    using TToolbarStates = std::array<TToolbarState, kToolbarCount>;
    void RestoreToolBars();
    void LayOutToolBars(const TToolbarStates& states);
    void ReflowToolBars();
    TToolbarStates CurrentToolBarStates() const;
    void ApplyAreaSizes();
    void FirstShow();
    void ShowArea(QWidget& area, bool show);
    void UpdateBottomArea();
    void RestoreFromOtherCopy();
    void BuildTrayIcon();
    void ToggleTodayPopup();
    void Minimised();
    void Restored();

    // ---- file commands ----
    // Moves the focus off the in-place editor, which stores its text.
    void CommitEdit();
    // The question before the document is replaced; false when the user
    // cancels or saving failed.
    bool MaySwitchDocument();
    bool QueryClose();
    // Whether the file is the one open here or in another running copy.
    bool IsFileOpen(const std::string& fileName) const;
    void ShowLoadError();
    void AfterDocumentChanged();
    bool SaveUnder(const std::string& fileName, TChangedFile changed = TChangedFile::Refuse);
    bool ResolveChangedFile(const std::string& fileName, const std::string& message);
    // The free memo's and an open cell editor's text, which the document
    // takes only later.
    TPendingText PendingText() const;
    // Offers the recovery copy of the document just opened.
    void OfferRecovery();
    void ShowRecoveryFailure(const QString& message);
    // Reads the file into the window, whether or not it is open already.
    bool LoadCalendarFile(const std::string& fileName);
    void RebuildHistoryMenu();
    void UpdateTitle();
    void LoadFreeMemo();
    // The free memo editor's text into the document, and back after the
    // referenced files changed.
    void StoreFreeMemo();
    void ReloadFreeMemo();
    void ApplyItemEditLook();

    // ---- settings ----
    void SaveToolBarStates();
    void SaveWindowSettingsReporting();

    // ---- messages ----
    void ShowMessage(TMessageKind kind, const std::string& text);
    void ReportUnexpectedError(const std::string& report);

    TCommandGuard guard_;
    TDocumentManager& manager_;
    std::unique_ptr<TAsker> asker_;
    std::unique_ptr<TCalendarConfiguration> configuration_;
    std::unique_ptr<TFontMap> fontMap_;
    std::unique_ptr<TCellRenderer> renderer_;
    std::unique_ptr<TCalendarCallback> callback_;
    std::unique_ptr<TUndoBuffer> undoBuffer_;
    std::unique_ptr<TGridEditing> editing_;
    std::unique_ptr<TTodoUpdateManager> todoManager_;
    TSingleInstance* singleInstance_ = nullptr;
    TRecoveryKeeper* recoveryKeeper_ = nullptr;
    TDialogCommands dialogCommands_;
    std::unique_ptr<TAuxiliaryDialogs> auxiliaryDialogs_;
    QAction* moveTodayAction_ = nullptr;

    TCalendarView* calendarView_ = nullptr;
    TViewToolBar* viewToolBar_ = nullptr;
    std::array<QToolBar*, kToolbarCount> toolBars_{};  // by band id
    std::array<QAction*, kToolbarCount> toolBarActions_{};
    QSplitter* splitter1_ = nullptr;  // month pages above, bottom area below
    QSplitter* bottomArea_ = nullptr;  // free memo left, todo list right
    QWidget* freeMemoAreaPanel_ = nullptr;
    TFreeMemoEditor* freeMemoEditor_ = nullptr;
    TTodoListView* todoListView_ = nullptr;
    TMarkingToolBar* markingToolBar_ = nullptr;
    QAction* freeMemoAreaAction_ = nullptr;
    QAction* todoAreaAction_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    std::vector<QAction*> historyActions_;

    bool firstShow_ = true;
    bool exitWithoutSave_ = false;
    bool loading_ = false;  // the program itself fills the free memo
    bool savedPlacement_ = false;
    QPointer<THelpWindow> helpWindow_;
    QSystemTrayIcon* trayIcon_ = nullptr;
    bool findDialogWasVisible_ = false;  // when the window was minimised
};

}  // namespace morivo
