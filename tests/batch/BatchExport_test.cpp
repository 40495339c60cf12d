// The batch export as the user runs it: the real executable, started in a
// folder of data files with no display, checked by its exit status, its
// error stream and the output file it leaves.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BatchTestSupport.h"
#include "ChildProcess.h"
#include "DataFileTestSupport.h"
#include "core/exchange/BatchExport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/WriteLock.h"
#include "core/references/Rokuyo.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test::TChildResult;
using test::TProgramCopy;
using test::TTempFolder;

constexpr uid_t kNobody = 65534;
constexpr uid_t kSomeoneElse = 4321;
const std::string kSetpriv = "/usr/bin/setpriv";

constexpr TDate Ymd(int y, unsigned m, unsigned d) {
    return TDate::FromYmd(y, m, d);
}

void AddMonthlyItem(TCalendarDocument& document, const std::string& name, const std::string& days) {
    TSeriesItem* item = document.SeriesItems().AddNew();
    item->SetName(name);
    auto node = std::make_unique<TDayConditionNode>();
    node->SetDayText(days);
    item->AddCondition(std::move(node));
}

void Save(TCalendarDocument& document, const std::string& path) {
    document.SaveToFile(path);
    document.ReleaseWriteLock();
}

// The lines of an output file, checked to be CP932 with every line ended by
// CR LF.
Lines OutputLines(const std::string& path) {
    const std::string bytes = test::ReadBytes(path);
    Lines lines = SplitLines(DecodeCp932(bytes));
    EXPECT_EQ(bytes, test::FileBytes(lines)) << path << " is not CP932 lines each ended by CR LF";
    return lines;
}

// A data file a.cal in the work folder:
//   2004-01-01 元日 (public holiday), nothing else
//   2004-01-05 memo with a comma and a single quote
//   2004-01-06 memo, range item, series item, dated todo entry
// and a referenced file ref.cal, named in a.cal.references, with memos on
// 2004-01-06 and 2004-01-07.
class BatchExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { program_ = std::make_unique<TProgramCopy>(); }
    static void TearDownTestSuite() { program_.reset(); }

    void SetUp() override {
        fs::create_directory(logs_);
        TCalendarDocument main;
        main.SetMemoText(Ymd(2004, 1, 5), "会議, 第2部\r\nit's");
        main.SetMemoText(Ymd(2004, 1, 6), "打ち合わせ");
        TRangeItemValues trip;
        trip.Title = "出張";
        trip.StartDate = Ymd(2004, 1, 6);
        trip.EndDate = Ymd(2004, 1, 7);
        main.AddRangeItem(trip);
        AddMonthlyItem(main, "燃えるごみ", "6");
        main.TodoItems().Add(std::make_unique<TTodoItem>("請求書 1/6", Ymd(2004, 1, 1)));
        Save(main, Work("a.cal"));

        TCalendarDocument referenced;
        referenced.SetMemoText(Ymd(2004, 1, 6), "参照メモ");
        referenced.SetMemoText(Ymd(2004, 1, 7), "参照のみ");
        Save(referenced, Work("ref.cal"));
        WriteReferences({Work("ref.cal")});
    }

    std::string Work(std::string_view name) const { return work_.File(name); }
    void WriteReferences(const Lines& lines) const { WriteTextFileLines(Work("a.cal.references"), lines); }

    TChildResult RunProgram(const std::string& program, const std::string& argument) const {
        return test::RunChild(program, {argument}, work_.Path(), logs_);
    }
    TChildResult RunExport(const std::string& parameters) const {
        return RunProgram(program_->Executable(), "-export:" + parameters);
    }

    // A run that succeeded: status 0, nothing on the error stream.
    static void ExpectSuccess(const TChildResult& result, const std::string& parameters) {
        EXPECT_TRUE(result.Exited) << parameters;
        EXPECT_EQ(result.ExitStatus, kBatchExportSucceeded) << parameters;
        EXPECT_EQ(result.Errors, "") << parameters;
    }
    static void ExpectFailure(const TChildResult& result, const std::string& parameters) {
        test::ExpectBatchFailure(result, parameters);
    }

    static inline std::unique_ptr<TProgramCopy> program_;
    TTempFolder work_;
    TTempFolder logFolder_;
    std::string logs_ = logFolder_.File("logs");
};

