// The data file as written: its exact lines, its bytes, the records kept
// whole whatever the texts hold, and texts that the file cannot hold.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileFormat.h"
#include "core/datafile/DataFileWriter.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"

namespace morivo {
namespace {

using test::FileBytes;

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Splits the expected file into lines so it compares directly with the vector WriteDataFileLines
// returns.
std::vector<std::string> ExpectedLines(const char* name) {
    return SplitLines(test::ReadBytes(std::string(MORIVO_TEST_DATA_DIR) + "/" + name));
}

// One of everything, with values that show where each field goes.
void FillSmallDocument(TCalendarDocument& document) {
    // The empty middle line checks that blank lines inside a memo survive as lines of the record.
    document.SetMemoText(Ymd(2026, 4, 1), "入社式\r\n\r\n9:30");
    document.AddRangeItem({"旅行", Ymd(2026, 5, 2), Ymd(2026, 5, 6), clRed, clBlue, false, 2, 1,
                           kSkipHolidayBit | SkipWeekdayBit(7), kArrowLeftOnly});
    // Start and end fall on the same day, covering the one-day range.
    document.AddRangeItem({"出張", Ymd(2026, 6, 10), Ymd(2026, 6, 10), clBlue, clBlue, true, 1, 0, 0, kArrowBothEnds});

    // The reference is kept because the second countdown points at this item through SeriesItem,
    // so the document must still own it when written.
    TSeriesItem& garbage = *document.SeriesItems().AddNew();
    garbage.SetName("燃えるごみ");
    auto weekly = std::make_unique<TDayConditionNode>();
    weekly->SetWeekday(2, true);
    weekly->SetWeekday(5, true);
    weekly->SetRangeStart(Ymd(2026, 1, 1));
    weekly->SetRangeEnd(Ymd(2026, 12, 31));
    garbage.AddCondition(std::move(weekly));

    document.TodoItems().Add(std::make_unique<TTodoItem>("請求書", Ymd(2026, 1, 5)));
    document.TodoItems().GetItem(0).Checked = true;
    document.PaintColors().SetDayColors(Ymd(2026, 5, 5), {clDefault, 0x00C0FFA0});

    auto birthday = std::make_unique<TCountdownItem>();
    birthday->TargetDate = Ymd(2026, 8, 20);
    birthday->SetLimit(30);
    birthday->UseCaption = true;
    birthday->Caption = "誕生日 %D";
    birthday->EveryYear = true;
    document.AddCountdown(std::move(birthday));
    auto collection = std::make_unique<TCountdownItem>();
    collection->UseSeriesItem = true;
    collection->TargetDate = Ymd(2026, 3, 1);
    collection->SeriesItem = &garbage;
    document.AddCountdown(std::move(collection));

    // The second, empty line checks that a trailing blank free memo line is written.
    document.FreeMemo() = {"買い物", ""};
}

TEST(DataFileWriter, WritesEveryPartInItsPlace) {
    TCalendarDocument document;
    FillSmallDocument(document);
    EXPECT_EQ(WriteDataFileLines(document), ExpectedLines("datafile_small.txt"));
}

TEST(DataFileWriter, WritesCp932LinesEachEndedByCrLf) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2026, 4, 1), "入社式");
    const std::string bytes = EncodeDataFile(document);
    const std::string head = "MORIVO DATAFILE\r\n2026/04/01\r\n\x93\xfc\x8e\xd0\x8e\xae\r\n";
    const std::string tail = "__FREEMEMO_HEADER__\r\n";
    // Guarantees head and tail cannot overlap, so both substr calls look at separate parts of the
    // output.
    ASSERT_GT(bytes.size(), head.size() + tail.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(DataFileWriter, AnEmptyDocumentWritesTheSignatureAndTheSixHeaders) {
    const TCalendarDocument document;
    EXPECT_EQ(EncodeDataFile(document),
              "MORIVO DATAFILE\r\n__RANGEITEM_HEADER__\r\n__SERIESITEM_HEADER__\r\n__TODO_HEADER__\r\n"
              "__COLOR_HEADER__\r\n__COUNTDOWN_HEADER__\r\n__FREEMEMO_HEADER__\r\n");
}

TEST(DataFileWriter, MemosGoOutInDateOrderAndEmptyMemosNotAtAll) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2026, 2, 1), "後");
    document.SetMemoText(Ymd(2026, 1, 31), "前");
    document.SetMemoText(Ymd(2026, 1, 15), "");
    const auto lines = WriteDataFileLines(document);
    const std::vector<std::string> memoPart(lines.begin() + 1, lines.begin() + 7);
    EXPECT_EQ(memoPart, (std::vector<std::string>{"2026/01/31", "前", "\f", "2026/02/01", "後", "\f"}));
    // The range header directly after the two memos proves the empty 2026/01/15 memo wrote no
    // record.
    EXPECT_EQ(lines[7], kRangeItemHeader);
}

