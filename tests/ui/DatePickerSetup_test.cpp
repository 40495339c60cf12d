// Date pickers take the grid's week start and day colours: Saturdays blue,
// Sundays and holidays red, and follow a changed setting at the next
// drop-down.

#include <QCalendarWidget>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QtTest>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "ui/common/DatePickerSetup.h"

namespace morivo {

class DatePickerSetupTest : public QObject {
    Q_OBJECT
private slots:
    void pickersTakeTheGridsWeekStartAndColours() {
        QTemporaryDir folder;
        TCalendarConfiguration configuration(folder.filePath("morivo.ini").toStdString());
        TDocumentManager manager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        manager.SetConfiguration(&configuration);
        QDateEdit picker;
        picker.setDate(QDate(2024, 5, 10));
        SetUpDatePicker(picker, configuration, manager);
        QCalendarWidget& calendar = *picker.calendarWidget();
        QVERIFY(picker.calendarPopup());
        QCOMPARE(calendar.firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(calendar.weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::blue));
        QCOMPARE(calendar.weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
        // Golden week: 3 and 6 May 2024 are holidays (the 6th a substitute);
        // the 7th is a working day.
        QCOMPARE(calendar.dateTextFormat(QDate(2024, 5, 3)).foreground().color(), QColor(Qt::red));
        QCOMPARE(calendar.dateTextFormat(QDate(2024, 5, 6)).foreground().color(), QColor(Qt::red));
        QVERIFY(!calendar.dateTextFormat().contains(QDate(2024, 5, 7)));
        // Another page: its holidays, the former page's forgotten; a holiday
        // of the next month shown at the page's end is coloured too.
        calendar.setCurrentPage(2024, 10);
        QCOMPARE(calendar.dateTextFormat(QDate(2024, 10, 14)).foreground().color(), QColor(Qt::red));
        QCOMPARE(calendar.dateTextFormat(QDate(2024, 11, 4)).foreground().color(), QColor(Qt::red));
        QVERIFY(!calendar.dateTextFormat().contains(QDate(2024, 5, 3)));

        configuration.StartFromMonday = true;
        configuration.SaturdayColor = 0x00008000;  // BGR: dark green
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // The arrow at the right end opens the drop-down calendar.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 4, picker.height() / 2));
        QTRY_VERIFY(calendar.isVisible());
        QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendar.weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(0, 128, 0));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::DatePickerSetupTest)
#include "DatePickerSetup_test.moc"
