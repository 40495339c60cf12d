/*
 * Decides whether two names reach one file, first by device and inode, then by comparing resolved
 * paths.
 */
#include "lib/SameFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace morivo {

bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat firstStatus {};
    struct stat secondStatus {};
    // Both names must exist here; a name not created yet falls through to the path comparison.
    if (::stat(first.c_str(), &firstStatus) == 0 && ::stat(second.c_str(), &secondStatus) == 0 &&
        firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino) {
        return true;
    }
    std::error_code firstError;
    std::error_code secondError;
    const std::filesystem::path firstPath = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path secondPath = std::filesystem::weakly_canonical(second, secondError);
    // weakly_canonical resolves the part of each path that exists; if either resolution fails, the
    // answer is false.
    return !firstError && !secondError && firstPath == secondPath;
}

}  // namespace morivo
