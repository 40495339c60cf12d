// Replacing a file as a whole when its name is a link, one of several hard
// links, or as long as a name can be.

#include "lib/AtomicFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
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

}  // namespace
}  // namespace morivo
