// The calendar page: its date arithmetic (rows, jumps, tab targets, start-up
// tabs, zoom texts) and the grid with its month tabs driven by keys, the
// wheel and GoToDate as a user would.

#include <QAccessible>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/grid/CalendarGridAccessible.h"
#include "ui/grid/CalendarView.h"
#include "ui/grid/CellRenderer.h"
#include "ui/grid/MonthTabBar.h"
#include "ui/grid/PageNavigation.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {
namespace {

// Shorthand so the cases below stay on one line each.
TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Dates are compared as text so a failure prints readable dates rather than opaque values.
QString Text(TDate date) { return QString::fromStdString(DateToText(date)); }

// A shown calendar view over an empty document, with settings that are
// never saved.
struct TViewFixture {
    // The temporary folder is deleted with the fixture, so the settings file never outlives the
    // test.
    QTemporaryDir folder;
    TDocumentManager manager{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
    TCalendarConfiguration configuration{folder.filePath("morivo.ini").toStdString()};
    std::vector<std::string> reports;
    // The guard collects error reports instead of showing them; a test can then check that none
    // arose.
    TCommandGuard guard{[this](const std::string& report) { reports.push_back(report); }};
    // Members are destroyed in reverse order, so the view goes before the renderer it was built
    // on.
    std::unique_ptr<TCellRenderer> renderer;
    std::unique_ptr<TCalendarView> view;

    // The manager gets the configuration before any view is shown.
    TViewFixture() { manager.SetConfiguration(&configuration); }

    // Tabs for the months around `month`, the page of `month` shown.
    TCalendarView& Show(TDate month, TZoomRate zoom = {}) {
        // Each call builds a new renderer and view, discarding any earlier ones.
        renderer = std::make_unique<TCellRenderer>(manager, configuration, clWhite, clWhite);
        view = std::make_unique<TCalendarView>(*renderer, configuration, manager, guard);
        view->resize(700, 600);
        // Zoom is set before the tabs exist, so the first page is laid out with it.
        view->SetInitialZoom(zoom);
        view->CreateStartupTabs(month);
        // Shown before ShowCurrentTab so the grid lays out against its real viewport size.
        view->show();
        view->ShowCurrentTab();
        return *view;
    }
    TCalendarGrid& Grid() { return view->Grid(); }
    TMonthTabBar& Tabs() { return view->Tabs(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go straight to the grid widget, as when it has focus.
        QTest::keyClick(&Grid(), key, modifiers);
    }
    QStringList TabMonths() const {
        QStringList months;
        // Tab order, so comparisons also check that months stay sorted.
        for (TDate month : view->Tabs().Months()) months << Text(month);
        return months;
    }
};

}  // namespace

// Test object whose private slots each run as one case under QTEST_MAIN.
class CalendarGridTest : public QObject {
    Q_OBJECT
private slots:
    // ---- date arithmetic ----

    void rowCountFollowsTheRowsShownAndTheAddedWeeks() {
        struct Case { int rows, before, after, expected; };
        // With no added days, fewer than six rows give eight grid rows and six or more give rows +
        // 1; each seven added days adds a row, so {6, 14, 21} gives 7 + 2 + 3 = 12 and {3, 7, 7}
        // gives 8 + 2 = 10.
        const Case cases[] = {
            {1, 0, 0, 8}, {5, 0, 0, 8}, {6, 0, 0, 7}, {7, 0, 0, 8}, {12, 0, 0, 13}, {60, 0, 0, 61},
            {6, 7, 0, 8}, {6, 14, 21, 12}, {3, 7, 7, 10},
        };
        for (const Case& c : cases) {
            QCOMPARE(GridRowCount(c.rows, c.before, c.after), c.expected);
        }
    }

