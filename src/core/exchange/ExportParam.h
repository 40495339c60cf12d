#pragma once
// The parameters of the batch export, given on the command line after
// "-export:" as comma-separated key=value items:
//   i=data file, o=output file, r=from-to (relative dates), f=txt|csv|tab|ics,
//   d=day style key, m=flag letters (N A R E C).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/exchange/Export.h"
#include "lib/CalendarDate.h"

namespace morivo {

struct TExportParam {
    std::string InputFile;
    std::string OutputFile;
    TDate FromDate;
    TDate ToDate;
    std::string DayFormat = "yyyy/mm/dd";
    TExportFormat FormatType = TExportFormat::Text;
    TExportFlags Flags = 0;
    bool HasError = false;
    std::string ErrorMessage;  // English, for the output file
};

// Reads the parameter text.  The first bad item sets HasError and
// ErrorMessage and ends the reading; the items after it are not read.  The
// dates default to `today`.
TExportParam ParseExportParams(std::string_view text, TDate today = TDate::Today());

// Hands the key and value of every "key=value" item of a comma-separated
// parameter text to `read`, in order, until it returns false.  The value is
// everything after the first "="; items without "=" are skipped.  Shared by
// the batch commands.
void ForEachParameterItem(std::string_view text,
                          const std::function<bool(std::string_view key, std::string_view value)>& read);

// A range "from-to" of two relative dates; false (nothing set) without the
// dash.
bool ParseRelativeRange(std::string_view value, TDate today, TDate& from, TDate& to);

// A date, optionally followed by "+" and a day offset, "~" before the number
// making it negative: "+7" is a week from today, "+~7" a week ago,
// "2008/04/01+~1" the day before 2008-04-01.  An empty or unreadable date
// means `today`; an offset that is not a decimal integer counts as 0.  The
// result may lie outside 1980..2099 (the export keeps to the span).
TDate ParseRelativeDate(std::string_view text, TDate today = TDate::Today());

}  // namespace morivo
