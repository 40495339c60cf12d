// Recovery copies as the user meets them: the program is killed after an
// unsaved edit, and the next start on the file offers the edit back; saves
// and closes the user chose leave no copy.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QtTest>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "core/datafile/DataFileWriter.h"
#include "core/datafile/RecoveryStore.h"
#include "ui/editing/ItemEdit.h"
#include "ui/window/FreeMemoEditor.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/window/RecoveryKeeper.h"

namespace morivo {
namespace {

using namespace std::chrono_literals;

constexpr const char* kCrashFileVariable = "MORIVO_TEST_CRASH_FILE";
constexpr const char* kCrashStateVariable = "MORIVO_TEST_CRASH_STATE";

TRecoveryKeeper& Keeper(TfrmCalendar& window) {
    auto* keeper = window.findChild<TRecoveryKeeper*>();
    Q_ASSERT(keeper);
    return *keeper;
}

// An edit as the user makes it: the memo changes, then a key goes to the
// grid, and the copy is written once input pauses (shortened here).
void EditMemo(TWindowFixture& f, TDate date, const std::string& memo) {
    Keeper(f.Window()).SetIdleInterval(20ms);
    f.Document().SetMemoText(date, memo);
    f.Window().MarkModified();
    QTest::keyClick(&f.Window().Grid(), Qt::Key_Right);
}

bool HasCopy(TWindowFixture& f, const std::string& fileName) {
    Keeper(f.Window()).Flush();
    return Keeper(f.Window()).Store().Find(fileName).has_value();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The document the data file's copy holds; empty when there is none.
std::unique_ptr<TCalendarDocument> CopyOf(TWindowFixture& f, const std::string& fileName) {
    auto document = std::make_unique<TCalendarDocument>();
    Keeper(f.Window()).Flush();
    if (const auto copy = Keeper(f.Window()).Store().Find(fileName)) document->LoadFromBytes(ReadAll(copy->Path));
    return document;
}

// The store the windows of these tests use (the fixture's state folder).
TRecoveryStore StoreOf(const TWindowFixture& f) { return TRecoveryStore(f.StdPath("state") + "/morivo/recovery"); }

// Starts a window on the file, as a new run of the program, with the
// answers queued for its questions.
TfrmCalendar& StartAnswering(TWindowFixture& f, const std::string& file, std::deque<TAnswer> answers) {
    f.ReplaceManager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
    TfrmCalendar& window = f.Create(f.StdPath("morivo.ini"));
    f.Asker().Answers = std::move(answers);
    QStringList arguments{QStringLiteral("morivo")};
    if (!file.empty()) arguments << QString::fromStdString(file);
    window.Start(arguments);
    return window;
}

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    // The session the next test kills: run as a process of its own.
    void crashingSession() {
        const QByteArray file = qgetenv(kCrashFileVariable);
        if (file.isEmpty()) QSKIP("run as its own process by the kill test");
        TWindowFixture f;
        qputenv("XDG_STATE_HOME", qgetenv(kCrashStateVariable));
        f.Start(file.toStdString());
        EditMemo(f, Ymd(2024, 5, 12), "未保存のメモ");
        QTRY_VERIFY(HasCopy(f, file.toStdString()));
        std::raise(SIGKILL);
    }

    void anEditSurvivesAKillAndIsOfferedBack() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        const auto runKilledSession = [&] {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kCrashFileVariable, QString::fromStdString(file));
            environment.insert(kCrashStateVariable, f.Path(QStringLiteral("state")));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            // The killed run cannot tidy up its temporary folders: they go into this test's.
            QVERIFY(QDir().mkpath(f.Path(QStringLiteral("tmp"))));
            environment.insert(QStringLiteral("TMPDIR"), f.Path(QStringLiteral("tmp")));
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("crashingSession")});
            QVERIFY(child.waitForFinished(120'000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        };

        runKilledSession();
        StartAnswering(f, file, {TAnswer::Cancel});  // decide later: the copy stays
        QVERIFY(f.Asker().Questions.size() == 1 && f.Asker().Questions.back().contains(QStringLiteral("復元用コピー")));
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 12)), std::string());
        QVERIFY(HasCopy(f, file));

        StartAnswering(f, file, {TAnswer::Yes});  // restore
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 12)), std::string("未保存のメモ"));
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 10)), std::string("会議"));
        QVERIFY(f.Document().Modified());
        QCOMPARE(f.Document().GetFileName(), file);
        QVERIFY(f.Document().HasWriteLock());
        f.Asker().Answers = {TAnswer::Ok};
        f.Action("mnuExitWithoutSave").trigger();

        runKilledSession();
        StartAnswering(f, file, {TAnswer::No});  // discard
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 12)), std::string());
        QVERIFY(!f.Document().Modified());
        QVERIFY(!HasCopy(f, file));
    }

    void savesAndChosenClosesLeaveNoCopy() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        f.Start(file);
        EditMemo(f, Ymd(2024, 5, 12), "保存する");
        QTRY_VERIFY(HasCopy(f, file));
        f.Action("mnuSave").trigger();
        QVERIFY(!HasCopy(f, file));

        EditMemo(f, Ymd(2024, 5, 13), "捨てる");
        QTRY_VERIFY(HasCopy(f, file));
        f.Asker().Answers = {TAnswer::No};  // do not save before the new document
        f.Action("mnuNewFile").trigger();
        QVERIFY(!HasCopy(f, file));

        // The untitled document has a copy too, gone when the user quits without saving.
        EditMemo(f, Ymd(2024, 5, 14), "無題");
        QTRY_VERIFY(HasCopy(f, ""));
        f.Asker().Answers = {TAnswer::Ok};
        f.Action("mnuExitWithoutSave").trigger();
        QVERIFY(!HasCopy(f, ""));
    }

    // The free memo goes into the document only when saving, a cell
    // editor's text only when it closes: a pause with either unsaved must
    // still leave them in the copy.
    void textTheWindowHoldsIsInTheCopy() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        f.Start(file);
        Keeper(f.Window()).SetIdleInterval(20ms);
        f.Window().FreeMemoEditor().setFocus();
        QTest::keyClicks(&f.Window().FreeMemoEditor(), "free memo");
        QTRY_VERIFY(CopyOf(f, file)->FreeMemo() == std::vector<std::string>{"free memo"});

        f.Window().Grid().setFocus();
        QTest::keyClick(&f.Window().Grid(), Qt::Key_Return);
        TItemEdit& editor = f.Window().Grid().ItemEdit();
        QVERIFY(editor.IsOpen());
        const TDate day = editor.EditedDate();
        QTest::keyClicks(&editor, "typed");
        QTRY_COMPARE(CopyOf(f, file)->GetMemoText(day), std::string("typed"));
        QVERIFY(editor.IsOpen());
        QCOMPARE(f.Document().GetMemoText(day), std::string());  // the editor is still open
        QVERIFY(f.Document().FreeMemo().empty());                 // not saved yet

        // An editor typed into on an unchanged document makes a copy too.
        f.Asker().Answers = {TAnswer::Ok};
        f.Action("mnuExitWithoutSave").trigger();
        StartAnswering(f, file, {});
        Keeper(f.Window()).SetIdleInterval(20ms);
        QVERIFY(!f.Document().Modified());
        QTest::keyClick(&f.Window().Grid(), Qt::Key_Return);
        QTest::keyClicks(&f.Window().Grid().ItemEdit(), "only here");
        QTRY_COMPARE(CopyOf(f, file)->GetMemoText(f.Window().Grid().ItemEdit().EditedDate()), std::string("only here"));
    }

    void aCopyThatHoldsWhatTheFileHoldsIsNotOffered() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        StoreOf(f).Write(file, ReadAll(file), TFileStamp::OfPath(file), 0);
        StartAnswering(f, file, {});
        QVERIFY(f.Asker().Questions.isEmpty());
        QVERIFY(!HasCopy(f, file));
    }

    // Restoring a copy made before another program changed the file: saving
    // asks, as every save over a changed file does, and Cancel keeps the file.
    void aSaveAfterRestoringAsksWhenTheFileChangedMeanwhile() {
        TWindowFixture f;
        const std::string file = f.WriteCalendar("a.cal");
        const std::optional<TFileStamp> loaded = TFileStamp::OfPath(file);
        TCalendarDocument edited;
        QVERIFY(edited.LoadFromBytes(ReadAll(file)));
        edited.SetMemoText(Ymd(2024, 5, 12), "復元するメモ");
        StoreOf(f).Write(file, EncodeDataFile(edited), loaded, 0);
        f.WriteCalendar("a.cal", "ほかのプログラム");
        const std::string changed = ReadAll(file);

        StartAnswering(f, file, {TAnswer::Yes});
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 12)), std::string("復元するメモ"));
        f.Asker().Answers = {TAnswer::Cancel};
        f.Asker().Questions.clear();
        f.Action("mnuSave").trigger();  // Ctrl+S
        QCOMPARE(f.Asker().Questions.size(), 1);
        QVERIFY(f.Asker().Questions[0].contains(QStringLiteral("ほかのプログラムによって変更されています")));
        QCOMPARE(ReadAll(file), changed);
        QVERIFY(f.Document().Modified());
    }

    void aCopyThatCannotBeWrittenIsSaidOnceInTheStatusBar() {
        TWindowFixture f;
        // A file where the state folder should be: no folder can be made there.
        QFile blocker(f.Path(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_STATE_HOME", blocker.fileName().toUtf8());
        f.Start(f.WriteCalendar("a.cal"));
        EditMemo(f, Ymd(2024, 5, 12), "書けない");
        QTRY_VERIFY(f.Window().statusBar()->currentMessage().startsWith(QStringLiteral("復元用のコピーを保存できませんでした")));
        f.Window().statusBar()->clearMessage();
        EditMemo(f, Ymd(2024, 5, 13), "まだ書けない");
        QTest::qWait(200);
        Keeper(f.Window()).Flush();
        QTest::qWait(50);
        QVERIFY(f.Window().statusBar()->currentMessage().isEmpty());
        QVERIFY(f.Asker().Messages.empty());  // never a message box
    }
};

}  // namespace
}  // namespace morivo

QTEST_MAIN(morivo::RecoveryTest)
#include "Recovery_test.moc"