    void pageJumpsLeaveTheDisplayedMonth() {
        struct Case { TDate cursor, month, lastComplete; bool up; TDate expected; };
        const TDate march = Ymd(2024, 3, 1);
        const TDate marchEnd = Ymd(2024, 3, 31);
        const Case cases[] = {
            // Up from the month itself: four weeks back, five when that is still the month.
            {Ymd(2024, 3, 5), march, marchEnd, true, Ymd(2024, 2, 6)},
            {Ymd(2024, 3, 30), march, marchEnd, true, Ymd(2024, 2, 24)},
            // Up from a day of the month before: four weeks, three when four reach another month.
            {Ymd(2024, 2, 29), march, marchEnd, true, Ymd(2024, 2, 1)},
            {Ymd(2024, 2, 28), march, marchEnd, true, Ymd(2024, 2, 7)},
            {Ymd(2024, 2, 25), march, marchEnd, true, Ymd(2024, 2, 4)},
            // Down up to the last complete month: four weeks, five when still the month.
            {Ymd(2024, 3, 26), march, marchEnd, false, Ymd(2024, 4, 23)},
            {Ymd(2024, 3, 2), march, marchEnd, false, Ymd(2024, 4, 6)},
            // Down beyond it: back by weeks into the cursor's own month.
            {Ymd(2024, 4, 3), march, marchEnd, false, Ymd(2024, 4, 24)},
        };
        for (const Case& c : cases) {
            // Page Down also needs the end of the last complete month shown, since jumps past it
            // turn back into the cursor's month.
            const TDate target = c.up ? PageUpJumpTarget(c.cursor, c.month)
                                      : PageDownJumpTarget(c.cursor, c.month, c.lastComplete);
            QCOMPARE(Text(target), Text(c.expected));
        }
        // A page whose last cell is 2024-04-06 has March as its last complete month.
        QCOMPARE(Text(LastCompleteMonthEnd(Ymd(2024, 4, 6))), QStringLiteral("2024/03/31"));
        // A month ending on the given day itself counts as complete.
        QCOMPARE(Text(LastCompleteMonthEnd(Ymd(2024, 3, 31))), QStringLiteral("2024/03/31"));
    }

    void adjacentTabTargetsKeepTheWeekdayAndItsOccurrence() {
        struct Case { TDate cursor, tab, other; bool previous; TDate expected; };
        const Case cases[] = {
            // Fifth Friday of March 2024 to the fourth Friday of April.
            {Ymd(2024, 3, 29), Ymd(2024, 3, 1), Ymd(2024, 4, 1), false, Ymd(2024, 4, 26)},
            // Second Tuesday of March 2024 to the second Tuesday of February.
            {Ymd(2024, 3, 12), Ymd(2024, 3, 1), Ymd(2024, 2, 1), true, Ymd(2024, 2, 13)},
            // First Monday to the first Monday, months apart.
            {Ymd(2024, 3, 4), Ymd(2024, 3, 1), Ymd(2024, 6, 1), false, Ymd(2024, 6, 3)},
            {Ymd(2024, 3, 4), Ymd(2024, 3, 1), Ymd(2023, 11, 1), true, Ymd(2023, 11, 6)},
            // A cursor on a day of the month before counts a week later.
            {Ymd(2024, 2, 27), Ymd(2024, 3, 1), Ymd(2024, 4, 1), false, Ymd(2024, 4, 2)},
            // A fifth occurrence going back stays the last one when the month has five.
            {Ymd(2024, 3, 29), Ymd(2024, 3, 1), Ymd(2023, 12, 1), true, Ymd(2023, 12, 29)},
        };
        for (const Case& c : cases) {
            const TDate target = c.previous ? PreviousTabTarget(c.cursor, c.tab, c.other)
                                            : NextTabTarget(c.cursor, c.tab, c.other);
            QCOMPARE(Text(target), Text(c.expected));
            // Adding 7 never changes the weekday, so this checks that every target keeps the
            // cursor's weekday.
            QCOMPARE(target.DayOfWeek(), (c.cursor < c.tab ? c.cursor + 7 : c.cursor).DayOfWeek());
        }
    }

