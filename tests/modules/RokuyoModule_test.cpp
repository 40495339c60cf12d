// The rokuyo module shipped with the program, loaded as the program loads it
// (dlopen through TRokuyo), checked day by day against an independent
// computation and against dates typed from published calendars.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/references/Rokuyo.h"
#include "lib/CalendarDate.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

// A data line "yyyy/mm/dd<TAB>label<TAB>note"; comment lines start with "#".
struct TExpectedDay {
    TDate Date;
    std::string Label;
    std::string Note;
};

std::vector<TExpectedDay> ReadExpectedDays(const std::string& path) {
    std::vector<TExpectedDay> days;
    for (const std::string& line : SplitLines(ReadFileBytes(path))) {
        if (line.empty() || line.starts_with('#')) continue;
        const std::size_t labelStart = line.find('\t') + 1;
        const std::size_t noteStart = line.find('\t', labelStart);
        TExpectedDay day;
        EXPECT_TRUE(TryTextToDate(std::string_view(line).substr(0, labelStart - 1), day.Date)) << line;
        day.Label = line.substr(labelStart, noteStart - labelStart);
        day.Note = noteStart == std::string::npos ? "" : line.substr(noteStart + 1);
        days.push_back(std::move(day));
    }
    return days;
}

class RokuyoModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_.Load()) << module_.ErrorText(); }

    // Every day's label from the module equals the expected one.
    void ExpectLabels(const std::vector<TExpectedDay>& days) {
        for (const TExpectedDay& day : days) {
            EXPECT_EQ(module_.GetDayName(day.Date).value_or("(none)"), day.Label)
                << DateToText(day.Date) << " " << day.Note;
        }
    }

    TRokuyo module_{MORIVO_ROKUYO_MODULE};
};

TEST_F(RokuyoModuleTest, EveryDayAgreesWithTheEphemerisComputation) {
    const std::vector<TExpectedDay> days = ReadExpectedDays(MORIVO_ROKUYO_EPHEMERIS_DATA);
    // The generator covers the whole span, day after day.
    ASSERT_EQ(days.size(), static_cast<std::size_t>(kCalendarDayCount));
    for (std::size_t i = 0; i < days.size(); ++i) ASSERT_EQ(days[i].Date, MinCalendarDate + static_cast<int>(i));
    ExpectLabels(days);
}

TEST_F(RokuyoModuleTest, PublishedCalendarsAgree) {
    const std::vector<TExpectedDay> days = ReadExpectedDays(MORIVO_TEST_DATA_DIR "/rokuyo_published.txt");
    ASSERT_FALSE(days.empty());
    ExpectLabels(days);
}

// The module's own answer, not cut to the span by the program.
TEST(RokuyoModuleEntryPoints, LabelOnlyWithinTheSpanAndForTheWholeDay) {
    void* library = dlopen(MORIVO_ROKUYO_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using TGetDayName = const char* (*)(double);
    const auto getDayName = reinterpret_cast<TGetDayName>(dlsym(library, "getDayName"));
    ASSERT_NE(getDayName, nullptr);

    const double first = MinCalendarDate.Serial();
    const double last = MaxCalendarDate.Serial();
    const double noLabel[] = {first - 1,
                              first - 0.25,
                              last + 1,
                              0,
                              -1e300,
                              1e300,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double date : noLabel) EXPECT_EQ(getDayName(date), nullptr) << date;

    // A time of day names the day it belongs to.
    for (double day : {first, last, static_cast<double>(TDate::FromYmd(2005, 12, 2).Serial())}) {
        const char* label = getDayName(day);
        ASSERT_NE(label, nullptr) << day;
        EXPECT_STREQ(getDayName(day + 0.999), label) << day;
        EXPECT_STREQ(getDayName(day + 0.5), label) << day;
        EXPECT_STRNE(getDayName(day == last ? day - 1 : day + 1), label) << day;
    }
    dlclose(library);
}

}  // namespace
}  // namespace morivo
