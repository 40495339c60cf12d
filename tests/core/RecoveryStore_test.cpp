// Recovery copies: where they live, how they are named, and when one is
// offered for a data file.

#include "core/datafile/RecoveryStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "DataFileTestSupport.h"

namespace morivo {
namespace {

// Each test gets a fresh temporary folder, and the store keeps its copies in the
// "state/morivo/recovery" subfolder of it.
class RecoveryStoreTest : public ::testing::Test {
protected:
    test::TTempFolder folder_;
    // folder_ is declared before store_, so it already exists when this initializer asks it for a
    // path; swapping the two members would use it before it is built.
    TRecoveryStore store_{folder_.File("state/morivo/recovery")};
};

TEST_F(RecoveryStoreTest, TheFolderFollowsTheStateHome) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    // The value is copied into a string because the setenv calls below may invalidate the pointer
    // that getenv returned.
    const std::string restore = savedState ? savedState : "";
    const char* home = std::getenv("HOME");
    ::setenv("XDG_STATE_HOME", "/var/state-of-user", 1);
    EXPECT_EQ(TRecoveryStore::DefaultFolder(), "/var/state-of-user/morivo/recovery");
    ::setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(TRecoveryStore::DefaultFolder(), std::string(home ? home : "") + "/.local/state/morivo/recovery");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(TRecoveryStore::DefaultFolder(), std::string(home ? home : "") + "/.local/state/morivo/recovery");
    // If the variable was unset at the start, it stays unset from the unsetenv above.
    if (savedState) ::setenv("XDG_STATE_HOME", restore.c_str(), 1);
}

TEST_F(RecoveryStoreTest, EachFileHasACopyOfItsOwnNeverBesideIt) {
    const std::string a = folder_.File("一/予定.cal");
    const std::string b = folder_.File("二/予定.cal");
    // Both paths share the base name 予定.cal, so only the part of the copy name before the dash
    // keeps their copies apart.
    EXPECT_NE(store_.CopyPath(a), store_.CopyPath(b));
    EXPECT_TRUE(store_.CopyPath(a).starts_with(store_.Folder() + "/"));
    EXPECT_TRUE(store_.CopyPath(a).ends_with("-予定.cal"));
    // The untitled document, given as an empty path, is named as if its base name were "untitled".
    EXPECT_TRUE(store_.CopyPath("").ends_with("-untitled"));
    // A base name at the length limit still leaves a legal name, cut between characters.
    const std::string longPath = store_.CopyPath("/x/" + std::string(150, 'a') + "予予予予");
    const std::string copyName = longPath.substr(longPath.find_last_of('/') + 1);
    // The base name is 150 bytes plus four 3-byte characters, 162 bytes; the name together with
    // the 5-byte ".info" note suffix must stay within 255 bytes.
    EXPECT_LE(copyName.size() + std::string(".info").size(), 255u);
    // Only three of the four 予 are expected, so the last is dropped whole rather than split inside
    // its bytes.
    EXPECT_TRUE(copyName.ends_with(std::string(150, 'a') + "予予予"));
}

TEST_F(RecoveryStoreTest, ACopyIsFoundForItsFileOnlyUntilRemoved) {
    const std::string file = folder_.File("予定.cal");
    test::WriteBytes(file, "saved");
    EXPECT_FALSE(store_.Find(file));
    // The stamp passed is the data file's state as the document last knew it, stored with the copy
    // for later comparison.
    store_.Write(file, "unsaved", TFileStamp::OfPath(file), 1'700'000'000);
    const auto found = store_.Find(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(test::ReadBytes(found->Path), "unsaved");
    EXPECT_EQ(found->WrittenAt, 1'700'000'000);
    EXPECT_FALSE(found->OriginalChanged);
    EXPECT_EQ(found->Original, TFileStamp::OfPath(file)) << "the file as the copy's document knew it";
    struct stat st{};
    ASSERT_EQ(::stat(store_.Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // memos are private
    // A copy is found only for the path it was written for, and not for the untitled document
    // either.
    EXPECT_FALSE(store_.Find(folder_.File("別.cal")));
    EXPECT_FALSE(store_.Find(""));

    // Another program writes the data file after the copy was taken.
    test::WriteBytes(file, "saved elsewhere, longer");
    // The file's new contents give a stamp that no longer matches the one stored with the copy.
    EXPECT_TRUE(store_.Find(file)->OriginalChanged);
    EXPECT_NE(store_.Find(file)->Original, TFileStamp::OfPath(file));

    store_.Remove(file);
    EXPECT_FALSE(store_.Find(file));
    // Remove deletes only the copy; the data file keeps the contents the other program wrote.
    EXPECT_EQ(test::ReadBytes(file), "saved elsewhere, longer");
}

TEST_F(RecoveryStoreTest, TheUntitledDocumentHasACopyToo) {
    // The untitled document has no file, so no stamp is stored with its copy.
    store_.Write("", "unsaved", std::nullopt, 5);
    const auto found = store_.Find("");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->OriginalChanged);
    EXPECT_FALSE(found->Original);
    // A copy without its note (the write was cut off) is not offered.
    std::filesystem::remove(store_.CopyPath("") + ".info");
    EXPECT_FALSE(store_.Find(""));
}

}  // namespace
}  // namespace morivo
