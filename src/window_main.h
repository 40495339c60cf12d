#pragma once
// The entry of the window module: everything of the program that needs Qt
// (the main window and the batch print).  The executable loads the module
// only for those, so a batch export never maps the Qt libraries, whose
// loading costs more than exporting a day.

// The module's file name; the executable looks for it beside itself (the
// build tree) and in ../lib/morivo (an install).
inline constexpr const char* kWindowModuleFileName = "libmorivo-window.so";
inline constexpr const char* kWindowMainSymbol = "morivo_window_main";

// Runs the batch print or the window for the command line; the exit status.
extern "C" int morivo_window_main(int argc, char** argv);
