#pragma once
// Where the settings file lives: "morivo.ini" beside the executable when
// that folder is writable (a portable install, the build tree), otherwise in
// the user's configuration folder, $XDG_CONFIG_HOME/morivo (by default
// ~/.config/morivo).  The batch export uses the same rule with the folder of
// the executable path it is given.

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
