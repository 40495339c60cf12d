#include "ui/common/DatePickerSetup.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QTextCharFormat>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The calendar shows up to six weeks around its month: a week either side
// covers the days of the neighbouring months it shows.
constexpr int kShownDaysAround = 7;

QTextCharFormat ColouredText(TColor color) {
    QTextCharFormat format;
    format.setForeground(ToQColor(color));
    return format;
}

}  // namespace

void SetUpDatePicker(QDateEdit& picker, const TCalendarConfiguration& configuration, TDocumentManager& manager) {
    picker.setCalendarPopup(true);
    SetUpCalendarWidget(*picker.calendarWidget(), configuration, manager);
}

void SetUpCalendarWidget(QCalendarWidget& calendar, const TCalendarConfiguration& configuration,
                         TDocumentManager& manager) {
    (new TDatePickerSetup(calendar, configuration, manager))->Apply();
}

TDatePickerSetup::TDatePickerSetup(QCalendarWidget& calendar, const TCalendarConfiguration& configuration,
                                   TDocumentManager& manager)
    : QObject(&calendar), calendar_(calendar), configuration_(configuration), manager_(manager) {
    calendar_.installEventFilter(this);
    connect(&calendar_, &QCalendarWidget::currentPageChanged, this, &TDatePickerSetup::ColourHolidays);
}

void TDatePickerSetup::Apply() {
    calendar_.setFirstDayOfWeek(configuration_.StartFromMonday ? Qt::Monday : Qt::Sunday);
    calendar_.setWeekdayTextFormat(Qt::Saturday, ColouredText(configuration_.SaturdayColor));
    calendar_.setWeekdayTextFormat(Qt::Sunday, ColouredText(configuration_.SundayColor));
    ColourHolidays(calendar_.yearShown(), calendar_.monthShown());
}

void TDatePickerSetup::ColourHolidays(int year, int month) {
    calendar_.setDateTextFormat(QDate(), QTextCharFormat());  // forgets the former page's days
    const QDate first(year, month, 1);
    const QTextCharFormat holiday = ColouredText(configuration_.SundayColor);
    for (QDate day = first.addDays(-kShownDaysAround); day <= first.addMonths(1).addDays(kShownDaysAround);
         day = day.addDays(1)) {
        const TDate date = FromQDate(day);
        if (IsInCalendarSpan(date) && manager_.IsHoliday(date)) calendar_.setDateTextFormat(day, holiday);
    }
}

bool TDatePickerSetup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &calendar_ && event->type() == QEvent::Show) Apply();
    return QObject::eventFilter(watched, event);
}

}  // namespace morivo
