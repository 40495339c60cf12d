#pragma once
// The hits of a search as the find dialog lists them: sorted by any column
// on request, and copied to the clipboard as tab-separated or CSV lines.

#include <string>
#include <vector>

#include "core/search/SearchResult.h"

namespace morivo {

// The columns of the list: 日付, 種別, 行番号, 予定文字列.
enum class TSearchHitColumn { Date, Kind, LineNumber, Line };

enum class TSearchHitCopyStyle {
    Tab,  // the date, a tab and the line
    Csv,  // the date, "," and the line in single quotes
};

class TSearchHitList {
public:
    // The hits of a search in their found order; forgets any sort.
    void Assign(const TSearchResult& result);

    int Count() const { return static_cast<int>(hits_.size()); }
    const TSearchHit& Hit(int index) const { return hits_.at(static_cast<std::size_t>(index)); }

    // Sorts by the column, ascending; sorting by the same column again
    // reverses it.  Rows equal in the column are ordered by date, kind,
    // line number and line (the clicked one left out), always ascending.
    // Dates compare as days, line numbers as numbers, kinds and lines as
    // text without regard to letter case.
    void SortBy(TSearchHitColumn column);

    // One line per hit in list order, joined with CR LF.
    std::string CopyText(TSearchHitCopyStyle style) const;

private:
    std::vector<TSearchHit> hits_;
    bool sorted_ = false;
    TSearchHitColumn sortColumn_ = TSearchHitColumn::Date;
    bool descending_ = false;
};

}  // namespace morivo
