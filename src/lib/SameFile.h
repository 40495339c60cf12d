#pragma once
// Whether two names reach the same file, so that an output can never be
// written over a file that is in use under another name.

#include <string>

namespace morivo {

// The same file: one device and inode (hard links, symbolic links), or one
// path once "..", "." and links are resolved (a file not written yet).
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace morivo
