/*
 * Prefers the file beside the executable. It falls back to ../share/morivo only when that copy is
 * missing and the installed one exists; an error from exists counts as the file being absent.
 */
#include "config/ShippedFiles.h"

#include <filesystem>
#include <system_error>

namespace morivo {

std::string ShippedFilePath(const std::string& exeDir, std::string_view name) {
    const std::filesystem::path beside = std::filesystem::path(exeDir) / name;
    const std::filesystem::path installed = std::filesystem::path(exeDir) / ".." / "share" / "morivo" / name;
    std::error_code error;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
        return installed.lexically_normal().string();
    }
    return beside.string();
}

}  // namespace morivo