    void startupTabsFromDefaultsAndFromTheSavedList() {
        TCalendarConfiguration configuration("unused.ini");
        const TDate today = Ymd(2024, 5, 17);
        // The default of one month before and three after, plus the current month, gives five tabs
        // with April first.
        TStartupTabs tabs = StartupTabs(configuration, today);  // one before, three after
        QCOMPARE(static_cast<int>(tabs.Months.size()), 5);
        QCOMPARE(Text(tabs.Months.front()), QStringLiteral("2024/04/01"));
        QCOMPARE(Text(tabs.Months[static_cast<std::size_t>(tabs.Current)]), QStringLiteral("2024/05/01"));

        // Clamped to 12 before and none after, giving 13 tabs with the current month last, at
        // index 12.
        configuration.DefaultMonthTabBefore = 40;  // out of range: at most 12
        configuration.DefaultMonthTabAfter = 0;
        tabs = StartupTabs(configuration, today);
        QCOMPARE(static_cast<int>(tabs.Months.size()), 13);
        QCOMPARE(tabs.Current, 12);

        configuration.MonthTabSave = true;
        configuration.MonthTabAutoClose = true;
        // Unparsable entries are dropped and two days of July give one tab; with auto-close, March
        // goes while April stays.
        configuration.MonthTabs = {"2024/07/15", "2024/03/01", "nonsense", "2024/04/30", "2024/07/01"};
        tabs = StartupTabs(configuration, today);
        QCOMPARE(static_cast<int>(tabs.Months.size()), 2);  // March closed, July once
        QCOMPARE(Text(tabs.Months[0]), QStringLiteral("2024/04/01"));
        QCOMPARE(tabs.Current, 0);  // no tab of May: the first

        // When every saved entry is dropped, the current month becomes the only tab.
        configuration.MonthTabs = {"2023/01/01"};
        tabs = StartupTabs(configuration, today);
        QCOMPARE(static_cast<int>(tabs.Months.size()), 1);
        QCOMPARE(Text(tabs.Months[0]), QStringLiteral("2024/05/01"));

        configuration.MonthTabSave = false;
        configuration.DefaultMonthTabBefore = 3;
        // Three months before February 1980 would reach 1979; the list starts at January 1980 and
        // the current index moves with it.
        tabs = StartupTabs(configuration, Ymd(1980, 2, 10));  // months before 1980 do not exist
        QCOMPARE(Text(tabs.Months.front()), QStringLiteral("1980/01/01"));
        QCOMPARE(Text(tabs.Months[static_cast<std::size_t>(tabs.Current)]), QStringLiteral("1980/02/01"));
    }

    void zoomTexts() {
        struct RowsCase { const char* text; int current; int expected; };
        // A trailing 週 is ignored, numbers clamp to 1..60, and text without a number keeps the
        // current value.
        const RowsCase rows[] = {{"12週", 6, 12}, {"3", 6, 3}, {"0", 6, 1}, {"99週", 6, 60}, {"週", 4, 4},
                                 {"x", 5, 5}, {"", 5, 5}, {"-2", 5, 1}};
        for (const RowsCase& c : rows) QCOMPARE(ParseZoomRowsText(c.text, c.current), c.expected);
        QCOMPARE(ParseZoomColumnsText("3日", 7), 3);
        // Eight columns yield seven.
        QCOMPARE(ParseZoomColumnsText("8", 7), 7);
        QCOMPARE(ParseZoomColumnsText("", 5), 5);
        QCOMPARE(QString::fromStdString(ZoomPresetCaption(TZoomRate{6, 7})), QStringLiteral("7日x6週"));
        QCOMPARE(QString::fromStdString(MonthTabCaption(Ymd(2024, 4, 1), 2024)), QStringLiteral("4月"));
        // A tab of the present year shows the month alone; another year adds the year.
        QCOMPARE(QString::fromStdString(MonthTabCaption(Ymd(2023, 12, 1), 2024)), QStringLiteral("2023年12月"));
    }

    // ---- the grid ----

    void monthStartingOnTheFirstWeekdayBeginsInRowTwo() {
        TViewFixture f;
        // Row 0 is the header; a month starting on the first weekday puts its first week in row 2,
        // leaving row 1 for the week before.
        f.Show(Ymd(2023, 1, 1));  // a Sunday
        QCOMPARE(Text(f.Grid().DateOfCell(0, 2)), QStringLiteral("2023/01/01"));
        QCOMPARE(Text(f.Grid().DateOfCell(0, 1)), QStringLiteral("2022/12/25"));
        QCOMPARE(f.Grid().RowCount(), 7);

        TViewFixture monday;
        monday.configuration.StartFromMonday = true;
        monday.configuration.SelectDayWithoutMovePageIfVisible = true;
        monday.Show(Ymd(2024, 1, 1));  // a Monday
        QCOMPARE(Text(monday.Grid().DateOfCell(0, 2)), QStringLiteral("2024/01/01"));
        // With SelectDayWithoutMovePageIfVisible, a date already on the page moves the cursor
        // only, keeping January displayed.
        monday.view->GoToDate(Ymd(2023, 12, 27), false, true);
        // TGridCell is {column, row}: Wednesday 27 December is column 2 of row 1 in a Monday-first
        // week.
        QCOMPARE(monday.Grid().Cursor(), (TGridCell{2, 1}));
        QCOMPARE(Text(monday.Grid().CursorDate()), QStringLiteral("2023/12/27"));
        QCOMPARE(Text(monday.Grid().DisplayedMonth()), QStringLiteral("2024/01/01"));
    }

