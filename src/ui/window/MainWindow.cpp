#include "ui/window/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>
#include <optional>
#include <tuple>
#include <utility>

#include "config/BandOrder.h"
#include "config/FontMap.h"
#include "config/WindowLayoutLimits.h"
#include "core/document/CalendarCallback.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/document/UndoBuffer.h"
#include "core/exchange/CommandLine.h"
#include "lib/StackTrace.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/grid/CalendarView.h"
#include "ui/grid/CellRenderer.h"
#include "ui/help/AboutDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/links/HintPopup.h"
#include "ui/todo/TodoListView.h"
#include "ui/todo/TodoUpdateManager.h"
#include "ui/window/FreeMemoEditor.h"
#include "ui/window/FreeMemoText.h"
#include "ui/window/MarkingToolBar.h"
#include "ui/window/FrmCalendarCallback.h"
#include "ui/editing/GridEditing.h"
#include "ui/editing/ItemEdit.h"
#include "ui/editors/ItemEditorsHost.h"
#include "ui/grid/PageNavigation.h"
#include "ui/common/DateBox.h"
#include "ui/common/DatePickerSetup.h"
#include "ui/dialogs/AuxiliaryDialogs.h"
#include "ui/common/ProgramIcon.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/ExchangeDialogs.h"
#include "ui/editing/PaintTool.h"
#include "ui/window/RecoveryKeeper.h"
#include "ui/window/SingleInstance.h"
#include "ui/window/UrlToolbar.h"
#include "ui/window/ViewToolBar.h"
#include "ui/window/WindowPlacement.h"

namespace morivo {
namespace {

const QString kModifiedQuestion = QStringLiteral("ファイルは変更されています．保存しますか？");
constexpr std::string_view kHolidayFileError = "祝日ファイル中にエラーを発見しました．祝日は表示されません．";
constexpr std::string_view kAlreadyOpen = "このファイルはすでに開かれています．";
// Ends with CR LF so the error follows on its own line; DisplayText turns that into "\n" for the
// box.
constexpr std::string_view kLoadFailed = "ファイルの読み込みに失敗しました．\r\n";
constexpr std::string_view kAboutFailed =
    "バージョン情報ダイアログ作成時にエラーが発生しました． \r\n原因は次の通りです． \r\n";
constexpr std::string_view kHelpMissing = "ヘルプファイルが見つかりません：\r\n";
constexpr std::string_view kMetadataNotKept = "を保存しましたが，元のファイルの次の属性は引き継げませんでした：";
constexpr TMetadataWords kJapaneseMetadataWords{"所有者", "グループ", "set-id ビット", "ACL", "拡張属性 ", "，"};
constexpr std::string_view kReferencedName =
    "参照ファイルとして既に使用されている名前は，ファイル名として選択できません．";
// Stays in the status bar: which file, and which line or why, so that the
// user can mend it.
std::string HolidayProblemStatus(const THolidayFileProblem& problem) {
    const std::string where = "祝日ファイル " + problem.Path;
    if (problem.LineNumber == 0) return where + " を読み込めません（" + problem.Text + "）．祝日は表示されません．  ";
    return where + " の " + std::to_string(problem.LineNumber) + " 行目が正しくありません：" + problem.Text +
           "  この行以降の祝日は表示されません．  ";
}

// Files saved as the window closes: the window is gone by the time anyone
// could read a message box.
void ReportLostMetadata(const std::string& path, const TLostMetadata& lost) {
    // Nothing is printed when every attribute was kept.
    if (!lost.Empty()) std::cerr << "morivo: " << LostMetadataNote(path, lost) << '\n';
}

const QString kChangedFileQuestion = QStringLiteral(
    "\r\n\r\nこのまま上書き保存しますか？\r\n"
    "「いいえ」を選ぶと，ほかのプログラムが保存した内容を読み込み直します．");
const QString kDiscardAndReloadQuestion =
    QStringLiteral("この画面で行った変更をすべて破棄して，ファイルを読み込み直してよろしいですか？");
const QString kExitWithoutSaveQuestion = QStringLiteral("ファイルを保存せずに終了してよろしいですか？");

// The colour of the grid's fixed row: the face of buttons.
constexpr TColor kHeaderColor = kSystemColorBase + 15;
// Each countdown text in StatusText is followed by this many blanks.
constexpr int kStatusCountdownGap = 4;  // blanks after each countdown
constexpr int kSplitter1Width = 2;
constexpr int kSplitter2Width = 5;

// Message boxes show line breaks as "\n"; the clipboard keeps CR LF.
QString DisplayText(std::string_view text) {
    // Used for every message box here; ShowLoadError and ReportUnexpectedError put the unconverted
    // text on the clipboard.
    QString display = ToQString(text);
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return display;
}

std::string AbsoluteFileName(const QString& argument) {
    // An empty argument stays empty, which OpenCalendarFile takes as a new unnamed document.
    return argument.isEmpty() ? std::string() : ToStdString(QFileInfo(argument).absoluteFilePath());
}

}  // namespace

// ---- creation ----

TfrmCalendar::TfrmCalendar(TMainWindowEnvironment environment)
    : guard_([this](const std::string& report) { ReportUnexpectedError(report); }),
      manager_(environment.Manager),
      asker_(environment.Asker ? std::move(environment.Asker) : std::make_unique<TMessageBoxAsker>()),
      configuration_(std::make_unique<TCalendarConfiguration>(environment.ConfigurationPath)),
      callback_(std::make_unique<TfrmCalendarCallback>(*this)),
      undoBuffer_(std::make_unique<TUndoBuffer>(kUndoCapacity)),
      services_{manager_, *configuration_, *asker_, dialogCommands_, *callback_} {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowIcon(ProgramIcon());
    // Load must come before the font map, the renderer and the default fill, which read the
    // settings.
    configuration_->Load();
    fontMap_ = std::make_unique<TFontMap>(*configuration_);
    // The destructor takes these settings back from the manager, which outlives the window.
    manager_.SetConfiguration(configuration_.get());
    renderer_ = std::make_unique<TCellRenderer>(manager_, *configuration_, configuration_->DefaultBackColor,
                                                kHeaderColor);
    manager_.MainDocument().PaintColors().SetDefaultFill(configuration_->DefaultBackColor);
    // An empty prefix in the environment falls back to the default key prefix.
    singleInstance_ = new TSingleInstance(environment.InstanceKeyPrefix.isEmpty() ? DefaultInstanceKeyPrefix()
                                                                                  : environment.InstanceKeyPrefix,
                                          this);
    // Another copy started on a file this window holds asks it to come to the front.
    connect(singleInstance_, &TSingleInstance::restoreRequested, this,
            guard_.Slot([this] { RestoreFromOtherCopy(); }));
    // The keeper reads the unsaved texts through PendingText: the free memo's user part and an
    // open cell editor's memo.
    recoveryKeeper_ = new TRecoveryKeeper(manager_, TRecoveryStore(TRecoveryStore::DefaultFolder()),
                                          [this] { return PendingText(); }, this);
    // Recovery copy failures go to the status bar, not to a message box.
    connect(recoveryKeeper_, &TRecoveryKeeper::copyFailed, this, &TfrmCalendar::ShowRecoveryFailure);

    BuildCentralArea();
    editing_ = std::make_unique<TGridEditing>(TGridEditing::TParts{
        services_, *this, *calendarView_, *renderer_, guard_, *undoBuffer_, *todoListView_, *todoManager_,
        *freeMemoEditor_, Grid().ItemEdit(), std::move(environment.UrlOpener),
        [this](const std::string& text) { ShowMessage(TMessageKind::Information, text); },
        [this] { RefreshStatusBar(); }});
    editing_->SetItemEditors((new TItemEditorsHost(services_))->Editors());  // a child of the window
    // After the editing part: the edit menu and the palette action come from it.
    BuildMenus();
    exchangeDialogs_ = new TExchangeDialogs(services_, *callback_);
    // After the menus: laying out the toolbars sets the check marks of the view menu's toolbar
    // actions.
    BuildToolBars();
    BuildStatusBar();
    // The zoom is set before the start-up month tabs are made.
    ApplyStartupZoom();
    UpdateTitle();
    PlaceWindow();
    // Tabs are created around today's date.
    calendarView_->CreateStartupTabs(TDate::Today());
    RebuildHistoryMenu();
    auxiliaryDialogs_ = std::make_unique<TAuxiliaryDialogs>(services_, *todoManager_);
    BuildTrayIcon();
}

// Teardown order: dialogs, then editing, then the widget tree, then the toolbars, then the
// settings hand-back.
TfrmCalendar::~TfrmCalendar() {
    // The editing watches the widgets: it goes first.  The widgets use the
    // renderer, the settings and the guard, which are members: they go
    // before the members do.
    auxiliaryDialogs_.reset();
    editing_.reset();
    delete centralWidget();
    for (QToolBar* toolBar : toolBars_) delete toolBar;
    // The manager outlives the window: it must not keep the settings that go.
    if (&manager_.Configuration() == configuration_.get()) manager_.SetConfiguration(nullptr);
}

TCalendarGrid& TfrmCalendar::Grid() const { return calendarView_->Grid(); }

// Used at build time and again by ApplySettings, so the cell editor follows the text font and the
// default background.
void TfrmCalendar::ApplyItemEditLook() {
    TItemEdit& itemEdit = Grid().ItemEdit();
    itemEdit.setFont(ToQFont(fontMap_->TextFont()));
    QPalette itemPalette = itemEdit.palette();
    itemPalette.setColor(QPalette::Base, ToQColor(configuration_->DefaultBackColor));
    itemEdit.setPalette(itemPalette);
}

void TfrmCalendar::BuildCentralArea() {
    calendarView_ = new TCalendarView(*renderer_, *configuration_, manager_, guard_);
    ApplyItemEditLook();

    freeMemoAreaPanel_ = new QWidget;
    freeMemoAreaPanel_->setObjectName(QStringLiteral("FreeMemoAreaPanel"));
    freeMemoEditor_ = new TFreeMemoEditor(freeMemoAreaPanel_);
    freeMemoEditor_->setFont(ToQFont(fontMap_->FreeMemoFont()));
    auto* memoLayout = new QVBoxLayout(freeMemoAreaPanel_);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(freeMemoEditor_);
    // The window's loading_ is set around document loads and memo reloads, so refills never mark
    // the document modified.
    connect(freeMemoEditor_, &TFreeMemoEditor::userEdited, this, guard_.Slot([this] {
        if (!loading_) MarkModified();
    }));

    // The link callback uses editing_, which exists only after the constructor's next step, so it
    // must not run during construction.
    todoManager_ = std::make_unique<TTodoUpdateManager>(TTodoUpdateManager::TParts{
        manager_, *configuration_, *asker_, guard_, this, [this] { MarkModified(); }, [this] { RefreshCalendar(); },
        [this](std::string_view link) { editing_->Hyperlink().Open(link); }});
    todoListView_ = new TTodoListView(*todoManager_);

    bottomArea_ = new QSplitter(Qt::Horizontal);
    bottomArea_->setObjectName(QStringLiteral("BottomAreaPanel"));
    bottomArea_->setHandleWidth(kSplitter2Width);
    bottomArea_->addWidget(freeMemoAreaPanel_);
    bottomArea_->addWidget(todoListView_);
    bottomArea_->setStretchFactor(0, 0);
    bottomArea_->setStretchFactor(1, 1);

    splitter1_ = new QSplitter(Qt::Vertical);
    splitter1_->setObjectName(QStringLiteral("Splitter1"));
    splitter1_->setHandleWidth(kSplitter1Width);
    // Neither the calendar nor the bottom area can be dragged down to nothing.
    splitter1_->setChildrenCollapsible(false);
    splitter1_->addWidget(calendarView_);
    splitter1_->addWidget(bottomArea_);
    splitter1_->setStretchFactor(0, 1);
    splitter1_->setStretchFactor(1, 0);
    setCentralWidget(splitter1_);
}

// ---- menus ----

template <class Command>
QAction* TfrmCalendar::AddCommand(QMenu& menu, const QString& caption, Command command,
                                  const QKeySequence& shortcut) {
    // Command is a member pointer called with no arguments and its result ignored, so both
    // bool-returning Save and QWidget::close fit.
    QAction* action = menu.addAction(caption);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, guard_.Slot([this, command] { (this->*command)(); }));
    return action;
}

