#include "core/search/DocumentSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../config/TempFolder.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/references/ReferenceList.h"
#include "core/document/TodoItem.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"
#include "series/SeriesItemList.h"

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Every kind except the referenced files; tests add kSearchReferences where they want them.
constexpr TSearchFlags kAllKinds =
    kSearchDayMemos | kSearchRangeItems | kSearchSeriesItems | kSearchDatedTodos | kSearchHolidays;
// Both bound flags; Find pairs them with 2026/05/01 and 2026/05/31.
constexpr TSearchFlags kMay2026 = kSearchFromDate | kSearchToDate;

// A series item that falls on the one date.
void AddSeriesItem(TCalendarDocument& document, const std::string& name, TDate date, bool shownAsDayName) {
    TSeriesItem* item = document.SeriesItems().AddNew();
    item->SetName(name);
    item->SetIsShownAsDayName(shownAsDayName);
    auto node = std::make_unique<TDayConditionNode>();
    // Month, day and a range that starts and ends on the date make the item fall on that one day
    // only.
    node->SetMonthText(std::to_string(date.Month()));
    node->SetDayText(std::to_string(date.Day()));
    node->SetRangeStartEnabled(true);
    node->SetRangeStart(date);
    node->SetRangeEndEnabled(true);
    node->SetRangeEnd(date);
    item->AddCondition(std::move(node));
}

void AddTodo(TCalendarDocument& document, const std::string& name) {
    document.TodoItems().Add(std::make_unique<TTodoItem>(name, Ymd(2026, 1, 1)));
}

// One hit as "yyyy/mm/dd<TAB>kind<TAB>line number<TAB>line".
std::vector<std::string> HitLines(const TSearchResult& result) {
    std::vector<std::string> lines;
    for (int i = 0; i < result.Count(); ++i) {
        // The date, kind and line number come from the result as text, so the lines compare
        // directly with those built by Hit.
        lines.push_back(result.GetDateText(i) + "\t" + result.GetKind(i) + "\t" + result.GetLineNumber(i) + "\t" +
                        result.GetLineText(i));
    }
    return lines;
}

std::string Hit(std::string_view date, std::string_view kind, int lineNumber, std::string_view line) {
    return std::string(date) + "\t" + std::string(kind) + "\t" + std::to_string(lineNumber) + "\t" +
           std::string(line);
}

class DocumentSearchTest : public ::testing::Test {
protected:
    // A main document and one referenced file with something of every kind
    // in May 2026 (the public holidays of 3..6 May included).
    void SetUp() override {
        // No file is opened; the manager's own main document is filled in memory.
        TCalendarDocument& main = manager.MainDocument();
        main.SetMemoText(Ymd(2026, 5, 10), "会議 10時\r\n議事録\r\nABC の件");
        main.SetMemoText(Ymd(2026, 5, 11), "会議のみ");
        main.SetMemoText(Ymd(2026, 5, 20), "abc");
        main.AddRangeItem(TRangeItemValues{"資料準備", Ymd(2026, 5, 9), Ymd(2026, 5, 10)});
        main.AddRangeItem(TRangeItemValues{"旅行 ABC", Ymd(2026, 5, 11), Ymd(2026, 5, 12)});
        AddSeriesItem(main, "定例会議", Ymd(2026, 5, 10), false);
        AddSeriesItem(main, "会議記念日", Ymd(2026, 5, 11), true);
        AddTodo(main, "議題を集める 2026/05/10");
        AddTodo(main, "資料を送る 2026/05/12");

        referencePath = folder.File("reference.cal");
        {
            TCalendarDocument reference;
            reference.SetMemoText(Ymd(2026, 5, 10), "参照の会議");
            reference.AddRangeItem(TRangeItemValues{"参照資料", Ymd(2026, 5, 10), Ymd(2026, 5, 10)});
            AddSeriesItem(reference, "参照会議", Ymd(2026, 5, 10), false);
            AddTodo(reference, "会議資料 2026/05/10");
            reference.SaveToFile(referencePath);
        }
        // Add loads the saved file, and the size check confirms it joined the view as an enabled
        // calendar document.
        ASSERT_TRUE(manager.References().Add(referencePath));
        ASSERT_EQ(manager.ActiveCalendarDocuments().size(), 1u);
    }

