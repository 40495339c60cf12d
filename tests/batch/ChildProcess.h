#pragma once
// Runs a program as a child process, as a user's shell would, but without
// a display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are left out of
// its environment, so that any attempt to open a window fails.  Its user
// folders (XDG_CONFIG_HOME, XDG_STATE_HOME) lie in the log folder, so that
// no run reads or creates the settings of the user running the tests.

#include <string>
#include <vector>

namespace morivo::test {

struct TChildResult {
    bool Exited = false;  // ended by exit, not by a signal
    int ExitStatus = -1;  // 0..255 when Exited
    std::string Output;   // standard output
    std::string Errors;   // standard error
};

// Runs `program` with the arguments in the folder `workFolder`, its two
// output streams caught in files of `logFolder`, and waits for its end.
TChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workFolder, const std::string& logFolder);

}  // namespace morivo::test
