// The todo list copy dialog as a user meets it: it shows the settings,
// "コピーする" stores the choices, "キャンセル" changes nothing.  (What is
// copied is the todo manager's part, tested with the todo panel.)

#include "ui/dialogs/TodolistCopyDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "DialogTestSupport.h"
#include "config/CalendarConfiguration.h"

namespace morivo {

// Each test starts with a fresh configuration read from morivo.ini in a temporary folder, and each
// test runs the dialog once through Run.
class TodolistCopyDialogTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir folder_;
    std::unique_ptr<TCalendarConfiguration> settings_;

    // The steps are queued with a zero-delay timer because Execute blocks in the dialog's own
    // event loop. The queued call runs once that loop is going, sets the controls, then clicks the
    // given button to end it. The result is whatever Execute returns.
    bool Run(const std::function<void(QWidget&)>& steps, const char* button) {
        TfrmTodolistCopyDialog dialog;
        QTimer::singleShot(0, &dialog, [&] {
            steps(dialog);
            test::Click(dialog, button);
        });
        return dialog.Execute(*settings_);
    }

private slots:
    // init runs before every test. cancelChangesNothing depends on this for the defaults
    // (CopyTodoAll false, no head text, head "[ ]"), so that values left by an earlier test do not
    // carry over.
    void init() { settings_ = std::make_unique<TCalendarConfiguration>(folder_.filePath("morivo.ini").toStdString()); }

    void showsAndStoresTheFourChoices() {
        // Storing true first shows that the check box reflects the setting. Clicking it inside the
        // steps then turns it off, so the setting must end up false.
        settings_->CopyTodoAll = true;
        QVERIFY(Run(
            [](QWidget& dialog) {
                QVERIFY(ControlOf<QCheckBox>(dialog, "CopyAllItemCheck").isChecked());
                QVERIFY(!ControlOf<QCheckBox>(dialog, "AddHeadTextCheck").isChecked());
                QCOMPARE(ControlOf<QLineEdit>(dialog, "TodoItemHeadText").text(), QStringLiteral("[ ]"));
                QCOMPARE(ControlOf<QLineEdit>(dialog, "TodoCompletedItemHeadText").text(), QStringLiteral("[x]"));
                test::Click(dialog, "CopyAllItemCheck");
                test::Click(dialog, "AddHeadTextCheck");
                test::Type(dialog, "TodoItemHeadText", QStringLiteral("・"));
                test::Type(dialog, "TodoCompletedItemHeadText", QStringLiteral("済"));
            },
            "CopyListToClipboardBtn"));
        QVERIFY(!settings_->CopyTodoAll);
        QVERIFY(settings_->CopyTodoWithHeadString);
        QCOMPARE(settings_->CopyTodoHead, std::string("・"));
        QCOMPARE(settings_->CopyTodoHeadForCompleted, std::string("済"));
    }

    void cancelChangesNothing() {
        // Cancelling makes Execute return false, and the choices made in the dialog are thrown
        // away.
        QVERIFY(!Run(
            [](QWidget& dialog) {
                test::Click(dialog, "CopyAllItemCheck");
                test::Click(dialog, "AddHeadTextCheck");
                test::Type(dialog, "TodoItemHeadText", QStringLiteral("-"));
            },
            "CancelBtn"));
        QVERIFY(!settings_->CopyTodoAll);
        QVERIFY(!settings_->CopyTodoWithHeadString);
        QCOMPARE(settings_->CopyTodoHead, std::string("[ ]"));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::TodolistCopyDialogTest)
#include "TodolistCopyDialog_test.moc"
