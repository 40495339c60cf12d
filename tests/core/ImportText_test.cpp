/*
 * Tests the reading of a plain-text import. Lines are split into date-headed blocks and collected
 * per day, with numbered errors for stray lines, dates outside the span and characters the data
 * file cannot store. Apply then appends each day's lines to a calendar document's memos. Input is
 * built either as CP932 with CR LF through Cp932File, or as raw UTF-8 bytes with any line ends.
 * Each parse case checks errors, summary and item count together.
 */
#include "core/exchange/ImportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/CalendarDocument.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

using Lines = std::vector<std::string>;

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The file as CP932 with CR LF, as the program's own files are written.
std::string Cp932File(const Lines& lines) { return EncodeCp932(JoinLinesCrLf(lines)); }

// errors lists the exact messages in order. summary has one line per day, and its size is also the
// expected ItemCount.
struct ParseCase {
    const char* name;
    Lines file;
    Lines errors;
    Lines summary;
};

TEST(ImportText, ParsesBlocksIntoDaysAndReportsThem) {
    const ParseCase cases[] = {
        {"two days", {"2008/12/24", "a", "b", "", "2008/12/25", "c"}, {},
         {"2008/12/24 の予定 2行", "2008/12/25 の予定 1行"}},
        {"a paragraph after an empty line continues the day", {"2008/12/24", "a", "", "b"}, {},
         {"2008/12/24 の予定 2行"}},
        {"a date right after a date line is text", {"2008/12/24", "2008/12/25", "x"}, {},
         {"2008/12/24 の予定 2行"}},
        {"one day heading two blocks", {"2008/12/24", "a", "", "2008/12/25", "b", "", "2008/12/24", "c"}, {},
         {"2008/12/24 の予定 2行", "2008/12/25 の予定 1行"}},
        {"a date line and nothing else", {"2008/12/24", "", "2008/12/25", "x"}, {},
         {"2008/12/24 の予定 0行", "2008/12/25 の予定 1行"}},
        {"days sorted by date", {"2009/01/02", "a", "", "2008/05/01", "b"}, {},
         {"2008/05/01 の予定 1行", "2009/01/02 の予定 1行"}},
        {"stray lines before the first date", {"x", "", "y", "", "2008/12/24", "a"},
         {"エラー: (1行目) 日付データと関連付けられていないデータ行",
          "エラー: (3行目) 日付データと関連付けられていないデータ行"},
         {"2008/12/24 の予定 1行"}},
        {"a date right after a stray line is stray too", {"x", "2008/12/24", "a"},
         {"エラー: (1行目) 日付データと関連付けられていないデータ行",
          "エラー: (2行目) 日付データと関連付けられていないデータ行",
          "エラー: (3行目) 日付データと関連付けられていないデータ行"},
         {}},
        {"a block outside the span is reported, not taken",
         {"1979/12/31", "old", "", "more", "", "2008/12/24", "a", "", "2100/01/01", "late"},
         {"エラー: (1行目) 1980/01/01～2099/12/31 の範囲外の日付です．この日付のデータは取り込みません．",
          "エラー: (9行目) 1980/01/01～2099/12/31 の範囲外の日付です．この日付のデータは取り込みません．"},
         {"2008/12/24 の予定 1行"}},
        {"first and last days of the span", {"1980/01/01", "a", "", "2099/12/31", "b"}, {},
         {"1980/01/01 の予定 1行", "2099/12/31 の予定 1行"}},
        {"empty file", {}, {}, {}},
    };
    for (const ParseCase& c : cases) {
        const TImportText text = TImportText::FromBytes(Cp932File(c.file));
        EXPECT_EQ(text.Errors(), c.errors) << c.name;
        EXPECT_EQ(text.HasErrors(), !c.errors.empty()) << c.name;
        EXPECT_EQ(text.Summary(), c.summary) << c.name;
        EXPECT_EQ(text.ItemCount(), static_cast<int>(c.summary.size())) << c.name;
    }
}

TEST(ImportText, KeepsTheLinesOfADayInFileOrder) {
    // A day named twice is merged, its lines kept in file order, each ended with CR LF even though
    // the input used LF.
    const TImportText text = TImportText::FromBytes("2008/12/24\na\n\n2008/12/25\nb\n\n2008/12/24\nc\n");
    ASSERT_EQ(text.ItemCount(), 2);
    EXPECT_EQ(text.GetItem(0).Day(), Ymd(2008, 12, 24));
    EXPECT_EQ(text.GetItem(0).GetText(), "a\r\nc\r\n");
    EXPECT_EQ(text.GetItem(1).GetText(), "b\r\n");
}

TEST(ImportText, ReadsEveryLineEnd) {
    // "\n\r" ends two lines, giving an empty one, so 2008/12/25 starts a new day; the last line
    // without an end is still read.
    const TImportText text = TImportText::FromBytes("2008/12/24\ra\r\nb\n\r2008/12/25\nc");
    EXPECT_TRUE(text.Errors().empty());
    EXPECT_EQ(text.Summary(), (Lines{"2008/12/24 の予定 2行", "2008/12/25 の予定 1行"}));
}