// Texts that would break a record are written so that every record, and
// every record after it, reads back whole.
TEST(DataFileWriter, NoTextBreaksARecord) {
    TCalendarDocument document;
    // A line holding only a form feed would end the record early; it comes back as an empty line
    // instead.
    document.SetMemoText(Ymd(2026, 4, 1), "前\r\n\f\r\n後");
    // Bare LF and bare CR are written so they read back as CR LF.
    document.SetMemoText(Ymd(2026, 4, 2), "a\nb\rc\r\n");
    // Titles are one-line fields: each line break becomes a single space, as the expected title
    // shows.
    document.AddRangeItem({"前半\r\n後半\n終わり", Ymd(2026, 5, 1), Ymd(2026, 5, 2)});
    document.AddRangeItem({"次の予定", Ymd(2026, 5, 3), Ymd(2026, 5, 4)});
    // The lone form feed caption reads back empty, and EveryYear is checked on all three to show
    // the fields after each caption still land in the same record.
    for (const char* caption : {"一行目\r\n二行目", "\f", "続き"}) {
        auto countdown = std::make_unique<TCountdownItem>();
        countdown->UseCaption = true;
        countdown->Caption = caption;
        countdown->EveryYear = true;
        document.AddCountdown(std::move(countdown));
    }

    TCalendarDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFromBytes(EncodeDataFile(document))) << reloaded.LoadError();
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 1)), "前\r\n\r\n後");
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 2)), "a\r\nb\r\nc\r\n");
    ASSERT_EQ(reloaded.RangeItems().Count(), 2);
    EXPECT_EQ(reloaded.RangeItems().GetItem(0).Title, "前半 後半 終わり");
    EXPECT_EQ(reloaded.RangeItems().GetItem(1).Title, "次の予定");
    ASSERT_EQ(reloaded.CountdownCount(), 3);
    const char* expected[] = {"一行目 二行目", "", "続き"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reloaded.GetCountdown(i).Caption, expected[i]) << i;
        EXPECT_TRUE(reloaded.GetCountdown(i).EveryYear) << i;
    }
}

// The expected message is the place, fixed text, the offending character, then the advice.
TEST(DataFileWriter, ACharacterTheFileCannotHoldIsNamedWithItsPlace) {
    const std::string bad = "\xF0\x9F\x98\x80";  // U+1F600, outside CP932
    const std::string advice = "」があります．\r\nこの文字を別の文字に置き換えてから保存してください．";
    const struct {
        const char* place;
        void (*fill)(TCalendarDocument&, const std::string&);
        std::string expectedPlace;
    } cases[] = {
        {"memo", [](TCalendarDocument& d, const std::string& t) { d.SetMemoText(Ymd(2026, 5, 1), "遠足\r\n" + t); },
         "2026/05/01 の日付メモ"},
        {"range item", [](TCalendarDocument& d, const std::string& t) {
             d.AddRangeItem({"旅行" + t, Ymd(2026, 5, 1), Ymd(2026, 5, 2)}); },
         "期間予定 '旅行\xF0\x9F\x98\x80'"},
        {"series item", [](TCalendarDocument& d, const std::string& t) {
             // The unnamed first item puts the bad name second, so the message names the item by
             // its name, not its position.
             d.SeriesItems().AddNew();
             d.SeriesItems().AddNew()->SetName("祭" + t); },
         "周期予定 '祭\xF0\x9F\x98\x80'"},
        {"todo", [](TCalendarDocument& d, const std::string& t) {
             d.TodoItems().Add(std::make_unique<TTodoItem>("電話", Ymd(2026, 1, 1)));
             d.TodoItems().Add(std::make_unique<TTodoItem>(t, Ymd(2026, 1, 1))); },
         "TODO項目 '\xF0\x9F\x98\x80'"},
        {"countdown", [](TCalendarDocument& d, const std::string& t) {
             auto countdown = std::make_unique<TCountdownItem>();
             countdown->UseCaption = true;
             countdown->Caption = "夏休み" + t;
             d.AddCountdown(std::move(countdown)); },
         "日付カウントダウン '夏休み\xF0\x9F\x98\x80'"},
        {"free memo", [](TCalendarDocument& d, const std::string& t) { d.FreeMemo() = {"メモ", t}; }, "フリーメモ"},
    };
    for (const auto& c : cases) {
        TCalendarDocument document;
        // Every case starts with a memo that encodes, so the error must come from the part filled
        // afterwards.
        document.SetMemoText(Ymd(2026, 4, 1), "保存できる");
        c.fill(document, bad);
        try {
            EncodeDataFile(document);
            // A missing throw is recorded without stopping, so the remaining places are still
            // checked.
            ADD_FAILURE() << c.place << ": no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.expectedPlace + "に，ファイルに保存できない文字「" + bad + advice) << c.place;
        }
    }
}

}  // namespace
}  // namespace morivo
