/*
 * Tests TPublicHolidays, which reads a file of date, tab and name lines. It checks the entry count
 * and lookups by date, the problem reported for a malformed line or a missing file, and the limit
 * on lines read. Lookups go through Falls first and LabelFor only when it reports a holiday.
 */
#include "series/PublicHolidays.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SeriesTestSupport.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

using test::TFakeCalendar;
using test::Ymd;

// The test data directory comes from the build as MORIVO_TEST_DATA_DIR.
const std::string kTestData = MORIVO_TEST_DATA_DIR;

// Gives "(none)" when Falls says the date has no holiday, so a missing entry and a label can be
// told apart in one comparison.
std::string LabelOn(TPublicHolidays& holidays, TDate date) {
    TFakeCalendar calendar;
    return holidays.Falls(calendar, 0, date) ? holidays.LabelFor(date) : "(none)";
}

TEST(PublicHolidays, ReadsEntriesAndIgnoresLinesWithoutTab) {
    TPublicHolidays holidays(kTestData + "/holidays_good.txt");
    EXPECT_FALSE(holidays.Problem().has_value());
    EXPECT_EQ(holidays.Count(), 13);
    EXPECT_EQ(holidays.GetDate(0), Ymd(1980, 1, 1));
    EXPECT_EQ(holidays.GetName(1), "元日");
    EXPECT_TRUE(holidays.IsHoliday());
    EXPECT_TRUE(holidays.IsShownAsDayName());
    EXPECT_EQ(holidays.ConditionCount(), 0);

    const std::pair<TDate, std::string> cases[] = {
        {Ymd(2010, 1, 1), "元日"},
        {Ymd(2024, 1, 1), "元日"},                // the first of two entries wins
        {Ymd(2024, 9, 23), "秋分の日\t振替"},     // further tabs stay in the name
        {Ymd(2099, 12, 31), "大晦日の試験"},
        {Ymd(2010, 1, 2), "(none)"},
        {Ymd(2010, 2, 28), "(none)"},
    };
    for (const auto& [date, label] : cases) EXPECT_EQ(LabelOn(holidays, date), label) << DateToText(date);
}

// The problem names the line, so that the user finds it in the file.
TEST(PublicHolidays, BadDateStopsLoadingAndKeepsEarlierEntries) {
    const std::string path = kTestData + "/holidays_bad_date.txt";
    TPublicHolidays holidays(path);
    ASSERT_TRUE(holidays.Problem().has_value());
    // Counted from 1: the file's third line.
    EXPECT_EQ(holidays.Problem()->LineNumber, 3);
    EXPECT_EQ(holidays.Problem()->Text, "2010/13/01\t存在しない月");
    EXPECT_EQ(HolidayProblemText(*holidays.Problem()),
              "the holidays file " + path + " has a malformed line 3: 2010/13/01\t存在しない月" +
                  " (the holidays from that line on are left out)");
    // The two entries read before the bad line are kept and still found by date.
    EXPECT_EQ(holidays.Count(), 2);
    EXPECT_EQ(LabelOn(holidays, Ymd(2010, 1, 11)), "成人の日");
    EXPECT_EQ(LabelOn(holidays, Ymd(2010, 2, 11)), "(none)");
}

TEST(PublicHolidays, AMissingFileIsAProblemWithTheSystemsReason) {
    const std::string path = kTestData + "/no_such_holidays.txt";
    TPublicHolidays holidays(path);
    EXPECT_EQ(holidays.Count(), 0);
    ASSERT_TRUE(holidays.Problem().has_value());
    // The reason is the system's message for a missing file; LineNumber 0 marks a problem with the
    // file as a whole.
    const std::string reason = std::make_error_code(std::errc::no_such_file_or_directory).message();
    EXPECT_EQ(holidays.Problem()->LineNumber, 0);
    EXPECT_EQ(holidays.Problem()->Text, reason);
    EXPECT_EQ(HolidayProblemText(*holidays.Problem()),
              "the holidays file " + path + " cannot be read (" + reason + "): no public holidays are shown");
}

TEST(PublicHolidays, LooksAtTheFirst3001LinesOnly) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "morivo_series_many_holidays.txt";
    std::vector<std::string> lines;
    // 5000 consecutive dates, far more than the limit.
    for (TDate d = Ymd(2000, 1, 1); lines.size() < 5000; ++d) lines.push_back(DateToText(d) + "\t祝日");
    WriteTextFileLines(path.string(), lines);
    TPublicHolidays holidays(path.string());
    // The file is removed right after construction, and the checks below still pass.
    std::filesystem::remove(path);
    EXPECT_FALSE(holidays.Problem().has_value());
    EXPECT_EQ(holidays.Count(), TPublicHolidays::kMaxLines);
    // The entry 3000 days after the first is present but the one 3001 days after is not, so
    // entries 0..3000 were read.
    EXPECT_EQ(LabelOn(holidays, Ymd(2000, 1, 1) + 3000), "祝日");
    EXPECT_EQ(LabelOn(holidays, Ymd(2000, 1, 1) + 3001), "(none)");
}

}  // namespace
}  // namespace morivo
