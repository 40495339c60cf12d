// Import of day memos into the main document: the file chosen, the effect
// shown in the confirmation dialog, and the memos after applying or
// cancelling.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <fstream>

#include "DialogTestSupport.h"
#include "ServicesTestSupport.h"
#include "lib/Cp932Codec.h"
#include "ui/dialogs/ImportDialog.h"

namespace morivo {
namespace {

QStringList Messages(QWidget& dialog) {
    QStringList lines;
    auto& list = ControlOf<QListWidget>(dialog, "MessageListBox");
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
}

// A text file of raw bytes in the fixture's folder.
QString WriteBytes(const TServicesFixture& f, const QString& name, const std::string& bytes) {
    std::ofstream(f.StdPath(name), std::ios::binary) << bytes;
    return f.Path(name);
}

}  // namespace

class ImportDialogTest : public QObject {
    Q_OBJECT
private slots:
    void importsTwoDaysIntoTheOpenCalendar() {
        TServicesFixture f;
        QVERIFY(f.Open(f.WriteCalendar("a.cal", "既存")));
        const QString text = WriteBytes(f, "days.txt", "2024/05/10\n会議\n資料\n\n2024/05/11\n打ち上げ\n");
        f.Asker().FileNames.push_back(text);

        const bool shown = WithModalDialog<TfrmImportDialog>([&] { RunImportDialog(f.Services()); },
                                                             [&](TfrmImportDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("日付メモのインポート効果の確認"));
            QCOMPARE(ControlOf<QLineEdit>(dialog, "FileNameEdit").text(), text);
            QCOMPARE(Messages(dialog), (QStringList{QStringLiteral("2024/05/10 の予定 2行"),
                                                    QStringLiteral("2024/05/11 の予定 1行")}));
            QVERIFY(ControlOf<QLabel>(dialog, "EncodingLabel").text().contains(QStringLiteral("UTF-8")));
            QTest::mouseClick(&ControlOf<QPushButton>(dialog, "ApplyBtn"), Qt::LeftButton);
        });
        QVERIFY(shown);
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 10)), std::string("既存\r\n会議\r\n資料\r\n"));
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 11)), std::string("打ち上げ\r\n"));
        QVERIFY(f.Document().Modified());
        QVERIFY(f.DayDescription(Ymd(2024, 5, 10)).contains(QStringLiteral("資料")));
        QVERIFY(f.DayDescription(Ymd(2024, 5, 11)).contains(QStringLiteral("打ち上げ")));
    }

    void cancellingTheFileOrTheDialogChangesNothing() {
        TServicesFixture f;
        f.Open(f.WriteCalendar("a.cal"));
        QVERIFY(!WithModalDialog<TfrmImportDialog>([&] { RunImportDialog(f.Services()); },
                                                   [](TfrmImportDialog&) {}));  // no file chosen: no dialog

        f.Asker().FileNames.push_back(WriteBytes(f, "days.txt", "2024/05/12\nx\n"));
        QVERIFY(WithModalDialog<TfrmImportDialog>([&] { RunImportDialog(f.Services()); },
                                                  [](TfrmImportDialog& dialog) {
            QTest::mouseClick(&ControlOf<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
        }));
        QCOMPARE(f.Document().GetMemoText(Ymd(2024, 5, 12)), std::string());
        QVERIFY(!f.Document().Modified());
    }

    void showsErrorsAndAppliesOnlyWhenADayWasRead() {
        TServicesFixture f;
        TScriptedAsker asker;
        TCalendarDocument document;
        TfrmImportDialog dialog(asker, document);
        auto& apply = ControlOf<QPushButton>(dialog, "ApplyBtn");

        dialog.LoadFile(WriteBytes(f, "stray.txt", "stray\n"));
        QCOMPARE(Messages(dialog), QStringList{QStringLiteral("エラー: (1行目) 日付データと関連付けられていないデータ行")});
        QVERIFY(!apply.isEnabled());

        dialog.LoadFile(f.Path("missing.txt"));
        QCOMPARE(Messages(dialog), QStringList{QStringLiteral("エラー: ファイルが開けません．")});
        QVERIFY(!apply.isEnabled());

        // Errors do not keep the days that were read from being applied.
        dialog.LoadFile(WriteBytes(f, "mixed.txt", "stray\n\n1979/12/31\nold\n\n2024/05/10\nnew\n"));
        QCOMPARE(Messages(dialog).size(), 3);
        QCOMPARE(Messages(dialog).back(), QStringLiteral("2024/05/10 の予定 1行"));
        QVERIFY(apply.isEnabled());
        QTest::mouseClick(&apply, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(document.GetMemoText(Ymd(2024, 5, 10)), std::string("new\r\n"));
        QVERIFY(!document.GetCalendarItem(Ymd(1979, 12, 31)));
    }

    void readsTheEncodingTheUserChoosesAndBrowsesForAnotherFile() {
        TServicesFixture f;
        TScriptedAsker asker;
        TCalendarDocument document;
        TfrmImportDialog dialog(asker, document);
        const std::string cp932 = EncodeCp932("2024/05/10\r\n会議\r\n");
        dialog.LoadFile(WriteBytes(f, "sjis.txt", cp932));
        QVERIFY(ControlOf<QLabel>(dialog, "EncodingLabel").text().contains(QStringLiteral("Shift_JIS")));

        // Read as UTF-8 on the user's word: the bytes stay, however they look.
        auto& encoding = ControlOf<QComboBox>(dialog, "EncodingBox");
        QCOMPARE(encoding.itemText(2), QStringLiteral("UTF-8"));
        encoding.setCurrentIndex(2);
        emit encoding.activated(2);
        QVERIFY(ControlOf<QLabel>(dialog, "EncodingLabel").text().contains(QStringLiteral("UTF-8")));
        QCOMPARE(Messages(dialog), QStringList{QStringLiteral("2024/05/10 の予定 1行")});

        asker.FileNames.push_back(WriteBytes(f, "other.txt", "2024/06/01\na\nb\n"));
        QTest::mouseClick(&ControlOf<QPushButton>(dialog, "FileNameBrowseBtn"), Qt::LeftButton);
        QCOMPARE(ControlOf<QLineEdit>(dialog, "FileNameEdit").text(), f.Path("other.txt"));
        QCOMPARE(Messages(dialog), QStringList{QStringLiteral("2024/06/01 の予定 2行")});
        QCOMPARE(asker.FileDialogs.back().Filter, QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)"));

        // Reload reads the file again as it is now.
        WriteBytes(f, "other.txt", "2024/06/01\na\n\n2024/06/02\nb\n");
        QTest::mouseClick(&ControlOf<QPushButton>(dialog, "ReloadBtn"), Qt::LeftButton);
        QCOMPARE(Messages(dialog).size(), 2);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::ImportDialogTest)
#include "ImportDialog_test.moc"
