/*
 * Finds the settings file: an entry already beside the executable wins, else the user's
 * configuration folder from XDG_CONFIG_HOME, HOME, the user database or the current folder, in
 * that order. Failures never throw; they give an empty or fallback result.
 */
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
    // An unset variable and an empty one both give an empty text, and callers treat both as unset.
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    std::string home = EnvironmentValue("HOME");
    if (!home.empty()) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
}

// Any entry counts, a link too (one to /dev/null keeps the settings from
// being saved): it was put there on purpose.
bool EntryExists(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts; an error counts as
    // absent.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string UserConfigurationFolder() {
    const std::filesystem::path configHome = EnvironmentValue("XDG_CONFIG_HOME");
    // A relative or empty value, such as "conf", falls back to HOME/.config.
    const std::filesystem::path base =
        configHome.is_absolute() ? configHome : std::filesystem::path(HomeFolder()) / ".config";
    return (base / "morivo").string();
}

std::string DefaultConfigurationPath(const std::string& exeDir) {
    const std::filesystem::path portable = std::filesystem::path(exeDir) / kConfigurationFileName;
    // Without the empty check, a relative "morivo.ini" in the current folder could be picked.
    if (!exeDir.empty() && EntryExists(portable)) return portable.string();
    const std::string folder = UserConfigurationFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);  // a failure shows when saving
    return (std::filesystem::path(folder) / kConfigurationFileName).string();
}

}  // namespace morivo
