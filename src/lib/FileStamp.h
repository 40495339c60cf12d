#pragma once
// What a file on disk was at one moment: which file (device and inode), its
// size and its modification time.  Two stamps of the same path differ when
// another program replaced the file or wrote into it in between.

#include <cstdint>
#include <optional>
#include <string>

namespace morivo {

struct TFileStamp {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;

    // The stamp of the file the path names (links followed); none when
    // there is no such file.
    static std::optional<TFileStamp> OfPath(const std::string& path);
    // The stamp of an open file.
    static std::optional<TFileStamp> OfDescriptor(int descriptor);

    bool operator==(const TFileStamp&) const = default;
};

}  // namespace morivo
