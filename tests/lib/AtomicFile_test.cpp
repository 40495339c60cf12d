// Replacing a file as a whole when its name is a link, one of several hard
// links, or as long as a name can be; keeping what belongs to the file
// (owner and group, mode, ACL, extended attributes); and never replacing
// anything but a regular file.  Owners other than the test's own need the
// superuser.

#include "lib/AtomicFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace morivo {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kSomeoneElse = 4321;
constexpr const char* kAcl = "system.posix_acl_access";

// The kernel's form of a POSIX ACL: the owner rwx, user `reader` rw-,
// the owning group and the mask r-x, others r--.
std::string AclGivingReadWriteTo(uint32_t reader) {
    std::string acl;
    const auto add = [&acl](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    add(2, 4);  // version
    const struct {
        uint16_t Tag;
        uint16_t Permissions;
        uint32_t Id;
    } entries[] = {{0x01, 7, ~0u}, {0x02, 6, reader}, {0x04, 5, ~0u}, {0x10, 5, ~0u}, {0x20, 4, ~0u}};
    for (const auto& entry : entries) {
        add(entry.Tag, 2);
        add(entry.Permissions, 2);
        add(entry.Id, 4);
    }
    return acl;
}

std::optional<std::string> Attribute(const std::string& path, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

struct stat StatusOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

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

    // A file with a user attribute and an ACL; skipped where the file system
    // of the temporary folder keeps neither.
    void MakeFileWithAttributes(const std::string& path) {
        WriteFileAtomically(path, "old");
        if (::setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0) {
            GTEST_SKIP() << "the file system of " << dir_ << " keeps no user attributes: " << std::strerror(errno);
        }
        const std::string acl = AclGivingReadWriteTo(kSomeoneElse);
        if (::setxattr(path.c_str(), kAcl, acl.data(), acl.size(), 0) != 0) {
            GTEST_SKIP() << "the file system of " << dir_ << " keeps no ACLs: " << std::strerror(errno);
        }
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
    const int fd = WriteFileAtomically(File("b.cal"), "new", true).Descriptor;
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

// A content made while it is written: pieces of every size, one far larger
// than what is gathered for a write, come out whole and in order; a content
// that fails halfway leaves the file as it was (replaced by a rename or, with
// several names, written in place) and its exception reaches the caller.
TEST_F(AtomicFileTest, AContentMadeWhileWrittenIsWholeOrNotThereAtAll) {
    std::string expected;
    const TFileContent pieces = [&expected](const TFilePieceWriter& put) {
        expected.clear();
        for (int i = 0; i < 20000; ++i) {
            const std::string piece = std::to_string(i) + (i % 7 == 0 ? "\r\n" : " ");
            put(piece);
            expected += piece;
        }
        const std::string large(300000, 'x');
        put(large);
        put({});
        expected += large;
    };
    struct Failure {};
    const TFileContent failing = [](const TFilePieceWriter& put) {
        put(std::string(100000, 'y'));
        throw Failure{};
    };

    WriteFileAtomically(File("a.txt"), pieces);
    EXPECT_EQ(Read(File("a.txt")), expected);
    EXPECT_THROW(WriteFileAtomically(File("a.txt"), failing), Failure);
    EXPECT_EQ(Read(File("a.txt")), expected);
    ExpectOnly(1);

    WriteFileAtomically(File("b.txt"), "old");
    ASSERT_EQ(::link(File("b.txt").c_str(), File("c.txt").c_str()), 0);
    EXPECT_THROW(WriteFileAtomically(File("c.txt"), failing), Failure);
    EXPECT_EQ(Read(File("b.txt")), "old");
    WriteFileAtomically(File("c.txt"), pieces);
    EXPECT_EQ(Read(File("b.txt")), expected);
    ExpectOnly(3);

    EXPECT_THROW(WriteFileAtomically(File("new.txt"), failing), Failure);
    EXPECT_FALSE(fs::exists(File("new.txt")));
    ExpectOnly(3);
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
    const int fd = WriteFileAtomically(File("a.cal"), "data", true).Descriptor;
    ASSERT_GE(fd, 0);
    const int other = ::open(File("a.cal").c_str(), O_RDWR);
    struct flock lock{};
    lock.l_type = F_WRLCK;
    EXPECT_NE(::fcntl(other, F_OFD_SETLK, &lock), 0);
    ::close(other);
    ::close(fd);
}

TEST_F(AtomicFileTest, AReplacedFileKeepsOwnerGroupModeAclAndAttributes) {
    const std::string path = File("a.cal");
    MakeFileWithAttributes(path);
    if (IsSkipped()) return;
    const bool superuser = ::geteuid() == 0;
    if (superuser) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), superuser ? 06754 : 0754), 0);  // after chown, which drops set-id bits
    const struct stat before = StatusOf(path);
    const auto aclBefore = Attribute(path, kAcl);

    const TAtomicWrite written = WriteFileAtomically(path, "new");
    EXPECT_TRUE(written.Lost.Empty()) << LostMetadataText(written.Lost);
    const struct stat after = StatusOf(path);
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file took the name
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Attribute(path, "user.note"), std::optional<std::string>("kept"));
    EXPECT_EQ(Attribute(path, kAcl), aclBefore);
    EXPECT_EQ(Read(path), "new");
}

