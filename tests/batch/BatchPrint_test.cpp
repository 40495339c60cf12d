// The batch print as a user runs it: the real executable without a display
// (the child's environment has no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM), checked by its exit status, its error stream and the
// PDF file it leaves, read back with poppler's tools.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "BatchTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;
using test::TChildResult;
using test::TProgramCopy;
using test::TTempFolder;

// Shortens the TDate::FromYmd calls that set the memo dates in SetUp and in the last test.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The standard output of a shell command line.
std::string Capture(const std::string& command) {
    std::string output;
    // pclose closes the pipe when output goes out of scope. A command popen cannot start gives an
    // empty string, just as one that prints nothing does, so callers cannot tell the two apart.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    // Reads 4096-byte chunks until fread returns 0 at the end of the stream. Each chunk is
    // appended by the count actually read, so binary output with zero bytes, such as a PDF from
    // o=-, arrives whole.
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
        output.append(buffer.data(), read);
    }
    return output;
}

// Pages stays -1 when pdfinfo prints no Pages line, for example for a missing file. A test
// expecting 1 or 3 pages then fails instead of matching a default.
struct TPdfInfo {
    int Pages = -1;
    long Width = 0;  // points, rounded
    long Height = 0;
};

// Sizes are pdfinfo's points rounded to whole numbers, so A4's 595.28 x 841.89 compares as 595 x
// 842.
TPdfInfo InfoOf(const std::string& pdf) {
    // The path is wrapped in single quotes for the shell. Its error stream is dropped, so an
    // unreadable file shows up only as the unmatched defaults.
    const std::string info = Capture("pdfinfo '" + pdf + "' 2>/dev/null");
    TPdfInfo result;
    std::smatch match;
    if (std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))"))) result.Pages = std::stoi(match[1]);
    if (std::regex_search(info, match, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))"))) {
        result.Width = std::lround(std::stod(match[1]));
        result.Height = std::lround(std::stod(match[2]));
    }
    return result;
}

// Setting both -f and -l to the same number extracts that one page. The trailing - sends the text
// to standard output, where Capture reads it.
std::string PageText(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    return Capture("pdftotext -f " + number + " -l " + number + " '" + pdf + "' - 2>/dev/null");
}

// A data file a.cal with a memo on 2026-04-10 and a referenced file ref.cal.
class BatchPrintTest : public ::testing::Test {
protected:
    // One program copy serves the whole suite. Its settings file is deleted after every test, so
    // settings written by one test do not change the layout of the next.
    static void SetUpTestSuite() { program_ = std::make_unique<TProgramCopy>(); }
    static void TearDownTestSuite() { program_.reset(); }

    // work_ is a member, so each test gets a fresh folder with new a.cal and ref.cal files. Each
    // save is followed by ReleaseWriteLock before any child process starts.
    void SetUp() override {
        fs::create_directory(logs_);
        TCalendarDocument main;
        main.SetMemoText(Ymd(2026, 4, 10), "打ち合わせ");
        main.SaveToFile(Work("a.cal"));
        main.ReleaseWriteLock();
        TCalendarDocument referenced;
        referenced.SetMemoText(Ymd(2026, 4, 14), "参照メモ");
        referenced.SaveToFile(Work("ref.cal"));
        referenced.ReleaseWriteLock();
        // The reference list sits beside the data file under its name plus .references and holds
        // ref.cal's path as Work gives it. It is how the print finds ref.cal's memo.
        WriteTextFileLines(Work("a.cal.references"), {Work("ref.cal")});
    }
    void TearDown() override { fs::remove(program_->SettingsFile()); }

    std::string Work(std::string_view name) const { return work_.File(name); }
    // The child runs in work_, so relative names in the parameters, such as a.cal and out.pdf,
    // resolve to the files the tests read through Work.
    TChildResult RunPrint(const std::string& parameters) const {
        return test::RunChild(program_->Executable(), {"-print:" + parameters}, work_.Path(), logs_);
    }
    // A success needs a normal exit, status 0 and an empty error stream. The parameters go into
    // each failure message to tell cases apart.
    static void ExpectSuccess(const TChildResult& result, const std::string& parameters) {
        EXPECT_TRUE(result.Exited) << parameters;
        EXPECT_EQ(result.ExitStatus, 0) << parameters << result.Errors;
        EXPECT_EQ(result.Errors, "") << parameters;
    }