TEST_F(BatchExportTest, ExportsWhatTheParametersAsk) {
    const struct {
        std::string Parameters;
        Lines Expected;
    } cases[] = {
        {"r=2004/01/05-2004/01/07", {"2004/01/05", "会議, 第2部", "it's", "", "2004/01/06", "打ち合わせ"}},
        {"r=2004/01/07-2004/01/05,m=E",
         {"2004/01/05", "会議, 第2部", "it's", "", "2004/01/06", "打ち合わせ", "", "2004/01/07"}},
        {"r=2004/01/08+~3-2004/01/01+5,m=E", {"2004/01/05", "会議, 第2部", "it's", "", "2004/01/06", "打ち合わせ"}},
        {"r=2004/01/05-2004/01/06,f=txt,d=ymd", {"2004/1/5", "会議, 第2部", "it's", "", "2004/1/6", "打ち合わせ"}},
        {"r=2004/01/05-2004/01/06,f=csv", {"2004/01/05,'会議, 第2部'", "2004/01/05,it's", "2004/01/06,打ち合わせ"}},
        {"r=2004/01/05-2004/01/06,f=csv,m=C", {"2004/01/05,'会議, 第2部'", ",it's", "2004/01/06,打ち合わせ"}},
        {"r=2004/01/05-2004/01/05,f=tab", {"2004/01/05\t会議, 第2部", "2004/01/05\tit's"}},
        {"r=2004/01/01-2004/01/01", {}},
        {"r=2004/01/01-2004/01/01,m=E", {"2004/01/01", "元日"}},
        {"r=2004/01/01-2004/01/01,d=jgmd,m=NE", {"平成16年1月1日 (木)", "元日"}},
        {"r=2004/01/06-2004/01/06,m=A", {"2004/01/06", "出張  (1/6 - 1/7)", "燃えるごみ", "請求書 1/6", "打ち合わせ"}},
        {"r=2004/01/06-2004/01/07", {"2004/01/06", "打ち合わせ"}},
        {"r=2004/01/06-2004/01/07,m=R", {"2004/01/06", "打ち合わせ", "参照メモ", "", "2004/01/07", "参照のみ"}},
        {"r=2004/01/06-2004/01/07,m=AR,f=csv",
         {"2004/01/06,出張  (1/6 - 1/7)", "2004/01/06,燃えるごみ", "2004/01/06,請求書 1/6", "2004/01/06,打ち合わせ",
          "2004/01/06,参照メモ", "2004/01/07,出張  (1/6 - 1/7)", "2004/01/07,参照のみ"}},
    };
    for (const auto& c : cases) {
        const std::string parameters = "i=a.cal,o=out.txt," + c.Parameters;
        ExpectSuccess(RunExport(parameters), parameters);
        EXPECT_EQ(OutputLines(Work("out.txt")), c.Expected) << parameters;
    }
}

