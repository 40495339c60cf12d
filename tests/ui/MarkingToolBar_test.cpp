// The marking toolbar driven as a user would: words typed into the word box
// mark the days whose memo holds them (AND or OR), the history keeps each
// word once, and the step buttons reach the next matching memo, also on
// another month's page, with the in-place editor open there.

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "core/document/CalendarDocument.h"
#include "ui/editing/ItemEdit.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/grid/CellRenderer.h"
#include "ui/common/QtConversions.h"
#include "ui/window/MainWindow.h"
#include "ui/window/MarkingToolBar.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

// Memos of May 2024 and one in July.
std::string WriteMemos(const TWindowFixture& f) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2024, 5, 10), "a b");
    document.SetMemoText(Ymd(2024, 5, 11), "a");
    document.SetMemoText(Ymd(2024, 5, 12), "B only");
    document.SetMemoText(Ymd(2024, 5, 13), "nothing");
    document.SetMemoText(Ymd(2024, 7, 1), "a and b in July");
    document.SetMemoText(Ymd(2024, 7, 2), "a");
    document.SaveToFile(f.StdPath("memos.cal"));
    return f.StdPath("memos.cal");
}

// Whether the cell of the date is drawn in the marking colour (low in its
// right half, clear of the day's text and of the frames).
bool Marked(TfrmCalendar& window, TDate date) {
    TCalendarGrid& grid = window.Grid();
    const TGridCell cell = grid.CellOfDate(date);
    const QRect rect = grid.CellRect(cell.Column, cell.Row);
    const QImage image = grid.viewport()->grab().toImage();
    const QPoint clear(rect.left() + rect.width() * 3 / 4, rect.bottom() - 6);
    return image.pixelColor(clear) == ToQColor(window.Configuration().MarkingColor);
}

void Mark(TMarkingToolBar& toolBar, const QString& words, int method) {
    toolBar.FindMethodBox().setCurrentIndex(method);
    toolBar.FindBox().lineEdit()->setText(words);
    QTest::mouseClick(&toolBar.MarkingButton(), Qt::LeftButton);
}

QStringList Listed(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

}  // namespace

class MarkingToolBarTest : public QObject {
    Q_OBJECT
private slots:
    void marksTheDaysThatHoldTheWords() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(WriteMemos(f));
        window.GoToDate(Ymd(2024, 5, 10), false, true);
        TMarkingToolBar& toolBar = window.MarkingToolBar();
        struct TCase {
            const char* Words;
            int Method;
            bool Day10, Day11, Day12, Day13;
        };
        const TCase cases[] = {
            {"a b", 0, true, false, false, false},
            {"a b", 1, true, true, true, false},  // letter case ignored: "B only" holds b
            {"", 0, false, false, false, false},
        };
        for (const TCase& c : cases) {
            Mark(toolBar, QString::fromUtf8(c.Words), c.Method);
            QCOMPARE(Marked(window, Ymd(2024, 5, 10)), c.Day10);
            QCOMPARE(Marked(window, Ymd(2024, 5, 11)), c.Day11);
            QCOMPARE(Marked(window, Ymd(2024, 5, 12)), c.Day12);
            QCOMPARE(Marked(window, Ymd(2024, 5, 13)), c.Day13);
        }
        window.Configuration().MarkingCaseSensitive = true;
        Mark(toolBar, QStringLiteral("b"), 0);
        QVERIFY(!Marked(window, Ymd(2024, 5, 12)));
        QVERIFY(Marked(window, Ymd(2024, 5, 10)));

        // Enter in the word box marks too; the history keeps each word once, sorted.
        toolBar.FindBox().lineEdit()->setText(QStringLiteral("a"));
        QTest::keyClick(toolBar.FindBox().lineEdit(), Qt::Key_Return);
        QVERIFY(Marked(window, Ymd(2024, 5, 11)));
        Mark(toolBar, QStringLiteral("a b"), 0);
        QCOMPARE(Listed(toolBar.FindBox()), (QStringList{"a", "a b", "b"}));
        QCOMPARE(toolBar.FindBox().currentText(), QStringLiteral("a b"));
    }

    void steppingReachesTheNextMemoOnAnotherPage() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(WriteMemos(f));
        window.GoToDate(Ymd(2024, 5, 10), false, true);
        TMarkingToolBar& toolBar = window.MarkingToolBar();
        toolBar.FindBox().lineEdit()->setText(QStringLiteral("a b"));
        QTest::mouseClick(&toolBar.FindButton(), Qt::LeftButton);
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 7, 1));
        QCOMPARE(window.Grid().DisplayedMonth().Month(), 7u);
        QVERIFY(window.Grid().ItemEdit().IsOpen());
        QCOMPARE(window.Grid().ItemEdit().EditedDate(), Ymd(2024, 7, 1));

        // The last matching memo: stepping on finds nothing and stays.
        QTest::mouseClick(&toolBar.FindButton(), Qt::LeftButton);
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 7, 1));

        QTest::mouseClick(&toolBar.FindBackwardButton(), Qt::LeftButton);
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 5, 10));

        // With AutoMarkingWhenFind the step marks first.
        window.Configuration().AutoMarkingWhenFind = true;
        toolBar.FindBox().lineEdit()->setText(QStringLiteral("nothing"));
        QTest::mouseClick(&toolBar.FindButton(), Qt::LeftButton);
        QCOMPARE(window.Grid().CursorDate(), Ymd(2024, 5, 13));
        QTest::keyClick(&window.Grid().ItemEdit(), Qt::Key_Escape);  // the editor covered the day
        QVERIFY(Marked(window, Ymd(2024, 5, 13)));
    }

    void theFindDialogSharesTheMarking() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start(WriteMemos(f));
        window.GoToDate(Ymd(2024, 5, 10), false, true);
        window.SetMarkingText("nothing");
        QCOMPARE(window.MarkingToolBar().FindBox().currentText(), QStringLiteral("nothing"));
        QVERIFY(Marked(window, Ymd(2024, 5, 13)));
        window.MarkingToolBar().AddFindWord("z");
        window.MarkingToolBar().AddFindWord("z");
        QCOMPARE(window.MarkingToolBar().FindHistory(), (std::set<std::string>{"z"}));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::MarkingToolBarTest)
#include "MarkingToolBar_test.moc"
