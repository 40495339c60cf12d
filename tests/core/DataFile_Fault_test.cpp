// Saves that fail part-way, or before anything is written, leave the file
// on disk as it was, and the document modified and named as before.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"

namespace morivo {
namespace {

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

std::string WriteFailed(const std::string& path, const std::string& reason) {
    return "ファイル \"" + path + "\" に保存できませんでした．元のファイルは変更されていません．\r\n" + reason;
}

// A document whose file takes about `bytes` bytes.
void FillMemos(TCalendarDocument& document, std::size_t bytes) {
    const std::string line(100, 'x');
    for (TDate date = Ymd(2026, 1, 1); bytes > line.size(); ++date, bytes -= line.size() + 16)
        document.SetMemoText(date, line);
}

class DataFileFault : public ::testing::Test {
protected:
    // Saves a small document at the path, then fills it with more than the
    // file system takes.
    void SaveSmallThenGrow(const std::string& path, std::size_t grownBytes) {
        FillMemos(document_, 2'000);
        document_.SaveToFile(path);
        before_ = test::ReadBytes(path);
        FillMemos(document_, grownBytes);
        document_.SetModified(true);
    }

    void ExpectFailedSave(const std::string& path, const std::string& message) {
        try {
            document_.SaveToFile(path);
            ADD_FAILURE() << "the save succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_EQ(test::ReadBytes(path), before_);
        EXPECT_TRUE(document_.Modified());
        EXPECT_EQ(document_.GetFileName(), path);
        EXPECT_TRUE(document_.HasWriteLock());
        // No temporary file is left beside it.
        const auto folder = std::filesystem::path(path).parent_path();
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    }

    test::TTempFolder folder_;
    TCalendarDocument document_;
    std::string before_;
};

// A tmpfs of 64 KiB mounted for the test; unmounted at its end.
class TSmallFileSystem {
public:
    explicit TSmallFileSystem(std::string mountPoint) : mountPoint_(std::move(mountPoint)) {
        std::filesystem::create_directory(mountPoint_);
        mounted_ = ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~TSmallFileSystem() {
        if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

private:
    std::string mountPoint_;
    bool mounted_ = false;
    std::string error_;
};

// A file system of its own, which the grown file does not fit.
TEST_F(DataFileFault, AFullDiskLeavesTheOldFile) {
    const std::string mountPoint = folder_.File("small");
    const TSmallFileSystem small(mountPoint);
    if (!small.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << small.Error();
    const std::string path = mountPoint + "/full.cal";
    SaveSmallThenGrow(path, 200'000);
    ExpectFailedSave(path, WriteFailed(path, "ディスクの空き容量が足りません．"));
    document_.ReleaseWriteLock();
}

// The file size limit of the process makes the write fail part-way.
TEST_F(DataFileFault, AWriteThatFailsPartWayLeavesTheOldFile) {
    const std::string path = folder_.File("limited.cal");
    SaveSmallThenGrow(path, 100'000);
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    limited.rlim_cur = 32'768;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ExpectFailedSave(path, WriteFailed(path, "ファイルが大きすぎます．"));
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(DataFileFault, AMissingFolderFailsBeforeWriting) {
    const std::string path = folder_.File("missing/予定.cal");
    FillMemos(document_, 1'000);
    document_.SetModified(true);
    try {
        document_.SaveToFile(path);
        ADD_FAILURE() << "the save succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), WriteFailed(path, "保存先のフォルダが見つかりません．"));
    }
    EXPECT_TRUE(document_.Modified());
    EXPECT_EQ(document_.GetFileName(), "");
    EXPECT_FALSE(document_.HasWriteLock());
}

TEST_F(DataFileFault, ATextTheFileCannotHoldStopsTheSaveBeforeWriting) {
    const std::string path = folder_.File("予定.cal");
    SaveSmallThenGrow(path, 3'000);
    document_.SetMemoText(Ymd(2026, 12, 24), "\xF0\x9F\x8E\x84");  // U+1F384, outside CP932
    ExpectFailedSave(path, "2026/12/24 の日付メモに，ファイルに保存できない文字「\xF0\x9F\x8E\x84」があります．\r\n"
                           "この文字を別の文字に置き換えてから保存してください．");
}

// A save killed before its rename leaves its temporary file; the next load
// of the data file clears it away, and nothing else.
TEST_F(DataFileFault, ALoadRemovesWhatAKilledSaveLeftAndNothingElse) {
    const std::string path = folder_.File("予定.cal");
    document_.SetMemoText(Ymd(2026, 1, 1), "会議");
    document_.SaveToFile(path);
    document_.ReleaseWriteLock();
    const std::string left = folder_.File(".morivo-k1LLed");
    const std::string someoneElses = folder_.File(".morivo_k1LLed");
    for (const std::string& file : {left, someoneElses}) {
        test::WriteBytes(file, std::string(1000, 'x'));
        const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
    }
    TCalendarDocument reopened;
    ASSERT_TRUE(reopened.LoadFromFile(path)) << reopened.LoadError();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(someoneElses));
    EXPECT_EQ(reopened.GetMemoText(Ymd(2026, 1, 1)), "会議");
}

}  // namespace
}  // namespace morivo
