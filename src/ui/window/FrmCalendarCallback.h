#pragma once
// TfrmCalendarCallback: how the edit actions reach the main window.

#include "core/document/CalendarCallback.h"

namespace morivo {

class TfrmCalendar;

class TfrmCalendarCallback : public TCalendarCallback {
public:
    explicit TfrmCalendarCallback(TfrmCalendar& window) : window_(window) {}

    void RefreshCalendar() override;
    void MarkModified() override;
    // Selects the date without opening the editor and focuses the grid.
    void ShowDate(TDate date) override;
    void SetKeepPage(bool on) override;

private:
    TfrmCalendar& window_;
};

}  // namespace morivo
