// Replacing a file as a whole when its name is a link, one of several hard
// links, or as long as a name can be.

#include "lib/AtomicFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace morivo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morivo-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name) const { return dir_ + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Only the named entries are in the folder: no temporary file or copy left.
    void ExpectOnly(std::size_t entries) const {
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())),
                  entries);
    }

    std::string dir_;
};

TEST_F(AtomicFileTest, SymbolicLinksAreFollowedAndStay) {
    fs::create_directory(File("synced"));
    WriteFileAtomically(File("synced/real.cal"), "old");
    fs::create_symlink("synced/real.cal", File("relative.cal"));  // relative to the link's folder
    fs::create_symlink(File("relative.cal"), File("chained.cal"));
    WriteFileAtomically(File("chained.cal"), "new");
    EXPECT_TRUE(fs::is_symlink(File("chained.cal")));
    EXPECT_TRUE(fs::is_symlink(File("relative.cal")));
    EXPECT_EQ(Read(File("synced/real.cal")), "new");

    fs::create_symlink("synced/later.txt", File("dangling.txt"));  // made as a redirection would
    WriteFileAtomically(File("dangling.txt"), "made");
    EXPECT_TRUE(fs::is_symlink(File("dangling.txt")));
    EXPECT_EQ(Read(File("synced/later.txt")), "made");
    EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(File("synced")), fs::directory_iterator())), 2);

    fs::create_symlink("loop2", File("loop1"));
    fs::create_symlink("loop1", File("loop2"));
    EXPECT_THROW(WriteFileAtomically(File("loop1"), "x"), std::system_error);
}

TEST_F(AtomicFileTest, AFileWithHardLinksIsWrittenInPlaceForEveryName) {
    WriteFileAtomically(File("a.cal"), "old content");
    ASSERT_EQ(::link(File("a.cal").c_str(), File("b.cal").c_str()), 0);
    ::chmod(File("a.cal").c_str(), 0640);
    const int fd = WriteFileAtomically(File("b.cal"), "new", true);
    ASSERT_GE(fd, 0);
    struct stat held{};
    struct stat named{};
    ASSERT_EQ(::fstat(fd, &held), 0);
    ASSERT_EQ(::stat(File("a.cal").c_str(), &named), 0);
    EXPECT_EQ(held.st_ino, named.st_ino);  // the caller's lock lands on the file both names show
    ::close(fd);
    EXPECT_EQ(Read(File("a.cal")), "new");
    EXPECT_EQ(Read(File("b.cal")), "new");
    EXPECT_EQ(named.st_nlink, 2u);
    EXPECT_EQ(named.st_mode & 0777, 0640u);
    ExpectOnly(2);
}

TEST_F(AtomicFileTest, ANameOfTheLongestLengthCanBeReplaced) {
    const std::string name(254, 'n');
    WriteFileAtomically(File(name), "one");
    WriteFileAtomically(File(name), "two");
    EXPECT_EQ(Read(File(name)), "two");
    ExpectOnly(1);
}

// Sets the file's times back, as if a save had been killed that long ago.
void MakeOlder(const std::string& path, int seconds) {
    struct stat st{};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[0].tv_sec -= seconds;
    times[1].tv_sec -= seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST_F(AtomicFileTest, OnlyTheTemporaryFilesOfKilledSavesAreRemoved) {
    WriteFileAtomically(File("a.cal"), "data");
    const struct {
        const char* Name;
        int AgeSeconds;
        bool Stale;
    } files[] = {
        {".morivo-Ab3xYz", 120, true},       // a killed save's temporary file
        {".morivo-Ab3xY0", 10, false},       // a save may still be writing it
        {".morivo-Ab3xY1", 120, false},      // locked below: a save is writing it
        {".morivo-old-Ab3xYz", 120, false},  // the only whole copy after a failed in-place write
        {".morivo-Ab3xY", 120, false},       // not a name we make
        {".morivo-Ab3x_z", 120, false},
        {"notes.txt", 120, false},
    };
    for (const auto& file : files) {
        std::ofstream(File(file.Name)) << "x";
        MakeOlder(File(file.Name), file.AgeSeconds);
    }
    fs::create_symlink("a.cal", File(".morivo-Ab3xY2"));  // not a regular file
    MakeOlder(File(".morivo-Ab3xY2"), 120);
    const int writer = ::open(File(".morivo-Ab3xY1").c_str(), O_RDWR);
    struct flock lock{};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);

    RemoveStaleTemporaries(File("a.cal"));
    ::close(writer);
    for (const auto& file : files) EXPECT_EQ(fs::exists(File(file.Name)), !file.Stale) << file.Name;
    EXPECT_TRUE(fs::is_symlink(File(".morivo-Ab3xY2")));
    EXPECT_EQ(Read(File("a.cal")), "data");
}

TEST_F(AtomicFileTest, ASaveInProgressHoldsTheLockOnItsTemporaryFile) {
    // What the cleaner of another running copy sees while this save writes:
    // the file kept open after the save is the one now named a.cal, and
    // it stays locked by the saver.
    const int fd = WriteFileAtomically(File("a.cal"), "data", true);
    ASSERT_GE(fd, 0);
    const int other = ::open(File("a.cal").c_str(), O_RDWR);
    struct flock lock{};
    lock.l_type = F_WRLCK;
    EXPECT_NE(::fcntl(other, F_OFD_SETLK, &lock), 0);
    ::close(other);
    ::close(fd);
}

}  // namespace
}  // namespace morivo
