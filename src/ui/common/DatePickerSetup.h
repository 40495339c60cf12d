#pragma once
// Date pickers look like the calendar grid: their drop-down calendars start
// the week on the grid's first weekday (Monday with StartFromMonday) and
// draw Sundays and holidays in the Sunday colour and Saturdays in the
// Saturday colour, as the grid does.  The settings are read again at every
// opening, so a changed setting shows at the next drop-down.
//
//     SetUpDatePicker(dateEdit, configuration, manager);   // any QDateEdit
//     SetUpCalendarWidget(calendar, configuration, manager); // a calendar of its own
//
// Neither the settings nor the manager is owned; both must outlive the
// control.

#include <QObject>

class QCalendarWidget;
class QDate;
class QDateEdit;

namespace morivo {

class TCalendarConfiguration;
class TDocumentManager;

// Turns on the picker's drop-down calendar and sets it up.
void SetUpDatePicker(QDateEdit& picker, const TCalendarConfiguration& configuration, TDocumentManager& manager);
void SetUpCalendarWidget(QCalendarWidget& calendar, const TCalendarConfiguration& configuration,
                         TDocumentManager& manager);

// The helper behind the two functions, a child of the calendar it serves.
class TDatePickerSetup : public QObject {
    Q_OBJECT
public:
    TDatePickerSetup(QCalendarWidget& calendar, const TCalendarConfiguration& configuration,
                     TDocumentManager& manager);

    // Takes the settings' week start and colours, and colours the holidays
    // of the shown page.
    void Apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColourHolidays(int year, int month);

    QCalendarWidget& calendar_;
    const TCalendarConfiguration& configuration_;
    TDocumentManager& manager_;
};

}  // namespace morivo
