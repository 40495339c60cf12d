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

#include <functional>
#include <string>
#include <string_view>

#include "lib/FileMetadata.h"

namespace morivo {

// Hands the content of a file to `put` piece by piece, so that a large file
// is written without being held whole in memory.
using TFilePieceWriter = std::function<void(std::string_view piece)>;
using TFileContent = std::function<void(const TFilePieceWriter& put)>;

struct TAtomicWrite {
    int Descriptor = -1;  // with keepOpen, else -1
    TLostMetadata Lost;
};

// Replaces the file with the bytes.  The replaced file's owner, group,
// mode, ACL and extended attributes are given to the new file before it
// takes the name; what could not be is in the result.  With `keepOpen` the
// descriptor of the new file (open for reading and writing) is returned
// instead of closed, so that the caller can take a lock on the file now in
// place.
//
// A path that leads to anything but a regular file (a device, a FIFO, a
// socket, a folder) is never replaced: people link a file to /dev/null to
// keep it from being written, and replacing /dev/zero as root breaks the
// machine.  Throws std::system_error (with the path in its message) for it
// and for every other failure.
TAtomicWrite WriteFileAtomically(const std::string& path, std::string_view bytes, bool keepOpen = false);
// The same with the content made while it is written.  Whatever `content`
// throws fails the write as a failed write does, the file left as it was,
// and goes on to the caller.
TAtomicWrite WriteFileAtomically(const std::string& path, const TFileContent& content, bool keepOpen = false);

// Whether the path leads, through symbolic links, to something that exists
// and is not a regular file.
bool IsSpecialFile(const std::string& path);

// Removes from the folder of the file the path leads to the temporary files
// that killed saves left behind: named as this module names them, regular
// files of this user, older than a minute, and not locked by a running save.
// Nothing else is touched; failures are ignored.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace morivo
