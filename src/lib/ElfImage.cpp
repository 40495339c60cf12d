/*
 * Checks a path before it is handed to the dynamic loader, reading only its headers. TElfFile
 * opens the file without blocking, confirms it is a regular file, and reads its ELF header and
 * size. IsNativeSharedObject compares that header with this process's own executable. SegmentsFit
 * then reads each program header and checks that the table and every loadable segment end within
 * the file's size.
 */
#include "lib/ElfImage.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace morivo {
namespace {

#if UINTPTR_MAX > 0xffffffffu
using TElfHeader = Elf64_Ehdr;
using TProgramHeader = Elf64_Phdr;
// A 64-bit process reads 64-bit headers and accepts only ELFCLASS64 objects; the #else branch does
// the same for 32 bits.
constexpr unsigned char kNativeClass = ELFCLASS64;
#else
using TElfHeader = Elf32_Ehdr;
using TProgramHeader = Elf32_Phdr;
constexpr unsigned char kNativeClass = ELFCLASS32;
#endif

// Reads exactly `size` bytes at the offset; false on a short read.
bool ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, offset);
        // An n of 0 means end of file, so a file shorter than offset + size fails here; a negative
        // n is a read error.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// The ELF header of a regular file, opened without waiting (a FIFO must not
// block), and the file's size.
class TElfFile {
public:
    // O_NONBLOCK lets open return at once on a FIFO with no writer; the S_ISREG test below then
    // rejects it.
    explicit TElfFile(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        struct stat status {};
        // The tests stop at the first failure, so header_ is read only from an open regular file;
        // a file shorter than one header leaves valid_ false.
        valid_ = fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) &&
                 ReadAt(fd_, &header_, sizeof header_, 0);
        size_ = valid_ ? static_cast<std::uint64_t>(status.st_size) : 0;
    }
    ~TElfFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    TElfFile(const TElfFile&) = delete;
    TElfFile& operator=(const TElfFile&) = delete;

    bool Valid() const { return valid_; }
    int Descriptor() const { return fd_; }
    const TElfHeader& Header() const { return header_; }
    std::uint64_t Size() const { return size_; }

private:
    int fd_;
    bool valid_ = false;
    TElfHeader header_{};
    std::uint64_t size_ = 0;
};

// The machine this process runs as, from its own executable.
Elf64_Half NativeMachine() {
    // Read on the first call and kept for the process's life. When the executable cannot be read
    // the value is EM_NONE, which IsNativeSharedObject rejects, so then no file passes.
    static const Elf64_Half machine = [] {
        const TElfFile self("/proc/self/exe");
        return self.Valid() ? self.Header().e_machine : Elf64_Half{EM_NONE};
    }();
    return machine;
}

constexpr unsigned char NativeByteOrder() {
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
}

bool IsNativeSharedObject(const TElfHeader& header) {
    // The entry size must equal the struct SegmentsFit reads, or its reads would not line up with
    // the table's entries.
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == kNativeClass &&
           header.e_ident[EI_DATA] == NativeByteOrder() && header.e_type == ET_DYN &&
           header.e_machine != EM_NONE && header.e_machine == NativeMachine() &&
           header.e_phentsize == sizeof(TProgramHeader) && header.e_phnum > 0;
}

// Every loadable segment lies inside the file.
bool SegmentsFit(int fd, const TElfHeader& header, std::uint64_t fileSize) {
    // For example, e_phoff 64 and 13 entries of 56 bytes end at 792, which must not exceed the
    // file size.
    const std::uint64_t tableEnd =
        static_cast<std::uint64_t>(header.e_phoff) + std::uint64_t{header.e_phnum} * sizeof(TProgramHeader);
    if (tableEnd > fileSize) return false;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        TProgramHeader segment{};
        const auto offset = static_cast<off_t>(header.e_phoff + i * sizeof(TProgramHeader));
        if (!ReadAt(fd, &segment, sizeof segment, offset)) return false;
        // Only PT_LOAD segments are mapped from the file; other types are not checked.
        if (segment.p_type != PT_LOAD) continue;
        const std::uint64_t end = std::uint64_t{segment.p_offset} + segment.p_filesz;
        // end < p_offset catches a sum that wrapped past 2^64, which would otherwise look small
        // enough to fit.
        if (end < segment.p_offset || end > fileSize) return false;
    }
    return true;
}

}  // namespace

bool IsLoadableSharedObject(const std::string& path) {
    const TElfFile file(path.c_str());
    // The checks run cheapest first, so the program headers are read only when the ELF header
    // matches.
    return file.Valid() && IsNativeSharedObject(file.Header()) &&
           SegmentsFit(file.Descriptor(), file.Header(), file.Size());
}

}  // namespace morivo
