/*
 * Turns stat results into a TFileStamp, by path or by open descriptor. Both go through StampOf, so
 * they give equal stamps for the same unchanged file.
 */
#include "lib/FileStamp.h"

#include <sys/stat.h>

namespace morivo {
namespace {

TFileStamp StampOf(const struct stat& st) {
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    // The modification time becomes one nanosecond count: 2 s and 500 ns give 2,000,000,500.
    return TFileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNanosecondsPerSecond + st.st_mtim.tv_nsec};
}

}  // namespace

std::optional<TFileStamp> TFileStamp::OfPath(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return StampOf(st);
}

std::optional<TFileStamp> TFileStamp::OfDescriptor(int descriptor) {
    struct stat st{};
    // A negative descriptor gives none without calling fstat.
    if (descriptor < 0 || ::fstat(descriptor, &st) != 0) return std::nullopt;
    return StampOf(st);
}

}  // namespace morivo