    static inline std::unique_ptr<TProgramCopy> program_;
    TTempFolder work_;
    TTempFolder logFolder_;
    // Members are initialized in declaration order, so logFolder_ must stay declared before logs_,
    // which calls File on it.
    std::string logs_ = logFolder_.File("logs");
};

TEST_F(BatchPrintTest, PrintsEveryMonthTheRangeTouchesInOrder) {
    // Start and end are swapped. The range still touches March, April and May, so page p must
    // carry month p + 2.
    const std::string parameters = "i=a.cal,o=out.pdf,r=2026/05/10-2026/03/31";  // reversed
    ExpectSuccess(RunPrint(parameters), parameters);
    ASSERT_EQ(InfoOf(Work("out.pdf")).Pages, 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_NE(PageText(Work("out.pdf"), page).find("2026年" + std::to_string(page + 2)), std::string::npos);
    }
    const std::string april = PageText(Work("out.pdf"), 2);
    EXPECT_NE(april.find("打ち合わせ"), std::string::npos);
    EXPECT_NE(april.find("参照メモ"), std::string::npos) << "referenced files print too";
}

TEST_F(BatchPrintTest, RelativeDatesCountFromToday) {
    // An empty date is today.
    ExpectSuccess(RunPrint("i=a.cal,o=out.pdf,r=-"), "r=-");
    // With both dates empty, the range is just today and prints one page.
    EXPECT_EQ(InfoOf(Work("out.pdf")).Pages, 1);
    const std::string parameters = "i=a.cal,o=out.pdf,r=+0-+~1";
    ExpectSuccess(RunPrint(parameters), parameters);
    const TDate today = TDate::Today();
    // On the 1st the range also touches the previous month, so two pages are expected with today's
    // month on the last one. On any other day there is one page.
    const int pages = today.Day() == 1 ? 2 : 1;
    ASSERT_EQ(InfoOf(Work("out.pdf")).Pages, pages);
    const std::string caption = std::to_string(today.Year()) + "年" + std::to_string(today.Month());
    EXPECT_NE(PageText(Work("out.pdf"), pages).find(caption), std::string::npos);
}

TEST_F(BatchPrintTest, PaperAndOrientation) {
    const struct {
        std::string Keys;
        long Width, Height;
    } cases[] = {
        {"", 842, 595},                     // A4 landscape
        {",p=A4,l=portrait", 595, 842},
        {",p=A3", 1191, 842},
        {",p=A5,l=portrait", 420, 595},
        {",p=B4,l=landscape", 1001, 709},
        {",p=B5,l=portrait", 499, 709},
        {",p=Letter,l=portrait", 612, 792},
        {",p=Legal", 1008, 612},
    };
    // Without p= and l= the paper is A4 landscape. p=A3 and p=Legal without l= are also landscape,
    // with the width as the longer side.
    for (const auto& c : cases) {
        const std::string parameters = "i=a.cal,o=out.pdf,r=2026/04/01-2026/04/30" + c.Keys;
        ExpectSuccess(RunPrint(parameters), parameters);
        const TPdfInfo info = InfoOf(Work("out.pdf"));
        // Every case writes out.pdf again, so each check reads only the file from that run.
        EXPECT_EQ(info.Pages, 1) << parameters;
        EXPECT_EQ(info.Width, c.Width) << parameters;
        EXPECT_EQ(info.Height, c.Height) << parameters;
    }
}

TEST_F(BatchPrintTest, LayoutComesFromTheSettingsFile) {
    // Written into the program's own folder, where the portable copy reads its settings, and
    // deleted by TearDown. With these values the month caption must not appear on the page.
    WriteTextFileLines(program_->SettingsFile(), {"[Printer]", "CaptionPosition=6", "FreeMemoRatio=20"});
    const std::string parameters = "i=a.cal,o=out.pdf,r=2026/04/01-2026/04/01";
    ExpectSuccess(RunPrint(parameters), parameters);
    EXPECT_EQ(PageText(Work("out.pdf"), 1).find("2026年4"), std::string::npos) << "the caption is hidden";
}

