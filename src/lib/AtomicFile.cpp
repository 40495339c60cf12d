#include "lib/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace morivo {
namespace {

// Hidden and short, so that a file name near the length limit still leaves
// room for it.
constexpr std::string_view kTemporaryPrefix = ".morivo-";
constexpr std::string_view kTemporaryName = "/.morivo-XXXXXX";
// The copy of the old bytes while a file with several names is written in
// place: named apart, since after a failure it may be the only whole copy.
constexpr std::string_view kBackupName = "/.morivo-old-XXXXXX";
// A temporary file this old whose writer holds no lock was left by a killed save.
constexpr time_t kStaleAfterSeconds = 60;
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

// Gathers the pieces of a content into writes of a useful size.
class TFileSink {
public:
    TFileSink(int fd, const std::string& path) : fd_(fd), path_(path) { buffer_.reserve(kBufferBytes); }

    // Writes the whole content; returns its size.
    std::size_t Write(const TFileContent& content) {
        content([this](std::string_view piece) { Put(piece); });
        Flush();
        return written_;
    }

private:
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

    void Put(std::string_view piece) {
        if (buffer_.size() + piece.size() > kBufferBytes) Flush();
        if (piece.size() >= kBufferBytes) WriteOut(piece);
        else buffer_.append(piece);
    }
    void Flush() {
        WriteOut(buffer_);
        buffer_.clear();
    }
    void WriteOut(std::string_view bytes) {
        WriteAll(fd_, bytes, path_);
        written_ += bytes.size();
    }

    const int fd_;
    const std::string& path_;
    std::string buffer_;
    std::size_t written_ = 0;
};

TFileContent Whole(std::string_view bytes) {
    return [bytes](const TFilePieceWriter& put) { put(bytes); };
}

// The error number of the exception being handled; EIO for one that is not
// a system error (a content that failed to be made).
int CurrentErrorNumber() {
    try {
        throw;
    } catch (const std::system_error& error) {
        return error.code().value();
    } catch (...) {
        return EIO;
    }
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // some file systems do not let a folder be opened; the rename stands
    ::fsync(fd);
    ::close(fd);
}

// A new file is made as any other, its mode narrowed by the umask.
void SetNewFileMode(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Locks the whole file for this open file: a running save holds the lock on
// its temporary file, so that only a killed save's file is ever found unlocked.
bool LockFile(int fd) {
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// A new file in the folder named from the pattern, open for reading and writing.
int CreateTemporary(const std::string& folder, std::string& name, const std::string& path,
                    std::string_view namePattern = kTemporaryName) {
    std::string pattern = folder + std::string(namePattern);
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    name = buffer.data();
    LockFile(fd);
    return fd;
}

// Exactly the name mkostemp makes from kTemporaryName.
bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + 6 || !name.starts_with(kTemporaryPrefix)) return false;
    name.remove_prefix(kTemporaryPrefix.size());
    for (const char c : name) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

// A temporary file of a killed save: ours by name, a regular file of this
// user, old, and not locked by a running save.  Removed while we hold its lock.
void RemoveIfStale(int folderFd, const char* name, time_t now) {
    struct stat st{};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || now - st.st_mtime < kStaleAfterSeconds) return;
    const int fd = ::openat(folderFd, name, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    if (LockFile(fd)) ::unlinkat(folderFd, name, 0);
    ::close(fd);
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

// Puts the content into the open file from its start and cuts it there.
void Overwrite(int fd, const TFileContent& content, const std::string& path) {
    if (::lseek(fd, 0, SEEK_SET) < 0) Fail(errno, path);
    const std::size_t size = TFileSink(fd, path).Write(content);
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) Fail(errno, path);
    if (::fsync(fd) != 0) Fail(errno, path);
}

// A file with several names: a rename would give only this name the new
// content.  The content is written in place instead, after a copy of the old
// bytes has been synced beside it; the copy goes once the new content is on
// the disk, and stays (named in the error) should the old bytes not come back.
int WriteInPlace(const std::string& path, const TFileContent& content) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    std::string backup;
    int backupFd = -1;
    try {
        const std::string old = ReadWhole(fd, path);
        backupFd = CreateTemporary(FolderOf(path), backup, path, kBackupName);
        WriteAll(backupFd, old, path);
        if (::fsync(backupFd) != 0) Fail(errno, path);
        SyncFolder(FolderOf(path));
        try {
            Overwrite(fd, content, path);
        } catch (...) {
            const int failure = CurrentErrorNumber();
            try {
                Overwrite(fd, Whole(old), path);
            } catch (const std::system_error&) {
                ::close(std::exchange(backupFd, -1));
                Fail(failure, path + " (the former content is kept in " + backup + ")");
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

// The metadata are taken over after the bytes are written: writing into a
// set-id file would drop its set-id bits again.
int ReplaceByRename(const std::string& path, const TFileContent& content, TLostMetadata& lost) {
    const std::string folder = FolderOf(path);
    struct stat old{};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    std::string temp;
    const int fd = CreateTemporary(folder, temp, path);
    try {
        TFileSink(fd, path).Write(content);
        if (replacing) lost = TakeOverMetadata(fd, path, old);
        else SetNewFileMode(fd);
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

TAtomicWrite WriteFileAtomically(const std::string& path, std::string_view bytes, bool keepOpen) {
    return WriteFileAtomically(path, Whole(bytes), keepOpen);
}

TAtomicWrite WriteFileAtomically(const std::string& path, const TFileContent& content, bool keepOpen) {
    const std::string target = FollowLinks(path);
    if (IsSpecialFile(target)) Fail(EINVAL, path + " (not a regular file, never replaced)");
    TAtomicWrite result;
    const int fd =
        HasOtherNames(target) ? WriteInPlace(target, content) : ReplaceByRename(target, content, result.Lost);
    if (keepOpen) result.Descriptor = fd;
    else ::close(fd);
    return result;
}

bool IsSpecialFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

void RemoveStaleTemporaries(const std::string& path) {
    std::string target;
    try {
        target = FollowLinks(path);
    } catch (const std::system_error&) {
        return;
    }
    DIR* folder = ::opendir(FolderOf(target).c_str());
    if (!folder) return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        if (IsTemporaryName(entry->d_name)) RemoveIfStale(::dirfd(folder), entry->d_name, now);
    }
    ::closedir(folder);
}

}  // namespace morivo
