#pragma once
// Where the files shipped with the program are: beside the executable (the
// build tree, a portable copy), else in the share folder of an installed
// program, ../share/morivo relative to the executable's folder.

#include <string>
#include <string_view>

namespace morivo {

// The path of the shipped file `name` for an executable in `exeDir`: beside
// it when it is there, else in ../share/morivo when it is there, else beside
// the executable (the place a message about the missing file should name).
std::string ShippedFilePath(const std::string& exeDir, std::string_view name);

}  // namespace morivo
