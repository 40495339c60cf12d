// Program entry: the batch export runs here, and an unknown switch is
// refused; everything else (the main window, the batch print) is in the
// window module, loaded on demand.
#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/ConfigurationPath.h"
#include "core/exchange/BatchExport.h"
#include "core/exchange/CommandLine.h"
#include "window_main.h"

namespace {

using TWindowMain = int (*)(int, char**);

// Only beside the executable or in its install's library folder, never a
// path from the environment or the current folder.
std::string WindowModulePath() {
    const std::string folder = morivo::ExecutableFolder();
    for (const std::string& candidate : {folder + "/" + kWindowModuleFileName,
                                        folder + "/../lib/morivo/" + kWindowModuleFileName})
        if (::access(candidate.c_str(), F_OK) == 0) return candidate;
    return folder + "/../lib/morivo/" + kWindowModuleFileName;
}

int RunWindowModule(int argc, char** argv) {
    const std::string path = WindowModulePath();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto windowMain = module ? reinterpret_cast<TWindowMain>(::dlsym(module, kWindowMainSymbol)) : nullptr;
    if (!windowMain) {
        const char* reason = ::dlerror();
        std::cerr << "morivo: cannot load the window module " << path << ": " << (reason ? reason : "not found")
                  << " (the batch export runs without it: morivo \"-export:...\")\n";
        return EXIT_FAILURE;
    }
    return windowMain(argc, argv);  // the module stays loaded until exit
}

}  // namespace

int main(int argc, char** argv) {
    const morivo::TCommandLine command = morivo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.Command) {
    case morivo::TProgramCommand::Export: return morivo::RunBatchExportCommand(command.Parameters);
    case morivo::TProgramCommand::UnknownSwitch:
        std::cerr << morivo::UnknownSwitchMessage(command.Argument) << '\n';
        return EXIT_FAILURE;
    default: return RunWindowModule(argc, argv);
    }
}
