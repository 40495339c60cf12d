// Reading data files: every failure with its message, the defaults of
// records that end early, numbers bounded, and sections in any order.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileFormat.h"
#include "core/datafile/DataFileReader.h"
#include "core/datafile/DataFileWriter.h"
#include "core/document/PaintColorManager.h"
#include "lib/Cp932Codec.h"

namespace morivo {
namespace {

using test::FileBytes;
using test::TTempFolder;
using TLines = std::vector<std::string>;

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The format's markers as std::string, so they can stand among string literals in the line lists
// below.
const std::string kSig(kDataFileSignature);
const std::string kEnd(kRecordEnd);
const std::string kRange(kRangeItemHeader);
const std::string kSeries(kSeriesItemHeader);
const std::string kTodo(kTodoHeader);
const std::string kColor(kColorHeader);
const std::string kCountdown(kCountdownHeader);
const std::string kFree(kFreeMemoHeader);
// Prefix of the messages for values whose conversion throws (colours, paint dates) and for files
// that end before a line the reader needs, as the cases below show; these messages carry a trace.
const std::string kUnexpected = "読み込み途中での予期せぬエラー: ";

// Loads the lines from the bytes of a file; fails the test when the load
// fails.
void Load(TCalendarDocument& document, const TLines& lines) {
    // FileBytes gives the CP932, CR LF bytes a file would hold, so the reader is fed what it would
    // read from disk.
    ASSERT_TRUE(document.LoadFromBytes(FileBytes(lines))) << document.LoadError();
}

TEST(DataFileReader, ClassifiesOnlyTheSixHeadersExactly) {
    const struct {
        const char* line;
        TDataFileLine kind;
    } cases[] = {
        {"__RANGEITEM_HEADER__", TDataFileLine::RangeItemHeader},
        {"__SERIESITEM_HEADER__", TDataFileLine::SeriesItemHeader},
        {"__TODO_HEADER__", TDataFileLine::TodoHeader},
        {"__COLOR_HEADER__", TDataFileLine::ColorHeader},
        {"__COUNTDOWN_HEADER__", TDataFileLine::CountdownHeader},
        {"__FREEMEMO_HEADER__", TDataFileLine::FreeMemoHeader},
        {"__rangeitem_header__", TDataFileLine::Ordinary},
        {"__RANGEITEM_HEADER__ ", TDataFileLine::Ordinary},
        {" __TODO_HEADER__", TDataFileLine::Ordinary},
        {"__SERIES_ITEM_START__", TDataFileLine::Ordinary},
        {"__", TDataFileLine::Ordinary},
        {"", TDataFileLine::Ordinary},
        {"\f", TDataFileLine::Ordinary},
    };
    // Only an exact, case-sensitive match with nothing before or after is a header; lookalikes,
    // empty lines and a lone form feed are Ordinary.
    for (const auto& c : cases) EXPECT_EQ(ClassifyLine(c.line), c.kind) << '"' << c.line << '"';
}

// ---- failures ----

class DataFileLoadFailure : public ::testing::Test {
protected:
    void SetUp() override {
        TCalendarDocument good;
        test::FillRichDocument(good);
        good.SaveToFile(GoodFile());
        // The writer gives up its lock so that document_ can take it in ShowGoodFile, whose
        // HasWriteLock assertion would fail otherwise.
        good.ReleaseWriteLock();
        ShowGoodFile();
    }

    std::string GoodFile() const { return folder_.File("good.cal"); }
    // The document shows a named file with content, so that a failure must
    // empty it and make it untitled.
    void ShowGoodFile() {
        ASSERT_TRUE(document_.LoadFromFile(GoodFile())) << document_.LoadError();
        ASSERT_TRUE(document_.HasWriteLock());
        ASSERT_NE(test::DescribeDocument(document_), "");
    }

    void ExpectEmptyAndUntitled(const std::string& label) const {
        // An empty description means every kind of content the good file gave is gone; the lock
        // check shows the failure also let the good file's lock go.
        EXPECT_EQ(test::DescribeDocument(document_), "") << label;
        EXPECT_EQ(document_.GetFileName(), "") << label;
        EXPECT_EQ(document_.DisplayName(), "") << label;
        EXPECT_FALSE(document_.HasWriteLock()) << label;
        EXPECT_FALSE(document_.Modified()) << label;
    }

