// The in-place memo editor on its own: where it opens, the memo's CR LF line
// ends, typing and composing through the input method, pasting and
// dropping with line ends and unstorable characters, append paste, and the
// keys that leave it.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "ui/editing/EditorMemoText.h"
#include "ui/editing/ItemEdit.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// An open editor over a parent that stands for the grid.
struct TEditorFixture {
    QWidget grid;
    TItemEdit* editor = new TItemEdit(&grid);

    explicit TEditorFixture(std::string_view memo = "") {
        grid.resize(700, 500);
        grid.show();
        editor->Open(Ymd(2026, 12, 24), memo, QRect(10, 30, 200, 140));
    }
    void Commit(const QString& commit, const QString& preedit = QString()) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(editor, &event);
    }
};

}  // namespace

class ItemEditTest : public QObject {
    Q_OBJECT
private slots:
    void theEditorOpensBelowTheCellsFirstLineInsideTheGrid() {
        const QSize grid(700, 500);
        struct Case {
            QRect cell;
            QSize grid;
            QRect expected;
        };
        const Case cases[] = {
            // A small cell: the least size, one text line below the cell's top.
            {QRect(100, 50, 90, 60), grid, QRect(100, 66, 200, 140)},
            // A large cell: twice its size less 16.
            {QRect(0, 30, 150, 100), grid, QRect(0, 46, 284, 184)},
            // Near the right and bottom edges: pushed back inside.
            {QRect(600, 440, 90, 60), grid, QRect(500, 360, 200, 140)},
            // A grid smaller than the least size: the grid's size.
            {QRect(10, 10, 50, 40), QSize(150, 100), QRect(0, 0, 150, 100)},
        };
        for (const Case& c : cases) QCOMPARE(ItemEditGeometry(c.cell, c.grid, 16), c.expected);
    }

    void theMemoIsShownAndReturnedWithCrLf() {
        TEditorFixture f("line 1\r\nline 2");
        QVERIFY(f.editor->IsOpen());
        QVERIFY(f.editor->isVisible());
        QCOMPARE(f.editor->EditedDate(), Ymd(2026, 12, 24));
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("line 1\nline 2"));
        QCOMPARE(f.editor->MemoText(), std::string("line 1\r\nline 2"));
        QCOMPARE(f.editor->textCursor().position(), 13);  // caret at the end
        QVERIFY(!f.editor->textCursor().hasSelection());
        QVERIFY(!f.editor->document()->isUndoAvailable());
        f.editor->Close();
        QVERIFY(!f.editor->IsOpen());
        QVERIFY(!f.editor->isVisible());
    }

    void composedTextLandsInTheMemo() {
        TEditorFixture f("予定: ");
        f.Commit(QString(), QStringLiteral("かいぎ"));  // composing
        QVERIFY(f.editor->IsComposing());
        f.Commit(QStringLiteral("会議"));
        QVERIFY(!f.editor->IsComposing());
        QCOMPARE(f.editor->MemoText(), std::string("予定: 会議"));
    }

    void altEnterLeavesOnlyWithoutAComposition() {
        TEditorFixture f;
        QSignalSpy leave(f.editor, &TItemEdit::leaveRequested);
        f.Commit(QString(), QStringLiteral("か"));
        QTest::keyClick(f.editor, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(leave.count(), 0);
        f.Commit(QStringLiteral("か"));
        QTest::keyClick(f.editor, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(leave.count(), 1);
        QTest::keyClick(f.editor, Qt::Key_Escape);
        QCOMPARE(leave.count(), 2);
        QTest::keyClick(f.editor, Qt::Key_Return);  // a plain Enter is a new line
        QCOMPARE(leave.count(), 2);
        QCOMPARE(f.editor->MemoText(), std::string("か\r\n"));
    }

    void typedTextGoesIntoTheMemo() {
        TEditorFixture f("a");
        QTest::keyClicks(f.editor, "bc");
        QCOMPARE(f.editor->MemoText(), std::string("abc"));
        QVERIFY(f.editor->document()->isUndoAvailable());
    }

    void unstorableCharactersAreLeftOutAndNamed() {
        TEditorFixture f;
        QSignalSpy removed(f.editor, &TItemEdit::unstorableRemoved);
        f.Commit(QStringLiteral("晴れ😀です😀🎉"));
        QCOMPARE(f.editor->MemoText(), std::string("晴れです"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.front().front().toString(), QStringLiteral("😀🎉"));
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("✓"));  // not composed
        QCoreApplication::sendEvent(f.editor, &typed);
        QCOMPARE(f.editor->MemoText(), std::string("晴れです"));
        QCOMPARE(removed.count(), 2);
    }

    void pastedAndDroppedTextGetMemoLineEnds() {
        TEditorFixture f;
        QSignalSpy removed(f.editor, &TItemEdit::unstorableRemoved);
        QGuiApplication::clipboard()->setText(QStringLiteral("one\rtwo\nthree\r\nfour😀"));
        f.editor->paste();
        QCOMPARE(f.editor->MemoText(), std::string("one\r\ntwo\r\nthree\r\nfour"));
        QCOMPARE(removed.count(), 1);
        f.editor->clear();
        QMimeData dropped;
        dropped.setText(QStringLiteral("x\ny"));
        QVERIFY(f.editor->canPaste());
        f.editor->InsertMemoText(ToStdString(dropped.text()));
        QCOMPARE(f.editor->MemoText(), std::string("x\r\ny"));
    }

    void appendPasteStartsANewLineOnce() {
        struct Case {
            const char* memo;
            const char* expected;
        };
        const Case cases[] = {
            {"", "b"},
            {"a", "a\r\nb"},
            {"a\r\n", "a\r\nb"},
        };
        for (const Case& c : cases) {
            TEditorFixture f(c.memo);
            f.editor->moveCursor(QTextCursor::Start);
            f.editor->AppendMemoText("b");
            QCOMPARE(f.editor->MemoText(), std::string(c.expected));
            f.editor->undo();  // one step
            QCOMPARE(f.editor->MemoText(), std::string(c.memo));
        }
    }

    void memoTextConversions() {
        QCOMPARE(ToCrLfLineEnds("a\rb\nc\r\nd\n\r"), std::string("a\r\nb\r\nc\r\nd\r\n\r\n"));
        QCOMPARE(MemoToEditorText("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
        QCOMPARE(EditorTextToMemo(QStringLiteral("a\nb") + QChar(QChar::ParagraphSeparator) + "c"),
                 std::string("a\r\nb\r\nc"));
        const TStorableText storable = RemoveUnstorableCharacters("①😀Ⅱ😀\xff" "end");
        QCOMPARE(storable.Text, std::string("①Ⅱ\xff" "end"));  // a stray byte is kept
        QCOMPARE(storable.Removed, std::string("😀"));
        QCOMPARE(UnstorableCharactersMessage("😀🎉"),
                 std::string("次の文字はファイルに保存できないため，取り除きました．\r\n😀 🎉"));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::ItemEditTest)
#include "ItemEdit_test.moc"