    std::vector<std::string> Find(std::string text, TSearchFlags flags, TMatchMode mode = TMatchMode::Or,
                                  bool caseSensitive = false) {
        // The May bounds are always ORed into the flags, so every Find covers only 2026/05/01 to
        // 2026/05/31.
        const TSearchRequest request{std::move(text), mode, flags | kMay2026, Ymd(2026, 5, 1), Ymd(2026, 5, 31),
                                     caseSensitive};
        // The fixture's result is filled so tests can read its count afterwards.
        Search(manager, request, result);
        return HitLines(result);
    }

    test::TempFolder folder;
    std::string referencePath;
    // Uses the shipped holiday list; the tests expect one 元日 per year from 1980 to 2099, which
    // makes 120 hits.
    TDocumentManager manager{std::string(MORIVO_SHIPPED_DATA_DIR) + "/holidays.txt"};
    TSearchResult result;
};

TEST_F(DocumentSearchTest, EachFlagSearchesItsKind) {
    struct TCase {
        const char* name;
        std::string text;
        TSearchFlags flags;
        std::vector<std::string> hits;
    };
    const TCase cases[] = {
        {"day memos", "会議", kSearchDayMemos,
         {Hit("2026/05/10", kDayMemoHitKind, 1, "会議 10時"), Hit("2026/05/11", kDayMemoHitKind, 1, "会議のみ")}},
        {"day memos of the referenced file too", "会議", kSearchDayMemos | kSearchReferences,
         {Hit("2026/05/10", kDayMemoHitKind, 1, "会議 10時"), Hit("2026/05/10", kDayMemoHitKind, 4, "参照の会議"),
          Hit("2026/05/11", kDayMemoHitKind, 1, "会議のみ")}},
        {"range items, numbered by lane", "資料", kSearchRangeItems,
         {Hit("2026/05/09", kRangeItemHitKind, 1, "資料準備"), Hit("2026/05/10", kRangeItemHitKind, 1, "資料準備")}},
        {"range items of the referenced file too", "資料", kSearchRangeItems | kSearchReferences,
         {Hit("2026/05/09", kRangeItemHitKind, 1, "資料準備"), Hit("2026/05/10", kRangeItemHitKind, 1, "資料準備"),
          Hit("2026/05/10", kRangeItemHitKind, 2, "参照資料")}},
        {"series items, day names apart", "会議", kSearchSeriesItems,
         {Hit("2026/05/10", kPlanSeriesHitKind, 1, "定例会議"),
          Hit("2026/05/11", kDayNameSeriesHitKind, 1, "会議記念日")}},
        {"series items of the referenced file too", "会議", kSearchSeriesItems | kSearchReferences,
         {Hit("2026/05/10", kPlanSeriesHitKind, 1, "定例会議"), Hit("2026/05/10", kPlanSeriesHitKind, 2, "参照会議"),
          Hit("2026/05/11", kDayNameSeriesHitKind, 1, "会議記念日")}},
        {"dated todo lines", "資料", kSearchDatedTodos,
         {Hit("2026/05/12", kDatedTodoHitKind, 1, "資料を送る 2026/05/12")}},
        {"dated todo lines of the referenced file, numbered on", "資料", kSearchDatedTodos | kSearchReferences,
         {Hit("2026/05/10", kDatedTodoHitKind, 2, "会議資料 2026/05/10"),
          Hit("2026/05/12", kDatedTodoHitKind, 1, "資料を送る 2026/05/12")}},
        {"holiday names", "の日", kSearchHolidays,
         {Hit("2026/05/04", kHolidayHitKind, 1, "みどりの日"), Hit("2026/05/05", kHolidayHitKind, 1, "こどもの日")}},
        {"referenced files alone search no kind", "会議", kSearchReferences, {}},
    };
    for (const TCase& c : cases) {
        // SCOPED_TRACE names the failing case, because each case goes through the same fixture and
        // result.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.text, c.flags), c.hits);
    }
}

