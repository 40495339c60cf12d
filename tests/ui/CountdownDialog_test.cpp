// The countdown dialog driven through its controls: the list commands,
// every field written into the countdown at once, the series item choice
// and the label of a series item that has gone.

#include "ui/dialogs/CountdownDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "DialogTestSupport.h"
#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"
#include "ServicesTestSupport.h"
#include "core/document/CountdownItem.h"
#include "series/SeriesItem.h"
#include "series/SeriesItemList.h"
#include "ui/common/DateField.h"
#include "ui/editors/SeriesItemSelectDialog.h"

namespace morivo {

using test::Click;

// Each test builds TfrmCountdown on a fresh services fixture, drives it with queued steps and then
// checks the document, which the dialog changes as the user edits, even though every run ends with
// reject.
class CountdownDialogTest : public QObject {
    Q_OBJECT
private:
    // Replaced in init before each test, so every test starts with a new document and asker.
    std::unique_ptr<TServicesFixture> f_;

    TCalendarDocument& Document() { return f_->Document(); }
    TScriptedAsker& Asker() { return f_->Asker(); }

    // Runs the dialog with `steps` done by the user, then closes it.
    void Run(TfrmCountdown& dialog, const std::function<void()>& steps) {
        // Execute blocks; the zero timer runs the steps inside its loop, and reject then closes
        // the dialog.
        QTimer::singleShot(0, &dialog, [&] {
            steps();
            dialog.reject();
        });
        dialog.Execute();
    }
    // Collects the countdown list's row texts from top to bottom.
    static QStringList Lines(const QWidget& dialog) {
        QStringList lines;
        const auto& list = ControlOf<QListWidget>(dialog, "CountdownList");
        for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
        return lines;
    }
    // Adds a countdown with only its target date set.
    void AddFixed(TDate target) {
        auto countdown = std::make_unique<TCountdownItem>();
        countdown->TargetDate = target;
        Document().AddCountdown(std::move(countdown));
    }

private slots:
    void init() {
        f_ = std::make_unique<TServicesFixture>();
    }

    void emptyDocumentThenNewCountdown() {
        TfrmCountdown dialog(f_->Services());
        Run(dialog, [&] {
            // With no countdown selected, the field group is off.
            QVERIFY(!ControlOf<QGroupBox>(dialog, "CounterGroup").isEnabled());
            Click(dialog, "btnAdd");
            QVERIFY(ControlOf<QGroupBox>(dialog, "CounterGroup").isEnabled());
            // A new countdown starts with limit 100, today's date and the fixed-date choice.
            QCOMPARE(ControlOf<QSpinBox>(dialog, "CountDownLimit").value(), 100);
            QCOMPARE(ControlOf<QDateEdit>(dialog, "DateTimePicker1").date(), QDate::currentDate());
            QVERIFY(ControlOf<QRadioButton>(dialog, "radioSpecifiedDate").isChecked());
        });
        QCOMPARE(Document().CountdownCount(), 1);
        // A countdown added through the dialog is in the document after reject.
        QCOMPARE(Document().GetCountdown(0).TargetDate, TDate::Today());
    }

    void everyFieldIsWrittenAtOnce() {
        AddFixed(Ymd(2030, 1, 1));
        TfrmCountdown dialog(f_->Services());
        Run(dialog, [&] {
            // A plain countdown's line is its date followed by the fixed suffix.
            QCOMPARE(Lines(dialog), QStringList{QStringLiteral("2030/01/01までの日数")});
            ControlOf<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate(2031, 5, 5));
            Click(dialog, "DisableCheck");
            ControlOf<QSpinBox>(dialog, "CountDownLimit").setValue(30);
            Click(dialog, "UseCaptionCheck");
            test::Type(dialog, "CaptionBox", QStringLiteral("旅行(%D)"));
            Click(dialog, "EveryYearCheck");
            // The caption's %D becomes the target date, and the disabled state adds (無効) to the
            // line.
            QCOMPARE(Lines(dialog), QStringList{QStringLiteral("旅行(2031/05/05)までの日数(無効)")});
        });
        // Every field reached the document, although the dialog was rejected.
        const TCountdownItem& countdown = Document().GetCountdown(0);
        QCOMPARE(countdown.TargetDate, Ymd(2031, 5, 5));
        QVERIFY(countdown.Disabled);
        QCOMPARE(countdown.Limit(), 30);
        QVERIFY(countdown.UseCaption);
        QCOMPARE(countdown.Caption, std::string("旅行(%D)"));
        QVERIFY(countdown.EveryYear);
    }

