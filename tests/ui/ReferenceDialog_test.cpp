// The reference dialog on the document manager's references: adding,
// switching off and on, releasing and reloading referenced files, and what
// the calendar shows after each.

#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "DialogTestSupport.h"
#include "ServicesTestSupport.h"
#include "core/references/DocumentReference.h"
#include "core/references/ReferenceList.h"
#include "ui/dialogs/ReferenceDialog.h"

namespace morivo {
namespace {

constexpr TDate kDay = TDate::FromYmd(2024, 5, 10);  // the day of WriteCalendar's memo

QTreeWidget& List(QWidget& dialog) { return ControlOf<QTreeWidget>(dialog, "ReferenceListView"); }

void Click(QWidget& dialog, const char* button) {
    QTest::mouseClick(&ControlOf<QPushButton>(dialog, button), Qt::LeftButton);
}

// The reference dialog as the window keeps it for the run, opened as
// often as the user chooses its entry.
struct TReferenceFixture : TServicesFixture {
    TfrmReferenceDialog dialog{Manager().References(), Asker(), &Parent()};

    // Opens the dialog and runs `use` in it; `use` may leave it open, it is
    // then closed as with the close box.
    bool InReferenceDialog(const std::function<void(TfrmReferenceDialog&)>& use) {
        return WithModalDialog<TfrmReferenceDialog>([&] { dialog.exec(); }, use);
    }
};

}  // namespace

class ReferenceDialogTest : public QObject {
    Q_OBJECT
private slots:
    void addUntickTickAndRefuseTheMainFile() {
        TReferenceFixture f;
        const std::string main = f.WriteCalendar("main.cal", "本体");
        const std::string other = f.WriteCalendar("other.cal", "参照メモ");
        QVERIFY(f.Open(main));

        f.Asker().FileNames = {QString::fromStdString(other)};
        QVERIFY(f.InReferenceDialog([&](TfrmReferenceDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("参照ファイルの設定"));
            Click(dialog, "AddBtn");
            QCOMPARE(List(dialog).topLevelItemCount(), 1);
            QTreeWidgetItem* row = List(dialog).topLevelItem(0);
            QCOMPARE(row->text(0), QStringLiteral("other.cal"));
            QCOMPARE(row->text(1), QString::fromStdString(other));
            QCOMPARE(row->checkState(0), Qt::Checked);
            dialog.accept();
        }));
        QVERIFY(f.DayDescription(kDay).contains(QStringLiteral("参照メモ")));
        const TDocumentReference* loaded = &f.Manager().References().At(0);

        // Unticked with the space bar: its memo leaves the calendar.
        QVERIFY(f.InReferenceDialog([&](TfrmReferenceDialog& dialog) {
            List(dialog).setFocus();
            List(dialog).setCurrentItem(List(dialog).topLevelItem(0));
            QTest::keyClick(&List(dialog), Qt::Key_Space);
            QCOMPARE(List(dialog).topLevelItem(0)->checkState(0), Qt::Unchecked);
            dialog.accept();
        }));
        QVERIFY(!f.Manager().References().At(0).Enabled());
        QVERIFY(!f.DayDescription(kDay).contains(QStringLiteral("参照メモ")));
        QVERIFY(f.DayDescription(kDay).contains(QStringLiteral("本体")));

        // Ticked again with the full-width space: back, from the same loaded file.
        QVERIFY(f.InReferenceDialog([&](TfrmReferenceDialog& dialog) {
            QCOMPARE(List(dialog).topLevelItem(0)->checkState(0), Qt::Unchecked);
            List(dialog).setFocus();
            List(dialog).setCurrentItem(List(dialog).topLevelItem(0));
            QKeyEvent fullWidthSpace(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x3000)));
            QApplication::sendEvent(&List(dialog), &fullWidthSpace);
            QCOMPARE(List(dialog).topLevelItem(0)->checkState(0), Qt::Checked);
            dialog.accept();
        }));
        QCOMPARE(&f.Manager().References().At(0), loaded);
        QVERIFY(f.DayDescription(kDay).contains(QStringLiteral("参照メモ")));

        // The main file and a file already referenced are refused.
        f.Asker().FileNames = {QString::fromStdString(main), QString::fromStdString(other)};
        QVERIFY(f.InReferenceDialog([&](TfrmReferenceDialog& dialog) {
            Click(dialog, "AddBtn");
            Click(dialog, "AddBtn");
            QCOMPARE(List(dialog).topLevelItemCount(), 1);
        }));
        QCOMPARE(f.Asker().Messages.size(), std::size_t{2});
        for (const TShownMessage& message : f.Asker().Messages) {
            QCOMPARE(message.Kind, TMessageKind::Information);
            QCOMPARE(message.Text, QString::fromUtf8(TfrmReferenceDialog::kRefusedText));
        }
        QCOMPARE(f.Manager().References().Count(), 1);
    }

    void releasingAsksAndRebuildsAtOnce() {
        TReferenceFixture f;
        const std::string other = f.WriteCalendar("other.cal", "参照メモ");
        f.Open(f.WriteCalendar("main.cal", "本体"));
        f.Manager().References().Add(other);
        f.Manager().References().Add(f.StdPath("gone.cal"));

        f.Asker().Answers = {TAnswer::Cancel, TAnswer::Ok};
        QVERIFY(f.InReferenceDialog([&](TfrmReferenceDialog& dialog) {
            QCOMPARE(List(dialog).topLevelItemCount(), 2);
            QCOMPARE(List(dialog).topLevelItem(1)->text(2), QStringLiteral("ファイルが見つかりません"));
            List(dialog).setCurrentItem(List(dialog).topLevelItem(0));
            Click(dialog, "DeleteBtn");  // cancelled
            QCOMPARE(f.Manager().References().Count(), 2);
            Click(dialog, "DeleteBtn");
            QCOMPARE(f.Asker().Questions.back(), QStringLiteral("other.cal への参照を解除します．よろしいですか？"));
            QCOMPARE(f.Manager().References().Count(), 1);
            // The merged view no longer holds the released file's memo.
            QCOMPARE(f.Manager().GetMemoItems(kDay).size(), std::size_t{1});
            QCOMPARE(List(dialog).topLevelItemCount(), 1);
            QCOMPARE(List(dialog).topLevelItem(0)->text(0), QStringLiteral("gone.cal"));
        }));
        QVERIFY(!f.DayDescription(kDay).contains(QStringLiteral("参照メモ")));
    }

    void reloadReadsTheFilesAgain() {
        TReferenceFixture f;
        f.Open(f.WriteCalendar("main.cal", "本体"));
        f.Manager().References().Add(f.StdPath("later.cal"));

        QVERIFY(f.InReferenceDialog([&](TfrmReferenceDialog& dialog) {
            QCOMPARE(List(dialog).topLevelItem(0)->text(2), QStringLiteral("ファイルが見つかりません"));
            f.WriteCalendar("later.cal", "後から");
            QTest::keyClick(&List(dialog), Qt::Key_F5);
            QCOMPARE(List(dialog).topLevelItem(0)->text(2), QString());
        }));
        QVERIFY(f.DayDescription(kDay).contains(QStringLiteral("後から")));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::ReferenceDialogTest)
#include "ReferenceDialog_test.moc"
