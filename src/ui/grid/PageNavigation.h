#pragma once
// The date arithmetic of the calendar page: how many grid rows a page has,
// where the jumps of Page Up, Page Down and Ctrl+Page Up/Down land, the month
// tabs made at start-up and the texts of the month tabs and the zoom boxes.
// Plain functions without widgets, so that the grid and the tests share them.

#include <string>
#include <string_view>
#include <vector>

#include "config/ZoomPresetList.h"
#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarConfiguration;

// First day of the date's month.
TDate MonthStart(TDate date);
// First day of the month after the date's month.
TDate NextMonthStart(TDate date);
// Last day of the date's month.
TDate MonthEnd(TDate date);
// The same calendar month.
bool SameMonth(TDate a, TDate b);

// Grid rows of a page, the header row included: 6 week rows, 7 when fewer
// than 6 are shown, as many as shown when that is more, plus the added weeks.
// rows 1..60; days added 0 or more, multiples of 7.
int GridRowCount(int rows, int daysAddedBefore, int daysAddedAfter);

// The last day of the last month shown completely when the page's last cell
// is `lastCellDate`.
TDate LastCompleteMonthEnd(TDate lastCellDate);

// Page Up from the first rows without automatic extension: about four weeks
// back, one more or one less so that the jump leaves the displayed month.
TDate PageUpJumpTarget(TDate cursorDate, TDate displayedMonth);
// Page Down from the last rows without automatic extension.
TDate PageDownJumpTarget(TDate cursorDate, TDate displayedMonth, TDate lastCompleteMonthEnd);

// The occurrence of a day's weekday in its month, 1..5.
int WeekdayOccurrence(TDate date);
// Ctrl+Page Up: the same weekday, as far as possible its same occurrence, in
// the month of the previous tab.  `tabMonth` is the current tab's month.
TDate PreviousTabTarget(TDate cursorDate, TDate tabMonth, TDate previousTabMonth);
// Ctrl+Page Down: the same for the next tab's month (a fifth occurrence
// becomes the fourth).
TDate NextTabTarget(TDate cursorDate, TDate tabMonth, TDate nextTabMonth);

// The month tabs made at start-up and the one that becomes current.
struct TStartupTabs {
    std::vector<TDate> Months;  // first days, ascending, at least one
    int Current = 0;
};
TStartupTabs StartupTabs(const TCalendarConfiguration& configuration, TDate today);

// "4月" in the present year, else "2023年4月".
std::string MonthTabCaption(TDate month, int presentYear);

// The rows box: the number before "週", or the whole text without "週";
// `current` when that is no number; then limited to 1..60.
int ParseZoomRowsText(std::string_view text, int current);
// The columns box: its first character as a number 1..7, else `current`.
int ParseZoomColumnsText(std::string_view text, int current);
// The texts the boxes show for a zoom: "12週" and "7日".
std::string ZoomRowsText(int rows);
std::string ZoomColumnsText(int columns);
// The caption of a preset in the preset menu: "7日x6週".
std::string ZoomPresetCaption(TZoomRate zoom);
// Rows 1..60 and columns 1..7, out-of-range values pulled to the nearest end.
TZoomRate ClampZoomRate(TZoomRate zoom);

}  // namespace morivo
