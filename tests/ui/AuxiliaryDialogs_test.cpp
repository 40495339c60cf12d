// The auxiliary dialogs reached from the window's menus: countdowns show in
// the status bar after their dialog closes.

#include <QApplication>
#include <QDateEdit>
#include <QTimer>
#include <functional>

#include "DialogTestSupport.h"
#include "WindowTestSupport.h"

namespace morivo {

using test::Click;
using test::Find;

class AuxiliaryDialogsTest : public QObject {
    Q_OBJECT
private:
    // Chooses the menu entry; `steps` run in the modal dialog it opens.
    static void RunFromMenu(TWindowFixture& f, const char* entry, const std::function<void(QWidget&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            steps(*dialog);
            ran = true;
        });
        QVERIFY(f.Action(entry).isEnabled());
        f.Action(entry).trigger();
        QVERIFY(ran);
    }

private slots:
    void countdownsShowInTheStatusBarAfterTheDialog() {
        TWindowFixture f;
        f.Start();
        const QString soon = QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy/MM/dd"));
        const QString later = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy/MM/dd"));
        RunFromMenu(f, "mnuOpenCountdownDialog", [&](QWidget& dialog) {
            Click(dialog, "btnAdd");
            Find<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate::currentDate().addDays(10));
            Click(dialog, "btnDup");
            Find<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate::currentDate().addDays(3));
            Click(dialog, "btnUp");
            Click(dialog, "CloseBtn");
        });
        QCOMPARE(f.Window().StatusText(),
                 soon + QStringLiteral("まであと3日    ") + later + QStringLiteral("まであと10日    "));
        QVERIFY(f.Document().Modified());

        RunFromMenu(f, "mnuOpenCountdownDialog", [&](QWidget& dialog) {
            f.Asker().Answers = {TAnswer::Yes};
            Click(dialog, "btnDelete");
            Click(dialog, "CloseBtn");
        });
        QCOMPARE(f.Window().StatusText(), later + QStringLiteral("まであと10日    "));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::AuxiliaryDialogsTest)
#include "AuxiliaryDialogs_test.moc"
