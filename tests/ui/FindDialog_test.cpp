// The find dialog as a user drives it: a word typed and searched, the hit
// list sorted by its columns, hits chosen and double-clicked, the list
// copied, and the find words and marking handed to the main window.

#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <vector>

#include "DialogTestSupport.h"
#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/RangeItem.h"
#include "core/document/TodoItem.h"
#include "ui/common/DateField.h"
#include "ui/dialogs/FindDialog.h"

namespace morivo {
namespace {

// Records one GoToDate call. The defaulted == lets QCOMPARE match a recorded move against an
// expected one.
struct TGoTo {
    TDate Date;
    bool OpenEditor;
    bool Focus;
    bool operator==(const TGoTo&) const = default;
};

// The main window's side, recorded.
class TRecordingHost : public TFindDialogHost {
public:
    // Returned by FindHistory. Tests may also set it directly to stand for the main window's
    // words.
    QStringList History;
    QStringList Markings;
    std::vector<TGoTo> Moves;

    QStringList FindHistory() const override { return History; }
    // Words already present are skipped, so repeating a search leaves one entry.
    void AddFindWord(const QString& word) override {
        if (!History.contains(word)) History << word;
    }
    void SetMarkingText(const QString& text) override { Markings << text; }
    void GoToDate(TDate date, bool openEditor, bool focus) override { Moves.push_back({date, openEditor, focus}); }
    // Always returns false; this host never takes a key from the dialog.
    bool RouteKey(QWidget&, const QKeyEvent&) override { return false; }
};

// A calendar with the word in memo lines 2 and 10, a range item title and a
// dated todo line.
struct TFindFixture {
    TDocumentManager manager{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
    TRecordingHost host;
    TScriptedAsker asker;
    std::unique_ptr<TfrmFindDialog> dialog;

    TFindFixture() {
        TCalendarDocument& document = manager.MainDocument();
        std::string memo;
        for (int line = 1; line <= 10; ++line)
            memo += (line == 2 || line == 10 ? "会議 " : "x ") + std::to_string(line) + "\r\n";
        document.SetMemoText(Ymd(2024, 5, 10), memo);
        document.SetMemoText(Ymd(2024, 5, 20), "it's 会議");
        // The range item spans two days and therefore yields one hit row per day.
        manager.NewRangeItem(TRangeItemValues{"会議室予約", Ymd(2024, 5, 12), Ymd(2024, 5, 13)});
        document.TodoItems().Add(std::make_unique<TTodoItem>("2024/05/15 会議資料", Ymd(2024, 5, 1)));
        // Rebuild runs after all edits and before the dialog is constructed on the manager.
        manager.Rebuild();
        dialog = std::make_unique<TfrmFindDialog>(manager, host, asker);
        dialog->show();
        dialog->activateWindow();
        // Waiting for activation makes later key and mouse events reach the dialog.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    QTreeWidget& List() const { return ControlOf<QTreeWidget>(*dialog, "GroupList"); }
    QComboBox& FindBox() const { return ControlOf<QComboBox>(*dialog, "FindBox"); }

    void SearchFor(const QString& text) const {
        // Japanese words arrive whole from the input method.
        FindBox().lineEdit()->setText(text);
        // Return in the edit line runs the search, as it would for a user.
        QTest::keyClick(FindBox().lineEdit(), Qt::Key_Return);
    }
    QStringList Column(int column) const {
        QStringList texts;
        for (int i = 0; i < List().topLevelItemCount(); ++i) texts << List().topLevelItem(i)->text(column);
        return texts;
    }
    void ClickHeader(int column) const {
        QHeaderView& header = *List().header();
        // Both coordinates are in the header viewport, matching the widget the click is sent to: x
        // is the middle of the section and y the middle of the header.
        const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QTreeWidgetItem* RowOf(const QString& line) const {
        // Column 3 holds the hit's line text. The first exact match is returned, or nullptr when
        // there is none.
        const auto found = List().findItems(line, Qt::MatchExactly, 3);
        return found.isEmpty() ? nullptr : found.front();
    }
};

}  // namespace

class FindDialogTest : public QObject {
    Q_OBJECT
private slots:
    void findsWordsInMemosRangeItemsAndTodoLines() {
        TFindFixture f;
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("検索"));
        f.SearchFor(QStringLiteral("会議"));
        // Rows come in date order. The 5/10 memo gives two rows, one per matching line, and column
        // 2 holds the line number within that text.
        QCOMPARE(f.Column(0), (QStringList{"2024/05/10", "2024/05/10", "2024/05/12", "2024/05/13", "2024/05/15",
                                           "2024/05/20"}));
        QCOMPARE(f.Column(1), (QStringList{"日付メモ", "日付メモ", "期間予定", "期間予定", "日付入りTODO", "日付メモ"}));
        QCOMPARE(f.Column(2), (QStringList{"2", "10", "1", "1", "1", "1"}));
        // A single search both records the word and passes it as the marking.
        QCOMPARE(f.host.History, QStringList{QStringLiteral("会議")});
        QCOMPARE(f.host.Markings, QStringList{QStringLiteral("会議")});

        // Only the ticked kinds are searched; the word is remembered once.
        ControlOf<QCheckBox>(*f.dialog, "chkSearchDayItem").setChecked(false);
        ControlOf<QCheckBox>(*f.dialog, "chkSearchTodo").setChecked(false);
        QTest::mouseClick(&ControlOf<QPushButton>(*f.dialog, "SearchBtn"), Qt::LeftButton);
        QCOMPARE(f.Column(1), (QStringList{"期間予定", "期間予定"}));
        QCOMPARE(f.host.History, QStringList{QStringLiteral("会議")});
        // The repeated word does not add a second item to the find box.
        QCOMPARE(f.FindBox().count(), 1);
    }

    void limitsTheSearchToTheGivenDays() {
        TFindFixture f;
        auto& start = ControlOf<QDateEdit>(*f.dialog, "StartDate");
        start.setDate(QDate(2024, 5, 12));  // choosing a date ticks its box
        QVERIFY(ControlOf<QCheckBox>(*f.dialog, "StartDateEnable").isChecked());
        ControlOf<QDateEdit>(*f.dialog, "EndDate").setDate(QDate(2024, 5, 15));
        f.SearchFor(QStringLiteral("会議"));
        // 5/10 and 5/20 fall outside the range. Both ends are inclusive, keeping 5/12, 5/13 and
        // 5/15.
        QCOMPARE(f.Column(0), (QStringList{"2024/05/12", "2024/05/13", "2024/05/15"}));
    }

    void searchesTheDaysAsTypedAndNotWhileADateIsRefused() {
        TFindFixture f;
        auto& start = ControlOf<TDateField>(*f.dialog, "StartDate");
        auto& end = ControlOf<TDateField>(*f.dialog, "EndDate");
        test::ReplaceText(start, QStringLiteral("２０２４年５月１２日"), test::TEntry::InputMethod);
        test::ReplaceText(end, QStringLiteral("2024/5/32"), test::TEntry::Keys);
        f.SearchFor(QStringLiteral("会議"));
        // The bad date produces one message and no rows. Focus goes back to the field, which keeps
        // the typed text for correction.
        QCOMPARE(f.asker.Messages.size(), std::size_t{1});
        QCOMPARE(f.asker.Messages.front().Text, QStringLiteral("「2024/5/32」は日付として認識できません．"));
        QCOMPARE(f.List().topLevelItemCount(), 0);
        QVERIFY(end.hasFocus());
        QCOMPARE(end.text(), QStringLiteral("2024/5/32"));

        // After the corrected text is pasted, the search runs. Typing the dates has ticked both
        // enable boxes, and no further message appears.
        test::ReplaceText(end, QStringLiteral("2024/5/15"), test::TEntry::PasteKey);
        f.SearchFor(QStringLiteral("会議"));
        QCOMPARE(f.Column(0), (QStringList{"2024/05/12", "2024/05/13", "2024/05/15"}));
        QVERIFY(ControlOf<QCheckBox>(*f.dialog, "StartDateEnable").isChecked());
        QVERIFY(ControlOf<QCheckBox>(*f.dialog, "EndDateEnable").isChecked());
        QCOMPARE(f.asker.Messages.size(), std::size_t{1});
    }

    void sortsByAnyColumnAndReversesOnASecondClick() {
        TFindFixture f;
        f.SearchFor(QStringLiteral("会議"));
        f.ClickHeader(2);  // 行番号: numbers, not texts
        // Sorting by number gives 1,1,1,1,2,10. A text sort would put "10" before "2".
        QCOMPARE(f.Column(2), (QStringList{"1", "1", "1", "1", "2", "10"}));
        f.ClickHeader(2);
        QCOMPARE(f.Column(2), (QStringList{"10", "2", "1", "1", "1", "1"}));
        f.ClickHeader(1);  // another column: ascending again, ties by date
        QCOMPARE(f.Column(1), (QStringList{"日付メモ", "日付メモ", "日付メモ", "日付入りTODO", "期間予定", "期間予定"}));
        QCOMPARE(f.Column(2).mid(0, 3), (QStringList{"2", "10", "1"}));
    }

    void choosingAHitMovesTheWindowAndADoubleClickOpensTheEditor() {
        TFindFixture f;
        f.SearchFor(QStringLiteral("会議"));
        QTreeWidgetItem* todo = f.RowOf(QStringLiteral("2024/05/15 会議資料"));
        QVERIFY(todo);
        f.List().setCurrentItem(todo);
        // Selecting a row moves the main window to its date without opening the editor or taking
        // focus.
        QCOMPARE(f.host.Moves.back(), (TGoTo{Ymd(2024, 5, 15), false, false}));

        QTreeWidgetItem* memo = f.RowOf(QStringLiteral("会議 10"));
        QVERIFY(memo);
        const QRect rect = f.List().visualItemRect(memo);
        // A double click as the system delivers it: a click, then the second press.
        QTest::mouseClick(f.List().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(f.List().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // The double click asks for the editor and for focus on the memo's date.
        QCOMPARE(f.host.Moves.back(), (TGoTo{Ymd(2024, 5, 10), true, true}));
    }

    void copiesTheListAsTabOrCsvLines() {
        TFindFixture f;
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.setText(QStringLiteral("before"));
        QTest::mouseClick(&ControlOf<QPushButton>(*f.dialog, "btnExport"), Qt::LeftButton);
        QCOMPARE(clipboard.text(), QStringLiteral("before"));  // an empty list copies nothing

        f.SearchFor(QStringLiteral("it's"));
        QTest::mouseClick(&ControlOf<QPushButton>(*f.dialog, "btnExport"), Qt::LeftButton);
        // The tab style writes the date, a tab and the hit text.
        QCOMPARE(clipboard.text(), QStringLiteral("2024/05/20\tit's 会議"));
        ControlOf<QComboBox>(*f.dialog, "cboExportStyle").setCurrentIndex(1);
        QTest::mouseClick(&ControlOf<QPushButton>(*f.dialog, "btnExport"), Qt::LeftButton);
        // The CSV style wraps the text in single quotes and doubles the apostrophe inside it: it's
        // becomes 'it''s 会議'.
        QCOMPARE(clipboard.text(), QStringLiteral("2024/05/20,'it''s 会議'"));
    }

    void anEmptyTextOnlyClearsTheMarking() {
        TFindFixture f;
        f.SearchFor(QStringLiteral("会議"));
        const int rows = f.List().topLevelItemCount();
        f.SearchFor(QString());
        // An empty search passes an empty marking and leaves the earlier rows in place.
        QCOMPARE(f.host.Markings.back(), QString());
        QCOMPARE(f.List().topLevelItemCount(), rows);
        // The empty word is not added to the history.
        QCOMPARE(f.host.History.size(), 1);
    }

    void takesTheWordsOfTheMainWindowWhenActivated() {
        TFindFixture f;
        f.host.History = {QStringLiteral("打ち合わせ"), QStringLiteral("会議")};
        // The activation event is sent directly, so the dialog reloads the host's history without
        // needing a real window switch.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(f.dialog.get(), &activate);
        QCOMPARE(f.FindBox().count(), 2);
        QCOMPARE(f.FindBox().itemText(0), QStringLiteral("打ち合わせ"));
    }
};

}  // namespace morivo

// QTEST_MAIN supplies main and runs each private slot of FindDialogTest as a test.
QTEST_MAIN(morivo::FindDialogTest)
#include "FindDialog_test.moc"
