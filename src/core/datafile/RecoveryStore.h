#pragma once
// Copies of documents with unsaved changes, kept where a crash, a kill or a
// lost session leaves them: the user's state folder, never beside the data
// file (its folder may be synced or shared) and never over it.
//
// Each data file has one copy, named from its absolute path (a hash, then
// the file's base name), in the data file format, with a note beside it
// saying which file it belongs to, when it was written and what the data
// file was then.  An untitled document has a copy of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/FileStamp.h"

namespace morivo {

struct TRecoveryCopy {
    std::string Path;            // a data file
    std::int64_t WrittenAt = 0;  // seconds since the epoch
    // The data file is no longer what it was when the copy was written.
    bool OriginalChanged = false;
    // The data file as the copy's document knew it (none when it had no
    // file then): a document restored from the copy compares the file with
    // this before it overwrites it.
    std::optional<TFileStamp> Original;
};

class TRecoveryStore {
public:
    explicit TRecoveryStore(std::string folder) : folder_(std::move(folder)) {}

    // $XDG_STATE_HOME/morivo/recovery; ~/.local/state/morivo/recovery when
    // that is not set.
    static std::string DefaultFolder();

    const std::string& Folder() const { return folder_; }
    // The copy of the data file (empty: the untitled document).
    std::string CopyPath(const std::string& dataFile) const;

    // Stores the bytes as the data file's copy (each file replaced whole);
    // the folder is made, readable by the user only.  `original` is the data
    // file as the document knows it.  Throws std::system_error.
    void Write(const std::string& dataFile, std::string_view bytes, const std::optional<TFileStamp>& original,
               std::int64_t writtenAt) const;
    // The data file's copy, when there is a whole one.
    std::optional<TRecoveryCopy> Find(const std::string& dataFile) const;
    void Remove(const std::string& dataFile) const;

private:
    std::string NotePath(const std::string& dataFile) const { return CopyPath(dataFile) + ".info"; }

    std::string folder_;
};

}  // namespace morivo
