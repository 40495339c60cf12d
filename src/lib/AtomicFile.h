#pragma once
// Replacing a file so that a crash, a full disk or an I/O error never leaves
// it half-written: the new contents go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the old
// one; then the folder is flushed.  On failure the old file is untouched.
//
// A symbolic link is followed: the file it points to is replaced and the
// link stays (the file may live in a synced folder the link leads to).  A
// file with several hard links is written in place instead, so that every
// name shows the new content: a copy of the old bytes is kept beside it until
// the new ones are on the disk, and a failed write puts the old bytes back.

#include <string>
#include <string_view>

namespace morivo {

// Throws std::system_error (with the path in its message) on failure.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same; with `keepOpen` the descriptor of the new file (open for reading
// and writing) is returned instead of closed, so that the caller can take a
// lock on the file now in place.  Else returns -1.
int WriteFileAtomically(const std::string& path, std::string_view bytes, bool keepOpen);

// Removes from the folder of the file the path leads to the temporary files
// that killed saves left behind: named as this module names them, regular
// files of this user, older than a minute, and not locked by a running save.
// Nothing else is touched; failures are ignored.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace morivo