    // The message, then CR LF and a stack trace of one frame a line.
    static void ExpectMessageWithTrace(const std::string& loadError, const std::string& message,
                                       const std::string& label) {
        // Only the message and the start of the first frame are compared exactly; a second frame
        // must follow somewhere after.
        const std::string head = message + "\r\n#0 ";
        EXPECT_EQ(loadError.substr(0, head.size()), head) << label << "\n" << loadError;
        EXPECT_NE(loadError.find("\r\n#1 "), std::string::npos) << label;
    }

    TTempFolder folder_;
    TCalendarDocument document_;
};

TEST_F(DataFileLoadFailure, EveryMalformedFileFailsWithItsMessage) {
    // Start before end; the range cases use them in this order, and swapped for the
    // start-after-end case.
    const std::string dates[] = {"2026/05/01", "2026/05/06"};
    const struct {
        const char* name;
        TLines lines;
        std::string message;
        bool withTrace;
    } cases[] = {
        {"first line wrong", {"MORIVO DATAFILE2", "2026/04/01", "a", kEnd}, "ファイル形式が違います．データを読み取れません．",
         false},
        {"signature in other case", {"morivo datafile"}, "ファイル形式が違います．データを読み取れません．", false},
        {"empty file", {}, kUnexpected + "ファイルが途中で終わっています（1 行目がありません）．", true},
        {"memo date unreadable", {kSig, "2026/04/01", "a", kEnd, "2026/02/30", "b", kEnd},
         "ファイル内の文字列 2026/02/30 は日付メモの日付として取り扱えませんでした．", true},
        {"memo date before 1980", {kSig, "1979/12/31", "大晦日", kEnd}, "1979/12/31 の日付メモは取り扱いの範囲外です．", true},
        {"memo date after 2099", {kSig, "2026/04/01", "a", kEnd, "2100/1/1", kEnd},
         "2100/01/01 の日付メモは取り扱いの範囲外です．", true},
        {"range start unreadable", {kSig, kRange, "5月1日", dates[1], "clRed", "旅行", kEnd},
         "ファイル内の文字列 5月1日 は期間予定の日付として取り扱えませんでした．", true},
        {"range end unreadable", {kSig, kRange, dates[0], "明日", "clRed", "旅行", kEnd},
         "ファイル内の文字列 明日 は期間予定の日付として取り扱えませんでした．", true},
        {"range start before 1980", {kSig, kRange, "1979/12/31", dates[1], "clRed", "旅行", kEnd},
         "期間予定 '旅行' の開始日 1979/12/31 は取り扱いの範囲外です．", true},
        {"range end after 2099", {kSig, kRange, dates[0], "2100/01/01", "clRed", "it's", kEnd},
         "期間予定 'it''s' の終了日 2100/01/01 は取り扱いの範囲外です．", true},
        {"range start after end", {kSig, kRange, dates[1], dates[0], "clRed", "旅行", kEnd},
         "期間予定 '旅行'は開始日より終了日が早く設定されています．", true},
        {"range colour unreadable", {kSig, "2026/04/01", "a", kEnd, kRange, dates[0], dates[1], "clNoSuch", "旅行", kEnd},
         kUnexpected + "'clNoSuch' is not a valid integer value", true},
        {"range text colour unreadable", {kSig, kRange, dates[0], dates[1], "clRed,", "旅行", kEnd},
         kUnexpected + "'' is not a valid integer value", true},
        {"range record truncated", {kSig, "2026/04/01", "a", kEnd, kRange, dates[0], dates[1], "clRed"},
         kUnexpected + "ファイルが途中で終わっています（9 行目がありません）．", true},
        {"range record without its end", {kSig, kRange, dates[0], dates[1], "clRed", "旅行", "1"},
         kUnexpected + "ファイルが途中で終わっています（8 行目がありません）．", true},
        {"countdown record truncated", {kSig, kCountdown, "0", "2026/01/01", "-1"},
         kUnexpected + "ファイルが途中で終わっています（6 行目がありません）．", true},
        {"paint colour unreadable", {kSig, kColor, "2026/05/05,clRed", "2026/05/06,clNoSuch"},
         kUnexpected + "'clNoSuch' is not a valid integer value", true},
        {"paint date unreadable", {kSig, kColor, "2026/13/05,clRed"}, kUnexpected + "'2026/13/05' is not a valid date",
         true},
    };
    // ShowGoodFile before each case makes every failure start from a named, locked document with
    // content.
    for (const auto& c : cases) {
        ShowGoodFile();
        // LoadFromBytes failing also drops the named file the document showed, as
        // ExpectEmptyAndUntitled checks.
        EXPECT_FALSE(document_.LoadFromBytes(FileBytes(c.lines))) << c.name;
        if (c.withTrace) ExpectMessageWithTrace(document_.LoadError(), c.message, c.name);
        else EXPECT_EQ(document_.LoadError(), c.message) << c.name;
        ExpectEmptyAndUntitled(c.name);
    }
}

TEST_F(DataFileLoadFailure, AMissingFileLeavesAnEmptyUntitledDocument) {
    // A missing file and a folder get the same message, without a trace.
    EXPECT_FALSE(document_.LoadFromFile(folder_.File("missing.cal")));
    EXPECT_EQ(document_.LoadError(), "ファイルが見つからない，または読み取り権限がありません．");
    ExpectEmptyAndUntitled("missing");
}

TEST_F(DataFileLoadFailure, AFolderIsNoFile) {
    EXPECT_FALSE(document_.LoadFromFile(folder_.Path()));
    EXPECT_EQ(document_.LoadError(), "ファイルが見つからない，または読み取り権限がありません．");
    ExpectEmptyAndUntitled("folder");
}

// A socket is a file that exists but cannot be opened for reading.
TEST_F(DataFileLoadFailure, AFileThatCannotBeOpenedFailsWithTheTrace) {
    const std::string path = folder_.File("socket.cal");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, which the memcpy copies; a longer path
    // would not fit, so the test stops instead of cutting it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EXPECT_FALSE(document_.LoadFromFile(path));
    // Unlike a missing file, this failure carries a trace.
    ExpectMessageWithTrace(document_.LoadError(), "ファイルの読み取りができません．", "socket");
    ExpectEmptyAndUntitled("socket");
    ::close(sock);
}

TEST_F(DataFileLoadFailure, OnlyRegularFilesOfASaneSizeAreRead) {
    const std::string fifo = folder_.File("fifo.cal");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // reading it would wait for a writer forever
    EXPECT_FALSE(document_.LoadFromFile(fifo));
    ExpectMessageWithTrace(document_.LoadError(), "通常のファイルではないため読み込めません．", "fifo");
    ExpectEmptyAndUntitled("fifo");

    // Sparse files: large on paper, nothing on the disk.
    const auto sparse = [this](const std::string& name, std::string_view head) {
        const std::string path = folder_.File(name);
        test::WriteBytes(path, std::string(head));
        // The head is written first, then the size is raised to 300 × 2^20 = 314,572,800 bytes;
        // everything past the head reads as zero bytes.
        EXPECT_EQ(::truncate(path.c_str(), off_t{300} << 20), 0);
        return path;
    };
    EXPECT_FALSE(document_.LoadFromFile(sparse("huge.cal", "MORIVO DATAFILE\r\n")));
    // The signature is valid here, so the size alone stops the load.
    ExpectMessageWithTrace(document_.LoadError(), "ファイルが大きすぎます．", "huge");
    // The first line is checked before the rest is read: the format, not the size, is wrong.
    EXPECT_FALSE(document_.LoadFromFile(sparse("noise.cal", "\x93\xfa\x96{MORIVO DATAFILE\r\n")));
    EXPECT_EQ(document_.LoadError(), "ファイル形式が違います．データを読み取れません．");
    ExpectEmptyAndUntitled("noise");
}

// ---- what loads ----

TEST(DataFileReader, AFileOfTheSignatureAloneLoadsAsAnEmptyDocument) {
    TTempFolder folder;
    const std::string path = folder.File("予定.cal");
    test::WriteBytes(path, FileBytes({kSig}));
    TCalendarDocument document;
    // Marked modified before the load, so the check below shows a successful load clears the flag.
    document.SetModified(true);
    ASSERT_TRUE(document.LoadFromFile(path)) << document.LoadError();
    EXPECT_EQ(test::DescribeDocument(document), "");
    EXPECT_EQ(document.GetFileName(), path);
    // DisplayName is the last part of the path, without the folder.
    EXPECT_EQ(document.DisplayName(), "予定.cal");
    EXPECT_EQ(document.LoadError(), "");
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.HasWriteLock());
}

TEST(DataFileReader, AnEmptyNameMakesANewUntitledDocument) {
    TCalendarDocument document;
    Load(document, {kSig, "2026/04/01", "a", kEnd});
    // An empty name is not a missing file: the load succeeds and clears the content the previous
    // load left.
    EXPECT_TRUE(document.LoadFromFile(""));
    EXPECT_EQ(test::DescribeDocument(document), "");
    EXPECT_EQ(document.GetFileName(), "");
    EXPECT_EQ(document.DisplayName(), "");
    EXPECT_FALSE(document.HasWriteLock());
}

TEST(DataFileReader, MemoRecordsKeepTheirLines) {
    TCalendarDocument document;
    // A memo runs from its date line to the record end, so header-like lines inside it are text; a
    // date without leading zeros (2026/4/2) is accepted, and a record whose only line is empty
    // gives an empty text.
    Load(document, {kSig, "2026/04/01", "一", "", "三", kEnd, "2026/4/2", "", kEnd, "2026/04/03", "__RANGEITEM_HEADER__",
                    "__X__", kEnd, "2026/04/04", kEnd, "2026/04/01", "上書き", kEnd, "2026/04/05", "終わり", "なし"});
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 1)), "上書き");  // a date met twice keeps the later text
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 2)), "");
    // Lines of a memo come back joined by CR LF.
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 3)), "__RANGEITEM_HEADER__\r\n__X__");
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 5)), "終わり\r\nなし");  // the end of the file ends the last one
    EXPECT_EQ(document.FirstMemoDate(), Ymd(2026, 4, 1));
    EXPECT_EQ(document.LastMemoDate(), Ymd(2026, 4, 5));
    // Loading does not mark the document modified.
    EXPECT_FALSE(document.Modified());
}

