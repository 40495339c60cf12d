// The find dialog as the main window gives it: opened with Ctrl+F, sharing
// the marking toolbar's words and marking, landing on a hit's day with the
// editor open, following the settings, closed while the window is
// minimised, and its placement kept in the settings file.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "DialogTestSupport.h"
#include "WindowTestSupport.h"
#include "core/document/RangeItem.h"
#include "core/document/TodoItem.h"
#include "ui/dialogs/FindDialog.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/window/MarkingToolBar.h"

namespace morivo {
namespace {

// A data file with the word in memo lines 2 and 10, a range item title and
// a dated todo line.
std::string WriteMeetings(const TWindowFixture& f) {
    TCalendarDocument document;
    std::string memo;
    for (int line = 1; line <= 10; ++line)
        memo += (line == 2 || line == 10 ? "会議 " : "x ") + std::to_string(line) + "\r\n";
    document.SetMemoText(Ymd(2024, 5, 10), memo);
    document.SetMemoText(Ymd(2024, 5, 20), "ABC");
    document.AddRangeItem(TRangeItemValues{"会議室予約", Ymd(2024, 5, 12), Ymd(2024, 5, 13)});
    document.TodoItems().Add(std::make_unique<TTodoItem>("2024/05/15 会議資料", Ymd(2024, 5, 1)));
    document.SaveToFile(f.StdPath("meetings.cal"));
    document.ReleaseWriteLock();
    return f.StdPath("meetings.cal");
}

TfrmFindDialog* FindDialogOf(const TfrmCalendar& window) { return window.findChild<TfrmFindDialog*>(); }

// Ctrl+F in the grid; the dialog, active.
TfrmFindDialog& OpenWithCtrlF(TfrmCalendar& window) {
    QTest::keyClick(&window.Grid(), Qt::Key_F, Qt::ControlModifier);
    TfrmFindDialog* dialog = FindDialogOf(window);
    if (!dialog) qFatal("Ctrl+F brought no find dialog");
    if (!QTest::qWaitForWindowActive(dialog)) qWarning("the find dialog did not become active");
    return *dialog;
}

void SearchFor(TfrmFindDialog& dialog, const QString& text) {
    // Japanese words arrive whole from the input method.
    auto& box = ControlOf<QComboBox>(dialog, "FindBox");
    box.lineEdit()->setText(text);
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
}

QStringList Column(TfrmFindDialog& dialog, int column) {
    auto& list = ControlOf<QTreeWidget>(dialog, "GroupList");
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
    return texts;
}

void ClickHeader(TfrmFindDialog& dialog, int column) {
    QHeaderView& header = *ControlOf<QTreeWidget>(dialog, "GroupList").header();
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void DoubleClickRow(TfrmFindDialog& dialog, const QString& line) {
    auto& list = ControlOf<QTreeWidget>(dialog, "GroupList");
    const auto found = list.findItems(line, Qt::MatchExactly, 3);
    QVERIFY(!found.isEmpty());
    const QPoint at = list.visualItemRect(found.front()).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

class FindFromWindowTest : public QObject {
    Q_OBJECT
private slots:
    void findsThroughTheWindowAndLandsOnTheHit() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(WriteMeetings(f));
        QVERIFY(f.Started());
        window.MarkingToolBar().AddFindWord("前回");
        QVERIFY(!FindDialogOf(window));  // made on first use

        TfrmFindDialog& dialog = OpenWithCtrlF(window);
        auto& findBox = ControlOf<QComboBox>(dialog, "FindBox");
        // The dialog takes the words whenever it is activated; the offscreen
        // platform does not deliver that event for a second window.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &activate);
        QCOMPARE(findBox.findText(QStringLiteral("前回")), 0);  // the toolbar's words

        SearchFor(dialog, QStringLiteral("会議"));
        QCOMPARE(Column(dialog, 1), (QStringList{"日付メモ", "日付メモ", "期間予定", "期間予定", "日付入りTODO"}));
        QVERIFY(window.MarkingToolBar().FindHistory().contains("会議"));
        QCOMPARE(window.MarkingToolBar().Text(), std::string("会議"));  // the grid marks it

        ClickHeader(dialog, 2);  // 行番号
        QCOMPARE(Column(dialog, 2), (QStringList{"1", "1", "1", "2", "10"}));
        DoubleClickRow(dialog, QStringLiteral("会議 10"));
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 5, 10));
        QVERIFY(window.Grid().ItemEdit().IsOpen());
        QCOMPARE(window.Grid().ItemEdit().EditedDate(), Ymd(2024, 5, 10));

        // The window's shortcuts work from the dialog: Ctrl+T goes to today.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(findBox.lineEdit(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(window.Grid().CursorDate(), TDate::Today());

        // Closed, the next Ctrl+F shows the same dialog again.
        dialog.close();
        QCOMPARE(&OpenWithCtrlF(window), &dialog);
    }

