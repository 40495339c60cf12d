/*
 * Checks ParseExportParams, which reads comma-separated key=value items into a TExportParam
 * against a fixed today. Each case renders both the parsed and the expected result through
 * Describe, so one string comparison covers every field. DefaultsWith builds the expected values
 * from the defaults plus the fields a case changes. The cases cover the keys i, o, r, f, d and m,
 * items without an equals sign, repeated keys, where a value starts, the error messages and how
 * reading stops at the first error.
 */
#include "core/exchange/ExportParam.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace morivo {
namespace {

// A fixed today keeps relative ranges such as r=+0-+6 reproducible, and it is the day both range
// ends take when no r item is given.
constexpr TDate kToday = TDate::FromYmd(2010, 6, 15);

TExportParam Parse(std::string_view text) {
    return ParseExportParams(text, kToday);
}

// Every field, so that a case shows all that changed.
std::string Describe(const TExportParam& params) {
    // HasError is rendered as 0 or 1 and FormatType as its integer value, so a mismatch in any
    // field shows in the failure message.
    return "i=[" + params.InputFile + "] o=[" + params.OutputFile + "] r=" + DateToText(params.FromDate) + "-" +
           DateToText(params.ToDate) + " d=[" + params.DayFormat + "] f=" +
           std::to_string(static_cast<int>(params.FormatType)) + " m=" + std::to_string(params.Flags) +
           " error=" + std::to_string(params.HasError) + " [" + params.ErrorMessage + "]";
}

// An empty text leaves every field at its TExportParam default except the range, which the parser
// sets to today at both ends.
TExportParam Defaults() {
    TExportParam params;
    params.FromDate = kToday;
    params.ToDate = kToday;
    return params;
}

template <class Change>
TExportParam DefaultsWith(Change change) {
    // Runs the given lambda on a copy of the defaults, so a case states only the fields it
    // changes.
    TExportParam params = Defaults();
    change(params);
    return params;
}

struct TParseCase {
    std::string_view Text;
    TExportParam Expected;
};

void ExpectParsed(std::span<const TParseCase> cases) {
    // Streaming the input text after the comparison names the failing case in the output.
    for (const TParseCase& c : cases) EXPECT_EQ(Describe(Parse(c.Text)), Describe(c.Expected)) << c.Text;
}

TEST(ParseExportParams, EmptyTextGivesTheDefaults) {
    const TExportParam params = Parse("");
    EXPECT_EQ(Describe(params), Describe(Defaults()));
    EXPECT_EQ(params.DayFormat, "yyyy/mm/dd");
    EXPECT_EQ(params.FormatType, TExportFormat::Text);
    EXPECT_EQ(params.Flags, 0);
}

TEST(ParseExportParams, EveryKeySetsItsField) {
    // Each key alone changes only its own field. r=- and f=txt give the defaults, and m reads C,
    // N, A, R and E as one flag each while other letters and repeats add nothing, so
    // m=xCxNxAxRxEEx sets all five (31) and m=narec sets none.
    const TParseCase cases[] = {
        {"i=a.cal", DefaultsWith([](auto& p) { p.InputFile = "a.cal"; })},
        {"o=/tmp/out.txt", DefaultsWith([](auto& p) { p.OutputFile = "/tmp/out.txt"; })},
        {"r=+0-+6", DefaultsWith([](auto& p) { p.ToDate = kToday + 6; })},
        {"r=2008/04/01+~1-2008/04/30",
         DefaultsWith([](auto& p) {
             // The +~1 suffix moves the start one day back, from 2008/04/01 to 2008/03/31, while
             // the end date is taken as written.
             p.FromDate = TDate::FromYmd(2008, 3, 31);
             p.ToDate = TDate::FromYmd(2008, 4, 30);
         })},
        {"r=-", Defaults()},
        {"f=txt", Defaults()},
        {"f=csv", DefaultsWith([](auto& p) { p.FormatType = TExportFormat::Csv; })},
        {"f=tab", DefaultsWith([](auto& p) { p.FormatType = TExportFormat::Tab; })},
        {"f=ics", DefaultsWith([](auto& p) { p.FormatType = TExportFormat::ICalendar; })},
        {"d=jgmd", DefaultsWith([](auto& p) { p.DayFormat = "gge'年'm'月'd'日'"; })},
        {"d=md", DefaultsWith([](auto& p) { p.DayFormat = "m/d"; })},
        {"m=N", DefaultsWith([](auto& p) { p.Flags = ExportFlag::Weekday; })},
        {"m=A", DefaultsWith([](auto& p) { p.Flags = ExportFlag::RangeSeriesTodo; })},
        {"m=R", DefaultsWith([](auto& p) { p.Flags = ExportFlag::References; })},
        {"m=E", DefaultsWith([](auto& p) { p.Flags = ExportFlag::EmptyDays; })},
        {"m=C", DefaultsWith([](auto& p) { p.Flags = ExportFlag::DateOnFirstRow; })},
        {"m=xCxNxAxRxEEx", DefaultsWith([](auto& p) { p.Flags = 31; })},
        {"m=narec", Defaults()},
        {"m=", Defaults()},
        {"i=a.cal,o=b.txt,r=2004/01/01-2004/01/31,f=csv,d=jgmd,m=AN",
         DefaultsWith([](auto& p) {
             p.InputFile = "a.cal";
             p.OutputFile = "b.txt";
             p.FromDate = TDate::FromYmd(2004, 1, 1);
             p.ToDate = TDate::FromYmd(2004, 1, 31);
             p.FormatType = TExportFormat::Csv;
             p.DayFormat = "gge'年'm'月'd'日'";
             p.Flags = ExportFlag::RangeSeriesTodo | ExportFlag::Weekday;
         })},
    };
    ExpectParsed(cases);
}

TEST(ParseExportParams, ItemsWithoutEqualsSignAreIgnoredAndLaterItemsWin) {
    // Empty items and items without an equals sign are skipped. For i and f a later item replaces
    // the earlier value, but m items add their flags together.
    const TParseCase cases[] = {
        {",,junk,i=a.cal,", DefaultsWith([](auto& p) { p.InputFile = "a.cal"; })},
        {"i=a.cal,i=b.cal", DefaultsWith([](auto& p) { p.InputFile = "b.cal"; })},
        {"f=csv,f=tab", DefaultsWith([](auto& p) { p.FormatType = TExportFormat::Tab; })},
        {"m=A,m=N", DefaultsWith([](auto& p) { p.Flags = ExportFlag::RangeSeriesTodo | ExportFlag::Weekday; })},
    };
    ExpectParsed(cases);
}

TEST(ParseExportParams, AValueIsEverythingAfterTheFirstEqualsSign) {
    // Only the first equals sign splits key from value, so i=a=b.cal keeps a=b.cal and o==x= keeps
    // =x=; an empty i value leaves the default.
    const TParseCase cases[] = {
        {"i=a=b.cal", DefaultsWith([](auto& p) { p.InputFile = "a=b.cal"; })},
        {"o==x=", DefaultsWith([](auto& p) { p.OutputFile = "=x="; })},
        {"i=", Defaults()},
    };
    ExpectParsed(cases);
}

TEST(ParseExportParams, ErrorMessages) {
    // Keys and format names are matched case-sensitively and without trimming, so I, CSV and a
    // leading space are rejected. d accepts only the named styles, not a raw format such as
    // yyyy/mm/dd. A range without a dash, or an empty one, is also an error.
    const struct {
        std::string_view Text;
        std::string_view Message;
    } cases[] = {
        {"r=2008/04/01", "Invalid date format: 2008/04/01"},
        {"r=", "Invalid date format: "},
        {"f=xml", "Unsupported format type: xml"},
        {"f=CSV", "Unsupported format type: CSV"},
        {"f=ical", "Unsupported format type: ical"},
        {"d=yyyy/mm/dd", "Unsupported daystyle type: yyyy/mm/dd"},
        {"d=YMD", "Unsupported daystyle type: YMD"},
        {"x=1", "Unknown key: x"},
        {"I=a.cal", "Unknown key: I"},
        {"=a.cal", "Unknown key: "},
        {" i=a.cal", "Unknown key:  i"},
    };
    for (const auto& c : cases) {
        const TExportParam params = Parse(c.Text);
        EXPECT_TRUE(params.HasError) << c.Text;
        EXPECT_EQ(params.ErrorMessage, c.Message) << c.Text;
    }
}

TEST(ParseExportParams, TheFirstErrorEndsTheReading) {
    // Fields set by items before the error keep their values, and every item after it is skipped,
    // so in the last case the later f=xml error and m=N are never read.
    const TParseCase cases[] = {
        {"x=1,i=a.cal,o=b.txt", DefaultsWith([](auto& p) {
             p.HasError = true;
             p.ErrorMessage = "Unknown key: x";
         })},
        {"i=a.cal,o=b.txt,x=1", DefaultsWith([](auto& p) {
             p.InputFile = "a.cal";
             p.OutputFile = "b.txt";
             p.HasError = true;
             p.ErrorMessage = "Unknown key: x";
         })},
        {"f=xml,d=bad,y=2", DefaultsWith([](auto& p) {
             p.HasError = true;
             p.ErrorMessage = "Unsupported format type: xml";
         })},
        {"m=A,d=bad,f=xml,m=N", DefaultsWith([](auto& p) {
             p.Flags = ExportFlag::RangeSeriesTodo;
             p.HasError = true;
             p.ErrorMessage = "Unsupported daystyle type: bad";
         })},
    };
    ExpectParsed(cases);
}

}  // namespace
}  // namespace morivo