    void goToDateSwitchesOrInsertsTabsInMonthOrder() {
        TViewFixture f;
        f.Show(Ymd(2024, 5, 1));
        QCOMPARE(f.TabMonths(), (QStringList{"2024/04/01", "2024/05/01", "2024/06/01", "2024/07/01", "2024/08/01"}));
        f.view->GoToDate(Ymd(2024, 7, 19), false, true);
        QCOMPARE(f.Tabs().currentIndex(), 3);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/07/19"));

        // A month before every tab is inserted at the front and becomes current.
        f.view->GoToDate(Ymd(2023, 11, 3), false, true);
        QCOMPARE(f.TabMonths().front(), QStringLiteral("2023/11/01"));
        QCOMPARE(f.Tabs().currentIndex(), 0);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2023/11/03"));
        // Captions depend on the present year given here: another year shows with its year.
        f.Tabs().SetPresentYear(2024);
        QCOMPARE(f.Tabs().tabText(0), QStringLiteral("2023年11月"));
        QCOMPARE(f.Tabs().tabText(1), QStringLiteral("4月"));

        // June already has a tab, so nothing is added and the count stays six.
        f.view->GoToDate(Ymd(2024, 6, 2), false, true);  // between two tabs that exist
        QCOMPARE(f.Tabs().count(), 6);
        f.view->GoToDate(Ymd(2024, 10, 2), false, true);
        QCOMPARE(f.TabMonths().back(), QStringLiteral("2024/10/01"));

        const int tabs = f.Tabs().count();
        // Dates outside 1980..2099 are ignored: no tab is added and the cursor stays put.
        f.view->GoToDate(Ymd(1979, 12, 31), false, true);  // outside the span: nothing
        f.view->GoToDate(Ymd(2100, 1, 1), false, true);
        QCOMPARE(f.Tabs().count(), tabs);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/10/02"));
    }

    void tabsRememberTheirCursorCell() {
        TViewFixture f;
        f.Show(Ymd(2024, 5, 1));
        f.view->GoToDate(Ymd(2024, 5, 22), false, true);
        const TGridCell may = f.Grid().Cursor();
        f.Tabs().setCurrentIndex(2);  // June, never shown: today's cell or row 1, column 0
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/06/01"));
        // Cell {0, 1}: column 0 of the first week row.
        QCOMPARE(f.Grid().Cursor(), (TGridCell{0, 1}));
        f.Press(Qt::Key_Right);
        f.Tabs().setCurrentIndex(1);
        // Returning to May restores its own cursor cell, not June's.
        QCOMPARE(f.Grid().Cursor(), may);
        f.Tabs().setCurrentIndex(2);
        // June keeps the cell it reached by the Right key.
        QCOMPARE(f.Grid().Cursor(), (TGridCell{1, 1}));
    }

    void closingTabs() {
        TViewFixture f;
        f.configuration.DefaultMonthTabBefore = 0;
        f.configuration.DefaultMonthTabAfter = 0;
        f.Show(Ymd(2024, 5, 1));
        // Closing the last remaining tab is refused.
        f.Tabs().CloseMonthTab(0);  // the only tab stays
        QCOMPARE(f.Tabs().count(), 1);
        f.view->GoToDate(Ymd(2024, 6, 5), false, true);
        f.view->GoToDate(Ymd(2024, 7, 5), false, true);
        f.Tabs().setCurrentIndex(0);
        // The current tab closed, the tab taking its index becomes current and its month is shown.
        f.Tabs().CloseMonthTab(0);  // current first tab: the former second becomes current
        QCOMPARE(f.TabMonths(), (QStringList{"2024/06/01", "2024/07/01"}));
        QCOMPARE(f.Tabs().currentIndex(), 0);
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/06/01"));
        f.Tabs().CloseMonthTab(1);  // not current
        QCOMPARE(f.TabMonths(), QStringList{"2024/06/01"});
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/06/01"));
        // An index with no tab is ignored.
        f.Tabs().CloseMonthTab(5);  // no tab there
        QCOMPARE(f.Tabs().count(), 1);
    }

