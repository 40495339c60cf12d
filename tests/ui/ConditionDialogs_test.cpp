// The property dialogs on their own: what Load shows and Store writes back
// for day conditions, logical nodes and series items, the limits of the
// number boxes, the controls each kind enables, and the selection dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

#include "config/CalendarConfiguration.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "series/SeriesItemList.h"
#include "ui/common/ColorBox.h"
#include "ui/common/DateField.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/DayConditionPropertyEditDialog.h"
#include "ui/editors/LogicalExprPropertyEditDialog.h"
#include "ui/editors/SeriesItemPropertyEditDialog.h"
#include "ui/editors/SeriesItemSelectDialog.h"
#include "EditorTestSupport.h"
#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"
#include "ServicesTestSupport.h"

namespace morivo {
namespace {

// Builds the day-condition dialog over a configuration, the shipped holiday list, two series items
// named A and B, and a scripted asker that records what the dialog says.
struct TDialogFixture {
    TCalendarConfiguration configuration{std::string()};
    TDocumentManager manager{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
    TSeriesItemList items;
    TScriptedAsker asker;
    // Declared after configuration, manager and asker: members are built in declaration order, and
    // the dialog is handed those three when it is built.
    TfrmDayConditionPropertyEditDialog dialog{configuration, manager, asker};

    TDialogFixture() {
        items.AddNew()->SetName("A");
        items.AddNew()->SetName("B");
        // This order fixes the reference list rows: A is row 0 and B is row 1.
        dialog.SetReferenceChoices({{"A", items.GetItem(0)}, {"B", items.GetItem(1)}});
    }
    template <class T>
    T& Control(const char* name) const { return Child<T>(dialog, name); }
    // Loads the node, stores it into a fresh one and returns that.
    std::unique_ptr<TDayConditionNode> RoundTrip(const TDayConditionNode& node) {
        // Storing into a fresh node means a field the dialog did not write would show the node's
        // default, not the loaded value.
        dialog.Load(&node);
        auto stored = std::make_unique<TDayConditionNode>();
        dialog.Store(*stored);
        return stored;
    }
};

class ConditionDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void referenceDistanceShowsDirectionAndSize() {
        TDialogFixture f;
        // The signed distance is split into a direction box and an unsigned size box, then joined
        // again on Store: -2 shows 前 and 2, 0 shows 前 and 0, and 5 shows 後 and 5.
        const struct {
            int delta;
            const char* kind;
            int shown;
        } cases[] = {{-2, "前", 2}, {0, "前", 0}, {5, "後", 5}};
        for (const auto& c : cases) {
            TDayConditionNode node;
            // Kind 3 refers to another series item, here B.
            node.SetKind(3);
            node.SetReferItem(f.items.GetItem(1));
            node.SetReferItemDelta(c.delta);
            const auto stored = f.RoundTrip(node);
            QCOMPARE(f.Control<QComboBox>("OtherSeriesRefDiffKindBox").currentText(), QString::fromUtf8(c.kind));
            QCOMPARE(f.Control<QSpinBox>("OtherSeriesRefDiffBox").value(), c.shown);
            // Row 1, because B was the second reference choice.
            QCOMPARE(f.Control<QListWidget>("OtherSeriesRefListBox").currentRow(), 1);
            QCOMPARE(stored->ReferItemDelta(), c.delta);
            QCOMPARE(stored->ReferItem(), f.items.GetItem(1));
            QCOMPARE(stored->Kind(), 3);
        }
    }

    void numberBoxesOfferOnlyTheirRanges() {
        TDialogFixture f;
        TDayConditionNode node;
        node.SetKind(4);
        // Both values lie outside the boxes' ranges: 5000 comes back as the maximum 999, 0 as the
        // minimum 1, and -300 as -99, its size cut to 99 with the direction kept.
        node.SetDayCount(5000);
        node.SetReferItemDelta(-300);
        QCOMPARE(f.RoundTrip(node)->DayCount(), 999);
        node.SetDayCount(0);
        QCOMPARE(f.RoundTrip(node)->DayCount(), 1);
        node.SetKind(3);
        QCOMPARE(f.RoundTrip(node)->ReferItemDelta(), -99);
    }

