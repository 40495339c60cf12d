// The export dialog on the main document: the range typed into its coupled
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
#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"
#include "ServicesTestSupport.h"
#include "core/exchange/BatchExport.h"
#include "core/document/RangeItem.h"
#include "core/document/TodoItem.h"
#include "core/references/ReferenceList.h"
#include "lib/Cp932Codec.h"
#include "ui/common/DateField.h"
#include "ui/dialogs/ExportDialog.h"

namespace morivo {
namespace {

// The result label shows this text before any export has run.
// copiesTheSameTextTheBatchExportWrites checks that a freshly opened dialog starts with it.
constexpr const char* kReadyText = "条件を指定して，上のボタンを押すと出力が実行されます．";

// A calendar around Golden Week 2008: holidays on 5/3..5/6, memos (one with
// a comma and a quote), a range item and a dated todo entry.
std::string WriteGoldenWeek(const TServicesFixture& f) {
    // The document is built in memory and saved to a file. The fixture then opens that file as the
    // main document, and the batch export reads the same file.
    TCalendarDocument document;
    // The CRLF makes this memo two lines. The comma and the apostrophe exercise quoting in the CSV
    // and iCalendar outputs, seen later as the single-quoted CSV field and the backslash-escaped
    // SUMMARY.
    document.SetMemoText(Ymd(2008, 5, 1), "会議, 第2部\r\nit's");
    document.SetMemoText(Ymd(2008, 5, 7), "打ち合わせ");
    TRangeItemValues trip;
    trip.Title = "旅行";
    trip.StartDate = Ymd(2008, 5, 3);
    trip.EndDate = Ymd(2008, 5, 5);
    document.AddRangeItem(trip);
    document.TodoItems().Add(std::make_unique<TTodoItem>("5/2 申込", Ymd(2008, 4, 1)));
    document.SaveToFile(f.StdPath("gw.cal"));
    // The lock is released before the path is returned, because every caller opens the same file
    // again through f.Open.
    document.ReleaseWriteLock();
    return f.StdPath("gw.cal");
}

// selectAll comes first so the typed keys replace the box's value instead of being inserted into
// it. For example, a box holding 1 that is typed "7" ends at 7, not 17 or 71.
void TypeInto(QSpinBox& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
}

// Binary mode keeps CRLF pairs and CP932 bytes exactly as written. A file that cannot be opened
// yields an empty string, so a comparison against it fails visibly instead of throwing.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The batch export of the data file in the fixture's folder; its output.
std::string BatchExport(const TServicesFixture& f, const std::string& data, const std::string& options) {
    // The batch run is given the fixture folder, so the shipped holidays file is placed there
    // first. The exists check matters because copy_file with default options fails when the target
    // is already present, which would happen on a second call in one test.
    if (!std::filesystem::exists(f.StdPath("holidays.txt")))
        std::filesystem::copy_file(MORIVO_SHIPPED_DATA_DIR "/holidays.txt", f.StdPath("holidays.txt"));
    std::ostringstream errors;
    const std::string output = f.StdPath("batch.out");
    // The arguments form one comma-separated string: i= names the data file, o= names the output,
    // and the caller's options follow. For example, data "/t/gw.cal" with options "f=csv" gives
    // "i=/t/gw.cal,o=/t/batch.out,f=csv".
    const int status = RunBatchExport(f.Path(QString()).toStdString(), "i=" + data + ",o=" + output + "," + options,
                                      errors);
    // A failed run only warns. The output is still read, empty if nothing was written, so the
    // caller's QCOMPARE reports the mismatch.
    if (status != kBatchExportSucceeded) qWarning("batch export failed: %s", errors.str().c_str());
    return ReadBytes(output);
}

// An iCalendar text without its DTSTAMP lines, the time of the run.
std::string WithoutStamps(const std::string& ics) {
    // getline strips the '\n' and the loop adds it back to each kept line, so a CR before it
    // survives. Both sides of every comparison pass through this function, so they end alike.
    std::string kept;
    std::istringstream in(ics);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("DTSTAMP:")) kept += line + "\n";
    return kept;
}

// The dialog lives on this stack frame for the whole modal run. `use` is handed to
// WithModalDialog, whose result the tests check with QVERIFY.
bool InExportDialog(TServicesFixture& f, const std::function<void(TfrmExportDialog&)>& use) {
    TfrmExportDialog dialog(f.Services(), &f.Parent());
    return WithModalDialog<TfrmExportDialog>([&] { dialog.exec(); }, use);
}

}  // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The four boxes stay coupled. Days counts both ends, so 5/1..5/7 gives 7, while the
    // difference is end minus start, giving 6.
    void theRangeBoxesFollowEachOther() {
        TServicesFixture f;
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

            // A negative day count runs backwards from the start. -3 moves the end to 4/28, the
            // difference becomes -3, and days then shows the inclusive count 4/28..5/1, which is
            // 4.
            TypeInto(days, QStringLiteral("-3"));
            QCOMPARE(end.date(), QDate(2008, 4, 28));
            QCOMPARE(days.value(), 4);
            QCOMPARE(difference.value(), -3);

            // A difference of 10 from 5/1 gives an end of 5/11, counted inclusively as 11 days.
            TypeInto(difference, QStringLiteral("10"));
            QCOMPARE(end.date(), QDate(2008, 5, 11));
            QCOMPARE(days.value(), 11);

            // Moving the end date directly updates both boxes: 5/1 to 6/1 is 31 days apart and 32
            // days counted inclusively.
            end.setDate(QDate(2008, 6, 1));
            QCOMPARE(days.value(), 32);
            QCOMPARE(difference.value(), 31);
        }));
    }

    void exportsTheRangeAsTyped() {
        TServicesFixture f;
        QVERIFY(f.Open(WriteGoldenWeek(f)));
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            // The start arrives as full-width text through the input method and the end as ASCII
            // key presses. Both must be parsed by the time the export runs.
            test::ReplaceText(ControlOf<TDateField>(dialog, "StartDatePicker"), QStringLiteral("２００８年５月１日"),
                              test::TEntry::InputMethod);
            test::ReplaceText(ControlOf<TDateField>(dialog, "EndDatePicker"), QStringLiteral("2008/5/7"),
                              test::TEntry::Keys);
            test::Click(dialog, "btnCopyToClipboard");  // the click takes the keyboard from the field
            // A value of 7 shows that both typed dates were taken before the copy ran.
            QCOMPARE(ControlOf<QSpinBox>(dialog, "DaysInputBox").value(), 7);
            // Only 5/1 and 5/7 carry memos in the range, so the label reports 2 days, not 7.
            QCOMPARE(ControlOf<QLabel>(dialog, "ResultLabel").text(),
                     QStringLiteral("クリップボードへ2日分のデータを出力しました．"));
        }));
        // Each day with a memo gives its date line and its memo lines, with a blank line between
        // days, all ending in CRLF.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("2008/05/01\r\n会議, 第2部\r\nit's\r\n\r\n2008/05/07\r\n打ち合わせ\r\n"));
        // An empty message list shows that the copy raised no message box.
        QVERIFY(f.Asker().Messages.empty());
    }

    void copiesTheSameTextTheBatchExportWrites() {
        TServicesFixture f;
        const std::string data = WriteGoldenWeek(f);
        QVERIFY(f.Open(data));
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            QCOMPARE(ControlOf<QLabel>(dialog, "ResultLabel").text(), QString::fromUtf8(kReadyText));
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            TypeInto(ControlOf<QSpinBox>(dialog, "DaysInputBox"), QStringLiteral("7"));
            ControlOf<QComboBox>(dialog, "ExportStyle").setCurrentIndex(1);  // CSV形式
            ControlOf<QComboBox>(dialog, "OutputDateFormat").setCurrentIndex(5);  // 元号付き和暦
            for (const char* box : {"ExportWithRangeSeriesTodo", "ExportEmptyItem", "ExportWithDayName"})
                ControlOf<QCheckBox>(dialog, box).setChecked(true);
            test::Click(dialog, "btnCopyToClipboard");
            QCOMPARE(ControlOf<QLabel>(dialog, "ResultLabel").text(),
                     QStringLiteral("クリップボードへ7日分のデータを出力しました．"));
            QVERIFY(dialog.isVisible());  // open for further exports
        }));
        const std::string copied = QGuiApplication::clipboard()->text().toStdString();
        // The batch run gets the same seven-day range. Its file holds CP932 bytes, so the
        // clipboard text is encoded before the two are compared.
        const std::string batch = BatchExport(f, data, "r=2008/05/01-2008/05/07,f=csv,d=jgmd,m=AEN");
        // The field containing a comma is wrapped in single quotes.
        QVERIFY(copied.find("平成20年5月1日 (木),'会議, 第2部'") != std::string::npos);
        // The range item appears because ExportWithRangeSeriesTodo was ticked.
        QVERIFY(copied.find("旅行") != std::string::npos);
        QCOMPARE(EncodeCp932(copied), batch);
    }

    // The iCalendar style: the options of the text forms greyed out, the
    // clipboard holding what the batch export writes, a UTF-8 .ics file.
    void exportsICalendarAsTheBatchExportDoes() {
        TServicesFixture f;
        const std::string data = WriteGoldenWeek(f);
        QVERIFY(f.Open(data));
        const QString output = f.Path("gw.ics");
        // The scripted asker answers the next file dialog with this path.
        f.Asker().FileNames = {output};
        std::string copied;
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            ControlOf<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2008, 5, 7));
            auto& style = ControlOf<QComboBox>(dialog, "ExportStyle");
            // The style is looked up by its label, so the test does not rely on the item's index.
            style.setCurrentIndex(style.findText(QStringLiteral("iCalendar (.ics)")));
            QVERIFY(!ControlOf<QComboBox>(dialog, "OutputDateFormat").isEnabled());
            QVERIFY(!ControlOf<QCheckBox>(dialog, "ExportCSVWithDateHead").isEnabled());
            QVERIFY(ControlOf<QCheckBox>(dialog, "ExportWithReferences").isEnabled());
            ControlOf<QCheckBox>(dialog, "ExportWithRangeSeriesTodo").setChecked(true);
            test::Click(dialog, "btnCopyToClipboard");
            copied = QGuiApplication::clipboard()->text().toStdString();
            QCOMPARE(ControlOf<QLabel>(dialog, "ResultLabel").text(),
                     QStringLiteral("クリップボードへiCalendar 形式で出力しました．"));
            test::Click(dialog, "btnSaveToFile");
            // The save dialog the export opened was given the ics suffix.
            QCOMPARE(f.Asker().FileDialogs.back().DefaultSuffix, QStringLiteral("ics"));

            style.setCurrentIndex(0);  // back to text: the options come back
            QVERIFY(ControlOf<QComboBox>(dialog, "OutputDateFormat").isEnabled());
        }));
        QVERIFY(copied.starts_with("BEGIN:VCALENDAR\r\n"));
        QVERIFY(copied.find("SUMMARY:旅行") != std::string::npos);
        // In iCalendar text the comma of the memo is escaped with a backslash.
        QVERIFY(copied.find("SUMMARY:会議\\, 第2部") != std::string::npos);
        // DTSTAMP lines hold the time of each run and differ between runs, so they are removed
        // before comparing.
        QCOMPARE(WithoutStamps(copied), WithoutStamps(BatchExport(f, data, "r=2008/05/01-2008/05/07,f=ics,m=A")));
        // Unlike the text styles, the .ics file holds the same UTF-8 text that was copied.
        QCOMPARE(WithoutStamps(ReadBytes(output.toStdString())), WithoutStamps(copied));  // UTF-8 as copied
    }

    void writesAFileAndRefusesTheDataFiles() {
        TServicesFixture f;
        const std::string data = WriteGoldenWeek(f);
        const std::string dataBytes = ReadBytes(data);
        // The link gives the data file a second name, which the dialog must refuse as well.
        std::filesystem::create_symlink(data, f.StdPath("alias.cal"));
        QVERIFY(f.Open(data));
        const QString output = f.Path("out.txt");
        // The data file by its name and by another, its reference list; then
        // the save dialog is cancelled: no name left.
        const QStringList refused{QString::fromStdString(data), f.Path("alias.cal"),
                                  QString::fromStdString(TReferenceList::ListFileName(data))};
        // The asker returns names in order: the output first, then the three refused names. After
        // that no name is left, which acts as a cancelled save dialog.
        f.Asker().FileNames = {output};
        f.Asker().FileNames.insert(f.Asker().FileNames.end(), refused.begin(), refused.end());
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            ControlOf<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2008, 5, 7));
            auto& result = ControlOf<QLabel>(dialog, "ResultLabel");
            test::Click(dialog, "btnSaveToFile");
            QCOMPARE(result.text(), QStringLiteral("ファイルへ2日分のデータを出力しました．"));
            QCOMPARE(f.Asker().FileDialogs.back().Title, QStringLiteral("出力ファイルの指定"));

            for (const QString& name : refused) {
                test::Click(dialog, "btnSaveToFile");
                // Each refused name must raise the in-use message. QVERIFY2 prints the name that
                // failed.
                QVERIFY2(f.MessageShown(QStringLiteral("カレンダーファイルとして使用中")), qPrintable(name));
                f.Asker().Messages.clear();
            }
            // Refused saves leave the label reporting the first, successful save.
            QCOMPARE(result.text(), QStringLiteral("ファイルへ2日分のデータを出力しました．"));

            test::Click(dialog, "btnSaveToFile");  // cancelled: nothing changes
            QCOMPARE(result.text(), QStringLiteral("ファイルへ2日分のデータを出力しました．"));
        }));
        // The file uses the same layout as the clipboard text, encoded as CP932.
        QCOMPARE(ReadBytes(output.toStdString()),
                 EncodeCp932("2008/05/01\r\n会議, 第2部\r\nit's\r\n\r\n2008/05/07\r\n打ち合わせ\r\n"));
        QCOMPARE(ReadBytes(data), dataBytes);  // the data file is intact
        // Offering the reference-list name must not have created that file.
        QVERIFY(!std::filesystem::exists(TReferenceList::ListFileName(data)));
    }

    void aCharacterTheFileCannotHoldIsNamedAndNothingIsWritten() {
        TServicesFixture f;
        // The emoji has no CP932 code, so the text export cannot store it.
        f.Document().SetMemoText(Ymd(2008, 5, 1), "晴れ😀");
        const QString output = f.Path("out.txt");
        // The file is prefilled so that any partial write would show up in the check below.
        std::ofstream(output.toStdString()) << "old";
        f.Asker().FileNames = {output};
        QVERIFY(InExportDialog(f, [&](TfrmExportDialog& dialog) {
            ControlOf<QDateEdit>(dialog, "StartDatePicker").setDate(QDate(2008, 5, 1));
            ControlOf<QDateEdit>(dialog, "EndDatePicker").setDate(QDate(2008, 5, 1));
            test::Click(dialog, "btnSaveToFile");
        }));
        // The message names the offending character.
        QVERIFY(f.MessageShown(QStringLiteral("ファイルに保存できない文字「😀」")));
        std::ifstream in(output.toStdString());
        std::string kept;
        in >> kept;
        QCOMPARE(kept, std::string("old"));
    }
};

}  // namespace morivo

// QTEST_MAIN supplies main, creates the application, and runs each private slot as a test.
QTEST_MAIN(morivo::ExportDialogTest)
#include "ExportDialog_test.moc"