// A user who may not give the file away becomes its owner: the set-id bits
// go, and the result names what was lost.  Run in a child as nobody.
TEST_F(AtomicFileTest, WhatCannotBeKeptIsNamedAndNoSetIdBitOutlivesTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own files by others and to become nobody";
    const std::string path = File("a.cal");
    MakeFileWithAttributes(path);
    if (IsSkipped()) return;
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    ASSERT_EQ(::chown(path.c_str(), kSomeoneElse, kSomeoneElse), 0);
    ASSERT_EQ(::chmod(path.c_str(), 06775), 0);

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::string text;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            text = "cannot become nobody";
        } else {
            try {
                text = LostMetadataText(WriteFileAtomically(path, "new").Lost);
            } catch (const std::exception& error) {
                text = std::string("failed: ") + error.what();
            }
        }
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    EXPECT_EQ(text, "owner, group, set-id bits");
    const struct stat after = StatusOf(path);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_mode & 07777, 0775u);
    EXPECT_EQ(Attribute(path, "user.note"), std::optional<std::string>("kept"));
    EXPECT_EQ(Read(path), "new");
}

// A device, a FIFO or a folder, named or reached through a link, is never
// replaced.  The device node has the numbers of /dev/null but lives in the
// temporary folder.
TEST_F(AtomicFileTest, NothingButARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0600), 0);
    fs::create_directory(File("folder"));
    std::vector<std::string> targets{"fifo", "folder"};
    if (::mknod(File("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) targets.push_back("null");
    for (const std::string& target : targets) {
        fs::create_symlink(target, File("link-" + target));
        const struct stat before = StatusOf(File(target));
        for (const std::string& path : {File(target), File("link-" + target)}) {
            EXPECT_TRUE(IsSpecialFile(path)) << path;
            EXPECT_THROW(WriteFileAtomically(path, "x"), std::system_error) << path;
            const struct stat after = StatusOf(File(target));
            EXPECT_EQ(after.st_ino, before.st_ino) << path;
            EXPECT_EQ(after.st_mode, before.st_mode) << path;
        }
    }
    ExpectOnly(2 * targets.size());
    EXPECT_FALSE(IsSpecialFile(File("not-yet")));
}

TEST(LostMetadataText, NamesEachPieceInOrder) {
    TLostMetadata lost;
    EXPECT_EQ(LostMetadataText(lost), "");
    EXPECT_EQ(LostMetadataNote("/x/a.cal", lost), "");
    lost.Group = true;
    lost.Acl = true;
    lost.Attributes = {"user.note", "trusted.tag"};
    EXPECT_EQ(LostMetadataText(lost), "group, ACL, extended attribute user.note, extended attribute trusted.tag");
    lost.Owner = lost.SetIdBits = true;
    EXPECT_EQ(LostMetadataNote("/x/a.cal", lost),
              "/x/a.cal was replaced without keeping its owner, group, set-id bits, ACL, extended attribute "
              "user.note, extended attribute trusted.tag");
}

}  // namespace
}  // namespace morivo
