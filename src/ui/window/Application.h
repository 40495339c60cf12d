#pragma once
// The start of the interactive program: the Qt application with Japanese
// standard captions, the main window on the command line's file, the event
// loop, and the document manager freed last.

#include <functional>

namespace morivo {

struct TWindowServices;

// Runs the main window until it closes; the process's exit status.
// `addDialogs` hands the window's services the dialogs of libraries that
// build on the window (printing), right after the window is made.
int RunMainWindow(int argc, char** argv, const std::function<void(const TWindowServices&)>& addDialogs = {});

}  // namespace morivo
