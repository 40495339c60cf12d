/*
 * Starts a program with posix_spawn and waits for it to end, with its standard output and standard
 * error caught in two files of the log folder, then reads both files back. The child gets the
 * parent's environment minus the replaced names, plus the two XDG folders set under the log
 * folder. The argument and environment strings must outlive the pointer arrays built from them,
 * because the arrays point into the strings' buffers.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "DataFileTestSupport.h"

extern char** environ;

namespace morivo::test {
namespace {

// Each name includes its '=', so only whole names match: DISPLAY_X=1 is kept. The XDG entries are
// dropped here and then added again by ChildEnvironment, so each appears exactly once.
bool IsReplacedVariable(std::string_view entry) {
    for (std::string_view name :
         {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME="}) {
        if (entry.starts_with(name)) return true;
    }
    return false;
}

std::vector<std::string> ChildEnvironment(const std::string& logFolder) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!IsReplacedVariable(*entry)) entries.emplace_back(*entry);
    }
    entries.push_back("XDG_CONFIG_HOME=" + logFolder + "/config");
    entries.push_back("XDG_STATE_HOME=" + logFolder + "/state");
    return entries;
}

// The argv/envp form: pointers into the strings, then a null.
std::vector<char*> PointersOf(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    // The pointers go stale if the strings are changed or destroyed, so the caller keeps the
    // vector alive and untouched until the spawn.
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

class TFileActions {
public:
    TFileActions() { posix_spawn_file_actions_init(&actions_); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&actions_); }
    TFileActions(const TFileActions&) = delete;
    TFileActions& operator=(const TFileActions&) = delete;

    void ChangeFolder(const std::string& folder) { posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()); }
    void Redirect(int descriptor, const std::string& path) {
        posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

TChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workFolder, const std::string& logFolder) {
    const std::string outputPath = logFolder + "/stdout";
    const std::string errorsPath = logFolder + "/stderr";
    TFileActions actions;
    actions.Redirect(STDOUT_FILENO, outputPath);
    actions.Redirect(STDERR_FILENO, errorsPath);
    // File actions run in the order they are added, so both files are opened before the change of
    // folder, and relative log paths resolve against the parent's folder.
    actions.ChangeFolder(workFolder);

    std::vector<std::string> argumentStrings{program};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentStrings = ChildEnvironment(logFolder);
    const std::vector<char*> argv = PointersOf(argumentStrings);
    const std::vector<char*> envp = PointersOf(environmentStrings);

    pid_t child = -1;
    // posix_spawn returns the error number instead of setting errno. It takes the program as a
    // path and does not search PATH.
    const int spawnError = posix_spawn(&child, program.c_str(), actions.Get(), nullptr, argv.data(), envp.data());
    if (spawnError != 0) throw std::runtime_error("cannot start " + program + ": error " + std::to_string(spawnError));
    int status = 0;
    // A wait cut short by a signal is retried. Any other failure throws and leaves the child
    // unwaited.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + program);
    }
    TChildResult result;
    result.Exited = WIFEXITED(status);
    result.ExitStatus = result.Exited ? WEXITSTATUS(status) : -1;
    // The files are read only after the wait, so they hold everything the child wrote.
    result.Output = ReadBytes(outputPath);
    result.Errors = ReadBytes(errorsPath);
    return result;
}

}  // namespace morivo::test