QAction* TfrmCalendar::AddDialogCommand(QMenu& menu, const QString& caption, const char* name,
                                        TDialogCommand command, const QKeySequence& shortcut) {
    // Registration in dialogCommands_ lets RunDialogCommand, RouteDialogShortcut and the window's
    // services find the action and its dialog.
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    ConnectDialogCommand(*action, command);
    return action;
}

void TfrmCalendar::ConnectDialogCommand(QAction& entry, TDialogCommand command) {
    dialogCommands_.Register(command, entry);
    connect(&entry, &QAction::triggered, this, guard_.Slot([this, command] { RunDialogCommand(command); }));
}

// The calls are in menu bar order, left to right.
void TfrmCalendar::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildCalendarMenu();
    BuildOptionsMenu();
    BuildHelpMenu();
}

void TfrmCalendar::BuildFileMenu() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QMenu& menu = *fileMenu_;
    AddCommand(menu, QStringLiteral("新規作成(&N)"), &TfrmCalendar::NewFile)->setObjectName("mnuNewFile");
    AddCommand(menu, QStringLiteral("開く(&O) ..."), &TfrmCalendar::OpenFileCommand)->setObjectName("mnuOpen");
    AddCommand(menu, QStringLiteral("上書き保存"), &TfrmCalendar::Save, QKeySequence(Qt::CTRL | Qt::Key_S))
        ->setObjectName("mnuSave");
    AddCommand(menu, QStringLiteral("名前を付けて保存(&S) ..."), &TfrmCalendar::SaveAs)->setObjectName("mnuSaveAs");
    menu.addSeparator();
    AddDialogCommand(menu, QStringLiteral("日付メモのインポート(&I) ..."), "mnuImport", TDialogCommand::Import);
    AddDialogCommand(menu, QStringLiteral("日付メモのエクスポート(&E) ..."), "mnuExport", TDialogCommand::Export);
    menu.addSeparator();
    AddDialogCommand(menu, QStringLiteral("他のファイルを参照する(&R) ..."), "mnuReferenceManage",
                     TDialogCommand::References);
    AddCommand(menu, QStringLiteral("参照ファイルを読み込み直す(&U)"), &TfrmCalendar::ReloadReferences,
               QKeySequence(Qt::Key_F5))
        ->setObjectName("mnuReferenceReload");
    menu.addSeparator();
    AddDialogCommand(menu, QStringLiteral("印刷(&P) ... "), "mnuPrint", TDialogCommand::Print,
                     QKeySequence(Qt::CTRL | Qt::Key_P));
    menu.addSeparator();
    AddCommand(menu, QStringLiteral("ファイルを保存せずに終了(&Z)"), &TfrmCalendar::ExitWithoutSave)
        ->setObjectName("mnuExitWithoutSave");
    AddCommand(menu, QStringLiteral("終了(&Q)"), &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_Q))
        ->setObjectName("mnuExit");
    menu.addSeparator();
    // A fixed number of history actions is made once; RebuildHistoryMenu relabels and shows or
    // hides them. Each captures its slot by value.
    for (int slot = 0; slot < kMaxHistorySize; ++slot) {
        QAction* entry = menu.addAction(QString());
        connect(entry, &QAction::triggered, this, guard_.Slot([this, slot] { OpenHistoryFile(slot); }));
        historyActions_.push_back(entry);
    }
}

