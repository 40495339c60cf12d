/*
 * Keeps one recovery copy of a document per data file, plus a note beside it, in a store folder.
 * The copy is named from an FNV-1a hash of the data file's path and its base name; the note ends
 * in ".info" and holds "File=", "Written=" and "Original=" lines. Write makes the folder, stores
 * the copy and then the note. Find trusts a copy only when the note names the same path and the
 * copy is a regular file, then compares the recorded stamp with the data file's stamp now. Remove
 * deletes the note first and then the copy.
 */
#include "core/datafile/RecoveryStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "lib/AtomicFile.h"

namespace morivo {
namespace {

constexpr std::string_view kUntitledName = "untitled";
// Keeps a copy's name within the 255 bytes of a file name, with its hash and suffixes.
constexpr std::size_t kMaxBaseNameBytes = 160;

// FNV-1a: stable across runs and builds, which std::hash is not required to be.
std::uint64_t PathHash(std::string_view path) {
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are taken as unsigned, so UTF-8 bytes above 0x7F give the same hash on every platform.
    for (const unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The base name, cut at a character boundary when too long.
std::string BaseName(const std::string& path) {
    if (path.empty()) return std::string(kUntitledName);
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
    // name; "/home/u/x.cal" gives "x.cal".
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() <= kMaxBaseNameBytes) return name;
    // Steps back over continuation bytes to the lead byte of a character and cuts before it. If
    // byte 160 is the second byte of a character that starts at 159, 159 bytes are kept.
    std::size_t cut = kMaxBaseNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // a UTF-8 continuation byte
    return name.substr(0, cut);
}

void MakeFolders(const std::string& folder) {
    // The search starts at 1 so the leading '/' of an absolute folder yields no empty prefix:
    // "/a/b" makes "/a" and then "/a/b".
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST is accepted, so ancestors that already exist are passed over. Each folder made
        // here is mode 0700.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) throw std::system_error(errno, std::generic_category(), part);
        if (slash == std::string::npos) return;
    }
}

// Find compares these texts directly, so the stamp is always written in this one form. No stamp
// gives an empty text.
std::string StampText(const std::optional<TFileStamp>& stamp) {
    if (!stamp) return {};
    return std::to_string(stamp->Device) + ":" + std::to_string(stamp->Inode) + ":" + std::to_string(stamp->Size) +
           ":" + std::to_string(stamp->ModifiedNanoseconds);
}

// The stamp StampText wrote; none for an empty or unreadable text.
std::optional<TFileStamp> ParseStamp(const std::string& text) {
    TFileStamp stamp;
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified = 0;
    char end = 0;
    // The trailing %c matches only when text follows the fourth field, making the count 5. An
    // empty text returns EOF. Either way no stamp is returned.
    if (std::sscanf(text.c_str(), "%llu:%llu:%lld:%lld%c", &device, &inode, &size, &modified, &end) != 4) {
        return std::nullopt;
    }
    stamp.Device = device;
    stamp.Inode = inode;
    stamp.Size = size;
    stamp.ModifiedNanoseconds = modified;
    return stamp;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing note gives an empty string, which Find then rejects because it has no "File" line.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of "key=value" in the note's lines; none when missing.
std::optional<std::string> NoteValue(const std::string& note, std::string_view key) {
    const std::string start = std::string(key) + "=";
    for (std::size_t line = 0; line < note.size();) {
        // A last line without '\n' ends at the note's end. The first line with the key wins: for
        // key "Written", "File=/a\nWritten=5" gives "5".
        const std::size_t end = std::min(note.find('\n', line), note.size());
        if (note.compare(line, start.size(), start) == 0) return note.substr(line + start.size(), end - line - start.size());
        line = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string TRecoveryStore::DefaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Only an absolute XDG_STATE_HOME is used; a relative one falls through to HOME.
    if (state && state[0] == '/') return std::string(state) + "/morivo/recovery";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/state/morivo/recovery";
}

std::string TRecoveryStore::CopyPath(const std::string& dataFile) const {
    char hash[17];
    // 16 hex digits plus the terminating NUL fill the 17 bytes. An untitled document gives
    // "<hash>-untitled".
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(dataFile)));
    return folder_ + "/" + hash + "-" + BaseName(dataFile);
}

void TRecoveryStore::Write(const std::string& dataFile, std::string_view bytes,
                           const std::optional<TFileStamp>& original, std::int64_t writtenAt) const {
    MakeFolders(folder_);
    WriteFileAtomically(CopyPath(dataFile), bytes);
    // The note goes last: a copy without its note is never offered.
    WriteFileAtomically(NotePath(dataFile), "File=" + dataFile + "\nWritten=" + std::to_string(writtenAt) +
                                                "\nOriginal=" + StampText(original) + "\n");
}

std::optional<TRecoveryCopy> TRecoveryStore::Find(const std::string& dataFile) const {
    const std::string note = ReadAll(NotePath(dataFile));
    const std::string copy = CopyPath(dataFile);
    struct stat st{};
    // Checking the note's path rejects a note for another file whose path hashes the same.
    if (NoteValue(note, "File") != dataFile || ::stat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // A missing or unreadable "Written" value becomes 0.
    TRecoveryCopy found{copy, std::strtoll(NoteValue(note, "Written").value_or("0").c_str(), nullptr, 10), false,
                        std::nullopt};
    // The untitled document has no file to compare, so OriginalChanged stays false and Original
    // stays none.
    if (!dataFile.empty()) {
        const std::string original = NoteValue(note, "Original").value_or("");
        // Any differing stamp field, or a stamp present on only one side, counts as a change.
        found.OriginalChanged = original != StampText(TFileStamp::OfPath(dataFile));
        found.Original = ParseStamp(original);
    }
    return found;
}

void TRecoveryStore::Remove(const std::string& dataFile) const {
    ::unlink(NotePath(dataFile).c_str());
    ::unlink(CopyPath(dataFile).c_str());
}

}  // namespace morivo
