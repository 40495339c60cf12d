// The date field of the dialogs as a user fills it: typed in half- or
// full-width, committed by the input method or pasted.  A date is taken as
// it was written; a text that is no date, or a date the field cannot hold,
// is refused with a message, and the field keeps the text and the keyboard.

#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"
#include "config/CalendarConfiguration.h"
#include "ui/common/DateField.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The field holds this date before every entry in the text tests. A text without a year or month
// takes them from it: "12/25" becomes 2026-12-25 and "２５" becomes 2026-05-25. A refused entry must
// leave this date in place.
constexpr TDate kShown = TDate::FromYmd(2026, 5, 10);
// The message both out-of-span rows expect, for 2100/01/01 and for 1979/12/31. The field gives it
// instead of the not-a-date message when the text reads as a real date.
constexpr const char* kOutOfSpan = "このソフトウェアで扱える範囲外の日付が指定されています．";

// A window with the field and, after it, a line edit to tab to.
struct TFieldFixture {
    // Records the messages the field would show, so the tests can count and read them without a
    // dialog appearing.
    TScriptedAsker asker;
    QWidget window;
    // Members are initialised in declaration order, so the window exists before the field and the
    // line edit take it as their parent. The window's destructor then deletes them both.
    TDateField* field = new TDateField(asker, &window);
    QLineEdit* next = new QLineEdit(&window);

    // Focus moves and Tab presses need an active window. A failure to activate only warns, and the
    // checks that follow then show what went wrong.
    TFieldFixture() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) qWarning("the window did not become active");
    }

    // The line edit inside the field, found by type. It is dereferenced without a check.
    QLineEdit& Edit() const { return *field->findChild<QLineEdit*>(); }

    // Puts the text into the field in the chosen way: key presses, an input method commit, or a
    // paste by key or menu.
    void Enter(const QString& text, test::TEntry how) const { test::ReplaceText(*field, text, how); }
};

}  // namespace

class DateFieldTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text, how it is entered, and the date expected. An invalid QDate marks a
    // refusal, with the message expected for it.
    void takesADateAsWrittenAndRefusesWhatIsNone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<test::TEntry>("how");
        QTest::addColumn<QDate>("date");  // none: refused with the message
        QTest::addColumn<QString>("message");
        using enum test::TEntry;
        // The static counter gives every row its own name. The same text can appear twice with
        // another entry way, such as 2026/02/30 typed and pasted. Accepted rows leave the message
        // empty.
        const auto row = [](const char* text, test::TEntry how, QDate date, const char* message = "") {
            static int number = 0;
            QTest::addRow("%d %s", ++number, text)
                << QString::fromUtf8(text) << how << date << QString::fromUtf8(message);
        };
        row("2025/03/15", Keys, QDate(2025, 3, 15));
        row("12/25", Keys, QDate(2026, 12, 25));
        row("２５", InputMethod, QDate(2026, 5, 25));
        row("２０２７／０３／１０", InputMethod, QDate(2027, 3, 10));
        row("２０２７／０３／１０", PasteKey, QDate(2027, 3, 10));
        row("２０２６年１２月２５日", InputMethod, QDate(2026, 12, 25));
        row("2027年3月10日", PasteMenu, QDate(2027, 3, 10));
        row("2027/3/10", PasteKey, QDate(2027, 3, 10));
        row("2027-03-10", PasteMenu, QDate(2027, 3, 10));
        // February 30 is refused, not rolled over into March or clamped to the 28th.
        row("2026/02/30", Keys, {}, "「2026/02/30」は日付として認識できません．");
        row("2026/02/30", PasteKey, {}, "「2026/02/30」は日付として認識できません．");
        row("あした", InputMethod, {}, "「あした」は日付として認識できません．");
        row("2100/01/01", Keys, {}, kOutOfSpan);
        row("１９７９年１２月３１日", PasteMenu, {}, kOutOfSpan);
    }

    // The text must stand unchanged until the field is left. Only the Tab press commits it.
    void takesADateAsWrittenAndRefusesWhatIsNone() {
        QFETCH(QString, text);
        QFETCH(test::TEntry, how);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        TFieldFixture f;
        f.field->setDate(ToQDate(kShown));
        f.Enter(text, how);
        QCOMPARE(f.field->text(), text);
        QTest::keyClick(f.field, Qt::Key_Tab);
        // Lets the handling of the focus change run before the checks.
        QCoreApplication::processEvents();
        // An accepted text is rewritten zero-padded as yyyy/MM/dd, and focus moves on to the next
        // control without any message.
        if (date.isValid()) {
            QCOMPARE(f.field->date(), date);
            QCOMPARE(f.field->text(), date.toString(QStringLiteral("yyyy/MM/dd")));
            QVERIFY(f.next->hasFocus());
            QVERIFY(f.asker.Messages.empty());
            return;
        }
        // The message may come only after a turn of the event loop, so the count is polled until
        // it is exactly one. Focus, text and the held date must all be as they were before.
        QTRY_COMPARE(f.asker.Messages.size(), std::size_t{1});
        QCOMPARE(f.asker.Messages.front().Text, message);
        QVERIFY(f.field->hasFocus());
        QCOMPARE(f.field->text(), text);
        QCOMPARE(FromQDate(f.field->date()), kShown);
    }

    // Starting from 2026/02/15, End and two Backspaces remove "15", and typing "30" leaves
    // 2026/02/30. Leaving must refuse that text rather than mend the day, so the date stays
    // 2026-02-15.
    void aSectionEditIsReadAsItReadsNotMended() {
        TFieldFixture f;
        f.field->setDate(QDate(2026, 2, 15));
        f.field->setFocus();
        QTest::keyClick(f.field, Qt::Key_End);
        QTest::keyClick(f.field, Qt::Key_Backspace);
        QTest::keyClick(f.field, Qt::Key_Backspace);
        QTest::keyClicks(f.field, QStringLiteral("30"));
        QCOMPARE(f.field->text(), QStringLiteral("2026/02/30"));
        QTest::keyClick(f.field, Qt::Key_Tab);
        QTRY_COMPARE(f.asker.Messages.size(), std::size_t{1});
        QCOMPARE(f.asker.Messages.front().Text, QStringLiteral("「2026/02/30」は日付として認識できません．"));
        QCOMPARE(f.field->text(), QStringLiteral("2026/02/30"));
        QCOMPARE(f.field->date(), QDate(2026, 2, 15));
    }

    void aDialogsOwnReadingRefusesOnceAndAClosedDialogSaysNothing() {
        TFieldFixture f;
        f.field->setDate(ToQDate(kShown));
        f.Enter(QStringLiteral("あした"), test::TEntry::InputMethod);
        // A click elsewhere, on the dialog's button, which reads its fields.
        QTest::mouseClick(f.next, Qt::LeftButton);
        // The click has already taken focus away from the field with the text unread. The dialog's
        // own reading now fails too, yet after the queued events run only one message has come.
        QVERIFY(!f.field->ReadTypedText());
        QCoreApplication::processEvents();
        QCOMPARE(f.asker.Messages.size(), std::size_t{1});
        QVERIFY(f.field->hasFocus());
        QCOMPARE(f.field->text(), QStringLiteral("あした"));

        // Enter reads the text like leaving the field.
        f.asker.Messages.clear();
        // Messages were cleared above, so this part starts with none.
        f.Enter(QStringLiteral("2027/3/10"), test::TEntry::Keys);
        // Return commits the text as Tab does, and a later reading then succeeds.
        QTest::keyClick(f.field, Qt::Key_Return);
        QCOMPARE(f.field->date(), QDate(2027, 3, 10));
        QVERIFY(f.field->ReadTypedText());

        // The window closed with a text never read: no message comes later,
        // and the field shows its date again.
        f.Enter(QStringLiteral("あした"), test::TEntry::InputMethod);
        // The field loses focus to the click with unreadable text, and the window is hidden at
        // once. The 100 ms wait gives any delayed message time to arrive.
        QTest::mouseClick(f.next, Qt::LeftButton);
        f.window.hide();
        QTest::qWait(100);
        QVERIFY(f.asker.Messages.empty());
        // The shown text falls back to the last accepted date, zero-padded.
        QCOMPARE(f.field->text(), QStringLiteral("2027/03/10"));
    }

    // The factory must give the field its object name and a drop-down calendar. It must also take
    // the week start from the configuration.
    void fieldsLookLikeTheGridsOtherPickers() {
        QTemporaryDir folder;
        // The configuration is backed by an ini file in a temporary folder, which is removed with
        // the test.
        TCalendarConfiguration configuration(folder.filePath("morivo.ini").toStdString());
        configuration.StartFromMonday = true;
        TDocumentManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        manager.SetConfiguration(&configuration);
        TScriptedAsker asker;
        // The unique_ptr deletes the field when the test ends.
        std::unique_ptr<TDateField> field(NewDateField(QStringLiteral("StartDate"), asker, configuration, manager));
        QCOMPARE(field->objectName(), QStringLiteral("StartDate"));
        QVERIFY(field->calendarPopup());
        QCOMPARE(field->calendarWidget()->firstDayOfWeek(), Qt::Monday);
    }
};

}  // namespace morivo

// Creates the application object and runs every private slot of the test class in turn.
QTEST_MAIN(morivo::DateFieldTest)
#include "DateField_test.moc"