// With the referenced files every registered series item counts, the
// public holidays among them: a holiday is then also a day name hit.
TEST_F(DocumentSearchTest, HitsAreListedByDayAndWithinADayByKind) {
    const std::vector<std::string> expected =
        SplitLines(ReadFileBytes(std::string(MORIVO_TEST_DATA_DIR) + "/search_all_kinds.txt"));
    EXPECT_EQ(Find("会議 資料 こどもの日", kAllKinds | kSearchReferences), expected);
}

TEST_F(DocumentSearchTest, AndReportsADayOnlyWhenEveryKeywordOccursAmongItsLines) {
    // With And, only 2026/05/10 has both keywords, 会議 in the memo and 資料 in the range. 5/9 has
    // only 資料 and 5/11 only 会議, so both drop out, while Or keeps all four lines.
    EXPECT_EQ(Find("会議 資料", kSearchDayMemos | kSearchRangeItems, TMatchMode::And),
              (std::vector<std::string>{Hit("2026/05/10", kDayMemoHitKind, 1, "会議 10時"),
                                        Hit("2026/05/10", kRangeItemHitKind, 1, "資料準備")}));
    EXPECT_EQ(Find("会議 資料", kSearchDayMemos | kSearchRangeItems, TMatchMode::Or),
              (std::vector<std::string>{Hit("2026/05/09", kRangeItemHitKind, 1, "資料準備"),
                                        Hit("2026/05/10", kDayMemoHitKind, 1, "会議 10時"),
                                        Hit("2026/05/10", kRangeItemHitKind, 1, "資料準備"),
                                        Hit("2026/05/11", kDayMemoHitKind, 1, "会議のみ")}));
    EXPECT_EQ(Find("会議 会議 10時", kSearchDayMemos, TMatchMode::And),
              (std::vector<std::string>{Hit("2026/05/10", kDayMemoHitKind, 1, "会議 10時")}))
        << "a repeated keyword is found with the first";
    // No day has all three keywords: 旅行 appears only on 5/11 and 5/12, where 資料 does not.
    EXPECT_TRUE(Find("会議 旅行 資料", kSearchDayMemos | kSearchRangeItems, TMatchMode::And).empty());
}