// The records are found in the file's bytes and a memo is made from them
// when its day is asked for: form feeds that do not stand alone on a line,
// each kind of line end, a lead byte cut off by a line end and a record end
// at the very end of the file all give the text a reading of the whole
// decoded file gives.
TEST(DataFileReader, MemoRecordsAreFoundInTheBytesAndMadeWhenAsked) {
    // Record 1 keeps a form feed inside a line; record 2 ends its lines with a lone CR, LF and CR
    // LF, its \fz line is text because the form feed has z after it, and its record end is
    // followed by LF alone; record 3's lead byte is cut off by CR LF; record 4's final form feed
    // has no line end after it.
    const std::string bytes = kSig + "\r\n" +
                              "2026/04/01\r\na\fb\r\n\f\r\n" +
                              "2026/04/02\nx\ry\n\fz\r\n\f\n" +
                              "2026/04/03\r\n\x82\r\n\f\r\n" +
                              "2026/04/04\r\nlast\r\n\f";
    TCalendarDocument document;
    ASSERT_TRUE(document.LoadFromBytes(bytes)) << document.LoadError();
    EXPECT_EQ(document.FirstMemoDate(), Ymd(2026, 4, 1));
    EXPECT_EQ(document.LastMemoDate(), Ymd(2026, 4, 4));
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 4)), "last");  // asked first, made alone
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 1)), "a\fb");
    // Every kind of line end comes back as CR LF.
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 2)), "x\r\ny\r\n\fz");
    EXPECT_EQ(document.GetMemoText(Ymd(2026, 4, 3)), DecodeCp932("\x82"));
    // A day with no record has no item at all.
    EXPECT_EQ(document.GetCalendarItem(Ymd(2026, 4, 5)), nullptr);

    // A memo stored over a record not yet made takes its place for good.
    TCalendarDocument edited;
    ASSERT_TRUE(edited.LoadFromBytes(bytes));
    edited.SetMemoText(Ymd(2026, 4, 2), "新");
    // An item added for 2026/04/03 replaces that day's record as SetMemoText does for 2026/04/02;
    // the days left alone still come through the save with their texts.
    auto replacement = std::make_unique<TCalendarItem>(Ymd(2026, 4, 3));
    replacement->SetText("置き換え");
    edited.AddCalendarItem(std::move(replacement));
    TCalendarDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFromBytes(EncodeDataFile(edited)));
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 1)), "a\fb");
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 2)), "新");
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 3)), "置き換え");
    EXPECT_EQ(reloaded.GetMemoText(Ymd(2026, 4, 4)), "last");
}

