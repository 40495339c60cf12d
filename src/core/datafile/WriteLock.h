#pragma once
// The write lock of an open data file: the file held open for reading and
// writing with an open-file-description write lock over the whole of it.
// Another running copy of the program, or another document object in this
// one, cannot take the lock while it is held, and so shows the file as not
// writable.  Reading the file never needs the lock.
//
// An open-file-description lock belongs to this one open file and is
// released only when it is closed, not when some other descriptor of the
// same file is closed anywhere in the process (as a classic POSIX record
// lock would be).

#include <string>

namespace morivo {

class TWriteLock {
public:
    TWriteLock() = default;
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    ~TWriteLock() { Release(); }

    // Releases the lock held, then opens the existing file for reading and
    // writing and locks it.  False, and no lock held, when the file cannot
    // be opened that way or someone else holds a lock on it.
    bool Acquire(const std::string& path);
    // Takes over an open descriptor (closing it when the lock fails) and
    // locks its file; the lock held before is released.
    bool Adopt(int descriptor);
    void Release();
    bool Held() const { return descriptor_ >= 0; }

    // Whether the lock held is on the file that the path names now.
    bool Covers(const std::string& path) const;
    // Whether any open file description, of another process or of another
    // object in this one, holds a lock on the file the path names.  False
    // when there is no such file.
    static bool IsLockedElsewhere(const std::string& path);

private:
    int descriptor_ = -1;
};

}  // namespace morivo
