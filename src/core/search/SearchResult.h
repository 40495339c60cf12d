#pragma once
// The hits of a search across documents, in the order the find dialog lists
// them: by day, and within a day by kind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

// The kinds of hits, as the find dialog names them.
inline constexpr std::string_view kDayMemoHitKind = "日付メモ";
inline constexpr std::string_view kRangeItemHitKind = "期間予定";
inline constexpr std::string_view kDayNameSeriesHitKind = "周期予定(日付名)";
inline constexpr std::string_view kPlanSeriesHitKind = "周期予定";
inline constexpr std::string_view kDatedTodoHitKind = "日付入りTODO";
inline constexpr std::string_view kHolidayHitKind = "祝日名";

struct TSearchHit {
    TDate Date;
    std::string Kind;      // one of the kinds above
    std::string LineText;  // as written, whatever the letter case of the search
    std::int32_t LineNumber = 0;  // 1-based, numbered within the day and kind
};

class TSearchResult {
public:
    void Clear() { hits_.clear(); }
    void AddHit(std::string_view kind, std::string lineText, std::int32_t lineNumber, TDate date);
    // Appends every hit of the other result, in order.
    void AppendAll(const TSearchResult& other);

    int Count() const { return static_cast<int>(hits_.size()); }
    // The accessors throw std::out_of_range outside 0..Count() - 1.
    const TSearchHit& GetHit(int index) const { return hits_.at(static_cast<std::size_t>(index)); }
    // "yyyy/mm/dd".
    std::string GetDateText(int index) const { return DateToText(GetHit(index).Date); }
    const std::string& GetKind(int index) const { return GetHit(index).Kind; }
    const std::string& GetLineText(int index) const { return GetHit(index).LineText; }
    // Decimal text.
    std::string GetLineNumber(int index) const { return std::to_string(GetHit(index).LineNumber); }

    auto begin() const { return hits_.begin(); }
    auto end() const { return hits_.end(); }

private:
    std::vector<TSearchHit> hits_;
};

}  // namespace morivo