void TfrmCalendar::BuildEditMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    menu->setObjectName(QStringLiteral("mnuEdit"));
    // editing_ must already exist here.
    editing_->BuildEditMenu(*menu);
    QAction* copyTodo = menu->addAction(QStringLiteral("TODOリストをクリップボードにコピー(&L)"));
    copyTodo->setObjectName(QStringLiteral("mnuCopyTodoList"));
    connect(copyTodo, &QAction::triggered, this, guard_.Slot([this] { todoManager_->CopyListToClipboard(); }));
}

void TfrmCalendar::BuildViewMenu() {
    QMenu& menu = *menuBar()->addMenu(QStringLiteral("表示(&V)"));
    // Captions and names are indexed by band, in the same order as toolBars_ in BuildToolBars.
    static constexpr std::array<const char*, kToolbarCount> kCaptions{
        "表示 ツールバー", "検索 ツールバー", "URL ツールバー", "操作 ツールバー"};
    static constexpr std::array<const char*, kToolbarCount> kNames{
        "mnuShowViewToolbar", "mnuShowFindToolbar", "mnuShowURLToolBar", "mnuShowPaintToolBar"};
    for (int band = 0; band < kToolbarCount; ++band) {
        QAction* action = menu.addAction(QString::fromUtf8(kCaptions[band]));
        action->setObjectName(QString::fromLatin1(kNames[band]));
        action->setCheckable(true);
        // Checked before the connection is made, so no toggle fires while toolBars_ is still
        // empty.
        action->setChecked(true);
        connect(action, &QAction::toggled, this,
                guard_.Slot([this, band](bool on) { toolBars_[band]->setVisible(on); }));
        toolBarActions_[band] = action;
    }
    menu.addSeparator();
    freeMemoAreaAction_ = menu.addAction(QStringLiteral("フリーメモ"));
    freeMemoAreaAction_->setObjectName("mnuShowFreeMemoArea");
    todoAreaAction_ = menu.addAction(QStringLiteral("TODOリスト"));
    todoAreaAction_->setObjectName("mnuShowTodoArea");
    // Both bottom areas get the same treatment: a checked action that shows or hides the area and
    // then updates the bottom splitter.
    for (auto [action, area] : {std::pair{freeMemoAreaAction_, static_cast<QWidget*>(freeMemoAreaPanel_)},
                                std::pair{todoAreaAction_, static_cast<QWidget*>(todoListView_)}}) {
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, this, guard_.Slot([this, area](bool on) { ShowArea(*area, on); }));
    }
}

void TfrmCalendar::BuildCalendarMenu() {
    QMenu& menu = *menuBar()->addMenu(QStringLiteral("カレンダー(&C)"));
    moveTodayAction_ = AddCommand(menu, QStringLiteral("今日の予定へ移動(&T)"), &TfrmCalendar::MoveToToday,
                                  QKeySequence(Qt::CTRL | Qt::Key_T));
    moveTodayAction_->setObjectName("mnuMoveToday");
    AddDialogCommand(menu, QStringLiteral("予定の検索 ..."), "mnuFindDialog", TDialogCommand::Find,
                     QKeySequence(Qt::CTRL | Qt::Key_F));
    AddDialogCommand(menu, QStringLiteral("周期予定の編集 ..."), "mnuSeriesItemEdit", TDialogCommand::SeriesItems,
                     QKeySequence(Qt::CTRL | Qt::Key_R));
    AddDialogCommand(menu, QStringLiteral("TODO管理 ..."), "mnuTodo", TDialogCommand::Todo,
                     QKeySequence(Qt::CTRL | Qt::Key_E));
    AddDialogCommand(menu, QStringLiteral("日付カウントダウンの設定 ..."), "mnuOpenCountdownDialog",
                     TDialogCommand::Countdowns);
    AddDialogCommand(menu, QStringLiteral("カラーパレットの編集 ..."), "mnuEditColorPalette", TDialogCommand::Palette);
    // The paint toolbar's palette button runs the same command as the menu entry.
    ConnectDialogCommand(editing_->PaintToolBar().PaletteAction(), TDialogCommand::Palette);
}

void TfrmCalendar::BuildOptionsMenu() {
    QMenu& menu = *menuBar()->addMenu(QStringLiteral("オプション(&O)"));
    AddDialogCommand(menu, QStringLiteral("設定(&F) ..."), "mnuShowOptionDialogFont", TDialogCommand::Settings);
}

void TfrmCalendar::BuildHelpMenu() {
    QMenu& menu = *menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    AddCommand(menu, QStringLiteral("Morivo のヘルプ(&H)"), &TfrmCalendar::OpenHelp, QKeySequence(Qt::Key_F1))
        ->setObjectName("mnuOpenReadme");
    AddCommand(menu, QStringLiteral("バージョン情報(&A) ..."), &TfrmCalendar::ShowAbout)->setObjectName("mnuAbout");
}

// Example: history with 3 entries and slot 1 unset shows "&0 ..." and "&2 ...", hides slot 1, and
// hides every slot from 3 on. The slot number is the accelerator digit.
void TfrmCalendar::RebuildHistoryMenu() {
    const TFileHistory& history = configuration_->FileHistory();
    for (int slot = 0; slot < static_cast<int>(historyActions_.size()); ++slot) {
        QAction* entry = historyActions_[static_cast<std::size_t>(slot)];
        const bool used = slot < history.Count() && history.IsSet(slot);
        entry->setVisible(used);
        entry->setText(used ? QStringLiteral("&%1 %2").arg(slot).arg(ToQString(history.Get(slot))) : QString());
    }
}

// ---- toolbars ----

void TfrmCalendar::BuildToolBars() {
    viewToolBar_ = new TViewToolBar(*configuration_, guard_, this);
    viewToolBar_->SetPickerDate(TDate::Today());
    SetUpDatePicker(viewToolBar_->MoveDatePicker(), *configuration_, manager_);
    markingToolBar_ = new TMarkingToolBar(guard_, this);
    markingToolBar_->SetAutoComplete(configuration_->MarkingAutoComplete);
    // This order must match the band indexes used by the view menu and the saved toolbar states.
    toolBars_ = {viewToolBar_, markingToolBar_, &editing_->UrlToolBar(), &editing_->PaintToolBar()};
    for (QToolBar* toolBar : toolBars_) {
        // Keeps the menu check in step when a toolbar is hidden some other way. The blocker stops
        // the toggle from feeding setVisible back.
        connect(toolBar, &QToolBar::visibilityChanged, this, [this, toolBar](bool) {
            const auto band = std::find(toolBars_.begin(), toolBars_.end(), toolBar) - toolBars_.begin();
            QSignalBlocker block(toolBarActions_[static_cast<std::size_t>(band)]);
            toolBarActions_[static_cast<std::size_t>(band)]->setChecked(!toolBar->isHidden());
        });
        // The reflow is queued with a zero timer so it runs after docking has finished.
        connect(toolBar, &QToolBar::topLevelChanged, this, [this](bool floating) {
            // After the drag has ended.
            if (!floating) QTimer::singleShot(0, this, guard_.Slot([this] { ReflowToolBars(); }));
        });
    }
    // The saved states are applied before the signals to the rest of the window are connected.
    RestoreToolBars();
    ConnectViewToolBar();
    ConnectMarkingToolBar();
}

