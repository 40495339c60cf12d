// Saving a calendar and its reference list keeps what belongs to the file:
// the superuser saving someone's 0600 calendar leaves it theirs, readable
// by them; attributes stay.  Owners other than the test's own need the
// superuser.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"

namespace morivo {
namespace {

constexpr uid_t kNobody = 65534;

// Gives the file to nobody (as the superuser) with the mode and a user
// attribute; false where the file system keeps no user attributes.
bool MakeSomeonesFile(const std::string& path, mode_t mode) {
    if (::setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0) return false;
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return true;
}

void ExpectKept(const std::string& path, const struct stat& before, const TLostMetadata& lost) {
    EXPECT_TRUE(lost.Empty()) << path << ": " << LostMetadataText(lost);
    struct stat after{};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << path << " was replaced by a new file";
    EXPECT_EQ(after.st_uid, before.st_uid) << path;
    EXPECT_EQ(after.st_gid, before.st_gid) << path;
    EXPECT_EQ(after.st_mode, before.st_mode) << path;
    char note[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.note", note, sizeof note), 4) << path;
}

struct stat StatusOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(DataFileMetadata, TheCalendarAndItsReferenceListKeepOwnerModeAndAttributes) {
    test::TTempFolder folder;
    const std::string path = folder.File("a.cal");
    const std::string other = folder.File("b.cal");
    {
        TCalendarDocument referenced;
        referenced.SaveToFile(other);
    }
    TCalendarDocument document;
    document.SetMemoText(TDate::FromYmd(2024, 5, 10), "会議");
    document.SaveToFile(path);
    if (!MakeSomeonesFile(path, 0600)) GTEST_SKIP() << "the file system of " << folder.Path() << " keeps no user attributes";
    const struct stat before = StatusOf(path);
    document.SetMemoText(TDate::FromYmd(2024, 5, 11), "追加");
    ExpectKept(path, before, document.SaveToFile(path));
    document.ReleaseWriteLock();

    TDocumentManager manager(std::string(MORIVO_TEST_DATA_DIR) + "/manager_holidays.txt");
    test::WriteBytes(path + ".references", test::FileBytes({other}));
    ASSERT_TRUE(MakeSomeonesFile(path + ".references", 0640));
    const struct stat listBefore = StatusOf(path + ".references");
    ASSERT_TRUE(manager.OpenFile(path));
    ExpectKept(path + ".references", listBefore, manager.References().Save());
}

}  // namespace
}  // namespace morivo