TEST(DataFileReader, RangeItemFieldsAreReadAndBounded) {
    // Expected values after reading: a single colour makes the text colour the same and
    // IsDayTextColor true; a second colour after a comma clears it. Width 9 is lowered to 5, while
    // 0, -3, x and a number too long for the type give 1. Style 1 to 4 are Dot, Dash, DashDot,
    // DashDotDot; 7 falls back to Solid. Skip -1 gives 0; 4294967295 is kept. Arrow 1, 2, 3 are
    // LeftOnly, RightOnly, None; 9 and -1 give BothEnds. +2 reads as 2, but " 3" falls back.
    const struct {
        TLines fields;  // colour line, title, then the optional numbers
        TColor line;
        TColor text;
        bool dayText;
        std::int32_t width;
        std::uint8_t style;
        std::uint32_t skip;
        std::int32_t arrow;
    } cases[] = {
        {{"clRed", "旅行"}, clRed, clRed, true, 1, kPenStyleSolid, 0, kArrowBothEnds},
        {{"clRed,clBlue", "旅行", "3", "1", "129", "2"}, clRed, clBlue, false, 3, kPenStyleDot, 129, kArrowRightOnly},
        {{"$00C0FFA0,clDefault", "旅行", "9", "2", "0", "3"}, 0x00C0FFA0, clDefault, false, 5, kPenStyleDash, 0,
         kArrowNone},
        {{"clRed", "", "0", "3"}, clRed, clRed, true, 1, kPenStyleDashDot, 0, kArrowBothEnds},
        {{"clRed", "t", "x", "x", "x", "x"}, clRed, clRed, true, 1, kPenStyleSolid, 0, kArrowBothEnds},
        {{"clRed", "t", "-3", "7", "-1", "9"}, clRed, clRed, true, 1, kPenStyleSolid, 0, kArrowBothEnds},
        {{"clRed", "t", "99999999999999999999", "4", "4294967295", "-1"}, clRed, clRed, true, 1, kPenStyleDashDotDot,
         4294967295u, kArrowBothEnds},
        {{"clRed", "t", "+2", " 3", "1", "1", "余分", "な行"}, clRed, clRed, true, 2, kPenStyleSolid, 1, kArrowLeftOnly},
    };
    for (const auto& c : cases) {
        // The fixed start and end lines, then the case's fields; the second record after it checks
        // that reading resumes at the right line whatever number of optional lines, extra ones
        // included, the first had.
        TLines lines{kSig, kRange, "2026/05/01", "2026/05/03"};
        lines.insert(lines.end(), c.fields.begin(), c.fields.end());
        lines.insert(lines.end(), {kEnd, "2026/06/01", "2026/06/01", "clBlue", "次", kEnd});
        TCalendarDocument document;
        Load(document, lines);
        const std::string label = c.fields[0] + " " + c.fields[1] + " fields " + std::to_string(c.fields.size());
        ASSERT_EQ(document.RangeItems().Count(), 2) << label;
        const TRangeItem& item = document.RangeItems().GetItem(0);
        EXPECT_EQ(item.StartDate, Ymd(2026, 5, 1)) << label;
        EXPECT_EQ(item.EndDate, Ymd(2026, 5, 3)) << label;
        EXPECT_EQ(item.Title, c.fields[1].empty() ? "(無題)" : c.fields[1]) << label;
        EXPECT_EQ(item.LineColor, c.line) << label;
        EXPECT_EQ(item.TextColor, c.text) << label;
        EXPECT_EQ(item.IsDayTextColor, c.dayText) << label;
        EXPECT_EQ(item.PenWidth, c.width) << label;
        EXPECT_EQ(item.PenStyle, c.style) << label;
        EXPECT_EQ(item.SkipDays, c.skip) << label;
        EXPECT_EQ(item.ArrowType, c.arrow) << label;
        EXPECT_EQ(document.RangeItems().GetItem(1).Title, "次") << label;
        EXPECT_FALSE(document.Modified()) << label;
    }
}

