// The write lock: a document keeps other documents, in this process or in
// another running copy, from writing its file, while they can still load it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The exact text SaveToFile throws when another document holds the lock on the path; the tests
// compare error.what() with it in full, so the two texts must change together.
std::string NotWritable(const std::string& path) {
    return "ファイル \"" + path + "\" に対しては現在書き込みできません．\r\n" +
           "変更を保存したい場合は「名前を付けて保存」を，\r\n" +
           "変更を破棄してよい場合は「ファイルを保存せずに終了」を選んでください．";
}

class DataFileLock : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = folder_.File("予定.cal");
        // maker takes the lock when it saves and gives it up when it is destroyed at the end of
        // SetUp, so each test starts with an unlocked file holding one memo.
        TCalendarDocument maker;
        maker.SetMemoText(Ymd(2026, 4, 1), "元の内容");
        maker.SaveToFile(path_);
    }

    // Saving fails with the message, and neither the file nor the
    // document changes.
    void ExpectSaveRefused(TCalendarDocument& document, const std::string& path) const {
        const std::string before = test::ReadBytes(path);
        const std::string fileName = document.GetFileName();
        // Set so that the check below shows a refused save leaves the document modified; for an
        // untitled document fileName is empty and must stay so.
        document.SetModified(true);
        try {
            document.SaveToFile(path);
            ADD_FAILURE() << "saved over a locked file";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), NotWritable(path));
        }
        EXPECT_EQ(test::ReadBytes(path), before);
        EXPECT_TRUE(document.Modified());
        EXPECT_EQ(document.GetFileName(), fileName);
    }

    // Another document loads the file and finds the memo, but cannot take
    // the lock.
    static void ExpectLockedFileHolds(const std::string& path, TDate date, const std::string& text) {
        TCalendarDocument other;
        ASSERT_TRUE(other.LoadFromFile(path)) << other.LoadError();
        EXPECT_EQ(other.GetMemoText(date), text);
        EXPECT_FALSE(other.HasWriteLock());
    }

    test::TTempFolder folder_;
    std::string path_;
};

TEST_F(DataFileLock, TheSecondDocumentLoadsTheFileButCannotSaveOverIt) {
    TCalendarDocument first;
    ASSERT_TRUE(first.LoadFromFile(path_)) << first.LoadError();
    EXPECT_TRUE(first.HasWriteLock());

    TCalendarDocument second;
    ASSERT_TRUE(second.LoadFromFile(path_)) << second.LoadError();
    EXPECT_EQ(second.GetMemoText(Ymd(2026, 4, 1)), "元の内容");
    // first still holds the lock, so second loads the content but gets no lock, and a save to the
    // same path is refused.
    EXPECT_FALSE(second.HasWriteLock());
    second.SetMemoText(Ymd(2026, 4, 2), "追加");
    ExpectSaveRefused(second, path_);

    // Saving under another name succeeds: second takes that file's lock and name and is no longer
    // modified, while first keeps the lock on the original.
    const std::string other = folder_.File("別名.cal");
    second.SaveToFile(other);
    EXPECT_TRUE(second.HasWriteLock());
    EXPECT_EQ(second.GetFileName(), other);
    EXPECT_FALSE(second.Modified());
    ExpectLockedFileHolds(other, Ymd(2026, 4, 2), "追加");
}

TEST_F(DataFileLock, NoDocumentSavesOverAFileAnotherHasLocked) {
    TCalendarDocument holder;
    ASSERT_TRUE(holder.LoadFromFile(path_));
    TCalendarDocument untitled;
    untitled.SetMemoText(Ymd(2026, 4, 1), "上書きしたい");
    ExpectSaveRefused(untitled, path_);
    EXPECT_FALSE(untitled.HasWriteLock());
}

TEST_F(DataFileLock, SavingRewritesTheFileAndKeepsItLocked) {
    TCalendarDocument document;
    ASSERT_TRUE(document.LoadFromFile(path_));
    document.SetMemoText(Ymd(2026, 4, 1), "短");
    document.SaveToFile(path_);
    EXPECT_TRUE(document.HasWriteLock());

    // A file that shrinks has no old bytes left at its end.
    TCalendarDocument expected;
    expected.SetMemoText(Ymd(2026, 4, 1), "短");
    // EncodeDataFile of a fresh document holding only the new memo gives the bytes a full save
    // writes, so the whole file is compared, not just its start.
    EXPECT_EQ(test::ReadBytes(path_), EncodeDataFile(expected));
    ExpectLockedFileHolds(path_, Ymd(2026, 4, 1), "短");
}

