#pragma once
// The parameters of the batch export, given on the command line after
// "-export:" as comma-separated key=value items:
//   i=data file, o=output file, r=from-to (relative dates), f=txt|csv|tab|ics,
//   d=day style key, m=flag letters (N A R E C).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Export.h"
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

// A date, optionally followed by "+" and a day offset, "~" before the number
// making it negative: "+7" is a week from today, "+~7" a week ago,
// "2008/04/01+~1" the day before 2008-04-01.  An empty or unreadable date
// means `today`; an offset that is not a decimal integer counts as 0.  The
// result may lie outside 1980..2099 (the export keeps to the span).
TDate ParseRelativeDate(std::string_view text, TDate today = TDate::Today());

}  // namespace morivo