TEST(DataFileReader, RangeItemsBelongToTheFileLoaded) {
    TTempFolder folder;
    const std::string path = folder.File("a.cal");
    test::WriteBytes(path, FileBytes({kSig, kRange, "2026/05/01", "2026/05/01", "clRed", "旅行", kEnd}));
    TCalendarDocument document;
    ASSERT_TRUE(document.LoadFromFile(path)) << document.LoadError();
    // Each range item records the path of the file it was read from.
    EXPECT_EQ(document.RangeItems().GetItem(0).OwnerFileName, path);
}

TEST(DataFileReader, CountdownRecordsAndTheirDefaults) {
    const TDate today = TDate::Today();
    TCalendarDocument document;
    // The fields in the order of the first record: use-series flag, target date, series index,
    // limit, disabled, use-caption, caption, every-year. A record whose end comes before its fifth
    // line is dropped; five lines are enough and the rest take defaults. -1, 1, True and TRUE read
    // as true, 0 and false as false.
    Load(document, {kSig, kSeries, "__SERIES_ITEM_START__", "Name=ごみ", "__CONDITIONS_LIST__", "__SERIES_ITEM_END__",
                    kCountdown,
                    "-1", "2026/08/20", "0", "30", "0", "-1", "%D まで", "-1", kEnd,  // every field
                    "0", "2026/01/01", "-1", "100", kEnd,                             // ends at line 5: dropped
                    "0", kEnd,                                                        // ends at line 2: dropped
                    "0", "2026/01/01", "0", kEnd,                                     // ends at line 4: dropped
                    "True", "x", "x", "x", "false", kEnd,                             // the five required lines
                    "1", "2026/02/01", "1", "-5", "0", "TRUE", kEnd,                  // index beyond the list
                    "0", "2026/03/01", "-1", "999999", "1", "0", "", "0", "余分", kEnd});
    // Three of the seven records are dropped; the rest keep their file order.
    ASSERT_EQ(document.CountdownCount(), 4);
    const TSeriesItem* garbage = document.SeriesItems().GetItem(0);

    const TCountdownItem& full = document.GetCountdown(0);
    EXPECT_TRUE(full.UseSeriesItem);
    EXPECT_EQ(full.TargetDate, Ymd(2026, 8, 20));
    EXPECT_EQ(full.SeriesItem, garbage);
    EXPECT_EQ(full.Limit(), 30);
    EXPECT_FALSE(full.Disabled);
    EXPECT_TRUE(full.UseCaption);
    EXPECT_EQ(full.Caption, "%D まで");
    EXPECT_TRUE(full.EveryYear);

    const TCountdownItem& required = document.GetCountdown(1);
    EXPECT_TRUE(required.UseSeriesItem);
    // An unreadable target date (x) gives today's date, and an unreadable index gives no series
    // item.
    EXPECT_EQ(required.TargetDate, today);
    EXPECT_EQ(required.SeriesItem, nullptr);
    EXPECT_EQ(required.Limit(), kDefaultCountdownLimit);
    EXPECT_FALSE(required.Disabled);
    EXPECT_FALSE(required.UseCaption);
    EXPECT_EQ(required.Caption, "");
    EXPECT_FALSE(required.EveryYear);

    const TCountdownItem& beyond = document.GetCountdown(2);
    EXPECT_EQ(beyond.SeriesItem, nullptr);
    // -5 is raised to 0; 999999 in the last record is lowered to kMaxCountdownLimit.
    EXPECT_EQ(beyond.Limit(), 0);
    EXPECT_TRUE(beyond.UseCaption);

    EXPECT_EQ(document.GetCountdown(3).Limit(), kMaxCountdownLimit);
    EXPECT_TRUE(document.GetCountdown(3).Disabled);
}

