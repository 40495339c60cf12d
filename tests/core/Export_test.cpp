/*
 * Drives Export over a TDocumentManager built from the shipped holidays file and checks the lines
 * it appends for given days, flags, formats and day styles. The ExportTest fixture owns the
 * configuration and the manager, hands the one to the other, and records the day count Export
 * returns. Entries go into the manager's main document, and Rebuild is called after series and
 * range items are added, before exporting. ExportReferenceTest adds two referenced files on disk,
 * one enabled and one disabled, to show how the References flag mixes their entries in.
 */
#include "core/exchange/Export.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/exchange/ExportParam.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"

namespace morivo {
namespace {

using Lines = std::vector<std::string>;

constexpr TDate Ymd(int y, unsigned m, unsigned d) {
    return TDate::FromYmd(y, m, d);
}

// In the shipped holidays file 2004-01-01 (a Thursday) is 元日; the other
// days of early January 2004 used here are working days.
constexpr TDate kNewYear = Ymd(2004, 1, 1);
// Monday to Wednesday of the week after New Year, three working days used by most cases.
constexpr TDate kMonday = Ymd(2004, 1, 5);
constexpr TDate kTuesday = Ymd(2004, 1, 6);
constexpr TDate kWednesday = Ymd(2004, 1, 7);

// A series item on the given days of every month.
TSeriesItem& AddMonthlyItem(TCalendarDocument& document, const std::string& name, const std::string& days) {
    // The returned reference lets a caller set further properties, such as hidden or shown as a
    // day name.
    TSeriesItem* item = document.SeriesItems().AddNew();
    item->SetName(name);
    auto node = std::make_unique<TDayConditionNode>();
    // The day text lists days of the month; the day-name case passes an empty text to match every
    // day.
    node->SetDayText(days);
    item->AddCondition(std::move(node));
    return *item;
}

void AddRange(TCalendarDocument& document, const std::string& title, TDate start, TDate end) {
    TRangeItemValues values;
    values.Title = title;
    values.StartDate = start;
    values.EndDate = end;
    document.AddRangeItem(values);
}

// A todo entry whose text names days of 2004 without the year.
void AddTodo(TCalendarDocument& document, const std::string& text) {
    document.TodoItems().Add(std::make_unique<TTodoItem>(text, kNewYear));
}

class ExportTest : public ::testing::Test {
protected:
    ExportTest() { manager_.SetConfiguration(&settings_); }

    Lines Run(TExportFlags flags, TDate from, TDate to, TExportFormat format = TExportFormat::Text,
              std::string_view dayFormat = "yyyy/mm/dd") {
        Lines lines;
        // daysWritten_ keeps the last call's return value, the number of days Export wrote, so
        // tests can check it after Run; it stays -1 until the first Run.
        daysWritten_ = Export(manager_, dayFormat, format, lines, flags, from, to);
        return lines;
    }
    Lines RunDay(TExportFlags flags, TDate day) { return Run(flags, day, day); }

    TCalendarDocument& Main() { return manager_.MainDocument(); }

    // A working day with an entry of every kind in the main document; its
    // two range items were added in the reverse of their sorted order.
    void FillTuesday() {
        // 出張 runs Tuesday to Thursday and 旅行 Monday to Tuesday, so both cover Tuesday and 旅行 alone
        // covers Monday.
        AddRange(Main(), "出張", kTuesday, Ymd(2004, 1, 8));
        AddRange(Main(), "旅行", kMonday, kTuesday);
        AddMonthlyItem(Main(), "燃えるごみ", "6");
        // The hidden item is on Tuesday too but appears in no expected output.
        AddMonthlyItem(Main(), "隠れた予定", "6").SetIsHidden(true);
        AddTodo(Main(), "請求書 1/6");
        Main().SetMemoText(kTuesday, "会議");
        manager_.Rebuild();
    }

