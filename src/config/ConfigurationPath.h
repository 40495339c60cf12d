#pragma once
// Where the settings file lives: in the user's configuration folder,
// $XDG_CONFIG_HOME/morivo (by default ~/.config/morivo); a "morivo.ini"
// beside the executable only when it is already there (a portable copy set
// up on purpose).  None is ever created beside the executable: the installed
// program run as root would leave /usr/bin/morivo.ini behind, a run from the
// build tree would write into it.  The window and the batch commands use the
// same rule with the folder of the executable.

#include <string>

namespace morivo {

inline constexpr const char* kConfigurationFileName = "morivo.ini";

// The folder of the running executable (from /proc/self/exe); empty when it
// cannot be found.
std::string ExecutableFolder();

// $XDG_CONFIG_HOME/morivo when that variable holds an absolute path, else
// $HOME/.config/morivo (the home folder from the user database when HOME is
// not set).
std::string UserConfigurationFolder();

// The settings file path for an executable in `exeDir`.  When the user's
// configuration folder is chosen it is created (if it can be), so that the
// first save finds it.
std::string DefaultConfigurationPath(const std::string& exeDir);

}  // namespace morivo