TEST(ImportText, ShowsFiftyErrorsAndANoticeOnlyWhenSomeWereLeftOut) {
    // count stray lines, then a blank line and one proper day. Only the first 50 errors are kept,
    // then the notice is added: 60 stray lines give 51 entries, and exactly 50 give no notice.
    const auto strayLines = [](int count) {
        Lines file(static_cast<std::size_t>(count), "x");
        file.insert(file.end(), {"", "2008/12/24", "a"});
        return TImportText::FromBytes(Cp932File(file));
    };
    const TImportText sixty = strayLines(60);
    ASSERT_EQ(sixty.Errors().size(), 51u);
    EXPECT_EQ(sixty.Errors()[49], "エラー: (50行目) 日付データと関連付けられていないデータ行");
    EXPECT_EQ(sixty.Errors()[50], TImportText::kTooManyErrorsNotice);
    EXPECT_EQ(sixty.ItemCount(), 1);  // the rest of the file is still read

    const TImportText fifty = strayLines(50);
    ASSERT_EQ(fifty.Errors().size(), 50u);
    EXPECT_NE(fifty.Errors().back(), TImportText::kTooManyErrorsNotice);
}

TEST(ImportText, ReadsUtf8AndCp932Files) {
    // With no encoding given, it is detected from the bytes.
    const TImportText utf8 = TImportText::FromBytes("2008/12/24\n会議\n");
    EXPECT_EQ(utf8.Encoding(), TTextEncoding::Utf8);
    ASSERT_EQ(utf8.ItemCount(), 1);
    EXPECT_EQ(utf8.GetItem(0).GetText(), "会議\r\n");

    const TImportText cp932 = TImportText::FromBytes(Cp932File({"2008/12/24", "会議"}));
    EXPECT_EQ(cp932.Encoding(), TTextEncoding::Cp932);
    ASSERT_EQ(cp932.ItemCount(), 1);
    EXPECT_EQ(cp932.GetItem(0).GetText(), "会議\r\n");

    // Read in the wrong encoding on the user's word, nothing is lost either.
    const TImportText forced = TImportText::FromBytes(Cp932File({"2008/12/24", "会議"}), TTextEncoding::Utf8);
    EXPECT_EQ(forced.Encoding(), TTextEncoding::Utf8);
    ASSERT_EQ(forced.ItemCount(), 1);
    EXPECT_EQ(EncodeCp932(forced.GetItem(0).GetText()), EncodeCp932("会議\r\n"));
}

TEST(ImportText, ReportsALineTheDataFileCouldNotStore) {
    // The emoji has no CP932 form, so its whole line is dropped with an error naming the character
    // and the line. The day keeps its other line.
    const TImportText text = TImportText::FromBytes("2008/12/24\nok\nsmile 😀\n");
    EXPECT_EQ(text.Errors(), (Lines{"エラー: (3行目) ファイルに保存できない文字「😀」があるため，この行は取り込みません．"}));
    ASSERT_EQ(text.ItemCount(), 1);
    EXPECT_EQ(text.GetItem(0).GetText(), "ok\r\n");
}

TEST(ImportText, AFileThatCannotBeReadGivesOneErrorAndNothingElse) {
    // The path constructor reading a file that cannot be opened yields only the open error.
    const TImportText text("/nonexistent-folder/memo.txt");
    EXPECT_EQ(text.Errors(), (Lines{std::string(TImportText::kCannotOpenError)}));
    EXPECT_TRUE(text.Summary().empty());
    EXPECT_EQ(text.ItemCount(), 0);
}

TEST(ImportText, AppliesLinesAfterWhatTheMemoHolds) {
    struct Case {
        const char* name;
        std::string memo;
        std::string expected;
    };
    // Imported lines go after the memo. A memo without a final line break gets one first, so "old"
    // and "a" stay on separate lines.
    const Case cases[] = {
        {"empty day", "", "a\r\nb\r\n"},
        {"memo without a final line break", "old", "old\r\na\r\nb\r\n"},
        {"memo ending in a line break", "old\r\n", "old\r\na\r\nb\r\n"},
    };
    const TImportText text = TImportText::FromBytes("2008/12/24\na\nb\n");
    for (const Case& c : cases) {
        TCalendarDocument document;
        // The empty case skips SetMemoText, so the day starts with no memo at all.
        if (!c.memo.empty()) document.SetMemoText(Ymd(2008, 12, 24), c.memo);
        text.Apply(document);
        EXPECT_EQ(document.GetMemoText(Ymd(2008, 12, 24)), c.expected) << c.name;
        EXPECT_TRUE(document.Modified()) << c.name;
    }
}

TEST(ImportText, ApplyingMakesMemosWithLinksAndEmptyDays) {
    // A URL line gives the day's item a link. A date line followed by nothing still makes an item
    // with empty text. The 1979 block is outside the span and is not applied.
    const TImportText text =
        TImportText::FromBytes("2008/12/24\nhttp://example.com/\n\n2008/12/25\n\n1979/01/01\nold\n");
    TCalendarDocument document;
    text.Apply(document);
    const TCalendarItem* linked = document.GetCalendarItem(Ymd(2008, 12, 24));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->GetLinks().Count(), 1u);
    const TCalendarItem* empty = document.GetCalendarItem(Ymd(2008, 12, 25));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetText(), "");
}

TEST(ImportText, ApplyingNothingLeavesTheDocumentUnmodified) {
    TCalendarDocument document;
    // Only a stray line, so no day is applied and the document stays unmodified.
    TImportText::FromBytes("stray\n").Apply(document);
    EXPECT_FALSE(document.Modified());
}

}  // namespace
}  // namespace morivo
