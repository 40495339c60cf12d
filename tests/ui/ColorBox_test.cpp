/*
 * Checks the colour drop-down TColorBox through its public calls and keyboard input: which entries
 * it lists, that each listed colour has a file name and a distinct caption, and how picking,
 * setting and an unlisted colour change the current entry. The last entry hands off to a
 * replaceable colour chooser, whose answer becomes the colour unless it is invalid. A user's pick
 * emits colorChanged, while SetColor from the program does not. The helpers drive the closed box
 * with focus and key events, as a user would.
 */
#include "ui/common/ColorBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

namespace morivo {

class ColorBoxTest : public QObject {
    Q_OBJECT
private:
    // findText gives -1 when no entry has the caption, so the tests compare the index against 0.
    static int IndexOfCaption(const TColorBox& box, const QString& caption) { return box.findText(caption); }
    // Types the entry's name on the closed box, as a user picks it by keyboard.
    static void ChooseByName(TColorBox& box, const QString& name) {
        box.setFocus();
        // Key_unknown with the name as the event's text lets the combo box's keyboard search move
        // to the entry with that text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name);
        QApplication::sendEvent(&box, &press);
    }
    // The last entry, the colour chooser.
    static void ChooseCustom(TColorBox& box) {
        box.setFocus();
        // End moves the current index to the last entry, which the tests expect to be the custom
        // caption.
        QTest::keyClick(&box, Qt::Key_End);
    }

private slots:
    void listsNamedColoursAndSystemColoursOnlyWhenAsked() {
        TColorBox plain;
        TColorBox withSystem(nullptr, true);
        // The plain box lists its named colours and one custom entry at the end; the second
        // constructor argument adds 30 more entries, among them ウィンドウの背景.
        QCOMPARE(plain.count(), 16 + 4 + 1);
        QCOMPARE(withSystem.count(), 16 + 4 + 30 + 1);
        QCOMPARE(plain.itemText(0), QStringLiteral("黒"));
        QCOMPARE(plain.itemText(plain.count() - 1), QString(TColorBox::kCustomCaption));
        QVERIFY(IndexOfCaption(plain, "ウィンドウの背景") < 0);
        QVERIFY(IndexOfCaption(withSystem, "ウィンドウの背景") > 0);
        QCOMPARE(plain.Color(), clBlack);
    }

    // Every offered colour has a file name of its own (so it is stored by
    // name) and a readable name no other entry shares.
    void everyEntryHasAFileNameAndADistinctReadableName() {
        TColorBox box(nullptr, true);
        QSet<QString> names;
        // Stops before the last entry, the custom caption, which is not a colour entry.
        for (int i = 0; i + 1 < box.count(); ++i) {
            const auto color = static_cast<TColor>(box.itemData(i).value<qint32>());
            QVERIFY2(ColorToText(color).front() != '$', qPrintable(box.itemText(i)));
            QVERIFY(!box.itemText(i).startsWith('#'));
            names.insert(box.itemText(i));
        }
        // The sizes match only if no two of the count - 1 colour entries share a caption.
        QCOMPARE(names.size(), box.count() - 1);
    }

    void choosingAnEntryReportsItsColour() {
        TColorBox box;
        box.show();
        QSignalSpy changes(&box, &TColorBox::colorChanged);
        ChooseByName(box, "赤");
        QCOMPARE(box.Color(), clRed);
        QCOMPARE(changes.count(), 1);
        box.SetColor(clBlue);  // set by the program: no report
        QCOMPARE(box.currentText(), QStringLiteral("青"));
        QCOMPARE(changes.count(), 1);
    }

    void aColourOfNoListGetsItsOwnEntryOnce() {
        TColorBox box;
        const int before = box.count();
        // TColor keeps red in the low byte: 0x00C080FF is red FF, green 80, blue C0, so the new
        // entry reads #FF80C0.
        box.SetColor(0x00C080FF);
        QCOMPARE(box.count(), before + 1);
        QCOMPARE(box.currentText(), QStringLiteral("#FF80C0"));
        QCOMPARE(box.Color(), 0x00C080FF);
        box.SetColor(clRed);
        // Returning to the same colour reuses its entry, and the custom caption stays last, so the
        // added entry sits before it.
        box.SetColor(0x00C080FF);
        QCOMPARE(box.count(), before + 1);
        QCOMPARE(box.itemText(box.count() - 1), QString(TColorBox::kCustomCaption));
    }

    void theCustomEntryAsksTheChooserAndKeepsTheColourOnCancel() {
        TColorBox box;
        box.show();
        box.SetColor(clRed);
        QColor answer(0x12, 0x34, 0x56);
        QColor offered;
        // Records the colour it was offered and answers with `answer`, in place of a real colour
        // dialog.
        box.SetChooser([&](const QColor& initial, QWidget*) {
            offered = initial;
            return answer;
        });
        QSignalSpy changes(&box, &TColorBox::colorChanged);
        ChooseCustom(box);
        QCOMPARE(offered, QColor(255, 0, 0));
        // QColor(0x12, 0x34, 0x56) becomes 0x00563412, with red in the low byte.
        QCOMPARE(box.Color(), 0x00563412);
        QCOMPARE(box.currentText(), QStringLiteral("#123456"));
        QCOMPARE(changes.count(), 1);

        answer = QColor();  // cancelled
        // An invalid QColor counts as cancelled, so the colour, the caption and the signal count
        // all stay as they were.
        ChooseCustom(box);
        QCOMPARE(box.Color(), 0x00563412);
        QCOMPARE(box.currentText(), QStringLiteral("#123456"));
        QCOMPARE(changes.count(), 1);
    }
};

}  // namespace morivo

// QTEST_MAIN creates the QApplication that widgets need and runs each private slot as a test; the
// moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(morivo::ColorBoxTest)
#include "ColorBox_test.moc"
