// Program entry: the main window, unless the command line asks for the batch
// export.
#include "ui/Application.h"

int main(int argc, char** argv) { return morivo::RunMainWindow(argc, argv); }
