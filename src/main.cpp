// Program entry: the main window, unless the command line asks for the batch
// export.
#include <cstdlib>
#include <iostream>

#include "core/BatchExport.h"
#include "lib/DisplayAvailability.h"
#include "ui/window/Application.h"

int main(int argc, char** argv) {
    // Tested before anything of Qt exists: the batch export needs no display.
    if (argc > 1 && morivo::IsBatchExportArgument(argv[1])) return morivo::RunBatchExportCommand(argv[1]);
    if (const auto reason = morivo::MissingDisplayReason(std::getenv)) {
        std::cerr << "morivo: cannot open the window, " << *reason
                  << " (the batch export runs without one: morivo \"-export:...\")\n";
        return EXIT_FAILURE;
    }
    return morivo::RunMainWindow(argc, argv);
}
