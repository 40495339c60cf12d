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
#include "WindowTestSupport.h"
#include "core/document/TodoItem.h"
#include "ui/todo/TodoListView.h"

namespace morivo {

using test::Click;

class TodoDialogTest : public QObject {
    Q_OBJECT
private:
    static std::string CalendarWithTodos(const TWindowFixture& f) {
        TCalendarDocument document;
        document.TodoItems().Add(std::make_unique<TTodoItem>("書類を出す", TDate::Today()));
        document.TodoItems().Add(std::make_unique<TTodoItem>("電話する", TDate::Today()));
        document.SaveToFile(f.StdPath("todo.cal"));
        return f.StdPath("todo.cal");
    }
    static QListWidget& Panel(const TWindowFixture& f) {
        for (auto* list : f.Window().findChildren<QListWidget*>(QStringLiteral("TodoListView"))) {
            if (list->window() == &f.Window()) return *list;
        }
        qFatal("no todo panel");
    }
    static TfrmTodoDialog& OpenDialog(TWindowFixture& f) {
        f.Action("mnuTodo").trigger();
        auto* dialog = f.Window().findChild<TfrmTodoDialog*>();
        if (dialog == nullptr || !dialog->isVisible()) qFatal("the todo dialog did not open");
        return *dialog;
    }
    static QStringList Captions(const QListWidget& list) {
        QStringList captions;
        for (int i = 0; i < list.count(); ++i) captions << list.item(i)->text();
        return captions;
    }

private slots:
    void checkingInOneListShowsInTheOther() {
        TWindowFixture f;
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
        TWindowFixture f;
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

    void theMenuEntryClosesTheActiveDialog() {
        TWindowFixture f;
        f.Start(CalendarWithTodos(f));
        TfrmTodoDialog& dialog = OpenDialog(f);
        dialog.activateWindow();
        QTRY_VERIFY(dialog.isActiveWindow());
        f.Action("mnuTodo").trigger();
        QVERIFY(!dialog.isVisible());
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::TodoDialogTest)
#include "TodoDialog_test.moc"
