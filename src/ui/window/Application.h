#pragma once
// The start of the interactive program: the Qt application with Japanese
// standard captions, the main window on the command line's file, the event
// loop, and the document manager freed last.

#include <functional>

namespace morivo {

class TfrmCalendar;

// Runs the main window until it closes; the process's exit status.  The
// print command opens the print dialog (none: printing is off).
int RunMainWindow(int argc, char** argv, std::function<void(TfrmCalendar&)> printCommand = {});

}  // namespace morivo