TEST_F(BatchExportTest, WithoutRangeTheExportIsTodays) {
    const TDate today = TDate::Today();
    TCalendarDocument main;
    main.SetMemoText(today, "今日の予定");
    Save(main, Work("today.cal"));
    ExpectSuccess(RunExport("i=today.cal,o=out.txt"), "today");
    const Lines lines = OutputLines(Work("out.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), DateToText(today));
    EXPECT_EQ(lines.back(), "今日の予定");

    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/07-2004/01/07"), "nothing that day");
    EXPECT_EQ(test::ReadBytes(Work("out.txt")), "");
}

TEST_F(BatchExportTest, RelativeRangeCountsFromToday) {
    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=+0-+6,m=E"), "a week");
    const Lines lines = OutputLines(Work("out.txt"));
    // Seven blocks, each its date line first, separated by empty lines (a
    // public holiday adds its name below the date).
    std::vector<Lines> blocks(1);
    for (const std::string& line : lines) {
        if (line.empty()) blocks.emplace_back();
        else blocks.back().push_back(line);
    }
    ASSERT_EQ(blocks.size(), 7u);
    for (int day = 0; day < 7; ++day) {
        ASSERT_FALSE(blocks[day].empty());
        EXPECT_EQ(blocks[day].front(), DateToText(TDate::Today() + day));
    }

    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=+~1-+~1,m=E"), "yesterday");
    EXPECT_EQ(OutputLines(Work("out.txt")).front(), DateToText(TDate::Today() - 1));
}

TEST_F(BatchExportTest, ParameterAndLoadErrorsGoIntoTheOutputFileAndFailTheRun) {
    const struct {
        std::string Parameters;
        Lines Expected;
    } cases[] = {
        {"i=a.cal,o=out.txt,x=1", {"ERROR: Failed to parse a parameter: i=a.cal,o=out.txt,x=1", "Unknown key: x"}},
        {"i=a.cal,o=out.txt,r=2004/01/01",
         {"ERROR: Failed to parse a parameter: i=a.cal,o=out.txt,r=2004/01/01", "Invalid date format: 2004/01/01"}},
        {"i=a.cal,o=out.txt,f=xml", {"ERROR: Failed to parse a parameter: i=a.cal,o=out.txt,f=xml",
                                     "Unsupported format type: xml"}},
        {"i=a.cal,o=out.txt,d=iso,f=xml", {"ERROR: Failed to parse a parameter: i=a.cal,o=out.txt,d=iso,f=xml",
                                           "Unsupported daystyle type: iso"}},
        {"i=missing.cal,o=out.txt", {"ERROR: Failed to load a file: missing.cal"}},
        {"i=a.cal.references,o=out.txt", {"ERROR: Failed to load a file: a.cal.references"}},
    };
    for (const auto& c : cases) {
        ExpectFailure(RunExport(c.Parameters), c.Parameters);
        EXPECT_EQ(OutputLines(Work("out.txt")), c.Expected) << c.Parameters;
    }
}

TEST_F(BatchExportTest, RunsThatCannotWriteLeaveNoOutputAndFail) {
    const std::string parameterCases[] = {
        "x=1,i=a.cal,o=out.txt",  // the error comes before "o" is read
        "i=a.cal",
        "o=out.txt",
        "",
        "i=a.cal,o=no-such-folder/out.txt",
        "i=😀.cal,o=out.txt",  // the error line cannot be written in CP932
    };
    for (const std::string& parameters : parameterCases) {
        ExpectFailure(RunExport(parameters), parameters);
        EXPECT_FALSE(fs::exists(Work("out.txt"))) << parameters;
    }
}

TEST_F(BatchExportTest, AFailedWriteLeavesTheFormerOutputAsItWas) {
    test::WriteBytes(Work("out.txt"), "before\r\n");
    ExpectFailure(RunExport("i=😀.cal,o=out.txt"), "unencodable");
    EXPECT_EQ(test::ReadBytes(Work("out.txt")), "before\r\n");

    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/07-2004/01/07"), "replaced");
    EXPECT_EQ(test::ReadBytes(Work("out.txt")), "");
}

TEST_F(BatchExportTest, RefusesToWriteOverTheDataFileOrItsReferencedFiles) {
    fs::create_symlink(Work("a.cal"), Work("link.txt"));
    fs::create_hard_link(Work("ref.cal"), Work("hard.txt"));
    const std::string dataFiles[] = {Work("a.cal"), Work("ref.cal"), Work("a.cal.references")};
    std::vector<std::string> before;
    for (const std::string& file : dataFiles) before.push_back(test::ReadBytes(file));

    const std::string outputs[] = {"a.cal", Work("a.cal"), "./sub/../a.cal", "link.txt", "ref.cal", "hard.txt",
                                   "a.cal.references"};
    for (const std::string& output : outputs) {
        ExpectFailure(RunExport("i=a.cal,o=" + output + ",m=E"), output);
        ExpectFailure(RunExport("i=a.cal,o=" + output + ",x=1"), output);  // not even the error lines
    }
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(test::ReadBytes(dataFiles[i]), before[i]) << dataFiles[i];
    EXPECT_TRUE(fs::is_symlink(Work("link.txt")));
}

// A calendar, open or not, is never an output: neither one that begins with
// the data file's signature line, nor a file that the window of a running
// copy holds its write lock on.
TEST_F(BatchExportTest, AnOutputThatIsACalendarOrHeldByARunningCopyIsRefused) {
    TCalendarDocument other;
    other.SetMemoText(Ymd(2004, 2, 1), "別の予定");
    Save(other, Work("other.cal"));
    test::WriteBytes(Work("renamed.txt"), test::ReadBytes(Work("other.cal")));
    test::WriteBytes(Work("held.txt"), "held by a window");
    TWriteLock windowLock;
    ASSERT_TRUE(windowLock.Acquire(Work("held.txt")));
    for (const std::string output : {"other.cal", "renamed.txt", "held.txt"}) {
        const std::string before = test::ReadBytes(Work(output));
        const TChildResult result = RunExport("i=a.cal,o=" + output + ",r=2004/01/06-2004/01/06");
        ExpectFailure(result, output);
        EXPECT_NE(result.Errors.find(output), std::string::npos) << result.Errors;
        EXPECT_EQ(test::ReadBytes(Work(output)), before) << output;
    }
    windowLock.Release();
    ExpectSuccess(RunExport("i=a.cal,o=held.txt,r=2004/01/06-2004/01/06"), "released");
    EXPECT_EQ(OutputLines(Work("held.txt")), (Lines{"2004/01/06", "打ち合わせ"}));
}

// A replaced output keeps what belongs to the file: a set-id output of
// nobody stays nobody's (the owner needs the superuser), and its attributes
// and ACL stay.
TEST_F(BatchExportTest, AReplacedOutputKeepsItsOwnerModeAndAttributes) {
    const std::string output = Work("out.txt");
    test::WriteBytes(output, "old");
    if (::setxattr(output.c_str(), "user.note", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "the file system of " << work_.Path() << " keeps no user attributes";
    }
    const bool superuser = ::geteuid() == 0;
    if (superuser) {
        ASSERT_EQ(::chown(output.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(output.c_str(), superuser ? 06755 : 0640), 0);
    struct stat before{};
    ASSERT_EQ(::stat(output.c_str(), &before), 0);

    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/06-2004/01/06"), "owned output");
    struct stat after{};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    char note[16] = {};
    EXPECT_EQ(::getxattr(output.c_str(), "user.note", note, sizeof note), 4);
    EXPECT_STREQ(note, "kept");
    EXPECT_EQ(OutputLines(output), (Lines{"2004/01/06", "打ち合わせ"}));
}

// Run as nobody, in the group of someone else's set-id output it may
// write: nobody becomes the owner, the group stays, the set-id bits go,
// and the run says what was not kept.
TEST_F(BatchExportTest, WhatAReplacedOutputCouldNotKeepIsSaid) {
    if (::geteuid() != 0 || !fs::exists(kSetpriv)) GTEST_SKIP() << "needs the superuser and " << kSetpriv;
    for (const std::string& folder : {program_->Folder(), work_.Path()}) ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string output = Work("out.txt");
    test::WriteBytes(output, "old");
    ASSERT_EQ(::chown(output.c_str(), kSomeoneElse, kSomeoneElse), 0);
    ASSERT_EQ(::chmod(output.c_str(), 06775), 0);
    const TChildResult result = test::RunChild(
        kSetpriv, {"--reuid=65534", "--regid=" + std::to_string(kSomeoneElse), "--clear-groups", program_->Executable(),
                   "-export:i=a.cal,o=out.txt,r=2004/01/06-2004/01/06"},
        work_.Path(), logs_);
    EXPECT_EQ(result.ExitStatus, kBatchExportSucceeded) << result.Errors;
    EXPECT_EQ(result.Errors, "morivo: out.txt was replaced without keeping its owner, set-id bits\n");
    struct stat after{};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kSomeoneElse);
    EXPECT_EQ(after.st_mode & 07777, 0775u);
    EXPECT_EQ(OutputLines(output), (Lines{"2004/01/06", "打ち合わせ"}));
}

// Such a name leaves no room for "<name>.references", so the file can have
// no references: it is exported without them.
TEST_F(BatchExportTest, AnInputNameTooLongForAReferenceListIsExportedWithoutOne) {
    for (const std::size_t length : {245u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".cal";
        fs::copy_file(Work("a.cal"), Work(name));
        const std::string parameters = "i=" + name + ",o=out.txt,r=2004/01/06-2004/01/06,m=R";
        ExpectSuccess(RunExport(parameters), std::to_string(length));
        EXPECT_EQ(OutputLines(Work("out.txt")), (Lines{"2004/01/06", "打ち合わせ"})) << length;
        fs::remove(Work(name));
    }
}

// References a run does not ask for (no R) cannot fail it, files or modules.
TEST_F(BatchExportTest, FailedReferencesFailOnlyARunThatAsksForReferences) {
    for (const std::string missing : {"gone.so", "gone.cal"}) {
        WriteReferences({Work(missing)});
        ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/06-2004/01/06,m=A"), missing + " m=A");
        ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/06-2004/01/06,m=EN"), missing + " m=EN");
        const TChildResult asked = RunExport("i=a.cal,o=out.txt,r=2004/01/06-2004/01/06,m=AR");
        ExpectFailure(asked, missing + " m=AR");
        EXPECT_NE(asked.Errors.find(Work(missing)), std::string::npos) << asked.Errors;
    }
}

// Without them the export would pass off a calendar without holidays; the
// output is written all the same.
TEST_F(BatchExportTest, AMissingOrMalformedHolidaysFileIsSaidOnce) {
    const TProgramCopy copy(TProgramCopy::kWithoutWindowModule);
    const std::string parameters = "i=a.cal,o=out.txt,r=2004/01/01-2004/01/01,m=E";
    const struct {
        const char* Bytes;  // none: no file
        const char* Said;
        Lines Output;
    } cases[] = {
        {nullptr, "cannot be read", {"2004/01/01"}},
        {"2004/01/01\t元日\r\n2004/02/30\t無い日\r\n", "malformed line 2: 2004/02/30", {"2004/01/01", "元日"}},
        {"# 祝日\r\n2003/12/31\t大晦日\r\nyyyy\tx\r\n2004/01/01\t元日\r\n", "malformed line 3: yyyy",
         {"2004/01/01"}},
    };
    for (const auto& c : cases) {
        fs::remove(copy.HolidaysFile());
        if (c.Bytes != nullptr) test::WriteBytes(copy.HolidaysFile(), EncodeCp932(c.Bytes));
        const TChildResult result = RunProgram(copy.Executable(), "-export:" + parameters);
        ExpectFailure(result, c.Said);
        EXPECT_NE(result.Errors.find("holidays file " + copy.HolidaysFile()), std::string::npos) << result.Errors;
        EXPECT_NE(result.Errors.find(c.Said), std::string::npos) << result.Errors;
        EXPECT_EQ(OutputLines(Work("out.txt")), c.Output) << c.Said;
    }
}

// The user's settings, or those of a portable copy when the file is beside
// the program; read, never written, and never created beside the program.
TEST_F(BatchExportTest, ReadsTheSettingsOfTheUserOrOfAPortableCopyAndNeverWritesThem) {
    const std::string parameters = "i=a.cal,o=out.txt,r=2004/01/06-2004/01/06,m=A";
    const std::string userSettings = logs_ + "/config/morivo/morivo.ini";
    ExpectSuccess(RunExport(parameters), "defaults");
    EXPECT_FALSE(fs::exists(program_->SettingsFile()));
    EXPECT_FALSE(fs::exists(userSettings));

    fs::create_directories(fs::path(userSettings).parent_path());
    WriteTextFileLines(userSettings, {"[TodoList]", "ShowTodoLiteral=1", "TodoHeadLiteral='利用者: '"});
    ExpectSuccess(RunExport(parameters), "user settings");
    EXPECT_EQ(OutputLines(Work("out.txt")),
              (Lines{"2004/01/06", "出張  (1/6 - 1/7)", "燃えるごみ", "利用者: 請求書 1/6", "打ち合わせ"}));
    EXPECT_FALSE(fs::exists(program_->SettingsFile()));

    const Lines settings{"[TodoList]", "ShowTodoLiteral=1", "TodoHeadLiteral='未: '", "HideDaystringTodoOnCalendar=1"};
    WriteTextFileLines(program_->SettingsFile(), settings);
    const std::string settingsBytes = test::ReadBytes(program_->SettingsFile());
    const std::string userSettingsBytes = test::ReadBytes(userSettings);
    const TChildResult result = RunExport(parameters);
    const std::string settingsBytesAfter = test::ReadBytes(program_->SettingsFile());
    fs::remove(program_->SettingsFile());
    ExpectSuccess(result, "portable settings");
    EXPECT_EQ(settingsBytesAfter, settingsBytes);
    EXPECT_EQ(test::ReadBytes(userSettings), userSettingsBytes);
    EXPECT_EQ(OutputLines(Work("out.txt")),
              (Lines{"2004/01/06", "出張  (1/6 - 1/7)", "燃えるごみ", "未: 請求書 ", "打ち合わせ"}));
}

TEST_F(BatchExportTest, TheInstalledProgramFindsTheHolidaysFileBesideItself) {
    const std::string parameters = "i=a.cal,o=out.txt,r=2004/01/01-2004/01/01,m=E";
    ExpectSuccess(RunProgram(MORIVO_EXECUTABLE, "-export:" + parameters), parameters);
    EXPECT_EQ(OutputLines(Work("out.txt")), (Lines{"2004/01/01", "元日"}));
}

TEST_F(BatchExportTest, DisabledReferencesAndMissingReferencesAreLeftOut) {
    TCalendarDocument other;
    other.SetMemoText(Ymd(2004, 1, 6), "無効メモ");
    Save(other, Work("disabled.cal"));
    WriteReferences({Work("disabled.cal") + "|False", Work("missing.cal"), Work("ref.cal")});
    // The export is written without what could not be read, and the run
    // names it and fails: a scheduled job must not pass off a partial export.
    const TChildResult result = RunExport("i=a.cal,o=out.txt,r=2004/01/06-2004/01/06,m=R");
    ExpectFailure(result, "missing reference");
    EXPECT_NE(result.Errors.find(Work("missing.cal")), std::string::npos) << result.Errors;
    EXPECT_EQ(OutputLines(Work("out.txt")), (Lines{"2004/01/06", "打ち合わせ", "参照メモ"}));
    // Without R the references are not asked for.
    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/06-2004/01/06"), "without R");
}

TEST_F(BatchExportTest, AnOutputThroughALinkOrOfTheLongestNameIsWrittenWhereItLeads) {
    fs::create_directory(Work("synced"));
    fs::create_symlink("synced/out.txt", Work("link.txt"));
    const std::string longName(254, 'o');
    const std::string parameters = "i=a.cal,r=2004/01/07-2004/01/07,m=R,o=";
    ExpectSuccess(RunExport(parameters + "link.txt"), "link");
    ExpectSuccess(RunExport(parameters + longName), "long name");
    EXPECT_TRUE(fs::is_symlink(Work("link.txt")));
    EXPECT_EQ(OutputLines(Work("synced/out.txt")), (Lines{"2004/01/07", "参照のみ"}));
    EXPECT_EQ(OutputLines(Work(longName)), (Lines{"2004/01/07", "参照のみ"}));
}

TEST_F(BatchExportTest, SpecialOutputsAreWrittenIntoAsARedirectionWould) {
    const std::string parameters = "i=a.cal,r=2004/01/07-2004/01/07,m=R,o=";
    const TChildResult toStandardOutput = RunExport(parameters + "-");
    ExpectSuccess(toStandardOutput, "o=-");
    EXPECT_EQ(toStandardOutput.Output, test::FileBytes({"2004/01/07", "参照のみ"}));
    EXPECT_FALSE(fs::exists(Work("-")));

    ExpectSuccess(RunExport(parameters + "/dev/null"), "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(::mkfifo(Work("pipe").c_str(), 0600), 0);
    std::string piped;
    std::thread reader([&] { piped = test::ReadBytes(Work("pipe")); });
    ExpectSuccess(RunExport(parameters + "pipe"), "fifo");
    reader.join();
    EXPECT_EQ(piped, test::FileBytes({"2004/01/07", "参照のみ"}));
    EXPECT_TRUE(fs::is_fifo(Work("pipe")));
}

TEST_F(BatchExportTest, AWriteProtectedOutputIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    test::WriteBytes(Work("out.txt"), "kept\r\n");
    ::chmod(Work("out.txt").c_str(), 0444);
    ExpectFailure(RunExport("i=a.cal,o=out.txt"), "write-protected");
    EXPECT_EQ(test::ReadBytes(Work("out.txt")), "kept\r\n");
}

TEST_F(BatchExportTest, AFifoAsTheDataFileFailsAtOnce) {
    ASSERT_EQ(::mkfifo(Work("fifo.cal").c_str(), 0600), 0);
    ExpectFailure(RunExport("i=fifo.cal,o=out.txt"), "fifo input");
    EXPECT_EQ(OutputLines(Work("out.txt")), Lines{"ERROR: Failed to load a file: fifo.cal"});
}

TEST_F(BatchExportTest, TheErrorStreamNamesTheFaultEvenWhenTheOutputCannotHoldIt) {
    const TChildResult result = RunExport("i=a.cal,o=out.txt,x=😀");
    ExpectFailure(result, "x=😀");
    EXPECT_NE(result.Errors.find("Unknown key: x"), std::string::npos) << result.Errors;
}

TEST_F(BatchExportTest, WithoutADisplayTheWindowSaysSoInsteadOfAborting) {
    const TChildResult result = RunProgram(program_->Executable(), "x-export:i=a.cal,o=out.txt");
    ExpectFailure(result, "x-export:");
    EXPECT_FALSE(fs::exists(Work("out.txt")));
}

// The export never needs the window module (nor Qt, which the module
// brings); the window, which does, says so in one line when it is missing.
TEST_F(BatchExportTest, TheExportRunsWithoutTheWindowModule) {
    const TProgramCopy bare(TProgramCopy::kWithoutWindowModule);
    ExpectSuccess(RunProgram(bare.Executable(), "-export:i=a.cal,o=out.txt,r=2004/01/06-2004/01/06"), "bare export");
    EXPECT_EQ(OutputLines(Work("out.txt")), (Lines{"2004/01/06", "打ち合わせ"}));

    const TChildResult window = RunProgram(bare.Executable(), "a.cal");
    ExpectFailure(window, "bare window");
    EXPECT_NE(window.Errors.find("window module"), std::string::npos) << window.Errors;
}

#ifdef MORIVO_TEST_ROKUYO_MODULE
// The test module names the days from 2000-01-01 on by the serial modulo 6.
std::string RokuyoLabelOf(TDate date) {
    static const char* const kLabels[6] = {"先勝", "友引", "先負", "仏滅", "大安", "赤口"};
    return kLabels[date.Serial() % 6];
}

TEST_F(BatchExportTest, ARokuyoModuleNamesEveryDayWithTheSeriesPart) {
    WriteReferences({MORIVO_TEST_ROKUYO_MODULE});
    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/01-2004/01/02,m=A"), "rokuyo");
    const TDate newYear = Ymd(2004, 1, 1);
    const TDate nextDay = Ymd(2004, 1, 2);
    EXPECT_EQ(OutputLines(Work("out.txt")), (Lines{"2004/01/01", "元日, " + RokuyoLabelOf(newYear), "",
                                                   "2004/01/02", RokuyoLabelOf(nextDay)}));

    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/01-2004/01/02"), "rokuyo without A");
    EXPECT_EQ(OutputLines(Work("out.txt")), Lines{});
}

TEST_F(BatchExportTest, ARelativeModuleIsLookedForBesideTheDataFileOnly) {
    // The folder the program runs in holds a module of the listed name: it
    // must not run.  The data file's folder has none.
    fs::copy_file(MORIVO_TEST_ROKUYO_MODULE, Work("rokuyo.so"));
    fs::create_directory(Work("data"));
    fs::copy_file(Work("a.cal"), Work("data/a.cal"));
    WriteTextFileLines(Work("data/a.cal.references"), {"rokuyo.so"});
    const TChildResult result = RunExport("i=data/a.cal,o=out.txt,r=2004/01/02-2004/01/02,m=AR");
    ExpectFailure(result, "relative module");
    EXPECT_NE(result.Errors.find(Work("data/rokuyo.so")), std::string::npos) << result.Errors;
    EXPECT_EQ(OutputLines(Work("out.txt")), Lines{});

    fs::copy_file(MORIVO_TEST_ROKUYO_MODULE, Work("data/rokuyo.so"));
    ExpectSuccess(RunExport("i=data/a.cal,o=out.txt,r=2004/01/02-2004/01/02,m=A"), "beside the data file");
    EXPECT_EQ(OutputLines(Work("out.txt")), (Lines{"2004/01/02", RokuyoLabelOf(Ymd(2004, 1, 2))}));
}
#endif

#ifdef MORIVO_SHIPPED_ROKUYO_MODULE
// The module shipped with the program, referenced by a data file: every day
// of a year carries its label, the first entry of the day (after the name of
// a public holiday).
TEST_F(BatchExportTest, TheShippedRokuyoModuleLabelsEveryDayOfAYear) {
    WriteReferences({MORIVO_SHIPPED_ROKUYO_MODULE, Work("ref.cal")});
    ExpectSuccess(RunExport("i=a.cal,o=out.txt,r=2004/01/01-2004/12/31,m=AR,f=tab"), "shipped rokuyo");

    std::map<std::string, std::string> firstEntries;
    for (const std::string& line : OutputLines(Work("out.txt"))) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        firstEntries.try_emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    EXPECT_EQ(firstEntries["2004/01/01"], "元日, 先負");
    EXPECT_EQ(firstEntries["2004/01/22"], "先勝");  // 旧暦 1月1日

    TRokuyo module(MORIVO_SHIPPED_ROKUYO_MODULE);
    ASSERT_TRUE(module.Load()) << module.ErrorText();
    EXPECT_EQ(firstEntries.size(), 366u);
    for (TDate day = Ymd(2004, 1, 1); day <= Ymd(2004, 12, 31); ++day) {
        const std::string& entry = firstEntries[DateToText(day)];
        const std::size_t labelStart = entry.rfind(", ");
        EXPECT_EQ(labelStart == std::string::npos ? entry : entry.substr(labelStart + 2), module.GetDayName(day))
            << DateToText(day);
    }
}
#endif

// A switch the program does not know is refused before anything is
// loaded; "--" lets a file name begin with "-" (here the window is reached,
// which says it has no display).
TEST_F(BatchExportTest, AnUnknownSwitchIsRefusedAndDoubleDashEndsTheSwitches) {
    for (const std::string argument : {"-exprot:i=a.cal,o=out.txt", "-sync:i=a.cal", "-export", "-", "--help"}) {
        const TChildResult result = RunProgram(program_->Executable(), argument);
        ExpectFailure(result, argument);
        EXPECT_EQ(result.ExitStatus, 1) << argument;
        EXPECT_NE(result.Errors.find("unknown switch " + argument), std::string::npos) << result.Errors;
        EXPECT_NE(result.Errors.find("-export:"), std::string::npos) << result.Errors;
        EXPECT_NE(result.Errors.find("-print:"), std::string::npos) << result.Errors;
    }
    EXPECT_FALSE(fs::exists(Work("out.txt")));
    fs::copy_file(Work("a.cal"), Work("-a.cal"));
    const TChildResult file = test::RunChild(program_->Executable(), {"--", "-a.cal"}, work_.Path(), logs_);
    EXPECT_EQ(file.ExitStatus, 1);
    EXPECT_NE(file.Errors.find("cannot open the window"), std::string::npos) << file.Errors;
}

}  // namespace
}  // namespace morivo
