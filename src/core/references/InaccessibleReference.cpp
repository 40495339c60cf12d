/*
 * Builds a reference that shows a stored status text and only the file-name part of its path.
 */
#include "core/references/InaccessibleReference.h"

#include <filesystem>

namespace morivo {

TInaccessibleReference::TInaccessibleReference(std::string fileName, std::string status)
    : fileName_(std::move(fileName)) {
    Status = std::move(status);
    SetDisplayName(std::filesystem::path(fileName_).filename().string());
}

}  // namespace morivo
