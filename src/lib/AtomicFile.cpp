#include "lib/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace morivo {
namespace {

// Hidden and short, so that a file name near the length limit still leaves
// room for it.
constexpr std::string_view kTemporaryName = "/.morivo-XXXXXX";
// As the kernel gives up on a chain of symbolic links.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(int err, const std::string& what) { throw std::system_error(err, std::generic_category(), what); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file the path leads to through symbolic links; the last name when it
// does not exist (yet), as a shell redirection creates the target of a
// dangling link.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st{};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (length < 0) Fail(errno, path);
        const std::string link(target.data(), static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
    }
    Fail(ELOOP, path);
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
void SetModeToKeep(int fd, const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);  // a new file: as any other, narrowed by the umask
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// A new temporary file in the folder, open for reading and writing.
int CreateTemporary(const std::string& folder, std::string& name, const std::string& path) {
    std::string pattern = folder + std::string(kTemporaryName);
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    name = buffer.data();
    return fd;
}

std::string ReadWhole(int fd, const std::string& path) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(errno, path);
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Puts the bytes into the open file from its start and cuts it there.
void Overwrite(int fd, std::string_view bytes, const std::string& path) {
    if (::lseek(fd, 0, SEEK_SET) < 0) Fail(errno, path);
    WriteAll(fd, bytes, path);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) Fail(errno, path);
    if (::fsync(fd) != 0) Fail(errno, path);
}

// A file with several names: a rename would give only this name the new
// content.  The content is written in place instead, after a copy of the old
// bytes has been synced beside it; the copy goes once the new content is on
// the disk, and stays (named in the error) should the old bytes not come back.
int WriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    std::string backup;
    int backupFd = -1;
    try {
        const std::string old = ReadWhole(fd, path);
        backupFd = CreateTemporary(FolderOf(path), backup, path);
        WriteAll(backupFd, old, path);
        if (::fsync(backupFd) != 0) Fail(errno, path);
        SyncFolder(FolderOf(path));
        try {
            Overwrite(fd, bytes, path);
        } catch (const std::system_error& error) {
            try {
                Overwrite(fd, old, path);
            } catch (const std::system_error&) {
                ::close(std::exchange(backupFd, -1));
                Fail(error.code().value(), path + " (the former content is kept in " + backup + ")");
            }
            throw;
        }
    } catch (...) {
        ::close(fd);
        if (backupFd >= 0) {
            ::close(backupFd);
            ::unlink(backup.c_str());
        }
        throw;
    }
    ::close(backupFd);
    ::unlink(backup.c_str());
    return fd;
}

int ReplaceByRename(const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOf(path);
    std::string temp;
    const int fd = CreateTemporary(folder, temp, path);
    try {
        SetModeToKeep(fd, path);
        WriteAll(fd, bytes, path);
        if (::fsync(fd) != 0) Fail(errno, path);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail(errno, path);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(folder);
    return fd;
}

bool HasOtherNames(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

}  // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes, bool keepOpen) {
    const std::string target = FollowLinks(path);
    const int fd = HasOtherNames(target) ? WriteInPlace(target, bytes) : ReplaceByRename(target, bytes);
    if (keepOpen) return fd;
    ::close(fd);
    return -1;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) { WriteFileAtomically(path, bytes, false); }

}  // namespace morivo
