// The menus of the main window: every entry with its caption, name and
// shortcut; the entries of dialogs that other parts bring stay disabled
// until their runner is given, then run it with the window's work around
// it; the dialogs' keys routed to the window's commands.

#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <filesystem>

#include "core/document/CalendarDocument.h"
#include "core/document/TodoItem.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "lib/TextLines.h"
#include "series/SeriesItemManager.h"
#include "ui/editing/PaintTool.h"
#include "ui/dialogs/TodoDialog.h"
#include "ui/editing/GridEditing.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/window/FreeMemoEditor.h"
#include "ui/window/MainWindow.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

struct TMenuEntry {
    const char* Menu;
    const char* Name;
    const char* Caption;
    // An empty QKeySequence means the entry must have no shortcut at all.
    QKeySequence Shortcut;
};

// The menus other than File, as the user sees them.
const TMenuEntry kMenuEntries[] = {
    {"編集(&E)", "mnuUndo", "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"編集(&E)", "mnuRedo", "やり直し(&R)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    {"編集(&E)", "mnuCutToClipboard", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X)},
    {"編集(&E)", "mnuCopyToClipboard", "テキストのコピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
    {"編集(&E)", "mnuPasteFromClipboard", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
    {"編集(&E)", "mnuAppendPaste", "追加貼り付け(&A)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
    {"編集(&E)", "mnuCopyPopupStringToClipboard", "ポップアップ表示される予定文字列をコピー",
     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
    {"編集(&E)", "mnuCopyTodoList", "TODOリストをクリップボードにコピー(&L)", QKeySequence()},
    {"表示(&V)", "mnuShowViewToolbar", "表示 ツールバー", QKeySequence()},
    {"表示(&V)", "mnuShowFindToolbar", "検索 ツールバー", QKeySequence()},
    {"表示(&V)", "mnuShowURLToolBar", "URL ツールバー", QKeySequence()},
    {"表示(&V)", "mnuShowPaintToolBar", "操作 ツールバー", QKeySequence()},
    {"表示(&V)", "mnuShowFreeMemoArea", "フリーメモ", QKeySequence()},
    {"表示(&V)", "mnuShowTodoArea", "TODOリスト", QKeySequence()},
    {"カレンダー(&C)", "mnuMoveToday", "今日の予定へ移動(&T)", QKeySequence(Qt::CTRL | Qt::Key_T)},
    {"カレンダー(&C)", "mnuFindDialog", "予定の検索 ...", QKeySequence(Qt::CTRL | Qt::Key_F)},
    {"カレンダー(&C)", "mnuSeriesItemEdit", "周期予定の編集 ...", QKeySequence(Qt::CTRL | Qt::Key_R)},
    {"カレンダー(&C)", "mnuTodo", "TODO管理 ...", QKeySequence(Qt::CTRL | Qt::Key_E)},
    {"カレンダー(&C)", "mnuOpenCountdownDialog", "日付カウントダウンの設定 ...", QKeySequence()},
    {"カレンダー(&C)", "mnuEditColorPalette", "カラーパレットの編集 ...", QKeySequence()},
    {"オプション(&O)", "mnuShowOptionDialogFont", "設定(&F) ...", QKeySequence()},
    {"ヘルプ(&H)", "mnuOpenReadme", "Morivo のヘルプ(&H)", QKeySequence(Qt::Key_F1)},
    {"ヘルプ(&H)", "mnuAbout", "バージョン情報(&A) ...", QKeySequence()},
    {"ファイル(&F)", "mnuImport", "日付メモのインポート(&I) ...", QKeySequence()},
    {"ファイル(&F)", "mnuExport", "日付メモのエクスポート(&E) ...", QKeySequence()},
    {"ファイル(&F)", "mnuReferenceManage", "他のファイルを参照する(&R) ...", QKeySequence()},
    {"ファイル(&F)", "mnuReferenceReload", "参照ファイルを読み込み直す(&U)", QKeySequence(Qt::Key_F5)},
    {"ファイル(&F)", "mnuPrint", "印刷(&P) ... ", QKeySequence(Qt::CTRL | Qt::Key_P)},
};

// The entries whose dialogs the window does not give yet.
const char* const kDialogEntries[] = {"mnuPrint"};

// Matches the top-level menu caption exactly, including the "&" mnemonic. Returns nullptr when no
// menu bar entry has that caption.
QMenu* MenuCaptioned(QMainWindow& window, const QString& caption) {
    for (QAction* action : window.menuBar()->actions()) {
        if (action->text() == caption) return action->menu();
    }
    return nullptr;
}

// A dialog standing beside the main window, as the find and todo dialogs do.
struct TModelessDialog {
    QDialog Dialog;
    // Counts calls to Show, so a test can tell a fresh open apart from a second trigger that only
    // closes the dialog.
    int Shown = 0;
    // Returns false as the runner's result. Any window work that depends on the dialog reporting a
    // change is therefore not triggered.
    bool Show() {
        ++Shown;
        Dialog.show();
        Dialog.activateWindow();
        return false;
    }
};

// Builds a key press from the combination and hands it to the window as if the dialog of the given
// command had received it. Returns whether the window took the key.
bool Press(TfrmCalendar& window, TDialogCommand caller, QWidget& dialog, QKeyCombination key) {
    const QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    return window.RouteDialogShortcut(caller, dialog, event);
}

}  // namespace

class WindowMenusTest : public QObject {
    Q_OBJECT
private slots:
    void everyEntryHasItsCaptionNameShortcutAndMenu() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        QStringList menus;
        for (QAction* action : window.menuBar()->actions()) menus << action->text();
        // Checks the order of the menus as well as their captions.
        QCOMPARE(menus, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "カレンダー(&C)", "オプション(&O)",
                                     "ヘルプ(&H)"}));
        for (const TMenuEntry& entry : kMenuEntries) {
            QMenu* menu = MenuCaptioned(window, QString::fromUtf8(entry.Menu));
            QVERIFY(menu);
            QAction* action = window.findChild<QAction*>(QString::fromLatin1(entry.Name));
            QVERIFY2(action, entry.Name);
            // The action is looked up anywhere under the window by its object name, so this also
            // proves it sits in the menu it belongs to.
            QVERIFY2(menu->actions().contains(action), entry.Name);
            QCOMPARE(action->text(), QString::fromUtf8(entry.Caption));
            QCOMPARE(action->shortcut(), entry.Shortcut);
        }
    }

    void dialogEntriesAreDisabledUntilTheirDialogIsGiven() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        // With no runner set, these entries start disabled.
        for (const char* name : kDialogEntries) QVERIFY2(!f.Action(name).isEnabled(), name);
        QVERIFY(f.Action("mnuSeriesItemEdit").isEnabled());  // the window brings the series editor itself

        // Setting a runner is enough to enable the entry; the runner itself is never called here.
        window.DialogCommands().Set(TDialogCommand::Print, [] { return true; });
        QVERIFY(f.Action("mnuPrint").isEnabled());

        // The palette has two entries, the menu's and the paint toolbar's.
        int runs = 0;
        // The runner always returns true and counts its calls. Both the menu entry and the toolbar
        // action must reach this same runner, so two triggers give 2.
        window.DialogCommands().Set(TDialogCommand::Palette, [&] { return ++runs > 0; });
        QVERIFY(window.Editing().PaintToolBar().PaletteAction().isEnabled());
        f.Action("mnuEditColorPalette").trigger();
        window.Editing().PaintToolBar().PaletteAction().trigger();
        QCOMPARE(runs, 2);
    }

    // What the window does around a dialog: marking the document modified
    // only when the dialog says it changed something, storing the free memo
    // before, registering the series again even when the dialog fails.
    void theWindowsWorkAroundADialog() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TDialogCommands& dialogs = window.DialogCommands();
        bool changed = false;
        // Import and Countdowns share one runner whose result follows the local changed flag.
        for (TDialogCommand command : {TDialogCommand::Import, TDialogCommand::Countdowns}) {
            dialogs.Set(command, [&] { return changed; });
        }
        f.Action("mnuImport").trigger();
        f.Action("mnuOpenCountdownDialog").trigger();
        // Both runners returned false, so the document stays unmodified.
        QVERIFY(!f.Document().Modified());
        changed = true;
        f.Action("mnuOpenCountdownDialog").trigger();
        QVERIFY(f.Document().Modified());

        std::string printedFreeMemo;
        // The runner reads the document's first free memo line at the moment it runs. The text was
        // only typed into the editor, so a match shows that the window stored the editor's content
        // before calling the runner.
        dialogs.Set(TDialogCommand::Print, [&] {
            printedFreeMemo = f.Document().FreeMemo().empty() ? "" : f.Document().FreeMemo().front();
            return true;
        });
        window.FreeMemoEditor().setPlainText(QStringLiteral("印刷するメモ"));
        f.Action("mnuPrint").trigger();
        QCOMPARE(printedFreeMemo, std::string("印刷するメモ"));

    }

    void seriesAreRegisteredAgainEvenWhenTheEditorFails() {
        TWindowFixture f;
        // Works on a copy in the fixture folder so the shipped sample file is never touched.
        QVERIFY(QFile::copy(MORIVO_SHIPPED_DATA_DIR "/sample.cal", f.Path("sample.cal")));
        TfrmCalendar& window = f.Start(f.StdPath("sample.cal"));
        const int registered = f.Manager().SeriesManager().ItemCount();
        QVERIFY(registered > 0);
        int whileEditing = -1;
        // The explicit bool return type is needed because the lambda only throws; without it the
        // lambda would return void and not fit the runner.
        window.DialogCommands().Set(TDialogCommand::SeriesItems, [&]() -> bool {
            whileEditing = f.Manager().SeriesManager().ItemCount();
            throw std::runtime_error("editor broke");
        });
        f.Action("mnuSeriesItemEdit").trigger();
        // While the editor runs, only the holiday series stays registered.
        QCOMPARE(whileEditing, 1);  // the public holidays alone
        QVERIFY(f.MessageShown(QStringLiteral("予期せぬエラーが発生しました．")));
        // The exception is reported through the scripted asker, and afterwards the document's
        // series count returns to what it was before.
        QCOMPARE(f.Manager().SeriesManager().ItemCount(), registered);
    }

    void findAndTodoEntriesShowTheirDialogOrCloseIt() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TModelessDialog find;
        // The third argument tells the window which widget is the find dialog, so a later trigger
        // can check whether it is active and close it.
        window.DialogCommands().Set(TDialogCommand::Find, [&] { return find.Show(); }, &find.Dialog);
        f.Action("mnuFindDialog").trigger();
        QVERIFY(find.Dialog.isVisible());
        // Activation is asynchronous, and the closing behaviour below depends on the dialog being
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(&find.Dialog));
        f.Action("mnuFindDialog").trigger();  // active: closes
        QVERIFY(!find.Dialog.isVisible());
        // The second trigger closed the dialog without calling the runner again.
        QCOMPARE(find.Shown, 1);
    }

    void dialogKeysRunTheWindowsCommands() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TModelessDialog find;
        window.DialogCommands().Set(TDialogCommand::Find, [&] { return find.Show(); }, &find.Dialog);
        int printRuns = 0;
        window.DialogCommands().Set(TDialogCommand::Print, [&] { return ++printRuns > 0; });
        QDialog seriesEditor;
        seriesEditor.show();

        // Moves the cursor away from today first, so that the effect of Ctrl+T can be seen.
        window.GoToDate(Ymd(2024, 5, 10), false, true);
        QVERIFY(Press(window, TDialogCommand::Find, find.Dialog, Qt::CTRL | Qt::Key_T));
        QCOMPARE(window.Grid().CursorDate(), TDate::Today());

        // From a modal dialog the window's commands do not run.
        window.GoToDate(Ymd(2024, 5, 10), false, true);
        // Routed as the series editor's key, Ctrl+T and Ctrl+P are still taken (the call returns
        // true) but neither command runs.
        QVERIFY(Press(window, TDialogCommand::SeriesItems, seriesEditor, Qt::CTRL | Qt::Key_T));
        QVERIFY(Press(window, TDialogCommand::SeriesItems, seriesEditor, Qt::CTRL | Qt::Key_P));
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 5, 10));
        QCOMPARE(printRuns, 0);
        QVERIFY(seriesEditor.isVisible());
        // Escape closes the dialog it came from.
        QVERIFY(Press(window, TDialogCommand::SeriesItems, seriesEditor, Qt::Key_Escape));
        QVERIFY(!seriesEditor.isVisible());

        QVERIFY(Press(window, TDialogCommand::Find, find.Dialog, Qt::CTRL | Qt::Key_P));
        QCOMPARE(printRuns, 1);
        // A key with no window command is not taken, and the dialog handles it itself.
        QVERIFY(!Press(window, TDialogCommand::Find, find.Dialog, Qt::CTRL | Qt::Key_B));

        // Its own shortcut closes the dialog only when the setting says so.
        find.Dialog.show();
        // The key is taken, but the dialog stays open while EnableDialogCloseShortcut is off.
        QVERIFY(Press(window, TDialogCommand::Find, find.Dialog, Qt::CTRL | Qt::Key_F));
        QVERIFY(find.Dialog.isVisible());
        window.Configuration().EnableDialogCloseShortcut = true;
        QVERIFY(Press(window, TDialogCommand::Find, find.Dialog, Qt::CTRL | Qt::Key_F));
        QVERIFY(!find.Dialog.isVisible());
    }

    void reloadingReferencesReadsTheReferencedFilesAgain() {
        TWindowFixture f;
        const std::string referenced = f.WriteCalendar("ref.cal", "参照の予定");
        const std::string main = f.WriteCalendar("main.cal", "本体");
        // The .references file next to main.cal lists ref.cal, so the window loads it as a
        // reference at start.
        WriteTextFileLines(main + ".references", {referenced});
        TfrmCalendar& window = f.Start(main);
        // Unsaved text in the free memo editor, used below to check that reloading keeps it.
        window.FreeMemoEditor().setPlainText(QStringLiteral("自分のメモ"));
        // The reference holds its file: the new content is renamed over it.
        std::filesystem::rename(f.WriteCalendar("ref2.cal", "変わった予定"), referenced);
        f.Action("mnuReferenceReload").trigger();
        // The merged day text for 2024-05-10 now shows the new content of the referenced file.
        QVERIFY(f.Manager().GetDayText(Ymd(2024, 5, 10)).find("変わった予定") != std::string::npos);
        QVERIFY(window.FreeMemoEditor().Text().starts_with("自分のメモ"));
    }

    // The todo dialog, modeless, is closed by its entry when it is the
    // active window.
    void theTodoEntryClosesTheActiveTodoDialog() {
        TWindowFixture f;
        TCalendarDocument document;
        document.TodoItems().Add(std::make_unique<TTodoItem>("書類を出す", TDate::Today()));
        document.SaveToFile(f.StdPath("todo.cal"));
        f.Start(f.StdPath("todo.cal"));
        f.Action("mnuTodo").trigger();
        auto* dialog = f.Window().findChild<TfrmTodoDialog*>();
        // Stops the test outright if the dialog did not open, since the steps below would
        // otherwise dereference a null pointer.
        if (dialog == nullptr || !dialog->isVisible()) qFatal("the todo dialog did not open");
        dialog->activateWindow();
        // Waits, because activation is asynchronous and the closing trigger only works on the
        // active window.
        QTRY_VERIFY(dialog->isActiveWindow());
        f.Action("mnuTodo").trigger();
        QVERIFY(!dialog->isVisible());
    }

    // The window's own command (F5) reloads without the reference dialog.
    void theReloadEntryReadsAReferenceWrittenOver() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(f.WriteCalendar("main.cal", "本体"));
        // The reference is added through the manager after start, not through a .references file.
        f.Manager().References().Add(f.WriteCalendar("later.cal", "後から"));
        // The loaded reference holds a write lock, which plain copying ignores.
        std::filesystem::copy_file(f.WriteCalendar("new.cal", "書き換え"), f.StdPath("later.cal"),
                                   std::filesystem::copy_options::overwrite_existing);
        QCOMPARE(f.Action("mnuReferenceReload").shortcut(), QKeySequence(Qt::Key_F5));
        f.Action("mnuReferenceReload").trigger();
        // DayDescription moves the grid to the date and returns the manager's merged text for that
        // day.
        QVERIFY(DayDescription(window, Ymd(2024, 5, 10)).contains(QStringLiteral("書き換え")));
    }
};

}  // namespace morivo

// QTEST_MAIN creates the application and runs every private slot. The moc include below is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(morivo::WindowMenusTest)
#include "WindowMenus_test.moc"
