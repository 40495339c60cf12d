// The todo dialog and the todo panel under the calendar are two views of
// one list: what the user does in one shows in the other.

#include "ui/dialogs/TodoDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QListWidget>

#include "DialogTestSupport.h"
#include "ServicesTestSupport.h"
#include "core/document/TodoItem.h"
#include "ui/common/UnexpectedErrorReport.h"
#include "ui/dialogs/AuxiliaryDialogs.h"
#include "ui/todo/TodoListView.h"
#include "ui/todo/TodoUpdateManager.h"

namespace morivo {

using test::Click;

namespace {

// The todo entries as the window keeps them: one manager, the panel under
// the calendar as its first view, and the dialogs' owner, which gives the
// todo dialog and the copy dialog.
struct TTodoFixture : TServicesFixture {
    TCommandGuard guard{[](const std::string& report) { qFatal("unexpected error: %s", report.c_str()); }};
    TTodoUpdateManager todos{{Manager(), Settings(), Asker(), guard, &Parent(), [this] { Window().MarkModified(); },
                              [this] { Window().RefreshCalendar(); }, [](std::string_view) {}}};
    TTodoListView panel{todos};
    TAuxiliaryDialogs dialogs{Services(), todos};

    // Opens the data file as the window does, its todo views filled anew.
    void Start(const std::string& fileName) {
        Open(fileName);
        todos.RefreshAll();
    }
};

}  // namespace

class TodoDialogTest : public QObject {
    Q_OBJECT
private:
    static std::string CalendarWithTodos(const TServicesFixture& f) {
        TCalendarDocument document;
        document.TodoItems().Add(std::make_unique<TTodoItem>("書類を出す", TDate::Today()));
        document.TodoItems().Add(std::make_unique<TTodoItem>("電話する", TDate::Today()));
        document.SaveToFile(f.StdPath("todo.cal"));
        return f.StdPath("todo.cal");
    }
    static QListWidget& Panel(TTodoFixture& f) { return f.panel; }
    static TfrmTodoDialog& OpenDialog(TTodoFixture& f) {
        f.DialogCommands().RunDialog(TDialogCommand::Todo);
        TfrmTodoDialog& dialog = f.dialogs.TodoDialog();
        if (!dialog.isVisible()) qFatal("the todo dialog did not open");
        return dialog;
    }
    static QStringList Captions(const QListWidget& list) {
        QStringList captions;
        for (int i = 0; i < list.count(); ++i) captions << list.item(i)->text();
        return captions;
    }

private slots:
    void checkingInOneListShowsInTheOther() {
        TTodoFixture f;
        f.Start(CalendarWithTodos(f));
        TfrmTodoDialog& dialog = OpenDialog(f);
        QListWidget& panel = Panel(f);
        QListWidget& list = dialog.ListView();
        QCOMPARE(Captions(list), Captions(panel));
        QCOMPARE(list.count(), 2);

        list.item(0)->setCheckState(Qt::Checked);  // the user ticks 書類を出す in the dialog
        QCOMPARE(panel.item(0)->checkState(), Qt::Checked);
        QVERIFY(f.Document().TodoItems().GetItem(0).Checked);
        QVERIFY(f.Document().Modified());

        panel.item(1)->setCheckState(Qt::Checked);  // and 電話する in the panel
        QCOMPARE(list.item(1)->checkState(), Qt::Checked);

        Click(dialog, "HideCheckedTodo");
        QCOMPARE(list.count(), 0);
        QCOMPARE(panel.count(), 0);
        Click(dialog, "HideCheckedTodo");
        QCOMPARE(Captions(panel), (QStringList{"書類を出す", "電話する"}));
    }

    void commandsOfTheDialogReachThePanel() {
        TTodoFixture f;
        f.Start(CalendarWithTodos(f));
        TfrmTodoDialog& dialog = OpenDialog(f);
        QListWidget& list = dialog.ListView();
        list.setCurrentRow(1);
        Click(dialog, "MoveUpBtn");
        QCOMPARE(Captions(Panel(f)), (QStringList{"電話する", "書類を出す"}));
        QCOMPARE(f.Document().TodoItems().GetItem(0).GetName(), std::string("電話する"));

        Click(dialog, "AddBtn");
        QCOMPARE(Panel(f).count(), 3);
        QCOMPARE(f.Document().TodoItems().Count(), 3);

        f.Asker().Answers = {TAnswer::Ok};
        list.setCurrentRow(0);
        Click(dialog, "DeleteBtn");
        QCOMPARE(Captions(Panel(f)).first(), QStringLiteral("書類を出す"));
        QCOMPARE(f.Document().TodoItems().Count(), 2);

        // The copy goes through the copy dialog, confirmed here.
        QGuiApplication::clipboard()->clear();
        QTimer::singleShot(0, [] { Click(*QApplication::activeModalWidget(), "CopyListToClipboardBtn"); });
        Click(dialog, "CopyListToClipboardBtn");
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("書類を出す\n")));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::TodoDialogTest)
#include "TodoDialog_test.moc"