// A classic record lock would be dropped when any descriptor of the file is
// closed in the process; this one is held until the document lets it go.
TEST_F(DataFileLock, OtherReadersClosingTheFileDoNotDropTheLock) {
    TCalendarDocument holder;
    ASSERT_TRUE(holder.LoadFromFile(path_));
    // Opening and closing the file here, and through a second document in the block below, must
    // not release holder's lock.
    test::ReadBytes(path_);
    {
        TCalendarDocument reader;
        ASSERT_TRUE(reader.LoadFromFile(path_));
    }
    ExpectLockedFileHolds(path_, Ymd(2026, 4, 1), "元の内容");
}

TEST_F(DataFileLock, TheLockIsHeldUntilReleasedOrTheDocumentIsGone) {
    TCalendarDocument waiting;
    {
        TCalendarDocument holder;
        ASSERT_TRUE(holder.LoadFromFile(path_));
        ASSERT_TRUE(holder.LoadFromFile(path_));  // loading the same file again keeps it locked
        EXPECT_TRUE(holder.HasWriteLock());
        // AcquireWriteLock neither waits nor throws when the lock is taken; it leaves HasWriteLock
        // false.
        waiting.AcquireWriteLock(path_);
        EXPECT_FALSE(waiting.HasWriteLock());
        holder.ReleaseWriteLock();
        EXPECT_FALSE(holder.HasWriteLock());
        waiting.AcquireWriteLock(path_);
        EXPECT_TRUE(waiting.HasWriteLock());
        waiting.ReleaseWriteLock();
        holder.AcquireWriteLock(path_);
        EXPECT_TRUE(holder.HasWriteLock());
    }
    // holder's destructor released the lock at the end of the block, so waiting now gets it.
    waiting.AcquireWriteLock(path_);
    EXPECT_TRUE(waiting.HasWriteLock());
}

TEST_F(DataFileLock, AnUntitledDocumentHoldsNoLock) {
    const struct {
        const char* name;
        bool (*load)(TCalendarDocument&, const std::string& folder);
    } cases[] = {
        {"new document", [](TCalendarDocument& d, const std::string&) { return d.LoadFromFile(""); }},
        {"failed load", [](TCalendarDocument& d, const std::string& folder) {
             return d.LoadFromFile(folder + "/missing.cal"); }},
        {"load from memory", [](TCalendarDocument& d, const std::string&) {
             return d.LoadFromBytes("MORIVO DATAFILE\r\n"); }},
    };
    for (const auto& c : cases) {
        TCalendarDocument document;
        // Each case starts from a document holding the lock on path_; whatever the load returns,
        // the lock must be gone so that another document can take it.
        ASSERT_TRUE(document.LoadFromFile(path_));
        // The result is not checked: the failed load returns false, and only the lock matters
        // here.
        c.load(document, folder_.Path());
        EXPECT_FALSE(document.HasWriteLock()) << c.name;
        TCalendarDocument other;
        ASSERT_TRUE(other.LoadFromFile(path_));
        EXPECT_TRUE(other.HasWriteLock()) << c.name;
    }
}

// Another running copy of the program: a child process with its own
// document.
TEST_F(DataFileLock, AnotherProcessLoadsTheFileWithoutTheLock) {
    const auto childHasLock = [this] {
        const pid_t child = ::fork();
        // The child reports through its exit status: 2 if the load failed, 1 if it got the lock, 0
        // if it loaded without it. _exit ends it at once, so it never returns into the test or
        // runs the fixture's destructors.
        if (child == 0) {
            TCalendarDocument document;
            const bool loaded = document.LoadFromFile(path_);
            ::_exit(!loaded ? 2 : document.HasWriteLock() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that did not exit normally gives -1, which neither expectation accepts.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        TCalendarDocument holder;
        ASSERT_TRUE(holder.LoadFromFile(path_));
        // While holder lives, another process loads the file but gets no lock; once holder is
        // gone, the child takes it.
        EXPECT_EQ(childHasLock(), 0);
    }
    EXPECT_EQ(childHasLock(), 1);
}

}  // namespace
}  // namespace morivo
