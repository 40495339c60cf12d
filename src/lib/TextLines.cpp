/*
 * Reads and writes line-based text files. Reading runs ReadFileBytes, then DecodeCp932, then
 * SplitLines. Writing runs JoinLinesCrLf, then EncodeCp932, then WriteFileAtomically, so a line
 * that cannot be encoded throws before the disk is touched. ReadFileBytes and ReadFileHead share
 * one reader, which refuses anything but a regular file.
 */
#include "lib/TextLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "lib/AtomicFile.h"
#include "lib/Cp932Codec.h"

namespace morivo {

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    // Each view is copied into its own string, so the result no longer points into `text`.
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // Sized for the LF and CR LF ends that data files have, not by doubling.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR followed at once by LF is a single line end: "a\r\nb" gives "a", "b", while
        // "a\r\rb" gives "a", "", "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last line end is a line of its own; a text ending in a line end adds nothing
    // here.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    // Two bytes per line for CR LF, so the text is built without regrowing; no lines give an empty
    // text.
    for (const auto& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

namespace {

[[noreturn]] void FailRead(int error, const std::string& path) {
    throw std::system_error(error, std::generic_category(), path);
}

// Reads up to `limit` bytes of the regular file; with `whole`, a file
// larger than the limit is refused instead of cut.
std::string ReadRegularFile(const std::string& path, std::uint64_t limit, bool whole) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) FailRead(errno, path);
    struct TCloser {
        int fd;
        // Closes the descriptor on every way out, the throws of FailRead included.
        ~TCloser() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) FailRead(errno, path);
    // Checked on the opened descriptor, not on the path, so the file read is the file checked.
    if (!S_ISREG(status.st_mode)) FailRead(EINVAL, path);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (whole && size > limit) FailRead(EFBIG, path);
    // Without `whole`, only the first `limit` bytes are read. The buffer is sized from the stat,
    // so bytes the file gains afterwards are not read.
    std::string bytes(static_cast<std::size_t>(std::min(size, limit)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        // A read interrupted by a signal is retried; a short read just loops for the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) FailRead(errno, path);
        if (n == 0) break;  // the file shrank meanwhile
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::string ReadFileBytes(const std::string& path, std::uint64_t maxBytes) {
    return ReadRegularFile(path, maxBytes, true);
}

// Unlike ReadFileBytes, a longer file is cut here, not refused.
std::string ReadFileHead(const std::string& path, std::size_t count) { return ReadRegularFile(path, count, false); }

std::vector<std::string> ReadTextFileLines(const std::string& path) {
    return SplitLines(DecodeCp932(ReadFileBytes(path)));
}

TLostMetadata WriteTextFileLines(const std::string& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, EncodeCp932(JoinLinesCrLf(lines))).Lost;
}

}  // namespace morivo
