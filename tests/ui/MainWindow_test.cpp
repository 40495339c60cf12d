// The main window driven as a user would: started on a file, moved about
// with keys and the date box, zoomed, saved, saved under another name and
// closed with and without changes.  Questions go to a scripted asker that
// answers them and records every message shown.

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "core/document/CalendarAction.h"
#include "core/document/CalendarCallback.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "config/WindowLayoutLimits.h"
#include "core/references/ReferenceList.h"
#include "core/document/UndoBuffer.h"
#include "lib/StackTrace.h"
#include "lib/TextLines.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/grid/CalendarView.h"
#include "ui/window/FreeMemoEditor.h"
#include "ui/window/MainWindow.h"
#include "ui/grid/MonthTabBar.h"
#include "ui/common/QtConversions.h"
#include "ui/window/SingleInstance.h"
#include "ui/common/UnexpectedErrorReport.h"
#include "ui/window/ViewToolBar.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

// What the window writes on the error stream while it lives.
class TErrorStreamCapture {
public:
    // Swaps the buffer of std::cerr for the string stream's and keeps the old one; captured_ is
    // initialized first because members are built in declaration order, so its rdbuf already
    // exists when old_ is set.
    TErrorStreamCapture() : old_(std::cerr.rdbuf(captured_.rdbuf())) {}
    // Puts the saved buffer back so std::cerr never writes into the string stream after it is
    // destroyed; only output made while this object lives is caught.
    ~TErrorStreamCapture() { std::cerr.rdbuf(old_); }
    // Copying is deleted because two copies would each restore old_, and one would be left reading
    // a buffer the other owns.
    TErrorStreamCapture(const TErrorStreamCapture&) = delete;
    TErrorStreamCapture& operator=(const TErrorStreamCapture&) = delete;
    // Everything written to std::cerr since construction, as one string; counting its '\n'
    // characters gives the number of reported lines.
    std::string Text() const { return captured_.str(); }

private:
    // Must stay declared before old_: the constructor's initializer for old_ takes this stream's
    // buffer.
    std::ostringstream captured_;
    // The buffer std::cerr used before the capture, restored by the destructor.
    std::streambuf* old_;
};

// Expected window title: the program name, two spaces, then the full file name; with an empty name
// it matches the untitled title checked below.
QString Title(const std::string& fileName) { return QStringLiteral("Morivo  ") + QString::fromStdString(fileName); }

}  // namespace

