#pragma once
// The export of the merged calendar of a date range as lines of text: one
// block per day (the date line, then the entries), or one row per entry in
// comma- or tab-separated form.  The export dialog and the batch command
// both run it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

class TDocumentManager;

enum class TExportFormat : std::uint8_t {
    Text = 0,
    Csv = 1,  // fields separated by ","
    Tab = 2,  // fields separated by a tab
    ICalendar = 3,  // an iCalendar file, made by ExportICalendar (IcsExport.h), not by Export
};

// Bits of the export options; the batch letters in brackets.
using TExportFlags = std::uint8_t;
namespace ExportFlag {
inline constexpr TExportFlags References = 1;       // [R] the enabled referenced files too
inline constexpr TExportFlags EmptyDays = 2;        // [E] days without entries as their date alone
inline constexpr TExportFlags RangeSeriesTodo = 4;  // [A] range items, series items, dated todo lines
inline constexpr TExportFlags DateOnFirstRow = 8;   // [C] separated forms: the date on a day's first row only
inline constexpr TExportFlags Weekday = 16;         // [N] the weekday after the date
}  // namespace ExportFlag

// Receives the lines of an export one by one, in order.
using TExportLineWriter = std::function<void(std::string_view line)>;

// Hands the export of the days from..to (swapped when from lies after to,
// cut to 1980..2099) to `write` line by line and returns the number of days
// written (0..43,830).  `dayFormat` is a FormatDate pattern.  A day is
// written when it has an entry beyond a lone holiday name, or always with
// EmptyDays.  The line forms only: throws std::invalid_argument for
// ICalendar.
int Export(TDocumentManager& manager, std::string_view dayFormat, TExportFormat format, const TExportLineWriter& write,
           TExportFlags flags, TDate from, TDate to);
// The same appended to `lines` (a blank line first when the text form
// follows lines already there).
int Export(TDocumentManager& manager, std::string_view dayFormat, TExportFormat format,
           std::vector<std::string>& lines, TExportFlags flags, TDate from, TDate to);

// For a walk through the days in date order: lets the series results of
// the days long behind `date` go, so that a whole-span export keeps those of
// about a year.  A condition that looks further back evaluates them again.
void ForgetDaysLongBehind(TDocumentManager& manager, TDate date);

}  // namespace morivo
