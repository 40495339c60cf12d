#pragma once
// The export of a date range as an iCalendar file (RFC 5545), for the
// calendar programs people keep on their phones and in their mail: every
// entry becomes an all-day component (dates only, no time zone).
//
//   day memo          VEVENT on its day: SUMMARY its first line, DESCRIPTION the memo
//   range item        VEVENT over its whole period (DTEND the day after its end),
//                     once when it overlaps the range; COLOR the nearest CSS name
//   series item       VEVENT per day it falls on, SUMMARY its label
//   day name          VEVENT with TRANSP:TRANSPARENT and CATEGORIES (祝日, 休日, 六曜, 日付名)
//   dated todo entry  VTODO with DUE on its earliest date in the range, STATUS
//
// The flags keep their meaning where it applies: References adds the
// enabled referenced files' entries, RangeSeriesTodo the range items, series
// items, day names and todo entries (without it only the holiday names and
// the memos); the others concern the text forms and are ignored.
//
// Every component's UID is made from what the entry is and which file it
// comes from, never from the time of the run, so that importing a newer
// export updates the events a client already has instead of doubling them.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "core/exchange/Export.h"
#include "lib/CalendarDate.h"

namespace morivo {

class TDocumentManager;

// The calendar of the days from..to (swapped when from lies after to, cut to
// 1980..2099), as UTF-8 text with CR LF line ends, folded and escaped by
// libical.  `stamp` is the DTSTAMP of every component.  The calendar's name
// (X-WR-CALNAME) is the main file's name without folder and extension.
std::string ExportICalendar(TDocumentManager& manager, TExportFlags flags, TDate from, TDate to,
                            std::time_t stamp = std::time(nullptr));

// Receives the text of a calendar piece by piece, in order.
using TICalendarPieceWriter = std::function<void(std::string_view piece)>;

// The same handed to `put` a component at a time while the days are
// walked, so that a whole-span export never holds the calendar whole.
void ExportICalendar(TDocumentManager& manager, TExportFlags flags, TDate from, TDate to,
                     const TICalendarPieceWriter& put, std::time_t stamp = std::time(nullptr));

}  // namespace morivo