TEST_F(BatchPrintTest, BadParametersFailWithOneLineAndWriteNothing) {
    const struct {
        std::string Parameters;
        std::string Message;
    } cases[] = {
        {"i=a.cal,o=out.pdf,x=1", "Unknown key: x"},
        {"i=a.cal,o=out.pdf,p=A6", "Unsupported paper size: A6"},
        {"i=a.cal,o=out.pdf,l=sideways", "Unsupported orientation: sideways"},
        {"i=a.cal,o=out.pdf,r=2026/04/01", "Invalid date format: 2026/04/01"},
        // A date that is not a date must not print today's month.
        {"i=a.cal,o=out.pdf,r=abc-def", "Invalid date format: abc-def"},
        {"i=a.cal,o=out.pdf,r=2026/13/01-2026/13/01", "Invalid date format: 2026/13/01-2026/13/01"},
        {"i=a.cal,o=out.pdf,r=2026/04/01-2026/02/30", "Invalid date format: 2026/04/01-2026/02/30"},
        {"i=a.cal,o=out.pdf,r=+x-+1", "Invalid date format: +x-+1"},
        {"i=a.cal", "needs both i= (data file) and o= (output file)"},
        {"i=missing.cal,o=out.pdf", "Failed to load a file: missing.cal"},
        {"i=a.cal,o=out.pdf,r=1970/01/01-1975/12/31", "outside 1980..2099"},
        {"i=a.cal,o=nofolder/out.pdf,r=2026/04/01-2026/04/01", "Failed to write the output file: nofolder/out.pdf"},
    };
    // Each case must exit with status exactly 1, give one error line containing its message and
    // leave no out.pdf. A file left by an earlier case would also fail the later ones.
    for (const auto& c : cases) {
        const TChildResult result = RunPrint(c.Parameters);
        test::ExpectBatchFailure(result, c.Parameters);
        EXPECT_EQ(result.ExitStatus, 1) << c.Parameters;
        EXPECT_NE(result.Errors.find(c.Message), std::string::npos) << c.Parameters << ": " << result.Errors;
        EXPECT_FALSE(fs::exists(Work("out.pdf"))) << c.Parameters;
    }
}

TEST_F(BatchPrintTest, RefusesToWriteOverTheDataFileOrItsReferencedFiles) {
    const std::string dataBytes = test::ReadBytes(Work("a.cal"));
    const std::string referencedBytes = test::ReadBytes(Work("ref.cal"));
    fs::copy_file(Work("a.cal"), Work("another.cal"));  // any calendar, not only this one's
    // Covers the data file under a second spelling, its referenced file, its reference list and a
    // calendar that a.cal does not reference.
    for (const std::string output : {"a.cal", "./a.cal", "ref.cal", "a.cal.references", "another.cal"}) {
        const std::string parameters = "i=a.cal,o=" + output + ",r=2026/04/01-2026/04/01";
        const TChildResult result = RunPrint(parameters);
        test::ExpectBatchFailure(result, parameters);
        EXPECT_NE(result.Errors.find("Refused"), std::string::npos) << result.Errors;
    }
    // Byte comparisons prove nothing was written. another.cal was copied from a.cal, so it must
    // still equal dataBytes.
    EXPECT_EQ(test::ReadBytes(Work("a.cal")), dataBytes);
    EXPECT_EQ(test::ReadBytes(Work("ref.cal")), referencedBytes);
    EXPECT_EQ(test::ReadBytes(Work("another.cal")), dataBytes);
}

// Pages without the public holidays must not pass for a complete print.
TEST_F(BatchPrintTest, AMissingHolidaysFileIsSaidOnceAndFailsTheRun) {
    // A separate copy lets its holidays file be removed without touching the suite's shared copy.
    const TProgramCopy copy;
    fs::remove(copy.HolidaysFile());
    const TChildResult result =
        test::RunChild(copy.Executable(), {"-print:i=a.cal,o=out.pdf,r=2026/04/01-2026/04/01"}, work_.Path(), logs_);
    test::ExpectBatchFailure(result, "no holidays");
    EXPECT_NE(result.Errors.find("holidays file " + copy.HolidaysFile() + " cannot be read"), std::string::npos)
        << result.Errors;
    // The run fails, yet out.pdf is still written with its one page.
    EXPECT_EQ(InfoOf(Work("out.pdf")).Pages, 1);
}

