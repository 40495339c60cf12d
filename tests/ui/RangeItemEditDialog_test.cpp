// The range item editor as a user reaches it from a day's cell menu: a new
// item with its coupled length and difference boxes, the span and length
// checks, editing, duplicating and deleting, the line width box, the week
// start of its date pickers, and the items saved and read back.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "core/document/RangeItem.h"
#include "ui/common/ColorBox.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/RangeItemEditDialog.h"
#include "EditorTestSupport.h"
#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"
#include "ItemEditorsTestSupport.h"

namespace morivo {
namespace {

constexpr const char* kDialog = "frmRangeItemEditDialog";

struct TRangeFixture : TItemEditorsFixture {
    // Chooses the cell menu entry of the day whose caption starts so.
    void ChooseDayEntry(TDate date, const QString& caption) {
        QMenu menu;
        CellMenu().BuildDayMenu(menu, date);
        for (QAction* action : menu.actions()) {
            if (action->text().startsWith(caption)) {
                QVERIFY(action->isEnabled());
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no entry " + caption));
    }
    const TRangeItemList& Items() const { return Document().RangeItems(); }
};

void TypeInto(QSpinBox& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    TypeText(box, text);
}

void TypeInto(QLineEdit& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    TypeText(box, text);
}

QDate PickerDate(QDialog& dialog, const char* name) { return Child<QDateEdit>(dialog, name).date(); }

class RangeItemEditDialogTest : public QObject {
    Q_OBJECT
private slots:
    void aNewItemFromADayFollowsTheTypedLength() {
        TRangeFixture f;
        bool seen = false;
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            seen = true;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("期間予定の追加"));
            QVERIFY(!Child<QPushButton>(dialog, "OKBtn").isEnabled());
            QVERIFY(Child<QPushButton>(dialog, "DeleteBtn").isHidden());
            QCOMPARE(PickerDate(dialog, "EndDatePicker"), QDate(2010, 5, 10));
            QCOMPARE(Child<QSpinBox>(dialog, "DaysInputBox").value(), 1);
            TypeInto(Child<QSpinBox>(dialog, "DaysInputBox"), "7");
            QCOMPARE(PickerDate(dialog, "EndDatePicker"), QDate(2010, 5, 16));
            QCOMPARE(Child<QSpinBox>(dialog, "DiffDaysInputBox").value(), 6);
            TypeInto(Child<QLineEdit>(dialog, "TextInputBox"), "旅行");
            QVERIFY(Child<QPushButton>(dialog, "OKBtn").isEnabled());
            Child<QCheckBox>(dialog, "SkipSundayCheck").setChecked(true);
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        f.ChooseDayEntry(Ymd(2010, 5, 10), "新しい期間予定の追加");
        QVERIFY(seen);
        QCOMPARE(f.Items().Count(), 1);
        const TRangeItem& item = f.Items().GetItem(0);
        QCOMPARE(item.Title, std::string("旅行"));
        QCOMPARE(item.StartDate, Ymd(2010, 5, 10));
        QCOMPARE(item.EndDate, Ymd(2010, 5, 16));
        QVERIFY(item.IsDayTextColor);
        QCOMPARE(item.SkipDays, SkipWeekdayBit(1));
        QVERIFY(f.Document().Modified());
        QCOMPARE(f.Manager().GetRangeItems(Ymd(2010, 5, 13)).Count(), 1);
    }

    void typedDatesReachTheItemAsWrittenAndANonDateKeepsTheDialogOpen() {
        TRangeFixture f;
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            auto& start = Child<TDateField>(dialog, "StartDatePicker");
            auto& end = Child<TDateField>(dialog, "EndDatePicker");
            TypeInto(Child<QLineEdit>(dialog, "TextInputBox"), "出張");
            test::ReplaceText(start, "2025/03/15", test::TEntry::Keys);
            test::ReplaceText(end, "2026/02/30", test::TEntry::Keys);
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QVERIFY(f.MessageShown("「2026/02/30」は日付として認識できません．"));
            QCOMPARE(end.text(), QStringLiteral("2026/02/30"));
            QCOMPARE(start.text(), QStringLiteral("2025/03/15"));  // read again with the end at the next OK
            test::ReplaceText(end, "２０２５／０３／２０", test::TEntry::PasteKey);
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        f.ChooseDayEntry(Ymd(2010, 5, 10), "新しい期間予定の追加");
        QCOMPARE(f.Items().Count(), 1);
        QCOMPARE(f.Items().GetItem(0).StartDate, Ymd(2025, 3, 15));
        QCOMPARE(f.Items().GetItem(0).EndDate, Ymd(2025, 3, 20));
    }

    void aNegativeLengthPutsTheEndBeforeAndTheEarlierDateBecomesTheStart() {
        TRangeFixture f;
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            TypeInto(Child<QSpinBox>(dialog, "DaysInputBox"), "-3");
            QCOMPARE(PickerDate(dialog, "EndDatePicker"), QDate(2010, 5, 7));
            QCOMPARE(Child<QSpinBox>(dialog, "DaysInputBox").value(), 4);
            QCOMPARE(Child<QSpinBox>(dialog, "DiffDaysInputBox").value(), -3);
            TypeInto(Child<QSpinBox>(dialog, "DiffDaysInputBox"), "2");
            QCOMPARE(PickerDate(dialog, "EndDatePicker"), QDate(2010, 5, 12));
            QCOMPARE(Child<QSpinBox>(dialog, "DaysInputBox").value(), 3);
            TypeInto(Child<QSpinBox>(dialog, "DiffDaysInputBox"), "-3");
            TypeInto(Child<QLineEdit>(dialog, "TextInputBox"), "逆");
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        f.ChooseDayEntry(Ymd(2010, 5, 10), "新しい期間予定の追加");
        QCOMPARE(f.Items().Count(), 1);
        QCOMPARE(f.Items().GetItem(0).StartDate, Ymd(2010, 5, 7));
        QCOMPARE(f.Items().GetItem(0).EndDate, Ymd(2010, 5, 10));
    }

    void periodsLongerThan3660DaysOrOutsideTheSpanAreRefused() {
        TRangeFixture f;
        int result = -1;
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            TypeInto(Child<QLineEdit>(dialog, "TextInputBox"), "長い");
            Child<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2010, 1, 1));
            Child<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2020, 1, 10));
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QVERIFY(f.MessageShown(TfrmRangeItemEditDialog::kOutOfSpanMessage));
            f.Asker().Messages.clear();
            Child<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2099, 12, 30));
            Child<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2100, 1, 1));
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QVERIFY(f.MessageShown(TfrmRangeItemEditDialog::kOutOfSpanMessage));
            QTest::mouseClick(&Child<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
        });
        result = f.Host().RangeEditor().CreateRangeItemByDialog(Ymd(2010, 1, 1));
        QCOMPARE(result, int(TfrmRangeItemEditDialog::kCancelled));
        QCOMPARE(f.Items().Count(), 0);
        QVERIFY(!f.Document().Modified());
    }

    void editingDuplicatingAndDeletingAnItem() {
        TRangeFixture f;
        TRangeItemValues values;
        values.Title = "出張";
        values.StartDate = Ymd(2024, 5, 13);
        values.EndDate = Ymd(2024, 5, 15);
        values.LineColor = clRed;
        values.PenWidth = 3;
        values.PenStyleCode = 2;
        values.ArrowType = 2;
        values.SkipDays = SkipWeekdayBit(7) | kSkipHolidayBit;
        TRangeItem& original = f.Manager().NewRangeItem(values);

        // Duplicated, then accepted: the original stays, a copy with the shown values is added.
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("期間予定の編集"));
            QCOMPARE(Child<QLineEdit>(dialog, "PenWidthEdit").text(), QStringLiteral("3"));
            QCOMPARE(Child<TColorBox>(dialog, "LineColorBox").Color(), clRed);
            QVERIFY(Child<QCheckBox>(dialog, "SkipSaturdayCheck").isChecked());
            QCOMPARE(Child<QSpinBox>(dialog, "DaysInputBox").value(), 3);
            QTest::mouseClick(&Child<QPushButton>(dialog, "DupBtn"), Qt::LeftButton);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("複製された期間予定の追加"));
            QVERIFY(Child<QPushButton>(dialog, "DeleteBtn").isHidden());
            TypeInto(Child<QLineEdit>(dialog, "TextInputBox"), "出張2");
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        f.ChooseDayEntry(Ymd(2024, 5, 14), "出張 の修正");
        QCOMPARE(f.Items().Count(), 2);
        QCOMPARE(original.Title, std::string("出張"));
        const TRangeItem& copy = f.Items().GetItem(1);
        QCOMPARE(copy.Title, std::string("出張2"));
        QCOMPARE(copy.PenWidth, 3);
        QCOMPARE(copy.GetPenStyleCode(), 2);
        QCOMPARE(copy.ArrowType, 2);
        QCOMPARE(copy.SkipDays, values.SkipDays);

        // Edited: typed width 9 is shown as 5, the title changes in place.
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            TypeInto(Child<QLineEdit>(dialog, "PenWidthEdit"), "9");
            QCOMPARE(Child<QLineEdit>(dialog, "PenWidthEdit").text(), QStringLiteral("5"));
            TypeInto(Child<QLineEdit>(dialog, "TextInputBox"), "会議");
            QTest::mouseClick(&Child<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        f.ChooseDayEntry(Ymd(2024, 5, 14), "出張 の修正");
        QCOMPARE(original.Title, std::string("会議"));
        QCOMPARE(original.PenWidth, 5);

        // Deleted after the question.
        f.Asker().Answers.push_back(TAnswer::Ok);
        WhenDialogOpens(kDialog, [&](QDialog& dialog) {
            QTest::mouseClick(&Child<QPushButton>(dialog, "DeleteBtn"), Qt::LeftButton);
        });
        f.ChooseDayEntry(Ymd(2024, 5, 14), "会議 の修正");
        QCOMPARE(f.Asker().Questions.back(), QStringLiteral("この予定を削除します．よろしいですか？"));
        QCOMPARE(f.Items().Count(), 1);
        QCOMPARE(f.Items().GetItem(0).Title, std::string("出張2"));

        // Saved and read back unchanged.
        f.Document().SaveToFile(f.file);
        QVERIFY(!f.Document().Modified());
        TCalendarDocument reloaded;
        QVERIFY(reloaded.LoadFromFile(f.file));
        QCOMPARE(reloaded.RangeItems().Count(), 1);
        const TRangeItem& read = reloaded.RangeItems().GetItem(0);
        QCOMPARE(read.Title, std::string("出張2"));
        QCOMPARE(read.StartDate, Ymd(2024, 5, 13));
        QCOMPARE(read.EndDate, Ymd(2024, 5, 15));
        QCOMPARE(read.LineColor, clRed);
        QCOMPARE(read.PenWidth, 3);
        QCOMPARE(read.GetPenStyleCode(), 2);
        QCOMPARE(read.ArrowType, 2);
        QCOMPARE(read.SkipDays, values.SkipDays);
    }

    void widthTextIsClampedAsTyped() {
        const struct {
            const char* typed;
            const char* shown;
        } cases[] = {{"9", "5"}, {"a", "1"}, {"0", "1"}, {"-2", "1"}, {"3", "3"}, {"", "1"}, {"5", "5"}};
        for (const auto& c : cases) QCOMPARE(ClampedPenWidthText(c.typed), std::string(c.shown));
    }
};

}  // namespace
}  // namespace morivo

QTEST_MAIN(morivo::RangeItemEditDialogTest)
#include "RangeItemEditDialog_test.moc"
