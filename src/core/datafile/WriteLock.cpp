/*
 * Holds an open-file-description write lock over a whole data file through one owned descriptor.
 * Acquire opens the file and hands the descriptor to Adopt, which locks it and keeps it, or closes
 * it when locking fails. Release closes the descriptor, which drops the lock. Covers and
 * IsLockedElsewhere check a path against the held file or against any holder.
 */
#include "core/datafile/WriteLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace morivo {
namespace {

// A lock request over the whole file, however long it grows.
struct flock WholeFileLock(short type) {
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;  // required by open-file-description locks
    return lock;
}

bool TryLock(int descriptor) {
    struct flock lock = WholeFileLock(F_WRLCK);
    // F_OFD_SETLK does not wait: it fails at once when another open file description holds a
    // conflicting lock.
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

bool TWriteLock::Acquire(const std::string& path) {
    // The old lock is dropped first, so a lock this object holds on the same file cannot block the
    // new one.
    Release();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return false;
    return Adopt(descriptor);
}

bool TWriteLock::Adopt(int descriptor) {
    Release();
    if (!TryLock(descriptor)) {
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
}

void TWriteLock::Release() {
    if (descriptor_ < 0) return;
    ::close(std::exchange(descriptor_, -1));
}

bool TWriteLock::Covers(const std::string& path) const {
    struct stat held{};
    struct stat named{};
    if (descriptor_ < 0 || ::fstat(descriptor_, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    // Device and inode are compared, so a file renamed over the path or replaced at it is not
    // covered.
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool TWriteLock::IsLockedElsewhere(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct flock lock = WholeFileLock(F_WRLCK);
    // A fresh open file description sees every other holder, including another TWriteLock in this
    // process. The kernel sets l_type to F_UNLCK when none conflicts.
    const bool locked = ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(descriptor);
    return locked;
}

}  // namespace morivo
