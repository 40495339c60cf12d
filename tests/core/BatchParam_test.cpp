#include "core/exchange/BatchParam.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace morivo {
namespace {

constexpr TDate kToday = TDate::FromYmd(2010, 6, 15);

// A command with one key of its own, "k", that takes "good" and "better".
struct TCommandParam : TBatchParam {
    std::string Choice;
};

constexpr std::array<TBatchChoice<std::string_view>, 2> kChoices{{{"good", "GOOD"}, {"better", "BETTER"}}};

bool ReadCommandKey(TCommandParam& params, std::string_view key, std::string_view value) {
    if (key != "k") return false;
    ReadBatchChoice(params, kChoices, value, "Bad choice: ", params.Choice);
    return true;
}

TCommandParam Read(std::string_view text) { return ReadBatchParams<TCommandParam>(text, kToday, ReadCommandKey); }

// Every field, so that a case shows all that changed.
std::string Describe(const TCommandParam& params) {
    return "i=[" + params.InputFile + "] o=[" + params.OutputFile + "] r=" + DateToText(params.FromDate) + "-" +
           DateToText(params.ToDate) + " k=[" + params.Choice + "] error=" + std::to_string(params.HasError) +
           " [" + params.ErrorMessage + "]";
}

TEST(ReadBatchParams, CommonKeysOwnKeysAndTheReadingRules) {
    const struct {
        std::string_view Text;
        std::string_view Expected;
    } cases[] = {
        {"", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=0 []"},
        {"i=a.cal,o=b.txt,r=+1-2010/07/01,k=good",
         "i=[a.cal] o=[b.txt] r=2010/06/16-2010/07/01 k=[GOOD] error=0 []"},
        {"r=-", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=0 []"},
        // items without "=" are skipped, a later item wins
        {",,junk,i=a.cal,i=b.cal,k=good,k=better,",
         "i=[b.cal] o=[] r=2010/06/15-2010/06/15 k=[BETTER] error=0 []"},
        // the value is everything after the first "="
        {"i=a=b.cal,o==x=", "i=[a=b.cal] o=[=x=] r=2010/06/15-2010/06/15 k=[] error=0 []"},
        // keys compare exactly
        {"I=a.cal", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Unknown key: I]"},
        {" i=a.cal", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Unknown key:  i]"},
        {"=a.cal", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Unknown key: ]"},
        {"k=Good", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Bad choice: Good]"},
        {"r=2008/04/01", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Invalid date format: 2008/04/01]"},
        // the first error ends the reading, whichever reader found it
        {"i=a.cal,x=1,o=b.txt,k=good", "i=[a.cal] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Unknown key: x]"},
        {"k=best,r=2008,i=a.cal", "i=[] o=[] r=2010/06/15-2010/06/15 k=[] error=1 [Bad choice: best]"},
        {"k=good,r=2008,k=better", "i=[] o=[] r=2010/06/15-2010/06/15 k=[GOOD] error=1 [Invalid date format: 2008]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(Read(c.Text)), c.Expected) << c.Text;
}

// The strict reading (the print's) gives the same date, or none where a
// date or an offset is there but unreadable.
TEST(ParseRelativeDate, Table) {
    const struct {
        std::string_view Text;
        TDate Expected;
        bool Readable;
    } cases[] = {
        {"", kToday, true},
        {"+0", kToday, true},
        {"+7", kToday + 7, true},
        {"+~7", kToday - 7, true},
        {"+~0", kToday, true},
        {"2008/04/01", TDate::FromYmd(2008, 4, 1), true},
        {"2008/04/01+~1", TDate::FromYmd(2008, 3, 31), true},
        {"2008/4/1+30", TDate::FromYmd(2008, 5, 1), true},
        {"1979/12/31+1", TDate::FromYmd(1980, 1, 1), true},
        {"2008/02/30+1", kToday + 1, false},  // no such day: today
        {"2026/13/01", kToday, false},
        {"tomorrow", kToday, false},
        {"tomorrow+1", kToday + 1, false},
        {"+", kToday, false},
        {"+~", kToday, false},
        {"+x", kToday, false},
        {"+7days", kToday, false},
        {"+ 7", kToday, false},
        {"+1+2", kToday, false},  // the offset "1+2" is no number
        {"+99999999999", kToday, false},
        {"2008/04/01+2147483647", TDate(INT32_MAX), true},  // saturates instead of wrapping
        {"2008/04/01+~2147483647", TDate(TDate::FromYmd(2008, 4, 1).Serial() - INT32_MAX), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRelativeDate(c.Text, kToday).Serial(), c.Expected.Serial()) << c.Text;
        const std::optional<TDate> strict = ParseStrictRelativeDate(c.Text, kToday);
        EXPECT_EQ(strict.has_value(), c.Readable) << c.Text;
        if (strict) {
            EXPECT_EQ(strict->Serial(), c.Expected.Serial()) << c.Text;
        }
    }
}

TEST(ParseRelativeDate, DefaultsToTheRealToday) {
    const TDate before = TDate::Today();
    const TDate parsed = ParseRelativeDate("+1");
    const TDate after = TDate::Today();
    EXPECT_TRUE(parsed == before + 1 || parsed == after + 1);
}

}  // namespace
}  // namespace morivo
