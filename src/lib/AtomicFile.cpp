#include "lib/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace morivo {
namespace {

[[noreturn]] void Fail(int err, const std::string& what) { throw std::system_error(err, std::generic_category(), what); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno, path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // some file systems do not let a folder be opened; the rename stands
    ::fsync(fd);
    ::close(fd);
}

// Keeps the permission bits of the file being replaced, so that saving does
// not silently make a shared file private or a private file public.
mode_t ModeToKeep(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0666;  // narrowed by the umask like any new file
}

}  // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes, bool keepOpen) {
    const std::string folder = FolderOf(path);
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    temp = name.data();
    try {
        const mode_t mode = ModeToKeep(path);
        if (mode != 0666) ::fchmod(fd, mode);
        else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
        WriteAll(fd, bytes, path);
        if (::fsync(fd) != 0) Fail(errno, path);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail(errno, path);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(folder);
    if (keepOpen) return fd;
    ::close(fd);
    return -1;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) { WriteFileAtomically(path, bytes, false); }

}  // namespace morivo
