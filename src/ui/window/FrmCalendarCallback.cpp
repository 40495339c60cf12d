#include "ui/window/FrmCalendarCallback.h"

#include "ui/window/MainWindow.h"

namespace morivo {

void TfrmCalendarCallback::RefreshCalendar() { window_.RefreshCalendar(); }

void TfrmCalendarCallback::MarkModified() { window_.MarkModified(); }

void TfrmCalendarCallback::ShowDate(TDate date) { window_.GoToDate(date, false, true); }

void TfrmCalendarCallback::SetKeepPage(bool on) { window_.SetKeepPage(on); }

}  // namespace morivo