void TfrmCalendar::ConnectViewToolBar() {
    // The toolbar gives a day serial; the date is shown with the editor closed and the grid
    // focused.
    connect(viewToolBar_, &TViewToolBar::moveRequested, this,
            guard_.Slot([this](int serial) { GoToDate(TDate(serial), false, true); }));
    connect(viewToolBar_, &TViewToolBar::dateNotUnderstood, this, guard_.Slot([this](const QString& text) {
        ShowMessage(TMessageKind::Information, ToStdString(TDateBox::NotADateMessage(text)));
    }));
    // Zoom runs both ways: a choice on the toolbar goes to the view, and the view reports the zoom
    // it shows back to the toolbar.
    connect(viewToolBar_, &TViewToolBar::zoomChosen, this,
            guard_.Slot([this](int rows, int columns) { calendarView_->ApplyZoom(TZoomRate{rows, columns}); }));
    connect(calendarView_, &TCalendarView::zoomShown, this,
            [this](int rows, int columns) { viewToolBar_->ShowZoom(TZoomRate{rows, columns}); });
}

void TfrmCalendar::ConnectMarkingToolBar() {
    connect(markingToolBar_, &TMarkingToolBar::markingRequested, this, [this] { Marking(); });
    connect(markingToolBar_, &TMarkingToolBar::stepRequested, this, [this](int direction) { StepToMatch(direction); });
}

void TfrmCalendar::RestoreToolBars() {
    if (configuration_->ToolbarSave) {
        LayOutToolBars(configuration_->Toolbars);
        return;
    }
    // Without saved bands: one row, the hidden URL band starting the second.
    TToolbarStates states;
    for (int band = 0; band < kToolbarCount; ++band) {
        states[static_cast<std::size_t>(band)] = TToolbarState{200, band, band != tbURL, band == tbURL};
    }
    LayOutToolBars(states);
}

// Bands are laid out in order of their Index; the stable sort keeps band order among equal
// indexes. Example: Indexes 2,0,1,3 give the order 1,2,0,3. A break is never added before the
// first band laid out.
void TfrmCalendar::LayOutToolBars(const TToolbarStates& states) {
    std::array<int, kToolbarCount> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return states[static_cast<std::size_t>(a)].Index < states[static_cast<std::size_t>(b)].Index;
    });
    for (int band : order) {
        QToolBar* toolBar = toolBars_[static_cast<std::size_t>(band)];
        const TToolbarState& state = states[static_cast<std::size_t>(band)];
        if (state.Break && band != order.front()) addToolBarBreak();
        addToolBar(toolBar);
        toolBar->setHidden(!state.Visible);
        // Setting the check mark also fires the menu's toggle, which shows or hides the band in
        // agreement with the line before.
        toolBarActions_[static_cast<std::size_t>(band)]->setChecked(state.Visible);
    }
}

// Dragging a band along its row on the way to another row squeezes the
// bands left of it, and the layout keeps them squeezed after the band has
// left the row.  Laid out again in the order they now have, the bands get
// their natural widths back.
void TfrmCalendar::ReflowToolBars() {
    // The states are read before removal, which loses the bands' positions.
    const TToolbarStates states = CurrentToolBarStates();
    for (QToolBar* toolBar : toolBars_) removeToolBar(toolBar);
    LayOutToolBars(states);
}

void TfrmCalendar::SaveToolBarStates() { configuration_->Toolbars = CurrentToolBarStates(); }

// Starts from the saved order, sorts the shown bands by row and then by left edge, and merges the
// two so hidden bands keep their place. Each band's Index becomes its position in the merged
// order; its width, visibility and preceding break come from the live toolbar.
TfrmCalendar::TToolbarStates TfrmCalendar::CurrentToolBarStates() const {
    std::vector<int> previous{0, 1, 2, 3};
    std::stable_sort(previous.begin(), previous.end(), [&](int a, int b) {
        return configuration_->Toolbars[static_cast<std::size_t>(a)].Index <
               configuration_->Toolbars[static_cast<std::size_t>(b)].Index;
    });
    // Shown bands in their rows from the top, left to right; hidden ones
    // keep their place among them (BandOrder.h).
    std::vector<int> shown;
    std::copy_if(previous.begin(), previous.end(), std::back_inserter(shown),
                 [&](int band) { return !toolBars_[static_cast<std::size_t>(band)]->isHidden(); });
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
        const QToolBar& first = *toolBars_[static_cast<std::size_t>(a)];
        const QToolBar& second = *toolBars_[static_cast<std::size_t>(b)];
        return std::tuple(first.y(), first.x()) < std::tuple(second.y(), second.x());
    });
    const std::vector<int> order = MergeBandOrder(previous, shown);
    TToolbarStates states;
    for (int index = 0; index < kToolbarCount; ++index) {
        const int band = order[static_cast<std::size_t>(index)];
        QToolBar* toolBar = toolBars_[static_cast<std::size_t>(band)];
        TToolbarState& state = states[static_cast<std::size_t>(band)];
        state.Index = index;
        state.Width = toolBar->width();
        state.Visible = !toolBar->isHidden();
        state.Break = toolBarBreak(toolBar);
    }
    return states;
}

// ---- status bar ----

void TfrmCalendar::BuildStatusBar() {
    statusPanel_ = new QLabel;
    statusPanel_->setObjectName(QStringLiteral("StatusBar1"));
    statusPanel_->setContentsMargins(4, 0, 0, 0);
    // Stretch 1 lets the label take the whole width of the status bar.
    statusBar()->addWidget(statusPanel_, 1);
}

// Joins, in this order: the holiday file problem, a note when a named file has no write lock, and
// each countdown that has a status text for today, followed by blanks.
QString TfrmCalendar::StatusText() const {
    const TCalendarDocument& document = manager_.MainDocument();
    std::string text;
    if (const auto& problem = manager_.HolidayProblem()) text = HolidayProblemStatus(*problem);
    if (!document.GetFileName().empty() && !document.HasWriteLock()) text += kNotWritableStatus;
    const TDate today = TDate::Today();
    for (int i = 0; i < document.CountdownCount(); ++i) {
        if (const auto status = document.GetCountdown(i).GetStatusText(manager_.SeriesManager(), today)) {
            text += *status + std::string(kStatusCountdownGap, ' ');
        }
    }
    return ToQString(text);
}

void TfrmCalendar::RefreshStatusBar() { statusPanel_->setText(StatusText()); }

// ---- start-up and placement ----

