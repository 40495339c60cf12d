// Typing with a Japanese input method: a lone Alt tap or Alt+Enter during a
// conversion leaves the in-place editor open, the keyboard comes back to
// the grid whenever the editor closes, and the date box reads full-width
// dates.  The menu bar uses a style that enters menu navigation on a lone
// Alt tap, as desktops with such a style do.

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QtTest>

#include "core/document/CalendarDocument.h"
#include "ui/editing/ItemEdit.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/common/DateBox.h"
#include "ui/common/QtConversions.h"
#include "ui/window/MainWindow.h"
#include "ui/window/UrlToolbar.h"
#include "ui/editing/GridEditing.h"
#include "ui/window/ViewToolBar.h"
#include "TextEntryTestSupport.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

constexpr TDate kDay = TDate::FromYmd(2024, 5, 10);

void Compose(QWidget& editor, const QString& preedit) {
    QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1)});
    QApplication::sendEvent(&editor, &event);
}

void Commit(QWidget& editor, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&editor, &event);
}

void TapAlt(QWidget& widget) {
    QTest::keyPress(&widget, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&widget, Qt::Key_Alt, Qt::NoModifier);
}

// Arrow keys go where the keyboard is; the grid's cursor tells whether it
// was the grid.
bool ArrowMovesTheGridCursor(TfrmCalendar& window) {
    const TDate before = window.Grid().CursorDate();
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return false;
    QTest::keyClick(focused, Qt::Key_Right);
    return window.Grid().CursorDate() == before + 1;
}

class TInputFixture : public TWindowFixture {
public:
    TInputFixture() {
        TfrmCalendar& window = Start(WriteCalendar("input.cal", "会議"));
        style_.reset(QStyleFactory::create(QStringLiteral("Windows")));
        window.menuBar()->setStyle(style_.get());
    }
    TItemEdit& OpenEditor() {
        Window().GoToDate(kDay, true, true);
        TItemEdit& editor = Window().Grid().ItemEdit();
        Q_ASSERT(editor.IsOpen());
        return editor;
    }

private:
    std::unique_ptr<QStyle> style_;
};

}  // namespace

class JapaneseInputTest : public QObject {
    Q_OBJECT
private slots:
    void aLoneAltTapLeavesTheEditorOpen() {
        TInputFixture f;
        TItemEdit& editor = f.OpenEditor();
        QTest::keyClicks(&editor, QStringLiteral("ab"));
        TapAlt(editor);
        QVERIFY(editor.IsOpen());
        QVERIFY(editor.hasFocus());
        QCOMPARE(editor.toPlainText(), QStringLiteral("会議ab"));
        QTest::keyClicks(&editor, QStringLiteral("c"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("会議abc"));

        // Outside the editor a lone Alt still enters the menu bar.
        QTest::keyClick(&editor, Qt::Key_Escape);
        TapAlt(*QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget(), f.Window().menuBar());
        QTest::keyClick(f.Window().menuBar(), Qt::Key_Escape);
    }

    void altEnterDuringAConversionLeavesTheEditorOpen() {
        TInputFixture f;
        TItemEdit& editor = f.OpenEditor();
        Compose(editor, QStringLiteral("よてい"));
        QTest::keyClick(&editor, Qt::Key_Return, Qt::AltModifier);
        TapAlt(editor);  // what an input method that takes Alt+Return passes on
        QVERIFY(editor.IsOpen());
        QVERIFY(editor.IsComposing());
        Commit(editor, QStringLiteral("予定"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("会議予定"));
        QTest::keyClick(&editor, Qt::Key_Return, Qt::AltModifier);
        QVERIFY(!editor.IsOpen());
        QCOMPARE(f.Document().GetMemoText(kDay), std::string("会議予定"));
    }

    void theKeyboardComesBackToTheGridWhenTheEditorCloses() {
        TInputFixture f;
        TfrmCalendar& window = f.Window();

        TItemEdit& editor = f.OpenEditor();
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(!editor.IsOpen());
        QVERIFY(ArrowMovesTheGridCursor(window));

        f.OpenEditor();
        QTest::keyClick(&editor, Qt::Key_Return, Qt::AltModifier);
        QVERIFY(!editor.IsOpen());
        QVERIFY(ArrowMovesTheGridCursor(window));

        // A click on the menu bar opens the menu; Esc closes it and the menu
        // bar keeps the keyboard, which closes the editor; Esc again leaves
        // the menu bar.
        f.OpenEditor();
        QMenuBar& menuBar = *window.menuBar();
        QTest::mouseClick(&menuBar, Qt::LeftButton, {}, menuBar.actionGeometry(menuBar.actions().at(1)).center());
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (QApplication::focusWidget() == &menuBar) QTest::keyClick(&menuBar, Qt::Key_Escape);
        QVERIFY(!editor.IsOpen());
        QVERIFY(ArrowMovesTheGridCursor(window));
    }

    void theDateBoxReadsFullWidthDates() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TDateBox& box = window.ViewToolBar().MoveDatePicker();
        using enum test::TEntry;
        struct TCase {
            const char* Typed;
            test::TEntry How;
            TDate Day;
        };
        const TCase cases[] = {
            {"２５", InputMethod, TDate::FromYmd(2026, 5, 25)},
            {"２０２６・１２・２５", InputMethod, TDate::FromYmd(2026, 12, 25)},
            {"２０２６年１２月２５日", InputMethod, TDate::FromYmd(2026, 12, 25)},
            {"12/25", Keys, TDate::FromYmd(2026, 12, 25)},
            {"2026/1/7", Keys, TDate::FromYmd(2026, 1, 7)},
            {"2027/3/10", PasteKey, TDate::FromYmd(2027, 3, 10)},
            {"２０２７／０３／１０", PasteKey, TDate::FromYmd(2027, 3, 10)},
            {"2027年3月10日", PasteMenu, TDate::FromYmd(2027, 3, 10)},
            {"2026/1/7", PasteMenu, TDate::FromYmd(2026, 1, 7)},
        };
        const auto typeOverTheDate = [&](const TCase& c) {
            const QString text = QString::fromUtf8(c.Typed);
            box.setDate(QDate(2026, 5, 10));
            test::ReplaceText(box, text, c.How);
            QCOMPARE(box.text(), text);
            QTest::keyClick(&box, Qt::Key_Return);
        };
        for (const TCase& c : cases) {
            typeOverTheDate(c);
            QCOMPARE(window.Grid().CursorDate(), c.Day);
            QCOMPARE(FromQDate(box.date()), c.Day);
        }
        QVERIFY(f.Asker().Messages.empty());

        typeOverTheDate({"あした", InputMethod, {}});
        QVERIFY(f.MessageShown(QStringLiteral("「あした」は日付として認識できません．")));
        QCOMPARE(window.Grid().CursorDate(), TDate::FromYmd(2026, 1, 7));
        // Text never read gives way to the box's date when the keyboard leaves.
        window.Grid().setFocus();
        QCOMPARE(box.text(), QStringLiteral("2026/05/10"));
    }

    void theUrlBoxReadsFullWidthDates() {
        TWindowFixture f;
        TfrmCalendar& window = f.Start();
        TUrlToolBar& toolBar = window.Editing().UrlToolBar();
        toolBar.Box().setEditText(QStringLiteral("２０２４／５／１０"));
        toolBar.OpenTyped();
        QCOMPARE(window.Grid().CursorDate(), kDay);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::JapaneseInputTest)
#include "JapaneseInput_test.moc"
