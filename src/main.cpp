// Program entry: the main window, unless the command line asks for the batch
// export.
#include "core/BatchExport.h"
#include "ui/window/Application.h"

int main(int argc, char** argv) {
    // Tested before anything of Qt exists: the batch export needs no display.
    if (argc > 1 && morivo::IsBatchExportArgument(argv[1])) return morivo::RunBatchExportCommand(argv[1]);
    return morivo::RunMainWindow(argc, argv);
}