    void storeWritesEveryControlWhateverTheKind() {
        TDialogFixture f;
        TDayConditionNode node;
        node.SetKind(2);
        node.SetMonthText("4-6");
        node.SetBiweekBaseDate(Ymd(2024, 4, 1));
        node.SetWeekday(3, true);
        // Holiday handling 4 goes into the week list, the one a biweekly rule uses.
        node.SetHolidayHandling(4);
        node.SetUserDefinedHoliday(true);
        node.SetRangeStartEnabled(true);
        node.SetRangeStart(Ymd(2024, 1, 1));
        node.SetDisabled(true);
        f.dialog.Load(&node);
        QVERIFY(f.Control<QRadioButton>("RadioBiweekCondition").isChecked());
        QVERIFY(f.Control<QDateEdit>("BiweekBaseDate").isEnabled());
        // The week-count box belongs to the weekly rule only, so it is off for a biweekly one.
        QVERIFY(!f.Control<QComboBox>("WeekCountMethodBox").isEnabled());
        QCOMPARE(f.Control<QComboBox>("HolidayHandlingForWeek").currentIndex(), 4);
        // The user switches to a day rule: the biweekly date and the other
        // disabled controls are stored all the same.
        f.Control<QRadioButton>("RadioDayCondition").click();
        QVERIFY(!f.Control<QDateEdit>("BiweekBaseDate").isEnabled());
        f.Control<QLineEdit>("DayBox").setText("10");
        // A day rule reads its holiday handling from its own list, so Store gives 7, not the 4
        // still held in the week list.
        f.Control<QComboBox>("HolidayHandlingForDay").setCurrentIndex(7);
        TDayConditionNode stored;
        f.dialog.Store(stored);
        QCOMPARE(stored.Kind(), 0);
        QCOMPARE(stored.GetDayText(), std::string("10"));
        QCOMPARE(stored.GetMonthText(), std::string("4-6"));
        QCOMPARE(stored.BiweekBaseDate(), Ymd(2024, 4, 1));
        // Neither value was set on the node; Store writes what the day-count and distance boxes
        // hold, 2 and 1.
        QCOMPARE(stored.DayCount(), 2);
        QCOMPARE(stored.ReferItemDelta(), 1);
        QCOMPARE(stored.HolidayHandling(), 7);
        // Weekday 3, set on the node, survives; weekday 2 was never set.
        QVERIFY(stored.GetWeekday(3) && !stored.GetWeekday(2));
        QVERIFY(stored.UserDefinedHoliday() && stored.Disabled() && stored.RangeStartEnabled());
        QCOMPARE(stored.RangeStart(), Ymd(2024, 1, 1));
    }

    // Which controls take input and which holiday list shows, per kind.
    void eachKindEnablesItsControlsAndShowsItsHolidayList() {
        TDialogFixture f;
        const struct {
            const char* radio;
            int style;  // DayCountStyle entry
            const char* list;
            // The kind controls expected to be on; every other name in kindControls must be off.
            std::vector<const char*> enabled;
        } cases[] = {
            {"RadioDayCondition", 0, "HolidayHandlingForDay", {}},
            {"RadioWeekCondition", 0, "HolidayHandlingForWeek", {"WeekCountMethodBox"}},
            {"RadioBiweekCondition", 0, "HolidayHandlingForWeek", {"BiweekBaseDate"}},
            {"RadioDayCountCondition", 0, "HolidayHandlingForRefer", {"DayCountBaseDate", "DayCountBox", "DayCountStyle"}},
            {"RadioDayCountCondition", 1, "HolidayHandlingForDay", {"DayCountBaseDate", "DayCountBox", "DayCountStyle"}},
            {"RadioOtherSeriesRef", 0, "HolidayHandlingForRefer",
             {"OtherSeriesRefListBox", "OtherSeriesRefDiffBox", "OtherSeriesRefDiffKindBox"}},
        };
        // Each control here belongs to one kind, and the loop checks each against the case's
        // enabled list.
        const std::vector<const char*> kindControls{"WeekCountMethodBox", "BiweekBaseDate", "DayCountBaseDate",
                                                    "DayCountBox", "DayCountStyle", "OtherSeriesRefListBox",
                                                    "OtherSeriesRefDiffBox", "OtherSeriesRefDiffKindBox"};
        // Starts from a new condition, so no node's values decide the state.
        f.dialog.Load(nullptr);
        for (const auto& c : cases) {
            f.Control<QRadioButton>(c.radio).click();
            // Style 1 moves a day-count rule from the refer holiday list to the day list, as the
            // fifth case expects.
            f.Control<QComboBox>("DayCountStyle").setCurrentIndex(c.style);
            QCOMPARE(f.Control<QStackedWidget>("HolidayHandlingPlace").currentWidget()->objectName(), QString(c.list));
            for (const char* control : kindControls) {
                // Comparing two const char* with == would compare addresses; string_view compares
                // the characters.
                const bool expected = std::find(c.enabled.begin(), c.enabled.end(), std::string_view(control)) !=
                                      c.enabled.end();
                QVERIFY2(f.Control<QWidget>(control).isEnabled() == expected, control);
            }
            // The month and week text boxes stay on for every kind.
            QVERIFY(f.Control<QLineEdit>("MonthBox").isEnabled());
            QVERIFY(f.Control<QLineEdit>("WeekBox").isEnabled());
        }
    }

