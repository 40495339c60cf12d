/*
 * Runs the find dialog's search one day at a time. TDocumentSearch gathers the searched documents
 * and works out the span of days. For each day, TDayHits collects the lines that hold a keyword
 * and a bit mask of the keywords found, and Search keeps that day's hits in OR mode or when the
 * mask is full. TSearchKeywords is split and folded once and shared by reference with TDayHits, so
 * it must outlive it.
 */
#include "core/search/DocumentSearch.h"

#include <algorithm>
#include <vector>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "lib/StringSplitter.h"
#include "lib/TextCase.h"
#include "lib/TextLines.h"
#include "series/SeriesItemManager.h"
#include "series/SeriesLabelList.h"

namespace morivo {

namespace {

using TKeywordMask = std::uint32_t;  // bit k: keyword k was found

// The keywords of a search text and the line test against them.
class TSearchKeywords {
public:
    TSearchKeywords(std::string_view text, bool caseSensitive) : caseSensitive_(caseSensitive) {
        TStringSplitter splitter(" ");
        splitter.SetText(caseSensitive ? std::string(text) : UpperCaseText(text));
        // The cap counts only non-empty keywords, so runs of blanks use up no places. With at most
        // 31 keywords, each one has its own bit in the 32-bit mask.
        while (splitter.HasNext() && Count() < kMaxSearchKeywords) {
            std::string keyword = splitter.Next();
            if (!keyword.empty()) keywords_.push_back(std::move(keyword));
        }
    }

    int Count() const { return static_cast<int>(keywords_.size()); }
    // One bit for each keyword: three keywords give (1 << 3) - 1 = 7, binary 111, and no keywords
    // give 0.
    TKeywordMask AllFound() const { return (TKeywordMask{1} << Count()) - 1; }

    TKeywordMask FoundIn(const std::string& line) const {
        const std::string folded = caseSensitive_ ? std::string() : UpperCaseText(line);
        const std::string& searched = caseSensitive_ ? line : folded;
        TKeywordMask found = 0;
        // A byte search in UTF-8 never matches in the middle of a character.
        for (std::size_t k = 0; k < keywords_.size(); ++k) {
            // Keywords A, B and C with a line holding B and C give the mask 110, that is 6.
            if (searched.find(keywords_[k]) != std::string::npos) found |= TKeywordMask{1} << k;
        }
        return found;
    }

private:
    std::vector<std::string> keywords_;  // upper-cased unless case-sensitive
    bool caseSensitive_;
};

// The lines of one day that hold a keyword, and the keywords found among them.
class TDayHits {
public:
    explicit TDayHits(const TSearchKeywords& keywords) : keywords_(keywords) {}

    // One TDayHits is reused for every day, so each day must start here to drop the previous day's
    // hits and mask.
    void Start(TDate date) {
        date_ = date;
        found_ = 0;
        hits_.Clear();
    }
    void Test(std::string_view kind, const std::string& line, std::int32_t lineNumber) {
        const TKeywordMask found = keywords_.FoundIn(line);
        if (found == 0) return;
        // The day's mask gathers keywords across all its lines, so in AND mode the keywords may be
        // spread over different lines. Every line with any keyword is kept as a hit.
        found_ |= found;
        hits_.AddHit(kind, line, lineNumber, date_);
    }
    // Numbered from 1 in list order.
    void TestLines(std::string_view kind, const std::vector<std::string>& lines) {
        std::int32_t lineNumber = 0;
        for (const std::string& line : lines) Test(kind, line, ++lineNumber);
    }
    void TestLabels(std::string_view kind, const TSeriesLabelList& labels) {
        std::int32_t lineNumber = 0;
        for (const TSeriesLabel& label : labels) Test(kind, label.Label, ++lineNumber);
    }

    TDate Date() const { return date_; }
    bool AllKeywordsFound() const { return found_ == keywords_.AllFound(); }
    const TSearchResult& Hits() const { return hits_; }

private:
    const TSearchKeywords& keywords_;
    TDate date_;
    TKeywordMask found_ = 0;
    TSearchResult hits_;
};

struct TDaySpan {
    // First above Last marks an empty span, which makes the day loop in Search run zero times.
    TDate First = MaxCalendarDate;  // empty until widened
    TDate Last = MinCalendarDate;

    void Widen(TDate first, TDate last) {
        if (first > last) return;
        First = std::min(First, first);
        Last = std::max(Last, last);
    }
};

class TDocumentSearch {
public:
    TDocumentSearch(TDocumentManager& manager, const TSearchRequest& request)
        : manager_(manager), request_(request), keywords_(request.Text, request.CaseSensitive) {
        documents_.push_back(&manager.MainDocument());
        if (Has(kSearchReferences)) {
            for (const TCalendarDocument* document : manager.ActiveCalendarDocuments()) documents_.push_back(document);
        }
    }

    const TSearchKeywords& Keywords() const { return keywords_; }

