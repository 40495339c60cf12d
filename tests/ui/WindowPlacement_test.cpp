// Where the main window opens: a first start fills most of a large screen,
// centred; a saved place from another monitor or scale is brought onto the
// present screen.  The window test runs on an offscreen screen of
// 1600 x 1000 pixels.

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/window/MainWindow.h"
#include "ui/window/WindowPlacement.h"
#include "WindowTestSupport.h"

namespace morivo {

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void placesOnThePresentScreen() {
        const QRect screen(0, 0, 1600, 1000);
        struct TCase {
            const char* Name;
            std::optional<QRect> Saved;
            QRect Expected;
        };
        const TCase cases[] = {
            {"first start", std::nullopt, QRect(160, 100, 1280, 800)},
            {"saved and fitting", QRect(100, 50, 900, 700), QRect(100, 50, 900, 700)},
            {"from a monitor to the right", QRect(2000, 100, 900, 700), QRect(700, 100, 900, 700)},
            {"larger than the screen", QRect(-50, -20, 2400, 1500), QRect(0, 0, 1600, 1000)},
            {"hanging off the bottom", QRect(300, 800, 800, 600), QRect(300, 400, 800, 600)},
        };
        for (const TCase& c : cases) QVERIFY2(StartPlacement(c.Saved, screen) == c.Expected, c.Name);
        // A panel at the top starts the free area lower; the window is
        // centred in what is left.
        QCOMPARE(StartPlacement(std::nullopt, QRect(0, 40, 1000, 500)), QRect(100, 90, 800, 400));
        // A saved place of no size counts as none.
        QCOMPARE(StartPlacement(QRect(10, 10, 0, 0), screen), QRect(160, 100, 1280, 800));
    }

    void theScreenShowingMostOfTheSavedPlace() {
        const QRect left(0, 0, 1600, 1000);
        const QRect right(1600, 0, 1920, 1080);
        QCOMPARE(ScreenAreaFor(QRect(1500, 10, 800, 600), {left, right}, left), right);
        QCOMPARE(ScreenAreaFor(QRect(5000, 10, 800, 600), {left, right}, left), left);
        QCOMPARE(ScreenAreaFor(std::nullopt, {left, right}, right), right);
    }

    void aFirstStartFillsMostOfALargeScreen() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1600, 1000));
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        QVERIFY(window.width() > 1200);
        QVERIFY(window.height() > 750);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry()));

        // A place saved as it is comes back as it was.
        f.WriteSettings({"[Window]", "Save=1", "Left=100", "Top=50", "Width=900", "Height=700"});
        const TfrmCalendar& kept = f.Start();
        QCOMPARE(kept.pos(), QPoint(100, 50));
        QCOMPARE(kept.size(), QSize(900, 700));

        // A place saved on a larger monitor comes back inside this screen.
        f.WriteSettings({"[Window]", "Save=1", "Left=1800", "Top=200", "Width=1900", "Height=1200"});
        TfrmCalendar& restored = f.Start();
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(restored.geometry()));
        QVERIFY(restored.width() <= 1600);
        QVERIFY(restored.height() <= 1000);
    }
};

}  // namespace morivo

// The offscreen platform with one screen of 1600 x 1000 pixels.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 1000,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    morivo::WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "WindowPlacement_test.moc"
