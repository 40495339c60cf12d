/*
 * Checks how SplitLines treats CR, LF and CR LF, and how text files are written as CP932 with CR
 * LF and read back. A write that fails must leave the existing file byte for byte as it was.
 * Reading must accept only regular files within the size limit. The file tests run inside a fresh
 * temporary folder that SetUp makes and TearDown removes.
 */
#include "lib/TextLines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "lib/Cp932Codec.h"

namespace morivo {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, EveryKindOfLineEndEndsALine) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},  // LF then a lone CR: two line ends
        {"a\r\r\nb", {"a", "", "b"}},
    };
    // A line end closes a line but does not start a new one, so "a\r\n" gives one line. The pairs
    // differ: "\r\n" is a single end, while "\n\r" and "\r\r\n" are two ends each, which leaves an
    // empty line between.
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dirTemplate[] = "/tmp/morivo-textlines-XXXXXX";
        // mkdtemp replaces the XXXXXX in the buffer with a unique suffix and creates that folder.
        dir_ = mkdtemp(dirTemplate);
    }
    // The folder path is quoted in single quotes, so the shell passes it to rm as one word.
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string dir_;
};

TEST_F(TextFileTest, WritesCp932WithCrLfAndReadsItBack) {
    const std::string path = dir_ + "/a.txt";
    WriteTextFileLines(path, {"予定", "", "abc"});
    // Every line is followed by CR LF, including the empty line and the last one, so three lines
    // give three line ends.
    EXPECT_EQ(ReadFileBytes(path), "\x97\x5c\x92\xe8\r\n\r\nabc\r\n");
    EXPECT_EQ(ReadTextFileLines(path), (Lines{"予定", "", "abc"}));
}

TEST_F(TextFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
    const std::string path = dir_ + "/a.txt";
    WriteTextFileLines(path, {"old"});
    // The emoji has no CP932 form, so encoding fails before anything replaces the file, and the
    // old content must survive.
    EXPECT_THROW(WriteTextFileLines(path, {"new", "😀"}), Cp932EncodeException);
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");

    if (geteuid() != 0) {  // root may write into a read-only folder
        // Mode 0500 takes write permission off the folder, so the replacement cannot be created
        // there. Mode 0700 is restored so the next checks and TearDown can use the folder.
        chmod(dir_.c_str(), 0500);
        EXPECT_THROW(WriteTextFileLines(path, {"new"}), std::system_error);
        chmod(dir_.c_str(), 0700);
        EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    }
    // A path whose parent folder does not exist must also throw a system_error.
    EXPECT_THROW(WriteTextFileLines(dir_ + "/missing/a.txt", {"x"}), std::system_error);
}

TEST_F(TextFileTest, ReplacingKeepsThePermissionsAndLeavesNoTemporaryFile) {
    const std::string path = dir_ + "/a.txt";
    WriteTextFileLines(path, {"one"});
    chmod(path.c_str(), 0640);
    WriteTextFileLines(path, {"two"});
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Exactly one entry may remain in the folder after the replacement, so no temporary file is
    // left beside a.txt.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | wc -l) -eq 1").c_str()), 0);
}

// The error code ReadFileBytes throws for the path, 0 when it reads.
int ReadError(const std::string& path, std::uint64_t maxBytes = kMaxReadFileBytes) {
    // The limit is passed through so a caller can probe the EFBIG boundary with a small maximum.
    try {
        ReadFileBytes(path, maxBytes);
        return 0;
    } catch (const std::system_error& error) {
        return error.code().value();
    }
}

TEST_F(TextFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // reading it would wait for a writer forever
    const std::string path = dir_ + "/a.txt";
    WriteTextFileLines(path, {"0123456789"});
    EXPECT_EQ(ReadError(dir_ + "/none"), ENOENT);
    EXPECT_EQ(ReadError(fifo), EINVAL);
    EXPECT_EQ(ReadError(dir_), EINVAL);
    EXPECT_EQ(ReadError("/dev/zero"), EINVAL);  // would grow without end
    // The written file is the 10 digits plus CR LF, 12 bytes, so a limit of 11 is too small and 12
    // is just enough.
    EXPECT_EQ(ReadError(path, 11), EFBIG);
    EXPECT_EQ(ReadError(path, 12), 0);
    // ReadFileHead returns at most the requested number of bytes, and the whole file when the file
    // is shorter.
    EXPECT_EQ(ReadFileHead(path, 4), "0123");
    EXPECT_EQ(ReadFileHead(path, 100), "0123456789\r\n");
    // The head reader refuses a fifo as well, rather than blocking on it.
    EXPECT_THROW(ReadFileHead(fifo, 4), std::system_error);
}

}  // namespace
}  // namespace morivo
