#pragma once
// The batch print: `morivo "-print:i=a.cal,o=out.pdf,r=+0-+90,p=A4,l=landscape"`
// prints every month the range touches, one page each, into a PDF file and
// ends, without a window.  The page layout comes from the settings file as
// the print dialog last stored it, read as the dialog reads it when it
// opens (PrintChoicesFromSettings), so that both print the same page.
//
// The output follows the batch export's rules (BatchOutputFile.h): "o=-" is
// standard output, the output is never the data file or one of its
// referenced files, and a regular file is replaced as a whole or not at all.
// A failure ends with a non-zero status and one line on the error stream; an
// enabled referenced file that could not be loaded is named on it and fails
// the run, after the pages without it are written.

#include <QPageLayout>
#include <QPageSize>
#include <ostream>
#include <string>
#include <string_view>

#include "core/exchange/BatchParam.h"
#include "lib/CalendarDate.h"

namespace morivo {

struct TPrintParam : TBatchParam {
    QPageSize::PageSizeId Paper = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Landscape;
};

// Reads the parameter text (the argument without its prefix): i, o, r as in
// the export, except that a date in r= that is not a date is an error (an
// empty one is today), p= A3 A4 A5 B4 B5 Letter Legal, l= landscape or
// portrait.
TPrintParam ParsePrintParams(std::string_view text, TDate today = TDate::Today());

// Runs the print for a program installed in `programFolder`; a Qt GUI
// application must exist.  Returns the exit status; failures are reported
// on `errors`.
int RunBatchPrint(const std::string& programFolder, std::string_view parameterText, std::ostream& errors);

// Makes the application (on the offscreen platform unless QT_QPA_PLATFORM
// names another: the batch print shows nothing) and runs the print of the
// parameters (the switch's text after "-print:") for this executable's
// folder.
int RunBatchPrintCommand(int argc, char** argv, std::string_view parameterText);

}  // namespace morivo
