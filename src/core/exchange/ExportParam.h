#pragma once
// The parameters of the batch export, given on the command line after
// "-export:" as comma-separated key=value items:
//   i=data file, o=output file, r=from-to (relative dates), f=txt|csv|tab|ics,
//   d=day style key, m=flag letters (N A R E C).

#include <string>
#include <string_view>

#include "core/exchange/BatchParam.h"
#include "core/exchange/Export.h"
#include "lib/CalendarDate.h"

namespace morivo {

struct TExportParam : TBatchParam {
    std::string DayFormat = "yyyy/mm/dd";
    TExportFormat FormatType = TExportFormat::Text;
    TExportFlags Flags = 0;
};

// Reads the parameter text.  The first bad item sets HasError and
// ErrorMessage (English, for the output file) and ends the reading; the
// items after it are not read.  The dates default to `today`.
TExportParam ParseExportParams(std::string_view text, TDate today = TDate::Today());

}  // namespace morivo
