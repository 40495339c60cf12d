// Program entry: the main window, unless the command line asks for a batch
// command (the export, or printing to a PDF file).
#include <cstdlib>
#include <iostream>

#include "core/exchange/BatchExport.h"
#include "lib/DisplayAvailability.h"
#include "print/BatchPrint.h"
#include "print/CalendarPrintDialog.h"
#include "ui/window/Application.h"

int main(int argc, char** argv) {
    // Tested before anything of Qt exists: the batch export needs no display.
    if (argc > 1 && morivo::IsBatchExportArgument(argv[1])) return morivo::RunBatchExportCommand(argv[1]);
    // The batch print makes its own windowless application.
    if (argc > 1 && morivo::IsBatchPrintArgument(argv[1])) return morivo::RunBatchPrintCommand(argc, argv);
    if (const auto reason = morivo::MissingDisplayReason(std::getenv)) {
        std::cerr << "morivo: cannot open the window, " << *reason
                  << " (the batch commands run without one: morivo \"-export:...\" or \"-print:...\")\n";
        return EXIT_FAILURE;
    }
    return morivo::RunMainWindow(argc, argv, morivo::AddPrintDialog);
}