    TCalendarConfiguration settings_{std::string()};
    // The holiday names in the expected lines, such as 元日 on New Year and on 1980/01/01, come from
    // this file.
    TDocumentManager manager_{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
    int daysWritten_ = -1;
};

TEST_F(ExportTest, TextBlocksHoldTheDateAndTheMemoLinesWithAnEmptyLineBetweenBlocks) {
    // A blank line inside a memo stays as an empty line in its block. Tuesday has no memo and is
    // skipped, giving two days.
    Main().SetMemoText(kMonday, "会議\r\n\r\n資料");
    Main().SetMemoText(kWednesday, "歯医者");
    EXPECT_EQ(Run(0, kMonday, kWednesday), (Lines{"2004/01/05", "会議", "", "資料", "", "2004/01/07", "歯医者"}));
    EXPECT_EQ(daysWritten_, 2);
}

TEST_F(ExportTest, EmptyDaysFlagWritesDaysWithoutEntriesAsTheirDateAlone) {
    Main().SetMemoText(kWednesday, "歯医者");
    Main().SetMemoText(kTuesday, "");  // an emptied memo is no entry
    EXPECT_EQ(Run(0, kMonday, kWednesday), (Lines{"2004/01/07", "歯医者"}));
    // With EmptyDays every day in the span is written, a day without entries as its date alone
    // followed by the separating empty line, so three days are counted.
    EXPECT_EQ(Run(ExportFlag::EmptyDays, kMonday, kWednesday),
              (Lines{"2004/01/05", "", "2004/01/06", "", "2004/01/07", "歯医者"}));
    EXPECT_EQ(daysWritten_, 3);
}

TEST_F(ExportTest, RangeGivenBackwardsIsSwapped) {
    Main().SetMemoText(kMonday, "a");
    Main().SetMemoText(kWednesday, "b");
    EXPECT_EQ(Run(ExportFlag::EmptyDays, kWednesday, kMonday), Run(ExportFlag::EmptyDays, kMonday, kWednesday));
}

TEST_F(ExportTest, AppendsToTheCallersLinesAndCountsOnlyItsOwnDays) {
    Main().SetMemoText(kMonday, "a");
    Lines lines{"前の出力"};
    // Because lines already holds text, an empty line is put before the first block, and the
    // returned count, 1, covers only Monday.
    EXPECT_EQ(Export(manager_, "yyyy/mm/dd", TExportFormat::Text, lines, 0, kMonday, kWednesday), 1);
    EXPECT_EQ(lines, (Lines{"前の出力", "", "2004/01/05", "a"}));
}

TEST_F(ExportTest, DaysOutsideTheSpanAreNotExported) {
    Main().SetMemoText(MinCalendarDate, "first");
    Main().SetMemoText(MaxCalendarDate, "last");
    // The span is clamped to MinCalendarDate..MaxCalendarDate, shown here as 1980/01/01 and
    // 2099/12/31. Even with EmptyDays only days inside are written, and a span wholly after the
    // end writes nothing and counts zero.
    EXPECT_EQ(Run(ExportFlag::EmptyDays, Ymd(1979, 12, 30), MinCalendarDate), (Lines{"1980/01/01", "元日", "first"}));
    EXPECT_EQ(Run(ExportFlag::EmptyDays, MaxCalendarDate, Ymd(2100, 1, 2)), (Lines{"2099/12/31", "last"}));
    EXPECT_EQ(Run(ExportFlag::EmptyDays, Ymd(2100, 1, 1), Ymd(2100, 12, 31)), Lines{});
    EXPECT_EQ(daysWritten_, 0);
    // The extreme dates given backwards are swapped and clamped to the whole calendar; without
    // EmptyDays only the two days with memos are written.
    EXPECT_EQ(Run(0, TDate(INT32_MAX), TDate(INT32_MIN)),
              (Lines{"1980/01/01", "元日", "first", "", "2099/12/31", "last"}));
}

TEST_F(ExportTest, DayStylesOfTheBatchParameters) {
    const struct {
        std::string_view Key;
        std::string_view Expected;
    } cases[] = {
        {"ymmdd", "2004/01/01"},         {"ymd", "2004/1/1"},           {"mmdd", "01/01"},
        {"md", "1/1"},                   {"jymmdd", "2004年01月01日"},  {"jymd", "2004年1月1日"},
        {"jmmdd", "01月01日"},           {"jmd", "1月1日"},             {"jgmmdd", "平成16年01月01日"},
        {"jgmd", "平成16年1月1日"},
    };
    for (const auto& c : cases) {
        // The batch keys are turned into day formats by ParseExportParams and then fed to Export;
        // the jg styles show the era year, 2004 being 平成16.
        const TExportParam params = ParseExportParams("d=" + std::string(c.Key));
        ASSERT_FALSE(params.HasError) << c.Key;
        const Lines lines = Run(ExportFlag::EmptyDays, kNewYear, kNewYear, TExportFormat::Text, params.DayFormat);
        EXPECT_EQ(lines, (Lines{std::string(c.Expected), "元日"})) << c.Key;
    }
}

TEST_F(ExportTest, WeekdayFlagAddsTheJapaneseWeekdayName) {
    // The weekday name follows the date in parentheses after one space, whatever the day style.
    const Lines week = Run(ExportFlag::EmptyDays | ExportFlag::Weekday, Ymd(2004, 1, 4), Ymd(2004, 1, 10));
    EXPECT_EQ(week, (Lines{"2004/01/04 (日)", "", "2004/01/05 (月)", "", "2004/01/06 (火)", "", "2004/01/07 (水)", "",
                           "2004/01/08 (木)", "", "2004/01/09 (金)", "", "2004/01/10 (土)"}));
    const Lines newYear =
        Run(ExportFlag::Weekday | ExportFlag::EmptyDays, kNewYear, kNewYear, TExportFormat::Text, "gge'年'm'月'd'日'");
    EXPECT_EQ(newYear, (Lines{"平成16年1月1日 (木)", "元日"}));
}

TEST_F(ExportTest, SeparatedFormsQuoteOnlyEntriesHoldingTheSeparator) {
    // The four memo lines hold a comma, an apostrophe, a tab, and both an apostrophe and a comma.
    Main().SetMemoText(kMonday, "会議, 第2部\r\nit's\r\nA\tB\r\nx's, y");
    Main().SetMemoText(kWednesday, "歯医者");
    // Each memo line becomes its own row of date, separator and line, with no empty line between
    // days. An entry is wrapped in single quotes only when it holds the format's separator, and a
    // quote inside it is doubled, as in 'x''s, y'. DateOnFirstRow leaves the date empty on a day's
    // later rows, and EmptyDays writes an empty day as its date and a separator.
    const struct {
        TExportFormat Format;
        TExportFlags Flags;
        Lines Expected;
    } cases[] = {
        {TExportFormat::Csv, 0,
         {"2004/01/05,'会議, 第2部'", "2004/01/05,it's", "2004/01/05,A\tB", "2004/01/05,'x''s, y'",
          "2004/01/07,歯医者"}},
        {TExportFormat::Csv, ExportFlag::DateOnFirstRow,
         {"2004/01/05,'会議, 第2部'", ",it's", ",A\tB", ",'x''s, y'", "2004/01/07,歯医者"}},
        {TExportFormat::Tab, 0,
         {"2004/01/05\t会議, 第2部", "2004/01/05\tit's", "2004/01/05\t'A\tB'", "2004/01/05\tx's, y",
          "2004/01/07\t歯医者"}},
        {TExportFormat::Tab, ExportFlag::DateOnFirstRow | ExportFlag::EmptyDays,
         {"2004/01/05\t会議, 第2部", "\tit's", "\t'A\tB'", "\tx's, y", "2004/01/06\t", "2004/01/07\t歯医者"}},
        {TExportFormat::Csv, ExportFlag::EmptyDays | ExportFlag::Weekday,
         {"2004/01/05 (月),'会議, 第2部'", "2004/01/05 (月),it's", "2004/01/05 (月),A\tB",
          "2004/01/05 (月),'x''s, y'", "2004/01/06 (火),", "2004/01/07 (水),歯医者"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.Flags, kMonday, kWednesday, c.Format), c.Expected)
            << "format " << static_cast<int>(c.Format) << " flags " << static_cast<int>(c.Flags);
    }
}

TEST_F(ExportTest, DateOnFirstRowDoesNotChangeTheTextForm) {
    Main().SetMemoText(kMonday, "a\r\nb");
    // In the text form the date already stands alone on the first line, so the flag changes
    // nothing.
    EXPECT_EQ(Run(ExportFlag::DateOnFirstRow, kMonday, kMonday), Run(0, kMonday, kMonday));
}

TEST_F(ExportTest, AHolidayAloneIsWrittenOnlyWithTheEmptyDaysFlag) {
    // A holiday name is written under the date but does not by itself make a day worth writing,
    // even with RangeSeriesTodo.
    const struct {
        TExportFlags Flags;
        Lines Expected;
    } cases[] = {
        {0, {}},
        {ExportFlag::RangeSeriesTodo, {}},
        {ExportFlag::EmptyDays, {"2004/01/01", "元日"}},
        {ExportFlag::EmptyDays | ExportFlag::RangeSeriesTodo, {"2004/01/01", "元日"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RunDay(c.Flags, kNewYear), c.Expected) << static_cast<int>(c.Flags);

    Main().SetMemoText(kNewYear, "初詣");
    // Once a memo exists the holiday line comes before it, with no flag needed.
    EXPECT_EQ(RunDay(0, kNewYear), (Lines{"2004/01/01", "元日", "初詣"}));
}

TEST_F(ExportTest, OtherDayNamesCountAsContentWithTheSeriesPart) {
    // An empty day text makes the day name apply to every day; on a holiday it joins the holiday
    // name on one line after a comma.
    AddMonthlyItem(Main(), "友引", "").SetIsShownAsDayName(true);  // every day
    manager_.Rebuild();
    EXPECT_EQ(Run(ExportFlag::RangeSeriesTodo, kNewYear, Ymd(2004, 1, 2)),
              (Lines{"2004/01/01", "元日, 友引", "", "2004/01/02", "友引"}));
    // Without RangeSeriesTodo the day name is not content and the holiday alone is not either, so
    // nothing is written.
    EXPECT_EQ(Run(0, kNewYear, Ymd(2004, 1, 2)), Lines{});
}

TEST_F(ExportTest, SeriesPartListsRangeItemsInDayListOrderThenPlansThenTodoLinesBeforeTheMemo) {
    FillTuesday();
    EXPECT_EQ(RunDay(ExportFlag::RangeSeriesTodo, kTuesday),
              (Lines{"2004/01/06", "出張  (1/6 - 1/8)", "旅行  (1/5 - 1/6)", "燃えるごみ", "請求書 1/6", "会議"}));
    EXPECT_EQ(RunDay(0, kTuesday), (Lines{"2004/01/06", "会議"}));
    // A range item alone makes a day worth writing.
    EXPECT_EQ(RunDay(ExportFlag::RangeSeriesTodo, kMonday), (Lines{"2004/01/05", "旅行  (1/5 - 1/6)"}));
}

TEST_F(ExportTest, TodoLinesFollowTheSettings) {
    FillTuesday();
    settings_.HideDaystringTodoOnCalendar = true;
    settings_.ShowTodoLiteral = true;
    EXPECT_EQ(RunDay(ExportFlag::RangeSeriesTodo, kTuesday),
              (Lines{"2004/01/06", "出張  (1/6 - 1/8)", "旅行  (1/5 - 1/6)", "燃えるごみ", "TODO: 請求書 ", "会議"}));
}

class ExportReferenceTest : public ExportTest {
protected:
    // The main document of FillTuesday, an enabled referenced file with an
    // entry of every kind on Tuesday and a memo on Wednesday, and a disabled
    // one with a memo on Tuesday.
    void SetUp() override {
        // SetUp builds on FillTuesday, so each reference case compares against the main document's
        // Tuesday.
        FillTuesday();
        TCalendarDocument referenced;
        AddRange(referenced, "研修", kTuesday, kTuesday);
        AddMonthlyItem(referenced, "参照予定", "6");
        AddTodo(referenced, "参照TODO 1/6");
        referenced.SetMemoText(kTuesday, "参照メモ");
        referenced.SetMemoText(kWednesday, "参照のみ");
        // Each document is saved into the temporary folder and its write lock released before the
        // manager adds the file as a reference.
        referenced.SaveToFile(folder_.File("referenced.cal"));
        referenced.ReleaseWriteLock();
        TCalendarDocument disabled;
        disabled.SetMemoText(kTuesday, "無効メモ");
        disabled.SaveToFile(folder_.File("disabled.cal"));
        disabled.ReleaseWriteLock();
        ASSERT_TRUE(manager_.References().Add(folder_.File("referenced.cal")));
        // The |False suffix adds the file disabled; its memo 無効メモ appears in no expected output.
        ASSERT_TRUE(manager_.References().Add(folder_.File("disabled.cal") + "|False"));
    }

    test::TTempFolder folder_;
};

TEST_F(ExportReferenceTest, ReferencedFilesTakePartOnlyWithTheReferencesFlag) {
    const struct {
        TExportFlags Flags;
        Lines Expected;
    } cases[] = {
        {0, {"2004/01/06", "会議"}},
        {ExportFlag::References, {"2004/01/06", "会議", "参照メモ"}},
        {ExportFlag::RangeSeriesTodo,
         {"2004/01/06", "出張  (1/6 - 1/8)", "旅行  (1/5 - 1/6)", "燃えるごみ", "請求書 1/6", "会議"}},
        {ExportFlag::RangeSeriesTodo | ExportFlag::References,
         {"2004/01/06", "出張  (1/6 - 1/8)", "旅行  (1/5 - 1/6)", "研修  (1/6 - 1/6)", "燃えるごみ", "参照予定",
          "請求書 1/6", "参照TODO 1/6", "会議", "参照メモ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RunDay(c.Flags, kTuesday), c.Expected) << static_cast<int>(c.Flags);
}

TEST_F(ExportReferenceTest, ADayWithOnlyAReferencedMemoNeedsTheReferencesFlag) {
    // Wednesday has content only in the referenced file, so without References nothing is written.
    EXPECT_EQ(RunDay(0, kWednesday), Lines{});
    EXPECT_EQ(RunDay(ExportFlag::References, kWednesday), (Lines{"2004/01/07", "参照のみ"}));
}

// Where the day popup and the export list the same kinds of entries (range
// items already in sorted order, plans or todo lines, memos), they list the
// same entries in the same order.
TEST_F(ExportReferenceTest, ExportOfADayMatchesTheDayPopup) {
    settings_.ShowTodoItems = true;
    const TDate withPlans = Ymd(2004, 1, 20);
    const TDate withTodo = Ymd(2004, 1, 21);
    AddRange(Main(), "長期", Ymd(2004, 1, 19), withTodo);
    AddRange(Main(), "短期", withPlans, withPlans);
    AddMonthlyItem(Main(), "月次締め", "20");
    AddTodo(Main(), "提出 1/21");
    Main().SetMemoText(withPlans, "会議\r\n資料");
    Main().SetMemoText(withTodo, "打ち合わせ");
    manager_.Rebuild();

    for (const TDate day : {withPlans, withTodo}) {
        const Lines exported = RunDay(ExportFlag::RangeSeriesTodo | ExportFlag::References, day);
        const Lines popup = SplitLines(manager_.GetDayText(day));
        // The empty checks guard the begin() + 1 below, which leaves the first line of each, the
        // export's date line, out of the comparison.
        ASSERT_FALSE(exported.empty()) << DateToText(day);
        ASSERT_FALSE(popup.empty()) << DateToText(day);
        EXPECT_EQ(Lines(exported.begin() + 1, exported.end()), Lines(popup.begin() + 1, popup.end()))
            << DateToText(day);
    }
}

}  // namespace
}  // namespace morivo
