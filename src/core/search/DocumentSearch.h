#pragma once
// The search of the find dialog across the documents of the merged view:
// day memo lines, range item titles, series item labels, dated todo lines
// and holiday names over a span of days.  Keywords are combined per day: in
// AND mode a day is reported, with every one of its lines that holds a
// keyword, only when each keyword occurs somewhere among its searched lines;
// in OR mode every line that holds a keyword is reported.

#include <cstdint>
#include <string>

#include "core/search/MemoMatcher.h"
#include "core/search/SearchResult.h"
#include "lib/CalendarDate.h"

namespace morivo {

class TDocumentManager;

// What to search; the find dialog's check boxes.
using TSearchFlags = std::uint32_t;
inline constexpr TSearchFlags kSearchDayMemos = 1;
inline constexpr TSearchFlags kSearchRangeItems = 2;
inline constexpr TSearchFlags kSearchSeriesItems = 4;
inline constexpr TSearchFlags kSearchDatedTodos = 8;
inline constexpr TSearchFlags kSearchReferences = 16;  // the enabled referenced files too
inline constexpr TSearchFlags kSearchHolidays = 32;
inline constexpr TSearchFlags kSearchFromDate = 64;  // FromDate bounds the days
inline constexpr TSearchFlags kSearchToDate = 128;   // ToDate bounds the days

// Keywords beyond this many are ignored (a day's found keywords are one bit each).
inline constexpr int kMaxSearchKeywords = 31;

struct TSearchRequest {
    // Keywords separated by ASCII blanks; a full-width blank is part of a keyword.
    std::string Text;
    TMatchMode Mode = TMatchMode::And;
    TSearchFlags Flags = 0;
    TDate FromDate;  // with kSearchFromDate; clamped to 1980..2099
    TDate ToDate;    // with kSearchToDate; clamped to 1980..2099
    bool CaseSensitive = false;
};

// Replaces the result by the hits of the request: day by day, and within a
// day the memo lines (main document, then each searched referenced file,
// numbered on across them), range item titles (numbered by lane + 1), series
// labels shown as day names, other series labels, dated todo lines (numbered
// on across the documents) and the holiday name.
//
// Without given dates the days run over every date that something searched
// can stand on: the memo and range item dates and the dates of the todo
// entries of the searched documents, and the whole of 1980..2099 when series
// items or holidays are searched.  A text without keywords finds nothing.
void Search(TDocumentManager& manager, const TSearchRequest& request, TSearchResult& result);

}  // namespace morivo
