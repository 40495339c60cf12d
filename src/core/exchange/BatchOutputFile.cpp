#include "core/exchange/BatchOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/datafile/DataFileFormat.h"
#include "core/datafile/WriteLock.h"
#include "core/references/ReferenceList.h"
#include "lib/AtomicFile.h"
#include "lib/SameFile.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

[[noreturn]] void Fail(int error, const std::string& path) {
    throw std::system_error(error, std::generic_category(), path);
}

// The files that make up the data: the data file, its reference list and
// every file that list names (enabled or not).  Throws when the list
// exists but cannot be read.
std::vector<std::string> DataFilesOf(const std::string& dataFile) {
    std::vector<std::string> files{dataFile, TReferenceList::ListFileName(dataFile)};
    std::error_code error;
    if (!std::filesystem::exists(files.back(), error)) return files;
    const std::string folder = TReferenceList::FolderOfDataFile(dataFile);
    for (const std::string& line : ReadTextFileLines(files.back())) {
        std::string path;
        bool enabled = true;
        TReferenceList::ParseLine(line, path, enabled);
        path = TReferenceList::ResolvePath(folder, path);
        if (!path.empty()) files.push_back(std::move(path));
    }
    return files;
}

bool IsWriteProtected(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0 &&
           errno == EACCES;
}

// A calendar, open or not, is never an output.  Only a regular file is
// looked into: opening a FIFO to read it would wait for a writer.
std::optional<std::string> CalendarOutputRefusal(const std::string& outputFile) {
    if (IsSpecialFile(outputFile)) return std::nullopt;
    if (TWriteLock::IsLockedElsewhere(outputFile)) {
        return "Refused to write the output over a file that a running Morivo holds open: " + outputFile;
    }
    if (IsCalendarDataFile(outputFile)) return "Refused to write the output over a calendar data file: " + outputFile;
    return std::nullopt;
}

void WriteAllTo(int fd, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(errno, name);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void WriteIntoSpecialFile(const std::string& path, std::string_view bytes) {
    // Blocks on a FIFO until a reader comes, as a redirection does.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) Fail(errno, path);
    try {
        WriteAllTo(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && errno != EINTR) Fail(errno, path);
}

}  // namespace

std::optional<std::string> BatchOutputRefusal(const std::string& outputFile, const std::string& dataFile) {
    if (outputFile == kStandardOutputName) return std::nullopt;
    if (IsWriteProtected(outputFile)) return "Refused to replace the write-protected output file: " + outputFile;
    try {
        const std::vector<std::string> dataFiles = DataFilesOf(dataFile);
        const bool overData = std::any_of(dataFiles.begin(), dataFiles.end(), [&outputFile](const std::string& file) {
            return IsSameFile(outputFile, file);
        });
        if (overData) {
            return "Refused to write the output over the data file or one of its referenced files: " + outputFile;
        }
        return CalendarOutputRefusal(outputFile);
    } catch (const std::exception& error) {
        return "Failed to read the reference list of " + dataFile + ": " + error.what();
    }
}

TLostMetadata WriteBatchOutput(const std::string& outputFile, std::string_view bytes) {
    if (outputFile == kStandardOutputName) {
        WriteAllTo(STDOUT_FILENO, bytes, "standard output");
        return {};
    }
    // Anything but a regular file (or a name not taken yet) is written into
    // as it is: replacing /dev/null would destroy the device for everyone.
    if (IsSpecialFile(outputFile)) {
        WriteIntoSpecialFile(outputFile, bytes);
        return {};
    }
    return WriteFileAtomically(outputFile, bytes).Lost;
}

TLostMetadata WriteBatchOutput(const std::string& outputFile, const TFileContent& content) {
    // Only a file replaced as a whole can drop a content that failed halfway.
    if (outputFile != kStandardOutputName && !IsSpecialFile(outputFile))
        return WriteFileAtomically(outputFile, content).Lost;
    std::string bytes;
    content([&bytes](std::string_view piece) { bytes.append(piece); });
    return WriteBatchOutput(outputFile, bytes);
}

}  // namespace morivo
