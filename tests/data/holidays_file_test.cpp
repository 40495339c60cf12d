// Checks the shipped holidays file: its form, which the program's loader
// relies on, and its days, against the calendars published for sample years.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

constexpr const char* kHolidaysPath = MORIVO_SHIPPED_DATA_DIR "/holidays.txt";
// The loader looks at lines 0..3000 only.
constexpr std::size_t kMaxHolidayLines = 3001;
// Code points U+10FF00..U+10FFFF stand for bytes that are not CP932.
constexpr char32_t kFirstUndecodedByte = 0x10FF00;

struct THolidayEntry {
    TDate Date;
    std::string Name;
};

const std::string& ShippedBytes() {
    static const std::string bytes = ReadFileBytes(kHolidaysPath);
    return bytes;
}

const std::vector<std::string>& ShippedLines() {
    static const std::vector<std::string> lines = SplitLines(DecodeCp932(ShippedBytes()));
    return lines;
}

// "yyyy/mm/dd", a tab and a name; false for anything else.
bool ParseHolidayLine(const std::string& line, THolidayEntry& entry) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return false;
    const std::string dateText = line.substr(0, tab);
    if (!TryTextToDate(dateText, entry.Date) || DateToText(entry.Date) != dateText) return false;
    entry.Name = line.substr(tab + 1);
    return !entry.Name.empty();
}

const std::vector<THolidayEntry>& ShippedEntries() {
    static const std::vector<THolidayEntry> entries = [] {
        std::vector<THolidayEntry> parsed;
        for (const auto& line : ShippedLines()) {
            THolidayEntry entry;
            if (ParseHolidayLine(line, entry)) parsed.push_back(entry);
        }
        return parsed;
    }();
    return entries;
}

bool HasUndecodedBytes(const std::string& utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (NextCodePoint(utf8, pos) >= kFirstUndecodedByte) return true;
    }
    return false;
}

const THolidayEntry* FindEntry(TDate date) {
    const auto& entries = ShippedEntries();
    const auto it = std::lower_bound(entries.begin(), entries.end(), date,
                                     [](const THolidayEntry& entry, TDate d) { return entry.Date < d; });
    return it != entries.end() && it->Date == date ? &*it : nullptr;
}

TEST(HolidaysFile, EveryLineEndsWithCrLf) {
    const std::string& bytes = ShippedBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
        } else if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
        }
    }
}

TEST(HolidaysFile, EveryLineIsADateTabAndACp932Name) {
    const auto& lines = ShippedLines();
    EXPECT_LE(lines.size(), kMaxHolidayLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        THolidayEntry entry;
        EXPECT_TRUE(ParseHolidayLine(lines[i], entry)) << "line " << i << ": " << lines[i];
        EXPECT_EQ(entry.Name.find('\t'), std::string::npos) << "line " << i;
        EXPECT_FALSE(HasUndecodedBytes(lines[i])) << "line " << i << " is not CP932";
    }
}

TEST(HolidaysFile, DatesStrictlyIncreaseWithinTheCalendarSpan) {
    const auto& entries = ShippedEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().Date.Year(), kFirstCalendarYear);
    EXPECT_EQ(entries.back().Date.Year(), kLastCalendarYear);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(IsInCalendarSpan(entries[i].Date)) << DateToText(entries[i].Date);
        if (i > 0) {
            EXPECT_LT(entries[i - 1].Date, entries[i].Date) << "at " << DateToText(entries[i].Date);
        }
    }
}

// Holidays that every year of the span has, once, whatever the law's
// changes moved around them.
TEST(HolidaysFile, EveryYearHasTheLastingHolidaysOnce) {
    static const char* const kLastingNames[] = {"元日", "成人の日", "建国記念の日", "春分の日", "憲法記念日",
                                                "こどもの日", "敬老の日", "秋分の日", "文化の日", "勤労感謝の日"};
    std::map<std::pair<int, std::string>, int> counts;  // (year, name) -> entries
    for (const auto& entry : ShippedEntries()) ++counts[{entry.Date.Year(), entry.Name}];
    for (int year = kFirstCalendarYear; year <= kLastCalendarYear; ++year) {
        for (const char* name : kLastingNames) EXPECT_EQ((counts[{year, name}]), 1) << year << " " << name;
    }
}

// A substitute day ends a run of holidays that began on a Sunday, and is
// never a Sunday itself.
TEST(HolidaysFile, SubstituteDaysFollowASundayHoliday) {
    constexpr int kLongestHolidayRun = 7;
    for (const auto& entry : ShippedEntries()) {
        if (entry.Name != "振替休日") continue;
        const std::string at = DateToText(entry.Date);
        EXPECT_NE(entry.Date.DayOfWeek(), 1) << at;
        TDate day = entry.Date - 1;
        int steps = 0;
        while (day.DayOfWeek() != 1 && FindEntry(day) != nullptr && ++steps < kLongestHolidayRun) --day;
        const THolidayEntry* sunday = FindEntry(day);
        EXPECT_TRUE(day.DayOfWeek() == 1 && sunday != nullptr && sunday->Name != "振替休日") << at;
    }
}

// Equinox days of the far future, where the approximation the file uses
// moves the spring day to 19 March in 2092 and 2096.
TEST(HolidaysFile, FarFutureEquinoxDays) {
    struct TEquinoxCase {
        int Year;
        unsigned SpringDay;  // of March
        unsigned AutumnDay;  // of September
    };
    static const TEquinoxCase kCases[] = {{2050, 20, 23}, {2092, 19, 22}, {2096, 19, 22}, {2099, 20, 23}};
    for (const auto& c : kCases) {
        const THolidayEntry* spring = FindEntry(TDate::FromYmd(c.Year, 3, c.SpringDay));
        const THolidayEntry* autumn = FindEntry(TDate::FromYmd(c.Year, 9, c.AutumnDay));
        ASSERT_NE(spring, nullptr) << c.Year;
        ASSERT_NE(autumn, nullptr) << c.Year;
        EXPECT_EQ(spring->Name, "春分の日") << c.Year;
        EXPECT_EQ(autumn->Name, "秋分の日") << c.Year;
    }
}

// Whole years against the lists published for them (testdata/<year>.txt,
// UTF-8, one "yyyy/mm/dd<TAB>name" line per holiday).
class PublishedYear : public ::testing::TestWithParam<int> {};

TEST_P(PublishedYear, MatchesTheShippedFile) {
    const int year = GetParam();
    const auto expected =
        SplitLines(ReadFileBytes(std::string(MORIVO_TEST_DATA_DIR) + "/" + std::to_string(year) + ".txt"));
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> shipped;
    std::copy_if(ShippedLines().begin(), ShippedLines().end(), std::back_inserter(shipped),
                 [&](const std::string& line) { return line.starts_with(std::to_string(year) + "/"); });
    EXPECT_EQ(shipped, expected);
}

INSTANTIATE_TEST_SUITE_P(HolidaysFile, PublishedYear,
                         ::testing::Values(1988, 1989, 1990, 1993, 1996, 2000, 2003, 2006, 2007, 2009, 2015, 2019,
                                           2020, 2021, 2025, 2026),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace morivo
