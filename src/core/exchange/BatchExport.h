#pragma once
// The batch export: `morivo "-export:i=a.cal,o=out.txt,r=+0-+6,f=csv,d=jgmd,m=AN"`
// loads the settings and the data file with its referenced files, writes the
// export to the output file and ends, without any window and without the
// display.
//
// Failures are written in English: the "ERROR: ..." lines go into the output
// file (so that a scheduled job leaves a trace where its result is expected),
// and every failure also ends with a non-zero status and one line on the
// error stream; the error stream is UTF-8 text for the terminal.  A
// referenced file the export asked for but could not load is left out, named
// on the error stream, and fails the run.  Where the output goes, and where
// it may not, is BatchOutputFile.h's business: "o=-" is standard output.

#include <ostream>
#include <string>
#include <string_view>

namespace morivo {

inline constexpr int kBatchExportSucceeded = 0;
inline constexpr int kBatchExportFailed = 1;

// Runs the export that the parameter text (the argument without its prefix)
// describes, for a program installed in `programFolder`: the settings file is
// found as for the window, the holidays file is "holidays.txt" in that
// folder.  Returns the exit status; failures are reported on `errors`.
int RunBatchExport(const std::string& programFolder, std::string_view parameterText, std::ostream& errors);

// RunBatchExport of the parameters (the switch's text after "-export:")
// for this executable's folder, reporting on standard error.
int RunBatchExportCommand(std::string_view parameterText);

}  // namespace morivo