    void aNewConditionKeepsTheCountingStyleChosenBefore() {
        TDialogFixture f;
        TDayConditionNode node;
        node.SetKind(3);
        node.SetHolidayHandling(2);
        f.dialog.Load(&node);
        // Load with nullptr starts a new condition but keeps the holiday handling picked in the
        // refer list by the previous load.
        f.dialog.Load(nullptr);
        QCOMPARE(f.Control<QComboBox>("HolidayHandlingForRefer").currentIndex(), 2);
        // This is the OK caption for a new condition; a loaded node shows 更新, as the logical-node
        // test checks.
        QCOMPARE(f.Control<QPushButton>("OKBtn").text(), QStringLiteral("追加"));
        QVERIFY(f.Control<QRadioButton>("RadioDayCondition").isChecked());
        QCOMPARE(f.Control<QSpinBox>("DayCountBox").value(), 2);
        // The default range spans the current year, worked out here the same way so the check
        // holds whatever day it runs.
        QCOMPARE(f.Control<QDateEdit>("RangeStart").date(), QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(f.Control<QDateEdit>("RangeEnd").date(), QDate(QDate::currentDate().year(), 12, 31));
        QVERIFY(!f.Control<QCheckBox>("ConstrainedByRangeStart").isChecked());
    }

    // The dates as written reach the node; OK waits while one is no date.
    void typedRangeDatesReachTheConditionAsWritten() {
        TDialogFixture f;
        TDayConditionNode node;
        node.SetKind(4);
        f.dialog.Load(&node);
        int result = -1;
        WhenDialogOpens("frmDayConditionPropertyEditDialog", [&](QDialog& dialog) {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Three ways of entering text are covered: key presses, an input-method commit with
            // full-width digits and 年月日, and later the paste menu.
            test::ReplaceText(Child<TDateField>(dialog, "DayCountBaseDate"), "2025/03/15", test::TEntry::Keys);
            test::ReplaceText(Child<TDateField>(dialog, "RangeStart"), "２０２５年４月１日", test::TEntry::InputMethod);
            test::ReplaceText(Child<TDateField>(dialog, "RangeEnd"), "2026/02/30", test::TEntry::Keys);
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
            // An impossible date keeps the dialog open, with one message that quotes the text as
            // typed.
            QVERIFY(dialog.isVisible());
            QCOMPARE(f.asker.Messages.size(), std::size_t{1});
            QCOMPARE(f.asker.Messages.front().Text, QStringLiteral("「2026/02/30」は日付として認識できません．"));
            test::ReplaceText(Child<TDateField>(dialog, "RangeEnd"), "2026年2月28日", test::TEntry::PasteMenu);
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        // exec blocks until the dialog closes, so the handler registered above does the typing
        // while it runs.
        result = f.dialog.exec();
        QCOMPARE(result, int(QDialog::Accepted));
        TDayConditionNode stored;
        f.dialog.Store(stored);
        QCOMPARE(stored.DayCountBaseDate(), Ymd(2025, 3, 15));
        QCOMPARE(stored.RangeStart(), Ymd(2025, 4, 1));
        QCOMPARE(stored.RangeEnd(), Ymd(2026, 2, 28));
        // Store raised no message of its own.
        QCOMPARE(f.asker.Messages.size(), std::size_t{1});
    }

    void logicalNodeDialogLoadsAndStoresModeAndSwitch() {
        TfrmLogicalExprPropertyEditDialog dialog;
        TLogicalExprNode node;
        node.SetMode(2);
        node.SetDisabled(true);
        dialog.Load(&node);
        // Mode and combo index match: 2 on Load here, and 1 on Store below.
        QCOMPARE(Child<QComboBox>(dialog, "LogicalExprBox").currentIndex(), 2);
        QCOMPARE(Child<QPushButton>(dialog, "OKBtn").text(), QStringLiteral("更新"));
        Child<QComboBox>(dialog, "LogicalExprBox").setCurrentIndex(1);
        TLogicalExprNode stored;
        dialog.Store(stored);
        QCOMPARE(stored.Mode(), 1);
        // The disabled flag comes back without anyone touching its check box.
        QVERIFY(stored.Disabled());
        // A new node resets both controls.
        dialog.Load(nullptr);
        QCOMPARE(Child<QComboBox>(dialog, "LogicalExprBox").currentIndex(), 0);
        QVERIFY(!Child<QCheckBox>(dialog, "ConditionDisabled").isChecked());
    }

    void itemDialogStoresWhatIsShownEvenAnEmptyName() {
        TCalendarConfiguration configuration{std::string()};
        TDocumentManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        TScriptedAsker asker;
        TfrmSeriesItemPropertyEditDialog dialog(configuration, manager, asker);
        TSeriesItem item;
        item.SetName("誕生日");
        // The colour is given but switched off; the box shows it all the same, and Store keeps it.
        item.SetHasColor(false);
        item.SetColor(clRed);
        item.SetHasBaseDate(true);
        item.SetBaseDate(Ymd(2000, 4, 1));
        dialog.Load(&item);
        QCOMPARE(Child<QDateEdit>(dialog, "BaseDatePicker").date(), QDate(2000, 4, 1));
        QCOMPARE(Child<TColorBox>(dialog, "FontColorBox").Color(), clRed);
        Child<QLineEdit>(dialog, "SeriesItemNameBox").clear();
        Child<QCheckBox>(dialog, "SpecifyBaseDateCheck").setChecked(false);
        TSeriesItem stored;
        dialog.Store(stored);
        // An emptied name is stored as it is, not refused.
        QCOMPARE(stored.Name(), std::string());
        QVERIFY(!stored.HasColor());
        QCOMPARE(stored.Color(), clRed);  // kept though not used
        QVERIFY(!stored.HasBaseDate());
        // The base date survives even though its check box was cleared.
        QCOMPARE(stored.BaseDate(), Ymd(2000, 4, 1));
    }

    void itemDialogTakesTheTypedBaseDateAsWritten() {
        TCalendarConfiguration configuration{std::string()};
        TDocumentManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        TScriptedAsker asker;
        TfrmSeriesItemPropertyEditDialog dialog(configuration, manager, asker);
        dialog.Load(nullptr);
        WhenDialogOpens("frmSeriesItemPropertyEditDialog", [&](QDialog& shown) {
            shown.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&shown));
            Child<QCheckBox>(shown, "SpecifyBaseDateCheck").setChecked(true);
            // Full-width digits and slashes, pasted with the key shortcut, are read as 2025-03-15.
            test::ReplaceText(Child<TDateField>(shown, "BaseDatePicker"), "２０２５／０３／１５", test::TEntry::PasteKey);
            QTest::keyClick(&Child<TDateField>(shown, "BaseDatePicker"), Qt::Key_Return);  // OK is the default
            QVERIFY(!shown.isVisible());
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        TSeriesItem stored;
        dialog.Store(stored);
        QVERIFY(stored.HasBaseDate());
        QCOMPARE(stored.BaseDate(), Ymd(2025, 3, 15));
        // No parse error was reported.
        QVERIFY(asker.Messages.empty());
    }

    void selectionDialogOffersANewItemAndRemembersTheChoice() {
        TScriptedAsker asker;
        TfrmSeriesItemSelectDialog dialog(asker);
        TSeriesItemList list;
        // An empty list returns nullptr with a message and opens no dialog, so the handler below
        // is set up only once items exist.
        QCOMPARE(dialog.SelectSeriesItem(list, false), nullptr);
        QCOMPARE(asker.Messages.back().Text, QStringLiteral("周期予定がありません．"));
        list.AddNew()->SetName("A");
        list.AddNew()->SetName("B");
        WhenDialogOpens("frmSeriesItemSelectDialog", [](QDialog& d) {
            // The first item is selected when the list opens.
            QCOMPARE(Child<QLineEdit>(d, "SelectedNameBox").text(), QStringLiteral("A"));
            Child<QListWidget>(d, "SeriesItemListBox").setCurrentRow(1);
            QCOMPARE(Child<QLineEdit>(d, "SelectedNameBox").text(), QStringLiteral("B"));
            QTest::mouseClick(&Child<QPushButton>(d, "SelectBtn"), Qt::LeftButton);
        });
        // SelectBtn returns the item of the current row, B.
        QCOMPARE(dialog.SelectSeriesItem(list, false), list.GetItem(1));
        WhenDialogOpens("frmSeriesItemSelectDialog", [](QDialog& d) {
            QCOMPARE(Child<QListWidget>(d, "SeriesItemListBox").currentRow(), 1);  // remembered
            QTest::mouseClick(&Child<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
        });
        // Cancel returns nullptr, and the list keeps its two items even with the second argument
        // true.
        QCOMPARE(dialog.SelectSeriesItem(list, true), nullptr);
        QCOMPARE(list.Count(), 2);
    }
};

}  // namespace
}  // namespace morivo

// QTEST_MAIN runs each private slot as a test under a QApplication; the moc include is needed for
// the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(morivo::ConditionDialogsTest)
#include "ConditionDialogs_test.moc"