    void arrowsMoveWithinThePageAndBeyondIt() {
        TViewFixture f;
        f.Show(Ymd(2024, 5, 1));
        f.view->GoToDate(Ymd(2024, 5, 15), false, true);  // Wednesday, row 3
        f.Press(Qt::Key_Left);
        f.Press(Qt::Key_Up);
        // 15 May, left to 14, up a week to 7.
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/05/07"));
        // Without SelectDayWithoutMovePageIfVisible, a date of another month moves to that month's
        // page even though May's page shows it.
        f.view->GoToDate(Ymd(2024, 4, 28), false, true);  // the first cell of May's page
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/04/01"));
        f.view->GoToDate(Ymd(2024, 5, 1), false, true);
        f.Press(Qt::Key_Up);  // row 1 without extension: a week back, on April's page
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/04/24"));
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/04/01"));

        f.view->GoToDate(Ymd(2024, 5, 5), false, true);  // Sunday, column 0
        // Column 0 does not wrap to the row above unless CursorCanMoveAnotherRow is set.
        f.Press(Qt::Key_Left);  // stays without CursorCanMoveAnotherRow
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/05/05"));
        f.configuration.CursorCanMoveAnotherRow = true;
        f.Press(Qt::Key_Left);
        // With wrapping on, left from Sunday 5 May reaches Saturday 4 May at the end of the row
        // above.
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/05/04"));
        f.Press(Qt::Key_Right);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/05/05"));

        f.Grid().SetCursor(TGridCell{6, f.Grid().LastRow()});
        const TDate last = f.Grid().CursorDate();
        // Moving right from the last cell gives the next day, shown on the next month's page.
        f.Press(Qt::Key_Right);  // last cell: the next day, on the next page
        QCOMPARE(Text(f.Grid().CursorDate()), Text(last + 1));
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/06/01"));
    }

    void automaticExtensionAddsWeeksUntilTheTabChanges() {
        TViewFixture f;
        // With AutoExtendRows, moving past an edge row adds a week to the page instead of changing
        // page.
        f.configuration.AutoExtendRows = true;
        f.Show(Ymd(2024, 5, 1));
        f.view->GoToDate(Ymd(2024, 5, 1), false, true);
        QCOMPARE(f.Grid().Cursor().Row, 1);
        const int rows = f.Grid().RowCount();
        f.Press(Qt::Key_Up);
        // One week added above; the page still shows May.
        QCOMPARE(f.Grid().RowCount(), rows + 1);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/04/24"));
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/05/01"));

        f.view->GoToDate(Ymd(2024, 5, 15), false, true);
        // The week added above moved 15 May from row 3 to row 4.
        QCOMPARE(f.Grid().Cursor().Row, 4);
        f.Press(Qt::Key_PageUp);  // row 4: four weeks back exactly, the page extended
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/04/17"));
        // Four weeks back from row 4 passes the top, so more weeks are added and the cursor lands
        // in row 1.
        QCOMPARE(f.Grid().Cursor().Row, 1);

        f.Grid().SetCursor(TGridCell{3, f.Grid().LastRow()});
        const TDate bottom = f.Grid().CursorDate();
        f.Press(Qt::Key_Down);
        // Down from the last row adds a week below; the cursor stays in the last row and remains
        // visible.
        QCOMPARE(Text(f.Grid().CursorDate()), Text(bottom + 7));
        QCOMPARE(f.Grid().Cursor().Row, f.Grid().LastRow());
        QVERIFY(f.Grid().IsCellVisible(f.Grid().Cursor()));
        // Clip flags cover only the page rows; a row past the last is reported unclipped.
        QVERIFY(!f.Grid().IsClipped(0, f.Grid().LastRow() + 1));  // flags cover the rows of the page only

        f.Tabs().setCurrentIndex(2);
        // Leaving the tab and coming back drops every added week.
        f.Tabs().setCurrentIndex(1);
        QCOMPARE(f.Grid().RowCount(), rows);
        QCOMPARE(f.Grid().DaysAddedBefore(), 0);
        QCOMPARE(f.Grid().DaysAddedAfter(), 0);
    }

