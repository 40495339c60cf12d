#include "ui/common/QtConversions.h"

#include <QApplication>
#include <QtTest>

namespace morivo {

class QtConversionsTest : public QObject {
    Q_OBJECT
private slots:
    void colorsKeepTheirComponents() {
        QCOMPARE(ToQColor(clRed), QColor(255, 0, 0));
        QCOMPARE(ToQColor(0x00C080FF), QColor(0xFF, 0x80, 0xC0));
        QVERIFY(!ToQColor(clDefault).isValid());
        QVERIFY(!ToQColor(clNone).isValid());
        QCOMPARE(FromQColor(QColor(0xFF, 0x80, 0xC0)), 0x00C080FF);
        QCOMPARE(FromQColor(QColor()), clDefault);
        QVERIFY(ToQColor(static_cast<TColor>(0xFF000005)).isValid());  // system colour from the palette
    }
    void textAndDates() {
        QCOMPARE(ToQString("予定 abc"), QStringLiteral("予定 abc"));
        QCOMPARE(ToStdString(QStringLiteral("祝日")), std::string("祝日"));
        const TDate d = TDate::FromYmd(2024, 2, 29);
        QCOMPARE(ToQDate(d), QDate(2024, 2, 29));
        QCOMPARE(FromQDate(QDate(2024, 2, 29)), d);
    }
    void fontsKeepStyleAndFallBackToAJapaneseFace() {
        TFont font;
        font.Name = "ＭＳ Ｐゴシック";
        font.Size = 12;
        font.Style = fsBold | fsUnderline;
        const QFont qfont = ToQFont(font);
        QVERIFY(qfont.bold());
        QVERIFY(qfont.underline());
        QVERIFY(!qfont.italic());
        QCOMPARE(qfont.pointSizeF(), 12.0);
        QVERIFY(qfont.families().contains(QStringLiteral("Noto Sans CJK JP")));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::QtConversionsTest)
#include "QtConversions_test.moc"