void TfrmCalendar::ApplyStartupZoom() {
    // Without saved zoom the defaults apply; with per-page zoom, the month of today decides.
    // ClampZoomRate limits any stored value.
    TZoomRate zoom{kDefaultZoomRows, kDefaultZoomCols};
    if (configuration_->SaveZoomRate) {
        zoom = configuration_->ZoomRateForEachPage
                   ? configuration_->GetMonthZoom(TDate::Today())
                   : TZoomRate{configuration_->ZoomRateRows, configuration_->ZoomRateCols};
    }
    calendarView_->SetInitialZoom(ClampZoomRate(zoom));
}

void TfrmCalendar::PlaceWindow() {
    const TCalendarConfiguration& config = *configuration_;
    std::optional<QRect> saved;
    // A saved rectangle is used only when placement is saved and one has been stored.
    if (config.WindowSave && config.WindowPlaceStored) {
        saved = QRect(config.WindowLeft, config.WindowTop, config.WindowWidth, config.WindowHeight);
    }
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, an 800 by 600 area at the origin stands in for it.
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect(0, 0, 800, 600);
    const QRect place = StartPlacement(saved, ScreenAreaFor(saved, areas, primaryArea));
    move(place.topLeft());
    resize(place.size());
}

// Runs on the first show, once the splitters have their real sizes. Without saved placement the
// memo height is 110 and its width 540. Example: a splitter of 602 with a 2-pixel handle leaves
// 600; a fitted height of 110 gives sizes 490 and 110.
void TfrmCalendar::ApplyAreaSizes() {
    const TCalendarConfiguration& config = *configuration_;
    // The window may be smaller than the stored sizes were made for (it is
    // fitted to the screen): the grid and the todo list keep their room.
    const int height = splitter1_->height() - splitter1_->handleWidth();
    const int width = bottomArea_->width() - bottomArea_->handleWidth();
    const int memoHeight = FittedBottomAreaHeight(config.WindowSave ? config.MemoHeight : 110, height);
    const int memoWidth = FittedFreeMemoWidth(config.WindowSave ? config.MemoWidth : 540, width);
    splitter1_->setSizes({height - memoHeight, memoHeight});
    bottomArea_->setSizes({memoWidth, width - memoWidth});
    if (config.WindowSave) {
        // Setting these checks fires their toggles, which show or hide the areas when the saved
        // value differs.
        freeMemoAreaAction_->setChecked(config.ShowFreeMemoArea);
        todoAreaAction_->setChecked(config.ShowTodoListArea);
    }
}

// The first argument is the program and is skipped. If the guard catches an error, started stays
// false and the window is never shown; RunMainWindow then returns 0 without entering the event
// loop.
bool TfrmCalendar::Start(const QStringList& arguments) {
    bool started = false;
    guard_.Run([&] {
        if (manager_.HolidayProblem()) ShowMessage(TMessageKind::Error, std::string(kHolidayFileError));
        std::vector<std::string> afterName;
        for (qsizetype i = 1; i < arguments.size(); ++i) afterName.push_back(ToStdString(arguments.at(i)));
        const std::string named = ParseCommandLine(afterName).FileName;
        const std::string fileName = named.empty() ? std::string() : AbsoluteFileName(ToQString(named));
        started = OpenCalendarFile(fileName);
    });
    if (started) show();
    return started;
}

void TfrmCalendar::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FirstShow clears firstShow_, so it runs only on the first show.
    if (firstShow_) guard_.Run([this] { FirstShow(); });
}

// Runs after a successful start: area sizes, grid focus, the current tab, and the palette copied
// from the settings into the document's colours with entry 0 selected. Until firstShow_ is
// cleared, changeEvent ignores state changes and OpenCalendarFile treats an already open file as a
// start-up case.
void TfrmCalendar::FirstShow() {
    ApplyAreaSizes();
    Grid().setFocus();
    savedPlacement_ = configuration_->WindowSave;
    calendarView_->ShowCurrentTab();
    TPaintColorManager& colors = manager_.MainDocument().PaintColors();
    for (int i = 0; i < kPaletteSize; ++i) {
        colors.SetPaletteEntry(i, configuration_->Palette[static_cast<std::size_t>(i)]);
    }
    colors.SelectPaletteEntry(0);
    firstShow_ = false;
    UpdateTrayIcon();
}

void TfrmCalendar::ShowArea(QWidget& area, bool show) {
    area.setVisible(show);
    UpdateBottomArea();
}

// The bottom splitter is hidden only when both areas are unchecked; the grid is laid out again for
// the new height.
void TfrmCalendar::UpdateBottomArea() {
    bottomArea_->setVisible(freeMemoAreaAction_->isChecked() || todoAreaAction_->isChecked());
    Grid().LayoutGrid();
}

void TfrmCalendar::RestoreFromOtherCopy() {
    // showNormal is needed when the window was minimised or hidden to the tray; otherwise it is
    // only raised.
    if (isMinimized() || isHidden()) showNormal();
    raise();
    activateWindow();
}

// ---- minimise, restore and the task tray ----

void TfrmCalendar::BuildTrayIcon() {
    trayIcon_ = new QSystemTrayIcon(ProgramIcon(), this);
    trayIcon_->setToolTip(QStringLiteral("Morivo"));
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            guard_.Slot([this](QSystemTrayIcon::ActivationReason reason) { TrayActivated(reason); }));
}

void TfrmCalendar::UpdateTrayIcon() {
    // The icon is shown only when the settings ask for it and a tray exists; FirstShow and
    // ApplySettings call this.
    trayIcon_->setVisible(configuration_->UseTaskTray && QSystemTrayIcon::isSystemTrayAvailable());
}

void TfrmCalendar::TrayActivated(QSystemTrayIcon::ActivationReason reason) {
    // A plain click closes any hint popups and brings the window back; the context click toggles
    // today's popup.
    if (reason == QSystemTrayIcon::Trigger) {
        editing_->HintStack().CloseAll();
        RestoreFromOtherCopy();
    } else if (reason == QSystemTrayIcon::Context) {
        ToggleTodayPopup();
    }
}

// Today's popup at the bottom right corner of the work area, or away when
// it is up.
void TfrmCalendar::ToggleTodayPopup() {
    THintWindowStack& stack = editing_->HintStack();
    const TDate today = TDate::Today();
    // When the top popup already shows today, the click closes all popups instead.
    if (stack.TopDate() == today) {
        stack.CloseAll();
        return;
    }
    const std::string text = manager_.GetDayText(today);
    const QRect work = screen()->availableGeometry();
    const QSize size = stack.MeasureText(text);
    // Example: a 200 by 100 text in a work area ending at 1920,1040 is placed at 1720,940.
    const QPoint point = work.bottomRight() - QPoint(size.width(), size.height());
    stack.ClearSuppressed();
    stack.Push(point, text, this, QRect(point, work.bottomRight()), today);
}

void TfrmCalendar::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only minimise and restore transitions after the first show are handled.
    if (event->type() != QEvent::WindowStateChange || firstShow_) return;
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimised) guard_.Run([this] { Minimised(); });
    else if (!isMinimized() && wasMinimised) guard_.Run([this] { Restored(); });
}

void TfrmCalendar::Minimised() {
    // The open cell edit is committed before the window goes away.
    CommitEdit();
    if (QWidget* find = dialogCommands_.Dialog(TDialogCommand::Find)) {
        findDialogWasVisible_ = find->isVisible();
        find->close();
    }
    // Only the tray icon stays: the window leaves the task bar.
    if (trayIcon_->isVisible()) QTimer::singleShot(0, this, &QWidget::hide);
}

