// Another program (a sync client, an editor, this file opened on another
// machine) changes the data file while it is open: the next save must not
// silently put this session's content over that change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Moves the file's modification time a minute on, as a later write would.
void TouchLater(const std::string& path) {
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += 60;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class DataFileChangedOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = folder_.File("予定.cal");
        {
            TCalendarDocument maker;  // gone before the document takes the lock
            maker.SetMemoText(Ymd(2026, 4, 1), "元の内容");
            maker.SaveToFile(path_);
        }
        original_ = test::ReadBytes(path_);
        ASSERT_TRUE(document_.LoadFromFile(path_)) << document_.LoadError();
        Edit(Ymd(2026, 4, 2), "この画面での変更");
    }

    void Edit(TDate date, const std::string& memo) {
        document_.SetMemoText(date, memo);
        document_.SetModified(true);
    }

    test::TTempFolder folder_;
    std::string path_;
    std::string original_;
    TCalendarDocument document_;
};

// The ways another program changes a file: replacing it through a rename
// (editors, sync clients), rewriting it in place, writing the same number
// of bytes in place.
struct TOtherWrite {
    const char* Name;
    std::function<void(const std::string& path, const std::string& bytes)> Write;
};

const TOtherWrite kOtherWrites[] = {
    {"replaced", [](const std::string& path, const std::string& bytes) {
         test::WriteBytes(path + ".new", bytes);
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
     }},
    {"rewritten in place", [](const std::string& path, const std::string& bytes) { test::WriteBytes(path, bytes); }},
    {"same size in place", [](const std::string& path, const std::string& bytes) {
         test::WriteBytes(path, bytes);
         TouchLater(path);
     }},
};

TEST_F(DataFileChangedOnDisk, SaveStopsAndKeepsTheOtherProgramsContent) {
    for (const TOtherWrite& write : kOtherWrites) {
        SCOPED_TRACE(write.Name);
        test::WriteBytes(path_, original_);
        ASSERT_TRUE(document_.LoadFromFile(path_)) << document_.LoadError();
        Edit(Ymd(2026, 4, 2), "この画面での変更");
        // The other content has as many bytes as the loaded file.
        std::string changed = original_;
        changed.replace(changed.find("\x8c\xb3"), 2, "\x90\x56");  // 元 → 新, both two bytes
        write.Write(path_, changed);

        EXPECT_TRUE(document_.FileChangedOnDisk());
        try {
            document_.SaveToFile(path_);
            ADD_FAILURE() << "saved over the other program's change";
        } catch (const DataFileChangedException& error) {
            EXPECT_EQ(std::string(error.what()), "ファイル \"" + path_ +
                                                     "\" は，読み込んだ後にほかのプログラムによって変更されています．\r\n"
                                                     "保存を中止しました．");
        }
        EXPECT_EQ(test::ReadBytes(path_), changed);
        EXPECT_TRUE(document_.Modified());
    }
}

TEST_F(DataFileChangedOnDisk, OverwritingOnRequestSavesAndLaterSavesGoThrough) {
    test::WriteBytes(path_, test::ReadBytes(path_) + "\r\n");
    document_.SaveToFile(path_, TChangedFile::Overwrite);
    EXPECT_FALSE(document_.Modified());
    // The document's own save is not taken for another program's change.
    Edit(Ymd(2026, 4, 3), "続き");
    EXPECT_FALSE(document_.FileChangedOnDisk());
    document_.SaveToFile(path_);
    TCalendarDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(folder_.File("予定.cal")));
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 3)), "続き");
}

TEST_F(DataFileChangedOnDisk, UnchangedDeletedOrOtherFilesSaveAsBefore) {
    // Unchanged: saves.
    document_.SaveToFile(path_);
    // Deleted meanwhile: written anew, nothing of anybody's is lost.
    Edit(Ymd(2026, 4, 4), "削除後");
    ASSERT_EQ(std::remove(path_.c_str()), 0);
    document_.SaveToFile(path_);
    EXPECT_FALSE(document_.Modified());
    // Saving under another name never looks at the document's own file.
    test::WriteBytes(path_, test::ReadBytes(path_) + "\r\n");
    document_.SetModified(true);
    document_.SaveToFile(folder_.File("別名.cal"));
    EXPECT_FALSE(document_.Modified());
}

}  // namespace
}  // namespace morivo
