#pragma once
// The start of the interactive program: the Qt application with Japanese
// standard captions, the main window on the command line's file, the event
// loop, and the document manager freed last.

namespace morivo {

// Runs the main window until it closes; the process's exit status.
int RunMainWindow(int argc, char** argv);

}  // namespace morivo