// The series section that stands at the end decides what a countdown's
// index names, wherever the countdowns come.
TEST(DataFileReader, CountdownSeriesIndexesAreResolvedAfterTheWholeFile) {
    const TLines seriesA{kSeries, "__SERIES_ITEM_START__", "Name=A0", "__CONDITIONS_LIST__", "__SERIES_ITEM_END__",
                         "__SERIES_ITEM_START__", "Name=A1", "__CONDITIONS_LIST__", "__SERIES_ITEM_END__"};
    const TLines seriesB{kSeries, "__SERIES_ITEM_START__", "Name=B0", "__CONDITIONS_LIST__", "__SERIES_ITEM_END__"};
    // Both countdowns name a series item, the first by index 0, the second by index 1.
    const TLines countdowns{kCountdown, "-1", "2026/01/01", "0", "100", "0", kEnd,
                            "-1", "2026/01/01", "1", "100", "0", kEnd};
    // In the third case the later section of one item replaces the first, so index 1 names nothing
    // and gives nullptr, though the countdowns were read while A1 existed.
    const struct {
        const char* name;
        std::vector<const TLines*> parts;
        const char* first;
        const char* second;
    } cases[] = {
        {"series first", {&seriesA, &countdowns}, "A0", "A1"},
        {"countdowns first", {&countdowns, &seriesA}, "A0", "A1"},
        {"series replaced after", {&seriesA, &countdowns, &seriesB}, "B0", nullptr},
    };
    for (const auto& c : cases) {
        TLines lines{kSig};
        for (const TLines* part : c.parts) lines.insert(lines.end(), part->begin(), part->end());
        TCalendarDocument document;
        Load(document, lines);
        ASSERT_EQ(document.CountdownCount(), 2) << c.name;
        const TSeriesItem* first = document.GetCountdown(0).SeriesItem;
        const TSeriesItem* second = document.GetCountdown(1).SeriesItem;
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first->Name(), c.first) << c.name;
        // IndexOf shows the pointer is into the final list, not to an item of a replaced section.
        EXPECT_EQ(document.SeriesItems().IndexOf(first), 0) << c.name;
        if (c.second) {
            ASSERT_NE(second, nullptr) << c.name;
            EXPECT_EQ(second->Name(), c.second) << c.name;
        } else {
            EXPECT_EQ(second, nullptr) << c.name;
        }
    }
}