TEST_F(BatchPrintTest, ReplacesAnExistingOutputAsAWhole) {
    // Three bytes that are not a PDF, so a page count of 1 proves the whole file was replaced.
    test::WriteBytes(Work("out.pdf"), "old");
    const std::string parameters = "i=a.cal,o=out.pdf,r=2026/04/01-2026/04/01";
    ExpectSuccess(RunPrint(parameters), parameters);
    EXPECT_EQ(InfoOf(Work("out.pdf")).Pages, 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(work_.Path()), fs::directory_iterator()), 4)
        << "a.cal, its reference list, ref.cal and out.pdf; no temporary file left";
}

// The PDF goes where the export's output would: standard output for "-",
// through a symbolic link to where it leads.
TEST_F(BatchPrintTest, TheOutputFollowsTheRulesOfEveryBatchOutput) {
    // o= comes last so each run can append its own output name.
    const std::string parameters = "i=a.cal,r=2026/04/01-2026/04/01,o=";
    const TChildResult toStandardOutput = RunPrint(parameters + "-");
    ExpectSuccess(toStandardOutput, "o=-");
    // Here - means standard output, so no file named - may appear in the folder.
    EXPECT_FALSE(fs::exists(Work("-")));
    // The captured standard output is saved to a file so pdfinfo can count its pages.
    test::WriteBytes(Work("piped.pdf"), toStandardOutput.Output);
    EXPECT_EQ(InfoOf(Work("piped.pdf")).Pages, 1) << "standard output holds the whole PDF";

    fs::create_directory(Work("synced"));
    // The link's target is relative to the link's own folder. After the print, link.pdf must still
    // be a link, and the PDF must be inside synced.
    fs::create_symlink("synced/out.pdf", Work("link.pdf"));
    ExpectSuccess(RunPrint(parameters + "link.pdf"), "link");
    EXPECT_TRUE(fs::is_symlink(Work("link.pdf")));
    EXPECT_EQ(InfoOf(Work("synced/out.pdf")).Pages, 1);
}

TEST_F(BatchPrintTest, AWriteProtectedOutputIsRefused) {
    // Root ignores the file's mode bits, so the refusal could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    test::WriteBytes(Work("kept.pdf"), "kept");
    ::chmod(Work("kept.pdf").c_str(), 0444);
    const TChildResult protectedOutput = RunPrint("i=a.cal,r=2026/04/01-2026/04/01,o=kept.pdf");
    test::ExpectBatchFailure(protectedOutput, "write-protected");
    EXPECT_NE(protectedOutput.Errors.find("write-protected"), std::string::npos) << protectedOutput.Errors;
    EXPECT_EQ(test::ReadBytes(Work("kept.pdf")), "kept");
}

// Pages without a referenced file's memos must not pass for a complete
// print: they are written, the missing file is named and the run fails.
// A disabled reference is simply not printed.
TEST_F(BatchPrintTest, AReferencedFileThatCannotBeLoadedFailsTheRun) {
    TCalendarDocument disabled;
    disabled.SetMemoText(Ymd(2026, 4, 15), "無効メモ");
    disabled.SaveToFile(Work("disabled.cal"));
    disabled.ReleaseWriteLock();
    // The |False suffix disables the first reference. missing.cal does not exist, while ref.cal
    // still loads.
    WriteTextFileLines(Work("a.cal.references"),
                       {Work("disabled.cal") + "|False", Work("missing.cal"), Work("ref.cal")});
    const TChildResult result = RunPrint("i=a.cal,o=out.pdf,r=2026/04/01-2026/04/01");
    test::ExpectBatchFailure(result, "missing reference");
    // The error names the missing file by its full path. The written page still carries ref.cal's
    // memo but not the disabled file's.
    EXPECT_NE(result.Errors.find(Work("missing.cal")), std::string::npos) << result.Errors;
    const std::string april = PageText(Work("out.pdf"), 1);
    EXPECT_NE(april.find("参照メモ"), std::string::npos) << april;
    EXPECT_EQ(april.find("無効メモ"), std::string::npos) << april;
}

}  // namespace
}  // namespace morivo
