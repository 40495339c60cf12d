#include "config/ConfigurationPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace morivo {
namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    std::string home = EnvironmentValue("HOME");
    if (!home.empty()) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
}

// Saving writes a temporary file beside the settings file and renames it,
// so the folder itself must take new files.
bool IsWritableFolder(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string UserConfigurationFolder() {
    const std::filesystem::path configHome = EnvironmentValue("XDG_CONFIG_HOME");
    const std::filesystem::path base =
        configHome.is_absolute() ? configHome : std::filesystem::path(HomeFolder()) / ".config";
    return (base / "morivo").string();
}

std::string DefaultConfigurationPath(const std::string& exeDir) {
    if (IsWritableFolder(exeDir)) return (std::filesystem::path(exeDir) / kConfigurationFileName).string();
    const std::string folder = UserConfigurationFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);  // a failure shows when saving
    return (std::filesystem::path(folder) / kConfigurationFileName).string();
}

}  // namespace morivo