    void pageKeysWithoutExtension() {
        TViewFixture f;
        f.Show(Ymd(2024, 3, 1));
        f.view->GoToDate(Ymd(2024, 3, 27), false, true);  // row 5
        f.Press(Qt::Key_PageUp);
        // Row 5 up four weeks still lies on the page, so March stays displayed.
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/02/28"));  // within the page
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/03/01"));
        // From row 1 four weeks back leaves the page; the date is in February, so February's page
        // opens.
        f.Press(Qt::Key_PageUp);  // row 1, a day of February: to February's page
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/02/07"));
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/02/01"));
        f.view->GoToDate(Ymd(2024, 3, 2), false, true);
        // Keeps the column and moves to the last row, Saturday 6 April on March's page.
        f.Grid().SetCursor(TGridCell{f.Grid().Cursor().Column, f.Grid().LastRow()});  // Saturday 6 April
        // 6 April lies beyond March, the last complete month, so the jump goes back by weeks into
        // April.
        f.Press(Qt::Key_PageDown);  // beyond March, the last complete month: back into April
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/04/27"));
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/04/01"));
    }

    void controlPageKeysGoToTheNeighbourTabs() {
        TViewFixture f;
        f.Show(Ymd(2024, 3, 1));
        f.view->GoToDate(Ymd(2024, 3, 29), false, true);  // fifth Friday
        f.Press(Qt::Key_PageDown, Qt::ControlModifier);
        // Fifth Friday of March to the fourth of April, since April has no fifth.
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/04/26"));
        f.view->GoToDate(Ymd(2024, 3, 12), false, true);  // second Tuesday
        f.Press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/02/13"));
        // There is no tab before February, so the cursor stays.
        f.Press(Qt::Key_PageUp, Qt::ControlModifier);  // first tab: nothing
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/02/13"));
    }

