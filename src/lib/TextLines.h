#pragma once
// Text files as lines: CR LF, a lone CR and a lone LF all end a line when
// reading; lines are always written with CR LF.  The bytes on disk are CP932,
// the lines in memory UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/FileMetadata.h"

namespace morivo {

// Splits text into lines at CR LF, CR or LF.  A final line end does not start
// another (empty) line; "a\r\n" is one line, "" is none.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into `text`, for readers that copy only what they keep.
std::vector<std::string_view> SplitLineViews(std::string_view text);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Files larger than this are refused unread: no text file of the program
// comes near it, and reading /dev/zero-like input must end.
inline constexpr std::uint64_t kMaxReadFileBytes = std::uint64_t{256} << 20;

// Reads a whole regular file as raw bytes.  Throws std::system_error: EINVAL
// for anything but a regular file (reading a FIFO or a device may block or
// never end), EFBIG for a file larger than maxBytes, else the error met.
std::string ReadFileBytes(const std::string& path, std::uint64_t maxBytes = kMaxReadFileBytes);
// The first `count` bytes of a regular file (all of a shorter one), so that
// a file can be told to be of the wrong kind before it is read whole.
// Throws as ReadFileBytes.
std::string ReadFileHead(const std::string& path, std::size_t count);

// Reads a CP932 text file as UTF-8 lines.  Throws std::system_error.
std::vector<std::string> ReadTextFileLines(const std::string& path);

// Encodes the lines as CP932 with CR LF and replaces the file atomically
// (see AtomicFile.h).  Throws Cp932EncodeException before touching the disk when
// a character has no CP932 form, std::system_error on an I/O failure.
// Returns what of the old file's metadata could not be kept.
TLostMetadata WriteTextFileLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace morivo