    void aTypedDateGoesIntoTheCountdownAsWrittenWhenTheFieldIsLeft() {
        AddFixed(Ymd(2030, 1, 1));
        TfrmCountdown dialog(f_->Services());
        Run(dialog, [&] {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto& field = ControlOf<TDateField>(dialog, "DateTimePicker1");
            test::ReplaceText(field, QStringLiteral("2031/3/5"), test::TEntry::Keys);
            // Leaving the field commits the typed date, and the list line shows it zero-padded as
            // 2031/03/05.
            QTest::keyClick(&field, Qt::Key_Tab);
            QCOMPARE(Lines(dialog), QStringList{QStringLiteral("2031/03/05までの日数")});

            // February 30 is no date: a message quotes the text as typed, and focus stays in the
            // field.
            test::ReplaceText(field, QStringLiteral("２０３１年２月３０日"), test::TEntry::InputMethod);
            QTest::keyClick(&field, Qt::Key_Tab);
            // QTRY_COMPARE keeps retrying until its timeout, so the check lets the event loop
            // deliver the message.
            QTRY_COMPARE(f_->Asker().Messages.size(), std::size_t{1});
            QCOMPARE(f_->Asker().Messages.front().Text, QStringLiteral("「２０３１年２月３０日」は日付として認識できません．"));
            QVERIFY(field.hasFocus());
        });
        // The refused text never replaced the last good date.
        QCOMPARE(Document().GetCountdown(0).TargetDate, Ymd(2031, 3, 5));
    }

