/*
 * Checks the list that shows search hits. Assign takes the hits of a TSearchResult, SortBy
 * reorders them by a clicked column, and CopyText turns them into text lines. Each test builds its
 * own result and list, so no sort state carries over from another test.
 */
#include "core/search/SearchHitList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The hits as "date kind number line" texts, in list order.
std::vector<std::string> Rows(const TSearchHitList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i) {
        const TSearchHit& hit = list.Hit(i);
        // The line number goes in as a plain decimal, so the rows show 2 and 10 exactly as the
        // list compares them.
        rows.push_back(DateToText(hit.Date) + " " + hit.Kind + " " + std::to_string(hit.LineNumber) + " " +
                       hit.LineText);
    }
    return rows;
}

// Four hits in an order no column gives, with line numbers 10 and 2 to tell numeric from text
// order and lines in mixed letter case.
TSearchHitList SampleList() {
    TSearchResult result;
    result.AddHit(kDayMemoHitKind, "b line", 10, Ymd(2008, 5, 2));
    result.AddHit(kDayMemoHitKind, "a line", 2, Ymd(2008, 5, 2));
    result.AddHit(kRangeItemHitKind, "B title", 1, Ymd(2008, 5, 1));
    result.AddHit(kDayMemoHitKind, "C memo", 1, Ymd(2008, 5, 1));
    TSearchHitList list;
    list.Assign(result);
    return list;
}

TEST(SearchHitList, SortsByTheClickedColumnThenByTheOthers) {
    struct Case {
        const char* name;
        std::vector<TSearchHitColumn> clicks;
        std::vector<std::string> rows;
    };
    using C = TSearchHitColumn;
    // The expected rows show ties settled by the other columns, for example the two 2008/05/01
    // hits ordered by kind when sorting by date.
    const Case cases[] = {
        {"unsorted: found order", {},
         {"2008/05/02 日付メモ 10 b line", "2008/05/02 日付メモ 2 a line", "2008/05/01 期間予定 1 B title",
          "2008/05/01 日付メモ 1 C memo"}},
        {"line numbers as numbers, 2 before 10", {C::LineNumber},
         {"2008/05/01 日付メモ 1 C memo", "2008/05/01 期間予定 1 B title", "2008/05/02 日付メモ 2 a line",
          "2008/05/02 日付メモ 10 b line"}},
        {"second click reverses only the clicked column", {C::LineNumber, C::LineNumber},
         {"2008/05/02 日付メモ 10 b line", "2008/05/02 日付メモ 2 a line", "2008/05/01 日付メモ 1 C memo",
          "2008/05/01 期間予定 1 B title"}},
        {"date, ties by kind then number", {C::Date},
         {"2008/05/01 日付メモ 1 C memo", "2008/05/01 期間予定 1 B title", "2008/05/02 日付メモ 2 a line",
          "2008/05/02 日付メモ 10 b line"}},
        {"line ignoring letter case", {C::Line},
         {"2008/05/02 日付メモ 2 a line", "2008/05/02 日付メモ 10 b line", "2008/05/01 期間予定 1 B title",
          "2008/05/01 日付メモ 1 C memo"}},
        {"another column starts ascending again", {C::Line, C::Line, C::Kind},
         {"2008/05/01 日付メモ 1 C memo", "2008/05/02 日付メモ 2 a line", "2008/05/02 日付メモ 10 b line",
          "2008/05/01 期間予定 1 B title"}},
    };
    for (const Case& c : cases) {
        // A fresh list per case, because a second click on the same column reverses it and would
        // otherwise depend on the case before.
        TSearchHitList list = SampleList();
        for (TSearchHitColumn column : c.clicks) list.SortBy(column);
        EXPECT_EQ(Rows(list), c.rows) << c.name;
    }
}

TEST(SearchHitList, CopiesAsTabOrCsvLines) {
    TSearchResult result;
    result.AddHit(kDayMemoHitKind, "it's, done", 1, Ymd(2008, 5, 1));
    result.AddHit(kDayMemoHitKind, "tab\there", 2, Ymd(2008, 5, 2));
    TSearchHitList list;
    list.Assign(result);
    // Tab style writes date, tab, line; the tab inside the second line is kept as it is, and lines
    // are joined by CRLF with none after the last.
    EXPECT_EQ(list.CopyText(TSearchHitCopyStyle::Tab), "2008/05/01\tit's, done\r\n2008/05/02\ttab\there");
    // CSV style wraps the line in single quotes and doubles a quote inside it, so it's becomes
    // 'it''s, done' and its comma stays inside the quotes.
    EXPECT_EQ(list.CopyText(TSearchHitCopyStyle::Csv), "2008/05/01,'it''s, done'\r\n2008/05/02,'tab\there'");
    // A list with no hits copies as empty text, with no line break.
    EXPECT_EQ(TSearchHitList().CopyText(TSearchHitCopyStyle::Csv), "");
}

}  // namespace
}  // namespace morivo
