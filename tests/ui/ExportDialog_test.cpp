// The export dialog from the window: the range typed into its coupled
// boxes, the options ticked, the result copied to the clipboard or written
// to a file, and the output compared with the batch export's.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DialogTestSupport.h"
#include "WindowTestSupport.h"
#include "core/BatchExport.h"
#include "core/RangeItem.h"
#include "core/TodoItem.h"
#include "lib/Cp932Codec.h"
#include "ui/dialogs/ExportDialog.h"

namespace morivo {
namespace {

constexpr const char* kReadyText = "条件を指定して，上のボタンを押すと出力が実行されます．";

// A calendar around Golden Week 2008: holidays on 5/3..5/6, memos (one with
// a comma and a quote), a range item and a dated todo entry.
std::string WriteGoldenWeek(const TWindowFixture& f) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2008, 5, 1), "会議, 第2部\r\nit's");
    document.SetMemoText(Ymd(2008, 5, 7), "打ち合わせ");
    TRangeItemValues trip;
    trip.Title = "旅行";
    trip.StartDate = Ymd(2008, 5, 3);
    trip.EndDate = Ymd(2008, 5, 5);
    document.AddRangeItem(trip);
    document.TodoItems().Add(std::make_unique<TTodoItem>("5/2 申込", Ymd(2008, 4, 1)));
    document.SaveToFile(f.StdPath("gw.cal"));
    document.ReleaseWriteLock();
    return f.StdPath("gw.cal");
}

void TypeInto(QSpinBox& box, const QString& text) {
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), text);
}

void Click(QWidget& dialog, const char* button) {
    QTest::mouseClick(&ControlOf<QPushButton>(dialog, button), Qt::LeftButton);
}

bool InExportDialog(TWindowFixture& f, const std::function<void(TfrmExportDialog&)>& use) {
    return WithModalDialog<TfrmExportDialog>([&] { f.Action("mnuExport").trigger(); }, use);
}

}  // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT
private slots:
    void theRangeBoxesFollowEachOther() {
        TWindowFixture f;
        f.Start();
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            auto& start = ControlOf<QDateEdit>(dialog, "StartDatePicker");
            auto& end = ControlOf<QDateEdit>(dialog, "EndDatePicker");
            auto& days = ControlOf<QSpinBox>(dialog, "DaysInputBox");
            auto& difference = ControlOf<QSpinBox>(dialog, "DiffDaysInputBox");
            QCOMPARE(start.date(), QDate::currentDate());
            QCOMPARE(days.value(), 1);

            start.setDate(QDate(2008, 5, 1));
            TypeInto(days, QStringLiteral("7"));
            QCOMPARE(end.date(), QDate(2008, 5, 7));
            QCOMPARE(difference.value(), 6);

            TypeInto(days, QStringLiteral("-3"));
            QCOMPARE(end.date(), QDate(2008, 4, 28));
            QCOMPARE(days.value(), 4);
            QCOMPARE(difference.value(), -3);

            TypeInto(difference, QStringLiteral("10"));
            QCOMPARE(end.date(), QDate(2008, 5, 11));
            QCOMPARE(days.value(), 11);

            end.setDate(QDate(2008, 6, 1));
            QCOMPARE(days.value(), 32);
            QCOMPARE(difference.value(), 31);
        }));
    }

    void copiesTheSameTextTheBatchExportWrites() {
        TWindowFixture f;
        const std::string data = WriteGoldenWeek(f);
        f.Start(data);
        QVERIFY(f.Started());
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            QCOMPARE(ControlOf<QLabel>(dialog, "ResultLabel").text(), QString::fromUtf8(kReadyText));
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            TypeInto(ControlOf<QSpinBox>(dialog, "DaysInputBox"), QStringLiteral("7"));
            ControlOf<QComboBox>(dialog, "ExportStyle").setCurrentIndex(1);  // CSV形式
            ControlOf<QComboBox>(dialog, "OutputDateFormat").setCurrentIndex(5);  // 元号付き和暦
            for (const char* box : {"ExportWithRangeSeriesTodo", "ExportEmptyItem", "ExportWithDayName"})
                ControlOf<QCheckBox>(dialog, box).setChecked(true);
            Click(dialog, "btnCopyToClipboard");
            QCOMPARE(ControlOf<QLabel>(dialog, "ResultLabel").text(),
                     QStringLiteral("クリップボードへ7日分のデータを出力しました．"));
            QVERIFY(dialog.isVisible());  // open for further exports
        }));
        const std::string copied = QGuiApplication::clipboard()->text().toStdString();

        std::filesystem::copy_file(MORIVO_SHIPPED_DATA_DIR "/holidays.txt", f.StdPath("holidays.txt"));
        std::ostringstream errors;
        const std::string output = f.StdPath("batch.csv");
        const int status = RunBatchExport(f.Path(QString()).toStdString(),
                                          "i=" + data + ",o=" + output + ",r=2008/05/01-2008/05/07,f=csv,d=jgmd,m=AEN",
                                          errors);
        QCOMPARE(status, kBatchExportSucceeded);
        std::ifstream in(output, std::ios::binary);
        const std::string batch((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(copied.find("平成20年5月1日 (木),'会議, 第2部'") != std::string::npos);
        QVERIFY(copied.find("旅行") != std::string::npos);
        QCOMPARE(EncodeCp932(copied), batch);
    }

    void writesAFileAndRefusesTheDataFile() {
        TWindowFixture f;
        const std::string data = WriteGoldenWeek(f);
        f.Start(data);
        const QString output = f.Path("out.txt");
        // The third save dialog is cancelled: no name left.
        f.Asker().FileNames = {output, QString::fromStdString(data)};
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            ControlOf<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2008, 5, 7));
            auto& result = ControlOf<QLabel>(dialog, "ResultLabel");
            Click(dialog, "btnSaveToFile");
            QCOMPARE(result.text(), QStringLiteral("ファイルへ2日分のデータを出力しました．"));
            QCOMPARE(f.Asker().FileDialogs.back().Title, QStringLiteral("出力ファイルの指定"));

            Click(dialog, "btnSaveToFile");  // over the open data file: refused
            QCOMPARE(f.Asker().Messages.back().Kind, TMessageKind::Error);
            QCOMPARE(result.text(), QStringLiteral("ファイルへ2日分のデータを出力しました．"));

            Click(dialog, "btnSaveToFile");  // cancelled: nothing changes
            QCOMPARE(result.text(), QStringLiteral("ファイルへ2日分のデータを出力しました．"));
        }));
        std::ifstream in(output.toStdString(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QCOMPARE(bytes, EncodeCp932("2008/05/01\r\n会議, 第2部\r\nit's\r\n\r\n2008/05/07\r\n打ち合わせ\r\n"));
        TCalendarDocument reread;
        QVERIFY(reread.LoadFromFile(data));  // the data file is intact
    }

    void aCharacterTheFileCannotHoldIsNamedAndNothingIsWritten() {
        TWindowFixture f;
        f.Start();
        f.Document().SetMemoText(Ymd(2008, 5, 1), "晴れ😀");
        const QString output = f.Path("out.txt");
        std::ofstream(output.toStdString()) << "old";
        f.Asker().FileNames = {output};
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            ControlOf<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2008, 5, 1));
            Click(dialog, "btnSaveToFile");
        }));
        QVERIFY(f.MessageShown(QStringLiteral("ファイルに保存できない文字「😀」")));
        std::ifstream in(output.toStdString());
        std::string kept;
        in >> kept;
        QCOMPARE(kept, std::string("old"));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::ExportDialogTest)
#include "ExportDialog_test.moc"