TEST_F(DocumentSearchTest, LetterCaseIsIgnoredUnlessAsked) {
    struct TCase {
        std::string text;
        bool caseSensitive;
        std::vector<std::string> hits;
    };
    // Without case sensitivity, "abc" and "aBc" give the same four hits; with it, only lines of
    // the same case match.
    const TCase cases[] = {
        {"abc", false,
         {Hit("2026/05/10", kDayMemoHitKind, 3, "ABC の件"), Hit("2026/05/11", kRangeItemHitKind, 1, "旅行 ABC"),
          Hit("2026/05/12", kRangeItemHitKind, 1, "旅行 ABC"), Hit("2026/05/20", kDayMemoHitKind, 1, "abc")}},
        {"aBc", false,
         {Hit("2026/05/10", kDayMemoHitKind, 3, "ABC の件"), Hit("2026/05/11", kRangeItemHitKind, 1, "旅行 ABC"),
          Hit("2026/05/12", kRangeItemHitKind, 1, "旅行 ABC"), Hit("2026/05/20", kDayMemoHitKind, 1, "abc")}},
        {"abc", true, {Hit("2026/05/20", kDayMemoHitKind, 1, "abc")}},
        {"ABC", true,
         {Hit("2026/05/10", kDayMemoHitKind, 3, "ABC の件"), Hit("2026/05/11", kRangeItemHitKind, 1, "旅行 ABC"),
          Hit("2026/05/12", kRangeItemHitKind, 1, "旅行 ABC")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text + (c.caseSensitive ? " case-sensitive" : ""));
        EXPECT_EQ(Find(c.text, kSearchDayMemos | kSearchRangeItems, TMatchMode::Or, c.caseSensitive), c.hits);
    }
}

TEST_F(DocumentSearchTest, MemoLinesAreNumberedOnIntoTheReferencedMemo) {
    // The main 2026/05/10 memo has three lines, so the referenced memo's only line is numbered 4.
    EXPECT_EQ(Find("件 参照", kSearchDayMemos | kSearchReferences),
              (std::vector<std::string>{Hit("2026/05/10", kDayMemoHitKind, 3, "ABC の件"),
                                        Hit("2026/05/10", kDayMemoHitKind, 4, "参照の会議")}));
}

TEST_F(DocumentSearchTest, ADisabledReferenceIsNotSearched) {
    manager.References().SetEnabled(0, false);
    EXPECT_EQ(Find("参照", kAllKinds | kSearchReferences), std::vector<std::string>{});
}

TEST_F(DocumentSearchTest, OnlyTheFirst31KeywordsCount) {
    std::string memo;
    std::string text;
    // Forty keywords are searched and the memo holds the first 31. And still matches, so keywords
    // 32 to 40 are ignored; once w101 is removed from the memo the match fails, so the first
    // keyword does count.
    for (int k = 1; k <= 40; ++k) {
        const std::string keyword = "w" + std::to_string(100 + k);
        if (k <= 31) memo += keyword + " ";
        text += keyword + "  ";  // doubled blanks give empty keywords, which are dropped
    }
    manager.MainDocument().SetMemoText(Ymd(2026, 5, 15), memo);
    EXPECT_EQ(Find(text, kSearchDayMemos, TMatchMode::And),
              (std::vector<std::string>{Hit("2026/05/15", kDayMemoHitKind, 1, memo)}));

    manager.MainDocument().SetMemoText(Ymd(2026, 5, 15), memo.substr(memo.find(' ') + 1));
    EXPECT_TRUE(Find(text, kSearchDayMemos, TMatchMode::And).empty()) << "the first keyword is missing";
}

TEST_F(DocumentSearchTest, ATextWithoutKeywordsClearsTheResult) {
    ASSERT_FALSE(Find("会議", kAllKinds).empty());
    // Blank-only text and empty text give no keywords, and also clear the hits left by the
    // previous search.
    EXPECT_TRUE(Find("   ", kAllKinds).empty());
    EXPECT_EQ(result.Count(), 0);
    EXPECT_TRUE(Find("", kAllKinds).empty());
}

TEST_F(DocumentSearchTest, GivenDatesBoundTheDaysAndAreClampedToTheSpan) {
    struct TCase {
        const char* name;
        std::string text;
        TSearchFlags flags;
        TDate from;
        TDate to;
        std::size_t hitCount;
        std::string firstDate;
    };
    // "both beyond the span" is clamped to 1980..2099 and gives 120 hits starting 1980/01/01. A
    // to-date of 1970 clamps up to the first day, which leaves one hit, and "from after to" gives
    // none.
    const TCase cases[] = {
        {"from date", "会議", kSearchDayMemos | kSearchFromDate, Ymd(2026, 5, 11), {}, 1, "2026/05/11"},
        {"to date", "会議", kSearchDayMemos | kSearchToDate, {}, Ymd(2026, 5, 10), 1, "2026/05/10"},
        {"from after to", "会議", kSearchDayMemos | kMay2026, Ymd(2026, 5, 11), Ymd(2026, 5, 10), 0, ""},
        {"both beyond the span", "元日", kSearchHolidays | kMay2026, Ymd(1900, 1, 1), Ymd(2200, 1, 1), 120,
         "1980/01/01"},
        {"from the last year on", "元日", kSearchHolidays | kSearchFromDate, Ymd(2099, 1, 1), {}, 1, "2099/01/01"},
        {"to before the span", "元日", kSearchHolidays | kSearchToDate, {}, Ymd(1970, 1, 1), 1, "1980/01/01"},
        {"to after the span", "元日", kSearchHolidays | kSearchToDate, {}, Ymd(2150, 1, 1), 120, "1980/01/01"},
        {"from after the span", "元日", kSearchHolidays | kSearchFromDate, Ymd(2150, 1, 1), {}, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Search is called directly so each case can pass its own dates; a default TDate stands
        // where that bound's flag is off.
        Search(manager, TSearchRequest{c.text, TMatchMode::Or, c.flags, c.from, c.to, false}, result);
        ASSERT_EQ(static_cast<std::size_t>(result.Count()), c.hitCount);
        if (c.hitCount > 0) {
            EXPECT_EQ(result.GetDateText(0), c.firstDate);
        }
    }
}

TEST_F(DocumentSearchTest, WithoutDatesTheDaysCoverEverythingSearched) {
    // Without date flags, the days run from the earliest to the latest data of the searched kinds:
    // the range starting 5/9 comes before the first memo, and the 5/20 memo comes last.
    Search(manager, TSearchRequest{"会議 資料 abc", TMatchMode::Or, kSearchDayMemos | kSearchRangeItems, {}, {}, false},
           result);
    ASSERT_GT(result.Count(), 0);
    EXPECT_EQ(result.GetDateText(0), "2026/05/09") << "the range item starts before the first memo";
    EXPECT_EQ(result.GetDateText(result.Count() - 1), "2026/05/20");
}

TEST(DocumentSearchWithoutMemosTest, RangeItemsAndDatedTodosAreStillFound) {
    TDocumentManager manager(std::string(MORIVO_SHIPPED_DATA_DIR) + "/holidays.txt");
    manager.NewRangeItem(TRangeItemValues{"出張", Ymd(2030, 1, 1), Ymd(2030, 1, 2)});
    AddTodo(manager.MainDocument(), "出張の精算 2031/03/03");
    TSearchResult result;
    const TSearchFlags flags = kSearchDayMemos | kSearchRangeItems | kSearchDatedTodos;
    Search(manager, TSearchRequest{"出張", TMatchMode::And, flags, {}, {}, false}, result);
    EXPECT_EQ(HitLines(result),
              (std::vector<std::string>{Hit("2030/01/01", kRangeItemHitKind, 1, "出張"),
                                        Hit("2030/01/02", kRangeItemHitKind, 1, "出張"),
                                        Hit("2031/03/03", kDatedTodoHitKind, 1, "出張の精算 2031/03/03")}));

    Search(manager, TSearchRequest{"元日", TMatchMode::And, kSearchHolidays, {}, {}, false}, result);
    // A holiday search without dates covers the whole span, so every yearly 元日 is found.
    EXPECT_EQ(result.Count(), 120) << "holidays may fall on any day of 1980..2099";
}

TEST(SearchResultTest, AppendAllKeepsTheOrderAndCopiesASelfAppendOnce) {
    TSearchResult result;
    result.AddHit(kDayMemoHitKind, "a", 1, Ymd(2026, 5, 1));
    result.AddHit(kHolidayHitKind, "b", 1, Ymd(2026, 5, 2));
    // Appending a result to itself copies its two hits once rather than growing while it copies,
    // and the order is kept.
    result.AppendAll(result);
    EXPECT_EQ(HitLines(result),
              (std::vector<std::string>{Hit("2026/05/01", kDayMemoHitKind, 1, "a"),
                                        Hit("2026/05/02", kHolidayHitKind, 1, "b"),
                                        Hit("2026/05/01", kDayMemoHitKind, 1, "a"),
                                        Hit("2026/05/02", kHolidayHitKind, 1, "b")}));
    // Index 4 is one past the last of the four hits, so GetHit throws std::out_of_range.
    EXPECT_THROW(result.GetHit(4), std::out_of_range);
}

}  // namespace
}  // namespace morivo