void TfrmCalendar::Restored() {
    // The flag is reset as it is read, so the find dialog comes back only once per restore.
    if (!std::exchange(findDialogWasVisible_, false)) return;
    if (QWidget* find = dialogCommands_.Dialog(TDialogCommand::Find)) find->show();
}

// ---- operations for the other parts ----

void TfrmCalendar::GoToDate(TDate date, bool openEditor, bool focus) {
    calendarView_->GoToDate(date, openEditor, focus);
}

void TfrmCalendar::MarkModified() { manager_.MainDocument().SetModified(true); }

void TfrmCalendar::SetKeepPage(bool keepPage) { calendarView_->SetKeepPage(keepPage); }

void TfrmCalendar::RefreshCalendar() { Grid().viewport()->update(); }

// Whether the editor opens follows the HyperLinkWithEditMode setting.
void TfrmCalendar::MoveToToday() { GoToDate(TDate::Today(), configuration_->HyperLinkWithEditMode, true); }

// ---- help ----

void TfrmCalendar::OpenHelp() {
    // The help window is created once and kept; Qt::Window makes it a top-level window while the
    // main window stays its parent.
    if (!helpWindow_) {
        helpWindow_ = new THelpWindow(
            [this](const QUrl& url) { editing_->Hyperlink().Open(ToStdString(url.toString())); }, this);
        helpWindow_->setWindowFlag(Qt::Window);
    }
    // When no page can be opened, the message names the index file.
    if (!helpWindow_->OpenPage()) {
        ShowMessage(TMessageKind::Error, std::string(kHelpMissing) + ToStdString(THelpWindow::IndexPath()));
        return;
    }
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TfrmCalendar::ShowAbout() {
    std::unique_ptr<TAboutDialog> dialog;
    // Only the construction is guarded; an error there is shown with its text and no dialog opens.
    try {
        dialog = std::make_unique<TAboutDialog>(this);
    } catch (const std::exception& error) {
        ShowMessage(TMessageKind::Error, std::string(kAboutFailed) + error.what());
        return;
    }
    dialog->exec();
}

void TfrmCalendar::ReloadReferences() {
    // The user's memo is stored first, because ReloadFreeMemo rebuilds the editor from the
    // document.
    StoreFreeMemo();
    manager_.References().Reload();
    todoManager_->RefreshAll();
    ReloadFreeMemo();
    RefreshCalendar();
}

// ---- marking ----

void TfrmCalendar::Marking() {
    // The renderer marks by the toolbar's mode and text; the word also joins the find history.
    renderer_->MarkingMode = markingToolBar_->Mode();
    renderer_->MarkingText = markingToolBar_->Text();
    RefreshCalendar();
    markingToolBar_->AddFindWord(renderer_->MarkingText);
}

void TfrmCalendar::StepToMatch(int direction) {
    if (configuration_->AutoMarkingWhenFind) Marking();
    const std::string words = markingToolBar_->Text();
    if (words.empty()) return;
    const auto step = direction > 0 ? TSearchDirection::Forward : TSearchDirection::Backward;
    const std::optional<TDate> found = manager_.MainDocument().FindMemo(
        words, step, configuration_->MarkingCaseSensitive, markingToolBar_->Mode(), Grid().CursorDate() + direction);
    // A match opens the editor on its date; no match leaves everything as it is.
    if (found) GoToDate(*found, true, true);
}

void TfrmCalendar::SetMarkingText(const std::string& text) {
    renderer_->MarkingText = text;
    markingToolBar_->SetText(text);
    RefreshCalendar();
}

// ---- dialogs ----

void TfrmCalendar::RunDialogCommand(TDialogCommand command) {
    switch (command) {
        case TDialogCommand::Import:
            // Import marks the document modified only when the dialog reports a change.
            if (dialogCommands_.RunDialog(command)) {
                MarkModified();
                RefreshCalendar();
            }
            break;
        case TDialogCommand::Export: dialogCommands_.RunDialog(command); break;
        case TDialogCommand::References: {
            StoreFreeMemo();
            // The referenced files may have changed even when the dialog fails.
            const auto reload = qScopeGuard([this] {
                todoManager_->RefreshAll();
                ReloadFreeMemo();
                RefreshCalendar();
            });
            dialogCommands_.RunDialog(command);
            break;
        }
        case TDialogCommand::Print:
            StoreFreeMemo();
            dialogCommands_.RunDialog(command);
            break;
        case TDialogCommand::Find:
        case TDialogCommand::Todo:
            // The command toggles: with its dialog active, the dialog closes; otherwise it opens.
            if (QWidget* dialog = dialogCommands_.Dialog(command); dialog && dialog->isActiveWindow()) dialog->close();
            else dialogCommands_.RunDialog(command);
            break;
        case TDialogCommand::SeriesItems: {
            // The series are unregistered while the dialog edits them and registered again on
            // every exit.
            manager_.ResetSeries();
            const auto registerAgain = qScopeGuard([this] {
                manager_.RegisterAllSeries();
                RefreshCalendar();
                RefreshStatusBar();
            });
            dialogCommands_.RunDialog(command);
            break;
        }
        case TDialogCommand::Countdowns:
            // The status bar is refreshed either way, since countdown texts may change.
            if (dialogCommands_.RunDialog(command)) MarkModified();
            RefreshStatusBar();
            break;
        case TDialogCommand::Palette:
            dialogCommands_.RunDialog(command);
            editing_->PaintToolBar().RefreshBoxes();
            break;
        case TDialogCommand::Settings:
            // An open cell edit is committed before the settings can change how cells look.
            CommitEdit();
            if (dialogCommands_.RunDialog(command)) ApplySettings();
            RefreshCalendar();
            RebuildHistoryMenu();
            break;
    }
}

void TfrmCalendar::ApplySettings() {
    TCalendarConfiguration& config = *configuration_;
    // With per-page zoom, the grid's current zoom is stored for the month now shown.
    if (config.SaveZoomRate && config.ZoomRateForEachPage) {
        const TDate month = Grid().DisplayedMonth();
        config.SetMonthZoom(month.Year(), static_cast<int>(month.Month()), Grid().Zoom());
    }
    renderer_->CellColor = config.DefaultBackColor;
    renderer_->RefreshFonts();
    manager_.MainDocument().PaintColors().SetDefaultFill(config.DefaultBackColor);
    editing_->PaintToolBar().RefreshBoxes();
    ApplyItemEditLook();
    // The memo is stored before the font changes and ReloadFreeMemo refills the editor, so unsaved
    // text survives.
    StoreFreeMemo();
    freeMemoEditor_->setFont(ToQFont(fontMap_->FreeMemoFont()));
    ReloadFreeMemo();
    markingToolBar_->SetAutoComplete(config.MarkingAutoComplete);
    todoManager_->RefreshAll();
    UpdateTrayIcon();
    Grid().LayoutGrid();
    exchangeDialogs_->SettingsApplied();
}

bool TfrmCalendar::RouteDialogShortcut(TDialogCommand caller, QWidget& dialog, const QKeyEvent& key) {
    // Escape closes any dialog that routes its keys here.
    if (key.key() == Qt::Key_Escape) {
        dialog.close();
        return true;
    }
    // The main window's commands never run from a modal dialog.
    const bool modal = caller == TDialogCommand::SeriesItems || caller == TDialogCommand::Print;
    const QKeySequence pressed(key.keyCombination());
    const std::array<std::pair<QAction*, std::optional<TDialogCommand>>, 5> routed{{
        {dialogCommands_.Entry(TDialogCommand::Find), TDialogCommand::Find},
        {dialogCommands_.Entry(TDialogCommand::Todo), TDialogCommand::Todo},
        {dialogCommands_.Entry(TDialogCommand::SeriesItems), TDialogCommand::SeriesItems},
        {moveTodayAction_, std::nullopt},
        {dialogCommands_.Entry(TDialogCommand::Print), TDialogCommand::Print},
    }};
    for (const auto& [entry, own] : routed) {
        if (entry->shortcut() != pressed) continue;
        // Example: Ctrl+F in the find dialog closes it when EnableDialogCloseShortcut is set;
        // otherwise it triggers the main window's find entry, unless the caller is modal. The
        // move-to-today entry has no own command, so it never closes a dialog. A matching shortcut
        // is always reported as handled.
        if (configuration_->EnableDialogCloseShortcut && own == caller) dialog.close();
        else if (!modal) entry->trigger();
        return true;
    }
    return false;
}

// ---- opening files ----

bool TfrmCalendar::IsFileOpen(const std::string& fileName) const {
    // A file counts as open when this window holds it or another running copy has announced it.
    return manager_.IsMainFileName(fileName) || singleInstance_->IsOpenInSomeCopy(ToQString(fileName));
}

bool TfrmCalendar::OpenCalendarFile(const std::string& fileName) {
    if (!fileName.empty() && IsFileOpen(fileName)) {
        // At start-up the copy holding the file is asked to come forward and this start fails;
        // later only a message is shown.
        if (firstShow_) singleInstance_->RequestRestore(ToQString(fileName));
        else ShowMessage(TMessageKind::Information, std::string(kAlreadyOpen));
        return false;
    }
    return LoadCalendarFile(fileName);
}

bool TfrmCalendar::LoadCalendarFile(const std::string& fileName) {
    // A file referenced now may become the main file: its reference must
    // give up the write lock before the main document takes it.
    manager_.References().Clear();
    // loading_ spans the open and the refresh, so the free memo load does not mark the document
    // modified.
    loading_ = true;
    const bool opened = manager_.OpenFile(fileName);
    // Only a successful open of a named file enters the history.
    if (opened && !fileName.empty()) configuration_->FileHistory().Add(fileName);
    AfterDocumentChanged();
    loading_ = false;
    if (!opened) ShowLoadError();
    else if (!manager_.References().ReadError().empty())
        ShowMessage(TMessageKind::Error, manager_.References().ReadError());
    // Recovery is offered only for a document that opened.
    if (opened) OfferRecovery();
    return opened;
}

void TfrmCalendar::ShowLoadError() {
    const std::string& error = manager_.MainDocument().LoadError();
    // The clipboard gets the full text with CR LF, stack trace included, so it can be pasted
    // elsewhere.
    QGuiApplication::clipboard()->setText(ToQString(std::string(kLoadFailed) + error));
    // The message in the box, the stack trace behind its details button.
    const TTracedMessage split = SplitStackTrace(error);
    const QString text = DisplayText(std::string(kLoadFailed) + split.Message);
    if (split.StackTrace.empty()) asker_->Show(this, TMessageKind::Error, text);
    else asker_->ShowWithDetails(this, TMessageKind::Error, text, DisplayText(split.StackTrace));
}

void TfrmCalendar::AfterDocumentChanged() {
    // The undo entries belong to the previous document and are dropped.
    undoBuffer_->Clear();
    RebuildHistoryMenu();
    UpdateTitle();
    LoadFreeMemo();
    todoManager_->RefreshAll();
    editing_->DocumentReplaced();
    // Announcing the name lets other copies see that this window holds it.
    singleInstance_->Announce(ToQString(manager_.MainDocument().GetFileName()));
    RefreshStatusBar();
    RefreshCalendar();
}

void TfrmCalendar::LoadFreeMemo() {
    const QColor fontColor = ToQColor(fontMap_->FreeMemoFont().Color);
    // The referenced part is drawn in ShiftColor of the memo font colour; the text colour is
    // applied only when it is valid.
    const QColor referenceColor = ToQColor(ShiftColor(fontMap_->FreeMemoFont().Color));
    QPalette palette = freeMemoEditor_->palette();
    if (fontColor.isValid()) palette.setColor(QPalette::Text, fontColor);
    freeMemoEditor_->setPalette(palette);
    freeMemoEditor_->Load(
        TFreeMemoEditorText::Compose(manager_.MainDocument().FreeMemo(), manager_.GetReferenceFreeMemo()),
        referenceColor);
}

TPendingText TfrmCalendar::PendingText() const {
    TPendingText pending{freeMemoEditor_->MainFreeMemo(), std::nullopt};
    const TItemEdit& itemEdit = Grid().ItemEdit();
    // An open cell editor's date and text are included because they are not yet in the document.
    if (itemEdit.IsOpen()) pending.CellMemo = TPendingText::TMemo{itemEdit.EditedDate(), itemEdit.MemoText()};
    return pending;
}

// Only the user's part goes into the document; the referenced memos are left out.
void TfrmCalendar::StoreFreeMemo() { manager_.MainDocument().FreeMemo() = freeMemoEditor_->MainFreeMemo(); }

void TfrmCalendar::ReloadFreeMemo() {
    loading_ = true;
    // The scope guard clears loading_ even if LoadFreeMemo throws.
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    LoadFreeMemo();
}

void TfrmCalendar::UpdateTitle() {
    setWindowTitle(ToQString(std::string(kTitlePrefix) + manager_.MainDocument().GetFileName()));
}

void TfrmCalendar::CommitEdit() { editing_->CommitItemEditor(); }

bool TfrmCalendar::MaySwitchDocument() {
    CommitEdit();
    if (!manager_.MainDocument().Modified()) return true;
    // Yes succeeds only if saving succeeds; No discards the recovery copy; Cancel or any other
    // answer keeps the document.
    switch (asker_->Ask(this, kModifiedQuestion, TQuestionButtons::YesNoCancel)) {
        case TAnswer::Yes: return Save();
        case TAnswer::No:
            recoveryKeeper_->Discard(manager_.MainDocument().GetFileName());
            return true;
        default: return false;
    }
}

void TfrmCalendar::NewFile() {
    if (!MaySwitchDocument()) return;
    OpenCalendarFile(std::string());
}

void TfrmCalendar::OpenFileCommand() {
    if (!MaySwitchDocument()) return;
    if (const std::optional<QString> name = asker_->ChooseFileToOpen(this)) OpenCalendarFile(AbsoluteFileName(*name));
}

void TfrmCalendar::OpenHistoryFile(int slot) {
    const TFileHistory& history = configuration_->FileHistory();
    // The slot is checked again against the current history before use.
    if (slot < 0 || slot >= history.Count() || !history.IsSet(slot)) return;
    // The name is copied first because MaySwitchDocument may save under a new name, which adds to
    // the history.
    const std::string fileName = history.Get(slot);
    if (MaySwitchDocument()) OpenCalendarFile(fileName);
}

// ---- saving ----

bool TfrmCalendar::SaveUnder(const std::string& fileName, TChangedFile changed) {
    TCalendarDocument& document = manager_.MainDocument();
    const std::string previousName = document.GetFileName();
    // The editor's memo is stored before writing so the saved file has it.
    StoreFreeMemo();
    try {
        const TLostMetadata lost = document.SaveToFile(fileName, changed);
        if (!lost.Empty()) {
            ShowMessage(TMessageKind::Information,
                        fileName + std::string(kMetadataNotKept) + LostMetadataText(lost, kJapaneseMetadataWords));
        }
    } catch (const DataFileChangedException& error) {
        // Another program changed the file: the user decides, and that result is returned.
        return ResolveChangedFile(fileName, error.what());
    } catch (const std::exception& error) {
        ShowMessage(TMessageKind::Error, error.what());
    }
    // Success is read from the document's modified flag after the attempt, so any failure that
    // leaves it set returns false.
    if (document.Modified()) return false;
    // Recovery copies under the old name and, after Save As, the new one are discarded.
    recoveryKeeper_->Discard(previousName);
    if (fileName != previousName) recoveryKeeper_->Discard(fileName);
    return true;
}

void TfrmCalendar::OfferRecovery() {
    // When a recovered text is taken, everything is refreshed and the document is marked modified
    // so it gets saved.
    if (!recoveryKeeper_->OfferRecovery(this, *asker_)) return;
    AfterDocumentChanged();
    MarkModified();
}

void TfrmCalendar::ShowRecoveryFailure(const QString& message) { statusBar()->showMessage(message); }

// Another program changed the file since it was loaded: overwrite it, take
// its content instead (this session's changes go only after a second
// question), or leave both as they are.
bool TfrmCalendar::ResolveChangedFile(const std::string& fileName, const std::string& message) {
    switch (asker_->Ask(this, ToQString(message) + kChangedFileQuestion, TQuestionButtons::YesNoCancel)) {
        // Yes saves again, overwriting the other program's version.
        case TAnswer::Yes: return SaveUnder(fileName, TChangedFile::Overwrite);
        case TAnswer::No:
            if (asker_->Ask(this, kDiscardAndReloadQuestion, TQuestionButtons::OkCancel) == TAnswer::Ok) {
                recoveryKeeper_->Discard(fileName);
                LoadCalendarFile(fileName);
            }
            return false;  // nothing was saved; the window shows what is on disk now
        default: return false;
    }
}

bool TfrmCalendar::Save() {
    CommitEdit();
    const std::string fileName = manager_.MainDocument().GetFileName();
    if (fileName.empty()) return SaveAs();
    // The status bar is refreshed because the write lock note may have changed.
    const bool saved = SaveUnder(fileName);
    RefreshStatusBar();
    return saved;
}

bool TfrmCalendar::SaveAs() {
    CommitEdit();
    TCalendarDocument& document = manager_.MainDocument();
    const std::optional<QString> chosen = asker_->ChooseFileToSave(this, ToQString(document.GetFileName()));
    if (!chosen) return false;
    const std::string fileName = AbsoluteFileName(*chosen);
    // A name already used as a referenced file is refused before anything is written.
    if (manager_.References().IsReferenced(fileName)) {
        ShowMessage(TMessageKind::Information, std::string(kReferencedName));
        return false;
    }
    const bool saved = SaveUnder(fileName);
    // History, title and announcement follow the document's current name, whether or not the save
    // succeeded.
    if (!document.GetFileName().empty()) configuration_->FileHistory().Add(document.GetFileName());
    RebuildHistoryMenu();
    UpdateTitle();
    singleInstance_->Announce(ToQString(document.GetFileName()));
    RefreshStatusBar();
    return saved;
}

// ---- closing ----

void TfrmCalendar::ExitWithoutSave() {
    if (asker_->Ask(this, kExitWithoutSaveQuestion, TQuestionButtons::OkCancel) != TAnswer::Ok) return;
    recoveryKeeper_->Discard(manager_.MainDocument().GetFileName());
    // The flag makes QueryClose let the window close without asking or saving.
    exitWithoutSave_ = true;
    close();
}

bool TfrmCalendar::QueryClose() {
    CommitEdit();
    if (exitWithoutSave_) return true;
    const TCalendarDocument& document = manager_.MainDocument();
    if (configuration_->AutoSave) {
        Save();
        // With auto-save, the window closes only when the save cleared the modified flag and left
        // a file name, so cancelling Save As on an unnamed document keeps it open.
        return !document.Modified() && !document.GetFileName().empty();
    }
    return MaySwitchDocument();
}

void TfrmCalendar::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // An error inside QueryClose leaves mayClose false, so the close is refused.
    guard_.Run([&] { mayClose = QueryClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Window settings are saved only when the window really closes.
    guard_.Run([this] { SaveWindowSettingsReporting(); });
    event->accept();
}

void TfrmCalendar::SaveWindowSettingsReporting() {
    try {
        SaveWindowSettings();
    } catch (const std::exception& error) {
        // A failed settings save is shown as an error message.
        ShowMessage(TMessageKind::Error, ConfigurationSaveErrorMessage(error));
    }
}

void TfrmCalendar::SaveWindowSettings() {
    TCalendarConfiguration& config = *configuration_;
    if (config.WindowSave) {
        config.WindowLeft = pos().x();
        config.WindowTop = pos().y();
        config.WindowWidth = width();
        config.WindowHeight = height();
        config.WindowPlaceStored = true;
        // The memo height is taken only when the bottom area shows.
        if (!bottomArea_->isHidden()) config.MemoHeight = bottomArea_->height();
        const bool bothAreasShown = !freeMemoAreaPanel_->isHidden() && !todoListView_->isHidden();
        // The memo width is taken only when both areas show, since a lone area fills the whole
        // width.
        if (bothAreasShown) config.MemoWidth = freeMemoAreaPanel_->width();
        config.ShowFreeMemoArea = freeMemoAreaAction_->isChecked();
        config.ShowTodoListArea = todoAreaAction_->isChecked();
        // The find dialog's place is stored only when that dialog exists.
        if (const QWidget* finder = dialogCommands_.Dialog(TDialogCommand::Find)) {
            config.FinderWindowLeft = finder->x();
            config.FinderWindowTop = finder->y();
            config.FinderWindowWidth = finder->width();
            config.FinderWindowHeight = finder->height();
        }
    }
    if (config.MonthTabSave) config.MonthTabs = calendarView_->MonthTabTexts();
    if (config.ToolbarSave) SaveToolBarStates();
    if (config.SaveZoomRate) {
        config.ZoomRateRows = Grid().Zoom().Rows;
        config.ZoomRateCols = Grid().Zoom().Cols;
    }
    const TPaintColorManager& colors = manager_.MainDocument().PaintColors();
    // The document's palette goes back into the settings, the reverse of FirstShow.
    for (int i = 0; i < kPaletteSize; ++i) config.Palette[static_cast<std::size_t>(i)] = colors.GetPaletteEntry(i);
    const TConfigurationSave saved = config.Save();
    if (!saved.Written) {
        std::cerr << "morivo: the settings were not saved: " << config.Path() << " is not a regular file\n";
    }
    ReportLostMetadata(config.Path(), saved.Lost);
    // The reference list file is saved next to the main file's name, and lost attributes are
    // reported on standard error.
    ReportLostMetadata(TReferenceList::ListFileName(manager_.MainDocument().GetFileName()),
                       manager_.References().Save());
}

// ---- messages ----

void TfrmCalendar::ShowMessage(TMessageKind kind, const std::string& text) {
    asker_->Show(this, kind, DisplayText(text));
}

void TfrmCalendar::ReportUnexpectedError(const std::string& report) {
    // Called by guard_ with the report of an unexpected exception; the clipboard gets it with CR
    // LF intact.
    QGuiApplication::clipboard()->setText(ToQString(report));
    ShowMessage(TMessageKind::Error, report);
}

}  // namespace morivo
