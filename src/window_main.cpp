// The window module's entry: the batch print, or the main window when a
// display can be reached.
#include "window_main.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/exchange/CommandLine.h"
#include "lib/DisplayAvailability.h"
#include "print/BatchPrint.h"
#include "print/CalendarPrintDialog.h"
#include "ui/window/Application.h"

extern "C" int morivo_window_main(int argc, char** argv) {
    // The batch print makes its own windowless application.
    const morivo::TCommandLine command = morivo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.Command == morivo::TProgramCommand::Print) {
        return morivo::RunBatchPrintCommand(argc, argv, command.Parameters);
    }
    if (const auto reason = morivo::MissingDisplayReason(std::getenv)) {
        std::cerr << "morivo: cannot open the window, " << *reason
                  << " (the batch commands run without one: morivo \"-export:...\" or \"-print:...\")\n";
        return EXIT_FAILURE;
    }
    return morivo::RunMainWindow(argc, argv, morivo::AddPrintDialog);
}
