// The todo list copy as a user meets it: the dialog shows the settings,
// "コピーする" stores the choices and puts the text on the clipboard,
// "キャンセル" changes neither.

#include "ui/dialogs/TodolistCopyDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "DialogTestSupport.h"
#include "config/CalendarConfiguration.h"
#include "core/CalendarDocument.h"
#include "core/DocumentManager.h"
#include "core/TodoItem.h"

namespace morivo {

class TodolistCopyDialogTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir folder_;
    std::unique_ptr<TDocumentManager> manager_;
    std::unique_ptr<TCalendarConfiguration> settings_;

    bool Copy(const std::function<void(QWidget&)>& steps, const char* button) {
        TfrmTodolistCopyDialog dialog;
        QTimer::singleShot(0, &dialog, [&] {
            steps(dialog);
            test::Click(dialog, button);
        });
        return CopyTodoListToClipboard(dialog, *settings_, *manager_);
    }

private slots:
    void init() {
        manager_ = std::make_unique<TDocumentManager>(folder_.filePath("holidays.txt").toStdString());
        QVERIFY(manager_->OpenFile(""));
        TTodoList& todos = manager_->MainDocument().TodoItems();
        todos.Add(std::make_unique<TTodoItem>("A", TDate::Today()));
        auto done = std::make_unique<TTodoItem>("B", TDate::Today());
        done->Checked = true;
        todos.Add(std::move(done));
        settings_ = std::make_unique<TCalendarConfiguration>(folder_.filePath("morivo.ini").toStdString());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void headsWithoutCheckedEntries() {
        QVERIFY(Copy([](QWidget& dialog) { test::Click(dialog, "AddHeadTextCheck"); }, "CopyListToClipboardBtn"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("[ ]A\r\n"));
        QVERIFY(settings_->CopyTodoWithHeadString);
        QVERIFY(!settings_->CopyTodoAll);
    }

    void everythingWithOwnHeads() {
        QVERIFY(Copy(
            [](QWidget& dialog) {
                test::Click(dialog, "CopyAllItemCheck");
                test::Click(dialog, "AddHeadTextCheck");
                test::Type(dialog, "TodoCompletedItemHeadText", QStringLiteral("済"));
            },
            "CopyListToClipboardBtn"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("[ ]A\r\n済B\r\n"));
        QCOMPARE(settings_->CopyTodoHeadForCompleted, std::string("済"));
        // The next copy starts from the stored choices.
        QVERIFY(Copy([](QWidget&) {}, "CopyListToClipboardBtn"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("[ ]A\r\n済B\r\n"));
    }

    void cancelKeepsSettingsAndClipboard() {
        QVERIFY(!Copy(
            [](QWidget& dialog) {
                test::Click(dialog, "CopyAllItemCheck");
                test::Click(dialog, "AddHeadTextCheck");
            },
            "CancelBtn"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!settings_->CopyTodoAll);
        QVERIFY(!settings_->CopyTodoWithHeadString);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::TodolistCopyDialogTest)
#include "TodolistCopyDialog_test.moc"