TEST(DataFileReader, SectionsComeInAnyOrderAndRepeat) {
    TCalendarDocument document;
    Load(document, {kSig,
                    kCountdown, "0", "2026/01/01", "-1", "100", "0", kEnd,
                    kColor, "2026/05/05,clRed,clBlue", "2026/05/06,clRed",
                    kTodo, "__BEGIN_TODO_ITEM__", "Name=消える", "__END_TODO_ITEM__",
                    kRange, "2026/05/01", "2026/05/02", "clRed", "一つ目", kEnd,
                    kSeries, "__SERIES_ITEM_START__", "Name=消える", "__CONDITIONS_LIST__", "__SERIES_ITEM_END__",
                    kColor, "2026/05/07,clBlue",
                    kRange, "2026/05/03", "2026/05/04", "clRed", "二つ目", kEnd,
                    kSeries, "__X__", "__SERIES_ITEM_START__", "Name=残る", "__CONDITIONS_LIST__", "__SERIES_ITEM_END__",
                    kTodo, "__BEGIN_TODO_ITEM__", "Name=残る", "__END_TODO_ITEM__",
                    kCountdown, "0", "2026/02/01", "-1", "100", "0", kEnd,
                    kFree, "一行目", kRange, "__X__", kEnd, ""});
    ASSERT_EQ(document.RangeItems().Count(), 2);
    EXPECT_EQ(document.RangeItems().GetItem(1).Title, "二つ目");
    EXPECT_EQ(document.CountdownCount(), 2);
    ASSERT_EQ(document.SeriesItems().Count(), 1);
    EXPECT_EQ(document.SeriesItems().GetItem(0)->Name(), "残る");
    ASSERT_EQ(document.TodoItems().Count(), 1);
    EXPECT_EQ(document.TodoItems().GetItem(0).GetName(), "残る");
    // The second colour section replaces the days of the first.
    EXPECT_EQ(document.PaintColors().GetDayColors(Ymd(2026, 5, 5)), TPaintColorPair{});
    EXPECT_EQ(document.PaintColors().GetBackColor(Ymd(2026, 5, 7)), clBlue);
    // The empty last line is kept too.
    EXPECT_EQ(document.FreeMemo(), (TLines{"一行目", kRange, "__X__", kEnd, ""}));
}

TEST(DataFileReader, APreviousLoadLeavesNothingBehind) {
    TCalendarDocument document;
    test::FillRichDocument(document);
    Load(document, {kSig, "2026/01/01", "新しい", kEnd});
    EXPECT_EQ(test::DescribeDocument(document), "memo 2026/01/01 [新しい]\n");
}

}  // namespace
}  // namespace morivo
