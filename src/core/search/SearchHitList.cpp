/*
 * Holds a copy of the search hits for the list view, sorts them by a clicked column and turns them
 * into clipboard text. Assign resets the sort state that SortBy reads to choose the direction.
 */
#include "core/search/SearchHitList.h"

#include <algorithm>
#include <array>
#include <compare>

#include "lib/QuoteText.h"
#include "lib/TextCase.h"

namespace morivo {
namespace {

constexpr std::array kAllColumns{TSearchHitColumn::Date, TSearchHitColumn::Kind, TSearchHitColumn::LineNumber,
                                 TSearchHitColumn::Line};

std::weak_ordering CompareColumn(const TSearchHit& a, const TSearchHit& b, TSearchHitColumn column) {
    switch (column) {
        case TSearchHitColumn::Date: return a.Date <=> b.Date;
        case TSearchHitColumn::Kind: return CompareTextIgnoreCase(a.Kind, b.Kind);
        case TSearchHitColumn::LineNumber: return a.LineNumber <=> b.LineNumber;
        case TSearchHitColumn::Line: break;
    }
    return CompareTextIgnoreCase(a.LineText, b.LineText);
}

}  // namespace

void TSearchHitList::Assign(const TSearchResult& result) {
    hits_.assign(result.begin(), result.end());
    sorted_ = false;
    descending_ = false;
}

void TSearchHitList::SortBy(TSearchHitColumn column) {
    // Sorting the sorted column again reverses it, while another column, or the first sort after
    // Assign, sorts ascending. For example, Kind, Kind, Date gives Kind descending, then Date
    // ascending.
    descending_ = sorted_ && sortColumn_ == column ? !descending_ : false;
    sorted_ = true;
    sortColumn_ = column;
    const bool descending = descending_;
    std::stable_sort(hits_.begin(), hits_.end(), [column, descending](const TSearchHit& a, const TSearchHit& b) {
        const std::weak_ordering first = CompareColumn(a, b, column);
        if (first != 0) return descending ? first > 0 : first < 0;
        // Ties on the chosen column are broken by the other columns in the order of kAllColumns,
        // always ascending, whatever the direction.
        for (TSearchHitColumn next : kAllColumns) {
            if (next == column) continue;
            const std::weak_ordering order = CompareColumn(a, b, next);
            if (order != 0) return order < 0;
        }
        return false;
    });
}

std::string TSearchHitList::CopyText(TSearchHitCopyStyle style) const {
    std::string text;
    for (const TSearchHit& hit : hits_) {
        // Hits are joined by CRLF with none after the last, and only the date and line text are
        // written.
        if (!text.empty()) text += "\r\n";
        text += DateToText(hit.Date);
        if (style == TSearchHitCopyStyle::Csv)
            text += "," + QuoteText(hit.LineText);
        else
            text += "\t" + hit.LineText;
    }
    return text;
}

}  // namespace morivo
