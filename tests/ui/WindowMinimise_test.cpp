// Minimising and restoring the window, and the task tray icon's clicks: a
// running edit is committed on minimising, the find dialog leaves with the
// window and comes back with it, a left click on the tray icon brings the
// window back, a right click shows and hides today's popup.

#include <QtTest>

#include "ui/editing/GridEditing.h"
#include "ui/editing/ItemEdit.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/links/HintPopup.h"
#include "ui/window/MainWindow.h"
#include "WindowTestSupport.h"

namespace morivo {

class WindowMinimiseTest : public QObject {
    Q_OBJECT
private slots:
    void minimisingCommitsTheEditAndTakesTheFindDialogAlong() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        QWidget find;
        window.DialogCommands().Set(TDialogCommand::Find, [&] { find.show(); return true; }, &find);
        find.show();
        const TDate today = TDate::Today();
        window.GoToDate(today, true, true);
        QTest::keyClicks(&window.Grid().ItemEdit(), QStringLiteral("dentist"));

        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        QCOMPARE(f.Document().GetMemoText(today), std::string("dentist"));
        QVERIFY(!window.Grid().ItemEdit().IsOpen());
        QVERIFY(!find.isVisible());

        window.showNormal();
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(find.isVisible());

        // A find dialog closed before minimising stays closed.
        find.close();
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        window.showNormal();
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(!find.isVisible());
    }

    void theTrayIconBringsTheWindowBackAndTogglesTodaysPopup() {
        TWindowFixture f;
        f.WriteSettings({"[General]", "UseTaskTray=1"});
        TfrmCalendar& window = f.Start();
        // The offscreen desktop has no tray: the icon stays hidden there.
        QCOMPARE(window.TrayIcon().isVisible(), QSystemTrayIcon::isSystemTrayAvailable());

        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        window.TrayActivated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());

        THintWindowStack& popups = window.Editing().HintStack();
        window.TrayActivated(QSystemTrayIcon::Context);
        QCOMPARE(popups.TopDate(), TDate::Today());
        window.TrayActivated(QSystemTrayIcon::Context);
        QVERIFY(popups.TopDate() != TDate::Today());
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::WindowMinimiseTest)
#include "WindowMinimise_test.moc"
