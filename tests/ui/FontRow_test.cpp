// The font row as a user meets it: the label names the font in that font,
// "変更" asks for a new one, and cancelling changes nothing.  Also the
// program's icon, which the windows show.

#include "ui/common/FontRow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ui/common/ProgramIcon.h"
#include "ui/common/QtConversions.h"

namespace morivo {

class FontRowTest : public QObject {
    Q_OBJECT
private:
    // Name, size, colour and charset are all set, so the tests can tell which of them a change
    // keeps; a cancel is checked by comparing the whole value with row.Font().
    static TFont MemoFont() {
        TFont font;
        font.Name = "Noto Serif CJK JP";
        font.Size = 10;
        font.Color = clRed;
        font.Charset = 1;
        return font;
    }

private slots:
    // The chooser is a static hook that every row shares, so each test's stub is removed
    // afterwards and cannot answer a click in the next slot.
    void cleanup() { TFontRow::SetChooser(nullptr); }

    // The label text is the face followed by the point size in brackets, and the label is drawn in
    // that face, at that size and in the font's colour, so red becomes its window-text colour.
    void labelShowsFaceAndSizeInThatFont() {
        TFontRow row(QStringLiteral("TextFontLabel"), QStringLiteral("TextFontChangeBtn"));
        row.SetFont(MemoFont());
        auto* label = row.findChild<QLabel*>(QStringLiteral("TextFontLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Noto Serif CJK JP (10)"));
        QCOMPARE(label->font().family(), QStringLiteral("Noto Serif CJK JP"));
        QCOMPARE(label->font().pointSize(), 10);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void changeTakesTheChosenFaceSizeAndStyleButKeepsColourAndCharset() {
        TFontRow row(QStringLiteral("DayFontLabel"), QStringLiteral("DayFontChangeBtn"));
        row.SetFont(MemoFont());
        QFont offered;
        // The stub records the font the row offers as its starting choice, then answers with
        // another face at 14 points, bold and struck out.
        TFontRow::SetChooser([&](QWidget*, const QFont& initial) -> std::optional<QFont> {
            offered = initial;
            QFont chosen(QStringLiteral("Noto Sans CJK JP"));
            chosen.setPointSize(14);
            chosen.setBold(true);
            chosen.setStrikeOut(true);
            return chosen;
        });
        QSignalSpy changed(&row, &TFontRow::fontChanged);
        QTest::mouseClick(row.findChild<QPushButton*>(QStringLiteral("DayFontChangeBtn")), Qt::LeftButton);

        // The row offers its current font, so the family and size come from MemoFont.
        QCOMPARE(offered.family(), QStringLiteral("Noto Serif CJK JP"));
        QCOMPARE(offered.pointSize(), 10);
        QCOMPARE(changed.count(), 1);
        const TFont& font = row.Font();
        QCOMPARE(font.Name, std::string("Noto Sans CJK JP"));
        QCOMPARE(font.Size, 14);
        // Style is taken from the chosen QFont's bold and strike-out flags, while colour and
        // charset stay those of MemoFont.
        QCOMPARE(font.Style, static_cast<TFontStyles>(fsBold | fsStrikeOut));
        QCOMPARE(font.Color, clRed);
        QCOMPARE(font.Charset, 1);
        QCOMPARE(row.Label().text(), QStringLiteral("Noto Sans CJK JP (14)"));
        QVERIFY(row.Label().font().bold());
    }

    void cancelKeepsTheFont() {
        // The object names do not matter here, because this test reaches the button through
        // ChangeButton().
        TFontRow row(QStringLiteral("a"), QStringLiteral("b"));
        row.SetFont(MemoFont());
        // std::nullopt stands for a cancelled dialog. The font must stay equal to MemoFont, and
        // fontChanged must not be sent.
        TFontRow::SetChooser([](QWidget*, const QFont&) -> std::optional<QFont> { return std::nullopt; });
        QSignalSpy changed(&row, &TFontRow::fontChanged);
        QTest::mouseClick(&row.ChangeButton(), Qt::LeftButton);
        QCOMPARE(row.Font(), MemoFont());
        QCOMPARE(changed.count(), 0);
    }

    void programIconIsDrawnFromTheBuiltInPicture() {
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        // The icon must come back at exactly 48 by 48, so the pixel probes below use the picture's
        // own coordinates.
        const QImage image = icon.pixmap(48, 48).toImage();
        QCOMPARE(image.size(), QSize(48, 48));
        // Transparent corners, a painted middle: the picture was drawn.
        QCOMPARE(qAlpha(image.pixel(0, 47)), 0);
        // Only transparency is checked: a clear bottom-left corner and a mostly opaque middle. Any
        // drawn picture passes, not one exact image.
        QVERIFY(qAlpha(image.pixel(24, 30)) > 200);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::FontRowTest)
#include "FontRow_test.moc"