    void wheelOnTheEdgeRowsTurnsTheWeek() {
        TViewFixture f;
        f.Show(Ymd(2024, 5, 1));
        f.view->GoToDate(Ymd(2024, 5, 8), false, true);
        const auto turn = [&](int delta) {
            const QPointF centre = f.Grid().viewport()->rect().center();
            // Sent to the viewport with a vertical angle delta; 120 is one notch, and a negative
            // delta moves a week forward.
            QWheelEvent wheel(centre, f.Grid().viewport()->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(f.Grid().viewport(), &wheel);
        };
        turn(-120);
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/05/15"));
        turn(60);
        // Half notches accumulate, so two of 60 move one week back.
        turn(60);  // two half notches are one
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/05/08"));
        f.view->GoToDate(Ymd(2024, 4, 30), false, true);
        f.Tabs().setCurrentIndex(1);
        // Tuesday 30 April, column 2 of row 1 on May's page.
        f.Grid().SetCursor(TGridCell{2, 1});
        // A week back from row 1 leaves the page, so April's page is shown.
        turn(120);  // row 1: the week before, on another page
        QCOMPARE(Text(f.Grid().CursorDate()), QStringLiteral("2024/04/23"));
        QCOMPARE(Text(f.Grid().DisplayedMonth()), QStringLiteral("2024/04/01"));
    }

    void zoomShowsFewerCellsAndScrollsToTheCursor() {
        TViewFixture f;
        // TZoomRate is {rows, columns}: two weeks by three days.
        f.Show(Ymd(2024, 5, 1), TZoomRate{2, 3});
        TCalendarGrid& grid = f.Grid();
        // Fewer than six weeks shown gives seven week rows plus the header.
        QCOMPARE(grid.RowCount(), 8);  // fewer than six weeks shown: seven week rows
        QVERIFY(grid.horizontalScrollBar()->isVisible() || grid.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
        // Each column takes a third of what remains of the viewport width after 3 pixels.
        QCOMPARE(grid.CellRect(0, 1).width(), (grid.viewport()->width() - 3) / 3);
        f.view->GoToDate(Ymd(2024, 5, 25), false, true);  // Saturday, row 4
        QVERIFY(grid.IsCellVisible(grid.Cursor()));
        // Centring column 6 among three visible would start at 6 − 1 = 5, but only seven columns
        // exist, so the start stops at 7 − 3 = 4.
        QCOMPARE(grid.FirstVisibleColumn(), 4);  // centred: column 6 - 3 / 2, as far as the grid goes
        f.Press(Qt::Key_Up);
        f.Press(Qt::Key_Up);
        QVERIFY(grid.IsCellVisible(grid.Cursor()));

        // With ZoomRateForEachPage, a zoom is stored for the shown month; any day of that month
        // finds it.
        f.configuration.ZoomRateForEachPage = true;
        f.view->ApplyZoom(TZoomRate{12, 7});
        QCOMPARE(grid.RowCount(), 13);
        QCOMPARE(f.configuration.GetMonthZoom(Ymd(2024, 5, 9)), (TZoomRate{12, 7}));
        f.Tabs().setCurrentIndex(2);  // June has no zoom of its own: the default
        QCOMPARE(grid.Zoom(), (TZoomRate{6, 7}));
        f.Tabs().setCurrentIndex(1);
        QCOMPARE(grid.Zoom(), (TZoomRate{12, 7}));
        f.view->ApplyZoom(TZoomRate{99, 0});
        // 99 rows clamp to 60 and 0 columns rise to 1.
        QCOMPARE(grid.Zoom(), (TZoomRate{60, 1}));
    }

    void cellsAndPointsMapBothWays() {
        TViewFixture f;
        f.Show(Ymd(2024, 5, 1));
        TCalendarGrid& grid = f.Grid();
        for (int row = 1; row <= grid.LastRow(); ++row) {
            for (int column = 0; column < TCalendarGrid::kColumnCount; ++column) {
                // Date and cell map to each other on every row of the page; row 0 is the header
                // and is skipped.
                QCOMPARE(grid.CellOfDate(grid.DateOfCell(column, row)), (TGridCell{column, row}));
                const QRect rect = grid.CellRect(column, row);
                QCOMPARE(grid.CellAt(rect.center()), std::optional<TGridCell>(TGridCell{column, row}));
            }
        }
        // A point in the header maps to no cell.
        QVERIFY(!grid.CellAt(QPoint(5, 5)));  // the header
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.CellRect(3, 2).center());
        QCOMPARE(grid.Cursor(), (TGridCell{3, 2}));
        // The grid's accessible description starts with the cursor's date.
        QVERIFY(grid.accessibleDescription().startsWith(QStringLiteral("2024年5月8日(水)")));
        // No error report arose from any of the calls above.
        QVERIFY(f.reports.empty());
    }

    void screenReadersSeeEveryDayCell() {
        TViewFixture f;
        // The memo is set before the view is shown, so the cell's description includes it.
        f.manager.MainDocument().SetMemoText(Ymd(2024, 5, 8), "打ち合わせ");
        f.Show(Ymd(2024, 5, 1));
        f.view->GoToDate(Ymd(2024, 5, 8), false, true);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&f.Grid());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        // Six weeks of seven days: the header has no accessible children.
        QCOMPARE(table->childCount(), 42);
        QAccessibleInterface* cell = table->focusChild();
        QVERIFY(cell);
        // The focused child is the cursor's cell, at column 3 of row 2.
        QCOMPARE(table->indexOfChild(cell), AccessibleCellIndex(3, 2));
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("2024年5月8日(水)"));
        QVERIFY(cell->text(QAccessible::Description).contains(QStringLiteral("打ち合わせ")));
        QVERIFY(cell->state().selected);
        QCOMPARE(cell->rect().size(), f.Grid().CellRect(3, 2).size());
        QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        QAccessibleInterface* first = table->child(0);
        // Child 0 is the first day cell, Sunday 28 April on May's page.
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("2024年4月28日(日)"));
        QVERIFY(!first->state().selected);
        // An index past the last cell yields no child.
        QVERIFY(!table->child(42));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::CalendarGridTest)
#include "CalendarGrid_test.moc"