    // The days that can hold something searched, bounded by the given dates.
    TDaySpan Days() const {
        TDaySpan days = ContentDays();
        // The given dates replace the ends of the content span. A FromDate after ToDate, or after
        // the last content day when no ToDate is given, therefore leaves no days.
        if (Has(kSearchFromDate)) days.First = ClampToCalendarSpan(request_.FromDate);
        if (Has(kSearchToDate)) days.Last = ClampToCalendarSpan(request_.ToDate);
        return days;
    }

    // Tests the searched lines of the day in the order the hits are listed.
    void SearchDay(TDayHits& day) {
        if (Has(kSearchDayMemos)) day.TestLines(kDayMemoHitKind, MemoLines(day.Date()));
        if (Has(kSearchRangeItems)) SearchRangeItems(day);
        if (Has(kSearchSeriesItems)) {
            day.TestLabels(kDayNameSeriesHitKind, SeriesLabels(&TDocumentManager::GetDayNameItems, day.Date()));
            day.TestLabels(kPlanSeriesHitKind, SeriesLabels(&TDocumentManager::GetPlanItems, day.Date()));
        }
        if (Has(kSearchDatedTodos)) day.TestLines(kDatedTodoHitKind, TodoLines(day.Date()));
        // An empty holiday name finds nothing, since every keyword is non-empty.
        if (Has(kSearchHolidays)) day.Test(kHolidayHitKind, manager_.SeriesManager().GetHolidayName(day.Date()), 1);
    }

private:
    bool Has(TSearchFlags flag) const { return (request_.Flags & flag) != 0; }

    static TDate ClampToCalendarSpan(TDate date) { return std::clamp(date, MinCalendarDate, MaxCalendarDate); }

    TDaySpan ContentDays() const {
        TDaySpan days;
        // Series items and holidays may fall on any day.
        if (Has(kSearchSeriesItems) || Has(kSearchHolidays)) {
            days.Widen(MinCalendarDate, MaxCalendarDate);
            return days;
        }
        for (const TCalendarDocument* document : documents_) {
            if (Has(kSearchDayMemos)) days.Widen(document->FirstMemoDate(), document->LastMemoDate());
            if (Has(kSearchRangeItems)) {
                // For example, memos on days 10 to 40 and a range item on days 5 to 12 widen the
                // span to days 5 to 40.
                for (const auto& item : document->RangeItems()) days.Widen(item->StartDate, item->EndDate);
            }
            if (Has(kSearchDatedTodos)) {
                for (const auto& item : document->TodoItems()) {
                    for (const TDate date : item->Dates()) days.Widen(date, date);
                }
            }
        }
        days.First = ClampToCalendarSpan(days.First);
        days.Last = ClampToCalendarSpan(days.Last);
        return days;
    }

    // The lines of the day's memos, numbered on from one document to the next.
    std::vector<std::string> MemoLines(TDate date) const {
        std::vector<std::string> lines;
        for (const TCalendarDocument* document : documents_) {
            // Each document's memo lines are appended in turn. When the main memo has two lines,
            // the first line of a referenced memo gets number 3 in TestLines.
            for (std::string& line : SplitLines(document->GetMemoText(date))) lines.push_back(std::move(line));
        }
        return lines;
    }

    void SearchRangeItems(TDayHits& day) const {
        for (const TRangeItem* item : manager_.GetRangeItems(day.Date())) {
            // The manager returns the range items of the whole merged view; without
            // kSearchReferences, only those owned by the main file are tested.
            if (Has(kSearchReferences) || manager_.IsMainFileName(item->OwnerFileName))
                day.Test(kRangeItemHitKind, item->Title, item->Lane + 1);
        }
    }

    // collect chooses which labels the manager gathers, day-name or plan items, so one helper
    // serves both.
    TSeriesLabelList SeriesLabels(void (TDocumentManager::*collect)(TSeriesLabelList&, TDate), TDate date) {
        TSeriesLabelList labels;
        (manager_.*collect)(labels, date);
        if (!Has(kSearchReferences)) manager_.KeepMainSeriesItems(labels);
        return labels;
    }

    std::vector<std::string> TodoLines(TDate date) const {
        std::vector<std::string> lines;
        for (const TCalendarDocument* document : documents_) manager_.AppendTodoLines(*document, date, lines);
        return lines;
    }

    TDocumentManager& manager_;
    const TSearchRequest& request_;
    TSearchKeywords keywords_;
    std::vector<const TCalendarDocument*> documents_;  // the main document first
};

}  // namespace

void Search(TDocumentManager& manager, const TSearchRequest& request, TSearchResult& result) {
    // The result is cleared first, so a text without keywords leaves it empty.
    result.Clear();
    TDocumentSearch search(manager, request);
    if (search.Keywords().Count() == 0) return;
    const TDaySpan days = search.Days();
    TDayHits day(search.Keywords());
    // At most the 43,830 days of 1980..2099: both ends lie in that span.
    for (TDate date = days.First; date <= days.Last; ++date) {
        day.Start(date);
        search.SearchDay(day);
        // Hits are appended day by day, so the result comes out in date order and, within a day,
        // in SearchDay's order.
        if (request.Mode == TMatchMode::Or || day.AllKeywordsFound()) result.AppendAll(day.Hits());
    }
}

}  // namespace morivo