// Every slot builds its own TWindowFixture, so the settings file, the document manager and the
// scripted asker start afresh for each case.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsUntitledOrWithTheFileOfTheCommandLine() {
        TWindowFixture f;
        // Start without a file name gives an untitled window; Started() tells whether the start
        // went through.
        TfrmCalendar& untitled = f.Start();
        QVERIFY(f.Started());
        QCOMPARE(untitled.windowTitle(), QStringLiteral("Morivo  "));
        QVERIFY(untitled.isVisible());
        QVERIFY(f.Asker().Messages.empty());

        // WriteCalendar returns the full path of a calendar it wrote; the memo given here is read
        // back on 2024/5/10 below.
        const std::string file = f.WriteCalendar("a.cal", "歯医者");
        TfrmCalendar& window = f.Start(file);
        QVERIFY(f.Started());
        QCOMPARE(window.windowTitle(), Title(file));
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 10)), std::string("歯医者"));
        QVERIFY(window.StatusText().isEmpty());
        // Action 16 of the file menu is the first history entry, captioned "&0 " plus the full
        // path, so starting on a file puts it at the head of the history.
        QCOMPARE(window.FileMenu().actions().at(16)->text(), QStringLiteral("&0 ") + QString::fromStdString(file));
    }

    // "--" ends the switches: the file's name may begin with "-".
    void aFileNameAfterDoubleDashMayBeginWithADash() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("-plan.cal", "歯医者");
        // The current folder is moved to the file's folder so the relative name resolves, and is
        // restored before any check so a failing check cannot leave it changed.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QFileInfo(QString::fromStdString(file)).absolutePath());
        TfrmCalendar& window = f.Create(f.StdPath("morivo.ini"));
        // Start takes the whole argument list, program name first; after "--" the next argument
        // counts as a file name even though it begins with "-".
        const bool started = window.Start({QStringLiteral("morivo"), QStringLiteral("--"), QStringLiteral("-plan.cal")});
        QDir::setCurrent(previous);
        QVERIFY(started);
        // The document holds the absolute path, the same one WriteCalendar returned, although only
        // a relative name was passed.
        QCOMPARE(f.Document().GetFileName(), file);
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 10)), std::string("歯医者"));
    }

    void aBrokenFileShowsItsLoadErrorAndEndsTheStart() {
        TWindowFixture f;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before Start reads it.
        std::ofstream(f.StdPath("broken.cal")) << "NOT A DATA FILE\r\n";
        TfrmCalendar& window = f.Start(f.StdPath("broken.cal"));
        // A load failure ends the start: Started() is false and the window is never shown.
        QVERIFY(!f.Started());
        QVERIFY(!window.isVisible());
        QCOMPARE(f.Asker().Messages.size(), std::size_t{1});
        QCOMPARE(f.Asker().Messages[0].Kind, TMessageKind::Error);
        // The clipboard gets the heading and the document's LoadError joined by CRLF, whereas the
        // message box joins heading and reason with a plain LF.
        const QString expected = QStringLiteral("ファイルの読み込みに失敗しました．\r\n") +
                                 QString::fromStdString(f.Document().LoadError());
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(f.Asker().Messages[0].Text,
                 QStringLiteral("ファイルの読み込みに失敗しました．\nファイル形式が違います．データを読み取れません．"));
        // A reason with no stack trace leaves the details of the box empty.
        QVERIFY(f.Asker().Messages[0].Details.isEmpty());
        QVERIFY(f.Document().GetFileName().empty());

        // An error with a stack trace: the message stays in the box, the
        // trace goes behind its details; the clipboard gets both.
        WriteTextFileLines(f.StdPath("bad-date.cal"), {"MORIVO DATAFILE", "2026/02/30", "b", "\f"});
        // A date that does not exist in the file fails the load too; the message count of one
        // shows only this start's message is on record.
        f.Start(f.StdPath("bad-date.cal"));
        QVERIFY(!f.Started());
        QCOMPARE(f.Asker().Messages.size(), std::size_t{1});
        QCOMPARE(f.Asker().Messages[0].Text,
                 QStringLiteral("ファイルの読み込みに失敗しました．\n"
                                "ファイル内の文字列 2026/02/30 は日付メモの日付として取り扱えませんでした．"));
        // Details begin with "#0 ", the first stack frame, and do not repeat the reason already in
        // the box text.
        QVERIFY(f.Asker().Messages[0].Details.startsWith(QStringLiteral("#0 ")));
        QVERIFY(!f.Asker().Messages[0].Details.contains(QStringLiteral("取り扱えません")));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("ファイルの読み込みに失敗しました．\r\n") + QString::fromStdString(f.Document().LoadError()));

        // A name with no file behind it fails the same way, with a not-found reason after the
        // heading.
        f.Start(f.StdPath("missing.cal"));
        QVERIFY(!f.Started());
        QVERIFY(f.MessageShown(QStringLiteral("ファイルの読み込みに失敗しました．\nファイルが見つからない")));
    }

    // The box at the start, and the status bar keeps saying which file and
    // which line or why, after the box is gone.
    void holidayFileErrorsAreReportedAtTheStart() {
        // Bytes is null for the case where the holidays file is not written at all.
        const struct {
            const char* Bytes;  // none: no file
            QString Said;
        } cases[] = {
            {"2024/01/01\t元日\r\n2024/13/45\t???\r\n", QStringLiteral(" の 2 行目が正しくありません：2024/13/45")},
            {nullptr, QStringLiteral(" を読み込めません")},
        };
        for (const auto& c : cases) {
            TWindowFixture f;
            if (c.Bytes != nullptr) std::ofstream(f.StdPath("holidays.txt")) << c.Bytes;
            // The fixture's document manager is pointed at this holidays file before the window
            // starts, so the error is met during the start.
            f.ReplaceManager(f.StdPath("holidays.txt"));
            f.Start();
            QVERIFY(f.Started());
            // The start still succeeds; the holidays error only brings a box and is remembered in
            // the status bar.
            QVERIFY(f.MessageShown(QStringLiteral("祝日ファイル中にエラーを発見しました．祝日は表示されません．")));
            const auto* status = f.Window().findChild<QLabel*>(QStringLiteral("StatusBar1"));
            QVERIFY(status);
            // The status text begins with the holidays-file label, the full path and the case's
            // reason: the line number and bad line for the parse error, or the cannot-read phrase
            // for the missing file.
            QVERIFY2(status->text().startsWith(QStringLiteral("祝日ファイル ") + f.Path("holidays.txt") + c.Said),
                     qPrintable(status->text()));
        }
    }

    void goesToDatesByKeysTheDateBoxAndTheTodayCommand() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(f.WriteCalendar("a.cal"));
        TViewToolBar& toolBar = window.ViewToolBar();
        // Each move sets the picker's date, focuses it and presses Return, the key that commits
        // the typed date.
        const auto moveTo = [&](QDate date) {
            toolBar.MoveDatePicker().setDate(date);
            toolBar.MoveDatePicker().setFocus();
            QTest::keyClick(&toolBar.MoveDatePicker(), Qt::Key_Return);
        };
        moveTo(QDate(2024, 6, 3));
        moveTo(QDate(2024, 5, 10));
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 5, 10));
        // Month(index) gives the first day of the month shown on a tab, here the current tab's.
        QCOMPARE(window.CalendarView().Tabs().Month(window.CalendarView().Tabs().currentIndex()), Ymd(2024, 5, 1));
        // After Return the focus passes from the date picker to the grid.
        QVERIFY(window.Grid().hasFocus());

        // From Friday 2024/5/10, Down goes one week to 5/17 and Right one day to 5/18.
        QTest::keyClick(&window.Grid(), Qt::Key_Down);
        QTest::keyClick(&window.Grid(), Qt::Key_Right);
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 5, 18));
        // Ctrl+PageDown shows the next month and keeps the weekday occurrence: 5/18 is May's third
        // Saturday (4, 11, 18), and June's third Saturday is 6/15 (1, 8, 15).
        QTest::keyClick(&window.Grid(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window.Grid().DisplayedMonth(), Ymd(2024, 6, 1));
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 6, 15));  // third Saturday

        // f.Action finds a window action by its object name; triggering it acts as the menu entry
        // would.
        f.Action("mnuMoveToday").trigger();
        QCOMPARE(window.Grid().CursorDate(), TDate::Today());
    }

    void zoomBoxesAndPresets() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TViewToolBar& toolBar = window.ViewToolBar();
        // The defaults are six weeks by seven days.
        QCOMPARE(toolBar.ZoomRateRows().currentText(), QStringLiteral("6週"));
        QCOMPARE(toolBar.ZoomRateColumns().currentText(), QStringLiteral("7日"));
        toolBar.ZoomRateRows().setCurrentText(QStringLiteral("12週"));
        QCOMPARE(window.Grid().Zoom(), (TZoomRate{12, 7}));
        // Neither a zero nor a text that is not a number gives fewer than one row.
        toolBar.ZoomRateRows().setCurrentText(QStringLiteral("0"));
        QCOMPARE(window.Grid().Zoom().Rows, 1);
        toolBar.ZoomRateRows().setCurrentText(QStringLiteral("abc"));
        QCOMPARE(window.Grid().Zoom().Rows, 1);
        // Index 2 of the column box gives three columns, so its items run from one day at index 0;
        // rows stay at one.
        toolBar.ZoomRateColumns().setCurrentIndex(2);
        QCOMPARE(window.Grid().Zoom(), (TZoomRate{1, 3}));

        // Clicking the button itself stores the present size as a preset named days x weeks, added
        // as the menu's fourth entry.
        toolBar.PresetZoomRateButton().click();  // stores 3日x1週
        QMenu* menu = toolBar.PresetZoomRateButton().menu();
        QCOMPARE(menu->actions().size(), 4);
        QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("3日x1週"));
        toolBar.ZoomRateRows().setCurrentText(QStringLiteral("6週"));
        toolBar.ZoomRateColumns().setCurrentIndex(6);
        // Choosing the preset sets the grid to one row by three columns and writes the row count
        // back into the row box as "1週".
        menu->actions().at(3)->trigger();
        QCOMPARE(window.Grid().Zoom(), (TZoomRate{1, 3}));
        QCOMPARE(toolBar.ZoomRateRows().currentText(), QStringLiteral("1週"));
        // Entry 1 removes the preset matching the present size; the count drops to 0 and the menu
        // to three entries, the fixed ones ahead of the presets.
        menu->actions().at(1)->trigger();  // removes the present size
        QCOMPARE(window.Configuration().PresetCount(), 0);
        QCOMPARE(toolBar.PresetZoomRateButton().menu()->actions().size(), 3);

        bool menuOpened = false;  // from the keyboard too
        // The menu runs its own event loop while shown, so this zero-delay timer fires inside it,
        // records whether the menu is the active popup and closes it; with the menu as context,
        // the timer is dropped if the menu goes first.
        QTimer::singleShot(0, menu, [&] {
            menuOpened = QApplication::activePopupWidget() == menu;
            menu->close();
        });
        // Down on the button must open its menu, just as a click on its arrow would.
        QTest::keyClick(&toolBar.PresetZoomRateButton(), Qt::Key_Down);
        QVERIFY(menuOpened);
    }

    void savesAndSavesUnderAnotherName() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        TfrmCalendar& window = f.Start(file);
        f.Document().SetMemoText(Ymd(2024, 5, 11), "追加");
        // SetMemoText changes the document directly, so the window is told of the change before
        // saving; the save then clears Modified.
        window.MarkModified();
        f.Action("mnuSave").trigger();
        QVERIFY(!f.Document().Modified());
        // A separate document reads the file back, showing the memo reached the disk.
        TCalendarDocument check;
        QVERIFY(check.LoadFromFile(file));
        QCOMPARE(check.GetMemoText(Ymd(2024, 5, 11)), std::string("追加"));

        const std::string other = f.StdPath("b.cal");
        // FileNames queues the name the next file dialog returns; with nothing queued the dialog
        // counts as cancelled, as the second save-as below shows.
        f.Asker().FileNames.push_back(QString::fromStdString(other));
        f.Action("mnuSaveAs").trigger();
        QCOMPARE(window.windowTitle(), Title(other));
        QCOMPARE(f.Document().GetFileName(), other);
        // Save-as takes the new file's write lock, puts it at the head of the history and moves
        // the old file to the "&1" entry.
        QVERIFY(f.Document().HasWriteLock());
        QCOMPARE(window.Configuration().FileHistory().Get(0), other);
        QCOMPARE(window.FileMenu().actions().at(17)->text(), QStringLiteral("&1 ") + QString::fromStdString(file));

        f.Action("mnuSaveAs").trigger();  // dialog cancelled: nothing changes
        QCOMPARE(f.Document().GetFileName(), other);
    }

    void untitledSaveAsksForAName() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        // Typing into the free memo marks the document modified on its own, without MarkModified.
        window.FreeMemoEditor().setPlainText(QStringLiteral("フリーメモ"));
        QVERIFY(f.Document().Modified());
        const std::string file = f.StdPath("new.cal");
        f.Asker().FileNames.push_back(QString::fromStdString(file));
        // Ctrl+S on the grid of an untitled document goes to the name dialog, which takes the
        // queued name.
        QTest::keyClick(&window.Grid(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.Document().GetFileName(), file);
        TCalendarDocument check;
        QVERIFY(check.LoadFromFile(file));
        // The free memo is stored as a list of lines.
        QCOMPARE(check.FreeMemo(), std::vector<std::string>{"フリーメモ"});
    }

    void saveAsRefusesTheNameOfAReferencedFile() {
        TWindowFixture f;
        const std::string referenced = f.WriteCalendar("ref.cal");
        const std::string main = f.WriteCalendar("main.cal");
        WriteTextFileLines(main + ".references", {referenced});
        f.Start(main);
        QCOMPARE(f.Manager().References().Count(), 1);
        f.Asker().FileNames.push_back(QString::fromStdString(referenced));
        // Save-as with a referenced file's name is refused with a message, and the document keeps
        // its name.
        f.Action("mnuSaveAs").trigger();
        QVERIFY(f.MessageShown(
            QStringLiteral("参照ファイルとして既に使用されている名前は，ファイル名として選択できません．")));
        QCOMPARE(f.Document().GetFileName(), main);
    }

    void openingAReferencedFileTakesItsLock() {
        TWindowFixture f;
        const std::string referenced = f.WriteCalendar("ref.cal");
        const std::string main = f.WriteCalendar("main.cal");
        WriteTextFileLines(main + ".references", {referenced});
        TfrmCalendar& window = f.Start(main);
        f.Asker().FileNames.push_back(QString::fromStdString(referenced));
        // Opening the referenced file as the main one takes its write lock and leaves no read-only
        // status text.
        f.Action("mnuOpen").trigger();
        QCOMPARE(f.Document().GetFileName(), referenced);
        QVERIFY(f.Document().HasWriteLock());
        QVERIFY(window.StatusText().isEmpty());
    }

    void aFileLockedByAnotherCopyIsNotWritable() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        TCalendarDocument holder;  // another running copy
        // holder keeps the file's lock for the whole case, so the window opens the file without
        // one.
        QVERIFY(holder.LoadFromFile(file));
        TfrmCalendar& window = f.Start(file);
        QVERIFY(f.Started());
        QVERIFY(!f.Document().HasWriteLock());
        // The status bar says the file is write-protected because another program uses it.
        QCOMPARE(window.StatusText(), QString::fromUtf8("*上書き禁止* 他のプログラムがファイルを使用中です．"));
        window.MarkModified();
        // Saving fails, the document stays modified and a message names the file.
        QVERIFY(!window.Save());
        QVERIFY(f.Document().Modified());
        QVERIFY(f.MessageShown(QStringLiteral("ファイル \"") + QString::fromStdString(file) +
                               QStringLiteral("\" に対しては現在書き込みできません．")));

        // On close, Yes tries to save, the save fails again, so the close is refused and the
        // window stays.
        f.Asker().Answers = {TAnswer::Yes};  // saving fails again: the window stays
        QVERIFY(!f.Close());
        QVERIFY(window.isVisible());
    }

    void aFileChangedByAnotherProgramIsNotOverwrittenSilently() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal", "元");
        TfrmCalendar& window = f.Start(file);
        // A sync client puts another copy's content in place of the file.
        const auto otherProgramWrites = [&](const char* memo) {
            // rename puts a fully written file at the path in one step, replacing the content the
            // window loaded.
            QVERIFY(std::rename(f.WriteCalendar("other.cal", memo).c_str(), file.c_str()) == 0);
        };
        const auto editHere = [&] {
            f.Document().SetMemoText(Ymd(2024, 5, 11), "この画面");
            window.MarkModified();
        };
        const auto memoOnDisk = [&] {
            TCalendarDocument check;
            // An unreadable file gives a marker string so the comparison fails with a readable
            // value.
            return check.LoadFromFile(file) ? check.GetMemoText(Ymd(2024, 5, 10)) : std::string("(unreadable)");
        };
        otherProgramWrites("他の変更");
        editHere();

        // Cancel on the changed-file question writes nothing: the disk keeps the other program's
        // text and the edits stay unsaved.
        f.Asker().Answers = {TAnswer::Cancel};
        QVERIFY(!window.Save());
        QVERIFY(f.Asker().Questions.back().startsWith(QStringLiteral("ファイル \"") + QString::fromStdString(file) +
                                                       QStringLiteral("\" は，読み込んだ後にほかのプログラムによって変更されています．")));
        QCOMPARE(memoOnDisk(), std::string("他の変更"));
        QVERIFY(f.Document().Modified());

        // Answers are used in order: No declines overwriting and leads to a reload question, whose
        // Cancel keeps this session's edits.
        f.Asker().Answers = {TAnswer::No, TAnswer::Cancel};  // reload, but keep the changes after all
        QVERIFY(!window.Save());
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 11)), std::string("この画面"));

        // No then Ok reloads: the other program's memo on 5/10 comes in, the 5/11 edit is dropped,
        // the lock is taken again, and Save still returns false as nothing was written.
        f.Asker().Answers = {TAnswer::No, TAnswer::Ok};  // reload, dropping this session's changes
        QVERIFY(!window.Save());
        QVERIFY(!f.Document().Modified());
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 10)), std::string("他の変更"));
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 11)), std::string());
        QVERIFY(f.Document().HasWriteLock());

        otherProgramWrites("もう一度");
        editHere();
        f.Asker().Answers = {TAnswer::Yes};  // overwrite
        QVERIFY(window.Save());
        // The 5/10 memo reads "他の変更" because the window's document has held that text since the
        // reload, and it replaced the other program's newer text on disk.
        QCOMPARE(memoOnDisk(), std::string("他の変更"));  // "もう一度" is overwritten
        TCalendarDocument check;
        QVERIFY(check.LoadFromFile(file));
        QCOMPARE(check.GetMemoText(Ymd(2024, 5, 11)), std::string("この画面"));
    }

    void theCloseQuestion() {
        // Each case gives whether the memo is edited, the queued answer if one is asked, whether
        // the window closes and whether the edit reaches disk.
        struct Case { const char* name; bool modified; std::optional<TAnswer> answer; bool closes; bool saved; };
        const Case cases[] = {
            {"unchanged: no question", false, std::nullopt, true, false},
            {"cancel keeps the window", true, TAnswer::Cancel, false, false},
            {"no closes without saving", true, TAnswer::No, true, false},
            {"yes saves and closes", true, TAnswer::Yes, true, true},
        };
        for (const Case& c : cases) {
            TWindowFixture f;
            const std::string file = f.WriteCalendar("a.cal");
            TfrmCalendar& window = f.Start(file);
            if (c.modified) {
                f.Document().SetMemoText(Ymd(2024, 5, 12), "変更");
                window.MarkModified();
            }
            if (c.answer) f.Asker().Answers.push_back(*c.answer);
            QVERIFY2(f.Close() == c.closes, c.name);
            // A question is asked only when the document is modified, and then exactly one.
            QVERIFY2(f.Asker().Questions.size() == (c.answer ? 1 : 0), c.name);
            if (c.answer) QCOMPARE(f.Asker().Questions.front(), QStringLiteral("ファイルは変更されています．保存しますか？"));
            TCalendarDocument check;
            QVERIFY(check.LoadFromFile(file));
            // The edit is on disk exactly when the case expects a save.
            QVERIFY2((check.GetMemoText(Ymd(2024, 5, 12)) == "変更") == c.saved, c.name);
        }
    }

    void newAndOpenAskAboutChangesFirst() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        TfrmCalendar& window = f.Start(file);
        window.MarkModified();
        // No answer is queued, so the change question counts as cancelled and the file stays open.
        f.Action("mnuNewFile").trigger();  // cancelled
        QCOMPARE(f.Document().GetFileName(), file);
        f.Asker().Answers.push_back(TAnswer::No);
        f.Action("mnuNewFile").trigger();
        QVERIFY(f.Document().GetFileName().empty());
        QCOMPARE(window.windowTitle(), QStringLiteral("Morivo  "));

        f.Action("mnuOpen").trigger();  // unchanged: straight to the dialog, which is cancelled
        // Two questions so far, one per New; Open on the unchanged document asks none and its
        // dialog is cancelled.
        QCOMPARE(f.Asker().Questions.size(), 2);
        f.Asker().FileNames.push_back(QString::fromStdString(file));
        f.Action("mnuOpen").trigger();
        QCOMPARE(window.windowTitle(), Title(file));

        f.Asker().FileNames.push_back(QString::fromStdString(file));  // the same file again
        f.Action("mnuOpen").trigger();
        // Opening the file already open shows a message and keeps the document as it is.
        QVERIFY(f.MessageShown(QStringLiteral("このファイルはすでに開かれています．")));
        QCOMPARE(f.Document().GetFileName(), file);

        const std::string other = f.WriteCalendar("b.cal");
        f.Asker().FileNames.push_back(QString::fromStdString(other));
        f.Action("mnuOpen").trigger();
        // Opening b.cal puts it at history 0 and a.cal at 1; reopening entry 1 brings a.cal back
        // and to the head of the history.
        window.OpenHistoryFile(1);
        QCOMPARE(f.Document().GetFileName(), file);
        QCOMPARE(window.Configuration().FileHistory().Get(0), file);
    }

    void autoSaveOnClose() {
        TWindowFixture f;
        // WriteSettings writes these lines into the fixture's settings file before the start.
        f.WriteSettings({"[General]", "AutoSave=1"});
        TfrmCalendar& window = f.Start();
        // With AutoSave, closing an untitled document goes to the save dialog; nothing is queued,
        // so it is cancelled and the close fails.
        QVERIFY(!f.Close());  // untitled: the save dialog is cancelled
        QVERIFY(window.isVisible());
        f.Asker().Answers.push_back(TAnswer::Ok);
        // Exit without saving asks for confirmation; Ok closes the window with nothing written.
        f.Action("mnuExitWithoutSave").trigger();
        QVERIFY(!window.isVisible());
        QCOMPARE(f.Asker().Questions.back(), QStringLiteral("ファイルを保存せずに終了してよろしいですか？"));

        TWindowFixture g;
        g.WriteSettings({"[General]", "AutoSave=1"});
        const std::string file = g.WriteCalendar("a.cal");
        TfrmCalendar& named = g.Start(file);
        g.Document().SetMemoText(Ymd(2024, 5, 13), "自動");
        named.MarkModified();
        // A named document with AutoSave is saved on close without any question.
        QVERIFY(g.Close());
        QVERIFY(g.Asker().Questions.isEmpty());
        TCalendarDocument check;
        QVERIFY(check.LoadFromFile(file));
        QCOMPARE(check.GetMemoText(Ymd(2024, 5, 13)), std::string("自動"));
    }

    void windowSettingsAreSavedAtCloseAndRestored() {
        TWindowFixture f;
        f.WriteSettings({"[MonthTab]", "MonthTabSave=1", "[General]", "SaveZoomRate=1", "ZoomRateRows=12",
                         "ZoomRateCols=3"});
        TfrmCalendar& window = f.Start();
        QCOMPARE(window.Grid().Zoom(), (TZoomRate{12, 3}));
        // The window is sent to a date in February 2031 so its month tab is among those saved.
        window.GoToDate(Ymd(2031, 2, 3), false, true);
        window.ViewToolBar().ZoomRateRows().setCurrentText(QStringLiteral("4週"));
        // The size fits inside the 800 x 600 offscreen screen, so it comes back unchanged.
        window.resize(760, 560);  // within the offscreen screen of 800 x 600
        QVERIFY(f.Close());

        TfrmCalendar& again = f.Start();
        QCOMPARE(again.Grid().Zoom(), (TZoomRate{4, 3}));
        // The restored tabs include February 2031, saved at the previous close.
        QVERIFY(again.CalendarView().Tabs().FindMonth(Ymd(2031, 2, 1)).has_value());
        QCOMPARE(again.size(), QSize(760, 560));
    }

    // A band dragged along its row and then down to a row of its own: the
    // bands it pushed on the way get their natural widths back.
    void aBandMovedToANewRowLeavesTheOthersTheirWidths() {
        TWindowFixture f;
        f.WriteSettings({"[Window]", "Left=0", "Top=0", "Width=640", "Height=480"});
        TfrmCalendar& window = f.Start();
        QToolBar& view = *window.findChild<QToolBar*>(QStringLiteral("ViewToolBar"));
        QToolBar& paint = *window.findChild<QToolBar*>(QStringLiteral("PaintToolBar"));
        // The paint band starts on the same row as the view band.
        QCOMPARE(paint.y(), view.y());
        QVERIFY(view.width() >= view.sizeHint().width());

        const QPoint handle(7, paint.height() / 2);  // on the grip at the band's left end
        const QPoint start = paint.mapToGlobal(handle);
        const auto dragTo = [&paint](QPoint global) { QTest::mouseMove(&paint, paint.mapFromGlobal(global)); };
        QTest::mousePress(&paint, Qt::LeftButton, {}, handle);
        // Ten leftward steps of 30 px, 300 px in all, push the view band along the row before the
        // drop below.
        for (int step = 1; step <= 10; ++step) dragTo(start - QPoint(30 * step, 0));  // along the row
        // The drop point is 16 px under the view band's bottom, inside the window, where a new
        // band row begins.
        const QPoint newRow = window.mapToGlobal(QPoint(30, view.geometry().bottom() + 16));
        dragTo(newRow);
        QTest::mouseRelease(&paint, Qt::LeftButton, {}, paint.mapFromGlobal(newRow));

        // QTRY_ checks retry until they hold or time out, which covers the docking animation.
        QTRY_VERIFY(!paint.isWindow());  // docked again, after the docking animation
        QTRY_VERIFY(paint.y() > view.y());
        QTRY_VERIFY(view.width() >= view.sizeHint().width());
        QVERIFY(paint.isVisible());
    }

    void toolbarsAndAreasAreShownAsTheViewMenuSays() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        auto* marking = window.findChild<QToolBar*>(QStringLiteral("MarkingToolBar"));
        auto* url = window.findChild<QToolBar*>(QStringLiteral("URLToolBar"));
        QVERIFY(marking && url);
        // The URL band starts hidden and its menu entry unchecked.
        QVERIFY(url->isHidden());  // hidden until the user shows it
        QVERIFY(!f.Action("mnuShowURLToolBar").isChecked());
        f.Action("mnuShowFindToolbar").trigger();
        // The find-toolbar entry shows or hides the marking band.
        QVERIFY(marking->isHidden());

        auto* bottom = window.findChild<QWidget*>(QStringLiteral("BottomAreaPanel"));
        const int gridHeight = window.Grid().height();
        f.Action("mnuShowFreeMemoArea").trigger();
        QVERIFY(bottom->isVisible());
        f.Action("mnuShowTodoArea").trigger();
        QVERIFY(!bottom->isVisible());
        QTRY_VERIFY(window.Grid().height() > gridHeight);
        QVERIFY(f.Close());

        // The second start restores the band and area choices saved at the previous close.
        TfrmCalendar& again = f.Start();
        QVERIFY(again.findChild<QToolBar*>(QStringLiteral("MarkingToolBar"))->isHidden());
        QVERIFY(!f.Action("mnuShowFindToolbar").isChecked());
        QVERIFY(f.Action("mnuShowViewToolbar").isChecked());
        QVERIFY(!again.findChild<QWidget*>(QStringLiteral("BottomAreaPanel"))->isVisible());
        QVERIFY(!f.Action("mnuShowTodoArea").isChecked());

        // The URL band, hidden through both sessions, comes back where it
        // always was: before the paint band, not after it.
        f.Action("mnuShowURLToolBar").trigger();
        const QToolBar& shownUrl = *again.findChild<QToolBar*>(QStringLiteral("URLToolBar"));
        const QToolBar& paint = *again.findChild<QToolBar*>(QStringLiteral("PaintToolBar"));
        QTRY_VERIFY(shownUrl.isVisible());
        // Tuples compare row first, then column, so the URL band must be on an earlier row or
        // further left on the same row.
        QTRY_VERIFY(std::tuple(shownUrl.y(), shownUrl.x()) < std::tuple(paint.y(), paint.x()));
    }

    // A hand-edited file asks for more than the window can show: the grid
    // keeps its room, and what is saved back is what the window showed.
    void layoutValuesTheWindowCannotShowAreFittedToIt() {
        TWindowFixture f;
        f.WriteSettings({"[Window]", "Left=0", "Top=0", "Width=640", "Height=480", "MemoHeight=100000", "MemoWidth=-1"});
        TfrmCalendar& window = f.Start();
        // The grid keeps at least kMinGridExtent of height although the saved memo height asks for
        // far more.
        QTRY_VERIFY(window.CalendarView().height() >= kMinGridExtent);
        QVERIFY(f.Close());
        const std::vector<std::string> lines = ReadTextFileLines(f.StdPath("morivo.ini"));
        // Reads "key=number" from the saved settings; a missing key gives -1 and so fails the
        // range checks below.
        const auto value = [&lines](const std::string& key) {
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&key](const std::string& text) { return text.starts_with(key + "="); });
            return line == lines.end() ? -1 : std::stoi(line->substr(key.size() + 1));
        };
        QVERIFY2(value("MemoHeight") >= 0 && value("MemoHeight") <= 480 - kMinGridExtent,
                 std::to_string(value("MemoHeight")).c_str());
        QVERIFY2(value("MemoWidth") >= 0 && value("MemoWidth") <= 640 - kMinTodoListExtent,
                 std::to_string(value("MemoWidth")).c_str());
    }

    // Settings linked to a FIFO (or /dev/null, to keep them from being
    // saved) are not saved, said once on the error stream; the node stays.
    void settingsLinkedToASpecialFileAreNeitherSavedNorReplaced() {
        TWindowFixture f;
        const std::string fifo = f.StdPath("settings.fifo");
        // A named pipe stands where the settings are saved.
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        // The link's target is relative, so it resolves to the pipe in the same folder.
        QVERIFY(::symlink("settings.fifo", f.StdPath("morivo.ini").c_str()) == 0);
        // The capture begins before Start, so it sees everything the window writes during its life
        // and close.
        const TErrorStreamCapture errors;
        f.Start();
        QVERIFY(f.Close());
        struct stat st{};
        // lstat looks at the pipe itself: it is still a FIFO after the close.
        QCOMPARE(::lstat(fifo.c_str(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        // The settings name is still a link, not replaced by a regular file.
        QVERIFY(QFileInfo(f.Path("morivo.ini")).isSymLink());
        const std::string said = errors.Text();
        // The refusal is written on exactly one line, naming the file and saying it was not saved.
        QCOMPARE(std::count(said.begin(), said.end(), '\n'), 1);
        QVERIFY2(said.find("morivo.ini") != std::string::npos && said.find("not saved") != std::string::npos,
                 said.c_str());
        // No message box is shown for this case.
        QVERIFY(f.Asker().Messages.empty());
    }

    void settingsThatCannotBeWrittenAreReportedAndTheWindowCloses() {
        TWindowFixture f;
        // The settings file sits in a folder that does not exist, so saving at close fails; the
        // close still goes through and a message is shown.
        f.Start(std::string(), QStringLiteral("missing-folder/morivo.ini"));
        QVERIFY(f.Close());
        QVERIFY(f.MessageShown(QStringLiteral("エラーが発生したため，ini ファイルに設定を保存できませんでした．")));
    }

    void aSecondCopyWithAnOpenFileBringsTheFirstToTheFront() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        TfrmCalendar& first = f.Start(file);
        // The spy records the first window's restore requests sent by another copy.
        QSignalSpy restore(&first.SingleInstance(), &TSingleInstance::restoreRequested);

        // The second copy gets its own document manager, reading the shipped holidays file.
        TDocumentManager secondManager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        auto asker = std::make_unique<TScriptedAsker>();
        TScriptedAsker& secondAsker = *asker;
        // The second window has its own settings and asker but the fixture's instance key prefix,
        // so it finds the first copy.
        TfrmCalendar second(TMainWindowEnvironment{f.StdPath("second.ini"), secondManager, std::move(asker),
                                                   TWindowFixture::InstanceKeyPrefix(), TWindowFixture::NoOpener()});
        // Starting the second copy on the file already open ends its start quietly, with no box,
        // and the first copy is asked to come forward within two seconds.
        QVERIFY(!second.Start({QStringLiteral("morivo"), QString::fromStdString(file)}));
        QVERIFY(!second.isVisible());
        QVERIFY(secondAsker.Messages.empty());
        QVERIFY(restore.wait(2000));

        // A running copy asked to open the file only says so.
        QVERIFY(second.Start({QStringLiteral("morivo")}));
        // Once running without a file, the second copy refuses to open the first copy's file,
        // shows one message and stays untitled.
        QVERIFY(!second.OpenCalendarFile(file));
        QCOMPARE(secondAsker.Messages.size(), std::size_t{1});
        QCOMPARE(secondAsker.Messages[0].Text, QStringLiteral("このファイルはすでに開かれています．"));
        QVERIFY(secondManager.MainDocument().GetFileName().empty());
    }

    void unexpectedErrorsBecomeAReport() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        // Guard().Run catches the exception, copies a report to the clipboard and shows a box.
        window.Guard().Run([] { throw std::out_of_range("index 9 beyond 3"); });
        const QString report = QGuiApplication::clipboard()->text();
        // The report's lines are split on CRLF: 0 is the heading, 3 the closing line, 4 the
        // exception type and text, and the stack frames follow.
        const QStringList lines = report.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(0), QStringLiteral("予期せぬエラーが発生しました．"));
        QCOMPARE(lines.at(3), QStringLiteral("ご迷惑をおかけしますが，よろしくお願いいたします．"));
        QCOMPARE(lines.at(4), QStringLiteral("例外: std::out_of_range index 9 beyond 3"));
        QVERIFY(lines.size() > 6);  // the stack
        QVERIFY(report.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(f.Asker().Messages.back().Kind, TMessageKind::Error);
        QVERIFY(f.Asker().Messages.back().Text.startsWith(QStringLiteral("予期せぬエラーが発生しました．\n")));
        // The window keeps running after the report.
        QVERIFY(window.isVisible());  // the program goes on

        // For a TracedException the trace, starting at "#0 ", comes right after the exception
        // line.
        const QString traced = QString::fromStdString(UnexpectedErrorReportFor(TracedException("壊れた")));
        QVERIFY(traced.contains(QStringLiteral("例外: morivo::TracedException 壊れた\r\n#0 ")));
    }

    void editActionsKeepThePageAndEndWithTheDocument() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(f.WriteCalendar("a.cal"));
        // The window shows May 2024 before the paste.
        window.GoToDate(Ymd(2024, 5, 10), false, true);
        // 30 April is in May's first row: the pasted day is selected where it is.
        window.UndoBuffer().Perform(CreatePasteAction(window.Callback(), f.Document(), "貼り付け", Ymd(2024, 4, 30)));
        // The paste keeps May's page, since 4/30 lies in its first row, and puts the cursor on the
        // pasted day.
        QCOMPARE(window.Grid().DisplayedMonth(), Ymd(2024, 5, 1));
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 4, 30));
        QVERIFY(f.Document().Modified());
        // ShowDate called on its own moves to the page of the date's month.
        window.Callback().ShowDate(Ymd(2024, 4, 29));  // without the keep-page frame: April's page
        QCOMPARE(window.Grid().DisplayedMonth(), Ymd(2024, 4, 1));
        QVERIFY(window.UndoBuffer().CanUndo());

        // New with No discards the edits: the undo history is cleared and the document is
        // unmodified.
        f.Asker().Answers.push_back(TAnswer::No);
        f.Action("mnuNewFile").trigger();
        QVERIFY(!window.UndoBuffer().CanUndo());
        QVERIFY(!f.Document().Modified());
    }

    void theFreeMemoProtectsTheReferencedPart() {
        TWindowFixture f;
        TCalendarDocument referencedDocument;
        referencedDocument.FreeMemo() = {"参照メモ"};
        referencedDocument.SaveToFile(f.StdPath("ref.cal"));
        // The write lock is released so the window can take the files' locks on start.
        referencedDocument.ReleaseWriteLock();
        TCalendarDocument mainDocument;
        mainDocument.FreeMemo() = {"本文"};
        mainDocument.SaveToFile(f.StdPath("main.cal"));
        mainDocument.ReleaseWriteLock();
        // The main file's references list names ref.cal.
        WriteTextFileLines(f.StdPath("main.cal.references"), {f.StdPath("ref.cal")});
        TfrmCalendar& window = f.Start(f.StdPath("main.cal"));
        TFreeMemoEditor& editor = window.FreeMemoEditor();
        // The editor shows the document's own text, then a separator line naming the referenced
        // file, then its memo; loading it marks nothing modified.
        QVERIFY(editor.toPlainText().startsWith(QStringLiteral("本文\n-- 以下，参照ファイル: ")));
        QVERIFY(!f.Document().Modified());

        editor.setFocus();
        editor.moveCursor(QTextCursor::End);
        // Typing and erasing at the end, inside the referenced part, leaves that part unchanged
        // and the document unmodified.
        QTest::keyClicks(&editor, QStringLiteral("x"));
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QVERIFY(editor.toPlainText().endsWith(QStringLiteral("参照メモ")));
        QVERIFY(!f.Document().Modified());
        editor.moveCursor(QTextCursor::Start);
        editor.moveCursor(QTextCursor::EndOfLine);
        QTest::keyClicks(&editor, QStringLiteral("!"));
        // Delete at the end of the first line would join it to the separator; the break stays and
        // only the "!" counts as a change.
        QTest::keyClick(&editor, Qt::Key_Delete);  // the line break before the referenced part stays
        QVERIFY(f.Document().Modified());
        QVERIFY(window.Save());
        // Only the document's own line, with its "!", is saved; the referenced part is not stored
        // in the free memo.
        QCOMPARE(f.Document().FreeMemo(), std::vector<std::string>{"本文!"});
    }

    void filesDroppedOnTheFreeMemoGoToItsStart() {
        TWindowFixture f;
        TCalendarDocument mainDocument;
        mainDocument.FreeMemo() = {"本文", "二行目"};
        mainDocument.SaveToFile(f.StdPath("main.cal"));
        mainDocument.ReleaseWriteLock();
        TfrmCalendar& window = f.Start(f.StdPath("main.cal"));
        TFreeMemoEditor& editor = window.FreeMemoEditor();
        editor.moveCursor(QTextCursor::End);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")), QUrl::fromLocalFile("/tmp/予定.pdf")});
        // Dropped below the text, where the drop caret would put it at the end.
        const QPoint below(editor.viewport()->width() / 2, editor.viewport()->height() - 2);
        // The editor must accept the drag entry before it is sent the drop.
        QDragEnterEvent enter(below, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(below), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.viewport(), &drop);
        // The files go in at the start, one "file:" line with a quoted path each, ahead of the
        // existing text, although the caret is at the end and the drop lands below it.
        QCOMPARE(editor.toPlainText(), QStringLiteral("file:\"/tmp/a b.txt\"\nfile:\"/tmp/予定.pdf\"\n本文\n二行目"));
        QVERIFY(f.Document().Modified());
        QVERIFY(window.Save());
        QCOMPARE(f.Document().FreeMemo(),
                 (std::vector<std::string>{"file:\"/tmp/a b.txt\"", "file:\"/tmp/予定.pdf\"", "本文", "二行目"}));
        // One undo takes back the whole drop.
        editor.undo();
        QCOMPARE(editor.toPlainText(), QStringLiteral("本文\n二行目"));
    }
};

}  // namespace morivo

// QTEST_MAIN builds the application object and runs every private slot; the moc include supplies
// the Q_OBJECT code for classes in this file.
QTEST_MAIN(morivo::MainWindowTest)
#include "MainWindow_test.moc"
