#pragma once
// What an edit action asks of the window that shows the calendar, so that
// the actions depend on no window class.

#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarCallback {
public:
    virtual ~TCalendarCallback() = default;

    // Redraws the calendar grid.
    virtual void RefreshCalendar() = 0;
    // Marks the main document modified.
    virtual void MarkModified() = 0;
    // Selects the date, turning the page when it is not visible (see
    // SetKeepPage).
    virtual void ShowDate(TDate date) = 0;
    // While on, ShowDate of a date already visible selects it without turning
    // the page.
    virtual void SetKeepPage(bool on) = 0;
};

}  // namespace morivo