    void duplicateMoveAndDelete() {
        AddFixed(Ymd(2030, 1, 1));
        AddFixed(Ymd(2031, 1, 1));
        TfrmCountdown dialog(f_->Services());
        Run(dialog, [&] {
            auto& list = ControlOf<QListWidget>(dialog, "CountdownList");
            QCOMPARE(list.currentRow(), 0);
            Click(dialog, "btnDup");  // a copy of 2030, appended and chosen
            QCOMPARE(list.currentRow(), 2);
            // The copy gets a date of its own, so the rows can be told apart.
            ControlOf<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate(2032, 1, 1));
            Click(dialog, "btnUp");
            Click(dialog, "btnUp");
            Click(dialog, "btnUp");  // at the top: nothing
            QCOMPARE(list.currentRow(), 0);
            QCOMPARE(Lines(dialog), (QStringList{"2032/01/01までの日数", "2030/01/01までの日数", "2031/01/01までの日数"}));
            Click(dialog, "btnDown");
            QCOMPARE(list.currentRow(), 1);

            // The two answers serve the two deletes in turn.
            Asker().Answers = {TAnswer::No, TAnswer::Yes};
            Click(dialog, "btnDelete");  // No: kept
            QCOMPARE(list.count(), 3);
            Click(dialog, "btnDelete");  // Yes: the line at the same place is chosen
            QCOMPARE(Asker().Questions.last(), QStringLiteral("「2032/01/01までの日数」を削除します．よろしいですか？"));
            QCOMPARE(Lines(dialog), (QStringList{"2030/01/01までの日数", "2031/01/01までの日数"}));
            // After row 1 of three is deleted, row 1 holds 2031, and the picker shows that date.
            QCOMPARE(list.currentRow(), 1);
            QCOMPARE(ControlOf<QDateEdit>(dialog, "DateTimePicker1").date(), QDate(2031, 1, 1));
        });
        QCOMPARE(Document().CountdownCount(), 2);
        // The document order follows the list after the moves and the delete.
        QCOMPARE(Document().GetCountdown(0).TargetDate, Ymd(2030, 1, 1));
        QCOMPARE(Document().GetCountdown(1).TargetDate, Ymd(2031, 1, 1));
    }

    void deletingTheOnlyCountdownLeavesNoSelection() {
        AddFixed(Ymd(2030, 1, 1));
        TfrmCountdown dialog(f_->Services());
        Run(dialog, [&] {
            Asker().Answers = {TAnswer::Yes};
            Click(dialog, "btnDelete");
            // With no row left, the selection is -1 and the fields are off.
            QCOMPARE(ControlOf<QListWidget>(dialog, "CountdownList").currentRow(), -1);
            QVERIFY(!ControlOf<QGroupBox>(dialog, "CounterGroup").isEnabled());
            Click(dialog, "btnDup");  // without a selection: nothing
        });
        QCOMPARE(Document().CountdownCount(), 0);
    }

    void seriesItemChosenThenDateChosen() {
        Document().SeriesItems().AddNew()->SetName("定例会");
        TSeriesItem* payday = Document().SeriesItems().AddNew();
        payday->SetName("給料日");
        AddFixed(Ymd(2030, 1, 1));
        TfrmCountdown dialog(f_->Services());
        // Opens the series item chooser with the button and hands the modal dialog to `choose`;
        // WithModalDialog's result is checked, so the chooser has to open.
        const auto chooseIn = [&](const std::function<void(QDialog&)>& choose) {
            QVERIFY(WithModalDialog<TfrmSeriesItemSelectDialog>([&] { Click(dialog, "btnSelectSeriesitem"); },
                                                               [&](QDialog& select) { choose(select); }));
        };
        Run(dialog, [&] {
            chooseIn([](QDialog& select) {
                auto& items = ControlOf<QListWidget>(select, "SeriesItemListBox");
                QCOMPARE(items.count(), 2);  // no entry for a new item
                items.setCurrentRow(1);
                Click(select, "SelectBtn");
            });
            // Choosing an item switches to the series choice and writes it into the countdown
            // straight away.
            QCOMPARE(ControlOf<QLabel>(dialog, "SelectedSeriesItemLabel").text(), QStringLiteral("給料日"));
            QVERIFY(ControlOf<QRadioButton>(dialog, "radioSpecifiedSeriesitem").isChecked());
            QVERIFY(Document().GetCountdown(0).UseSeriesItem);
            QCOMPARE(Document().GetCountdown(0).SeriesItem, payday);
            chooseIn([](QDialog& select) {
                ControlOf<QListWidget>(select, "SeriesItemListBox").setCurrentRow(0);
                Click(select, "CancelBtn");
            });
            QCOMPARE(Document().GetCountdown(0).SeriesItem, payday);  // cancelled: unchanged
            // Picking a date switches back to the fixed-date choice, which clears UseSeriesItem on
            // the stored countdown.
            ControlOf<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate(2030, 3, 3));
            QVERIFY(ControlOf<QRadioButton>(dialog, "radioSpecifiedDate").isChecked());
        });
        QVERIFY(!Document().GetCountdown(0).UseSeriesItem);
        QCOMPARE(Document().GetCountdown(0).TargetDate, Ymd(2030, 3, 3));
    }

    void labelOfADeletedSeriesItem() {
        TSeriesItem* payday = Document().SeriesItems().AddNew();
        payday->SetName("給料日");
        AddFixed(Ymd(2030, 1, 1));
        // Set on the document directly, before the dialog reads it.
        Document().GetCountdown(0).UseSeriesItem = true;
        Document().GetCountdown(0).SeriesItem = payday;
        // The same dialog object runs twice, and the second run shows the state changed in
        // between.
        TfrmCountdown dialog(f_->Services());
        Run(dialog, [&] {
            QCOMPARE(ControlOf<QLabel>(dialog, "SelectedSeriesItemLabel").text(), QStringLiteral("給料日"));
        });
        Document().SeriesItems().Delete(0);  // as the series item editor does
        // Clears countdown references to deleted series items, after which the label falls back to
        // kNoSeriesItemCaption.
        Document().DropLostSeriesReferences();
        Run(dialog, [&] {
            QCOMPARE(ControlOf<QLabel>(dialog, "SelectedSeriesItemLabel").text(),
                     QString::fromUtf8(TfrmCountdown::kNoSeriesItemCaption));
        });
    }
};

}  // namespace morivo

// QTEST_MAIN calls init before each private slot; the moc include is needed for the Q_OBJECT class
// declared in this .cpp.
QTEST_MAIN(morivo::CountdownDialogTest)
#include "CountdownDialog_test.moc"