    void theSearchFollowsTheCaseSetting() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(WriteMeetings(f));
        TfrmFindDialog& dialog = OpenWithCtrlF(window);
        SearchFor(dialog, QStringLiteral("abc"));
        QCOMPARE(Column(dialog, 3), QStringList{QStringLiteral("ABC")});
        window.Configuration().MarkingCaseSensitive = true;
        window.ApplySettings();  // as the settings dialog does when confirmed
        SearchFor(dialog, QStringLiteral("abc"));
        QCOMPARE(Column(dialog, 3), QStringList());
    }

    void minimisingClosesItAndRestoringBringsItBack() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TfrmFindDialog& dialog = OpenWithCtrlF(window);
        window.setWindowState(Qt::WindowMinimized);
        QVERIFY(!dialog.isVisible());
        window.setWindowState(Qt::WindowNoState);
        QVERIFY(dialog.isVisible());

        dialog.close();  // closed before minimising: stays closed
        window.setWindowState(Qt::WindowMinimized);
        window.setWindowState(Qt::WindowNoState);
        QVERIFY(!dialog.isVisible());
    }

    // The saved place is used and written back only while the window keeps
    // its own placement; otherwise the dialog opens in the middle of the
    // screen and the saved values stay as they were.
    void itsPlacementIsKeptWithTheWindows_data() {
        QTest::addColumn<bool>("windowSave");
        QTest::newRow("window placement kept") << true;
        QTest::newRow("window placement not kept") << false;
    }
    void itsPlacementIsKeptWithTheWindows() {
        QFETCH(bool, windowSave);
        TWindowFixture f;
        f.WriteSettings({"[Window]", windowSave ? "Save=1" : "Save=0", "[FinderWindow]", "Left=100", "Top=120",
                         "Width=700", "Height=500"});
        TfrmCalendar& window = f.Start();
        TfrmFindDialog& dialog = OpenWithCtrlF(window);
        if (windowSave) {
            QCOMPARE(dialog.pos(), QPoint(100, 120));
            QCOMPARE(dialog.size(), QSize(700, 500));
        } else {
            const QPoint screenMiddle = window.screen()->availableGeometry().center();
            // Within the few pixels of the window frame.
            QVERIFY((dialog.frameGeometry().center() - screenMiddle).manhattanLength() <= 8);
        }
        dialog.move(140, 150);
        dialog.resize(720, 510);
        QVERIFY(f.Close());

        TCalendarConfiguration saved(f.StdPath("morivo.ini"));
        saved.Load();
        const QRect expected = windowSave ? QRect(140, 150, 720, 510) : QRect(100, 120, 700, 500);
        QCOMPARE(QRect(saved.FinderWindowLeft, saved.FinderWindowTop, saved.FinderWindowWidth,
                       saved.FinderWindowHeight),
                 expected);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::FindFromWindowTest)
#include "FindFromWindow_test.moc"
