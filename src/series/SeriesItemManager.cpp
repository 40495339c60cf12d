#include "series/SeriesItemManager.h"

#include <algorithm>
#include <array>

namespace morivo {
namespace {

constexpr int kNoHolidayItem = -1;

// A number no other manager or earlier reset has used.
std::uint64_t NextGeneration() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

// Marks the item being evaluated for the questions its conditions ask.
class TSeriesItemManager::TMatchingScope {
public:
    TMatchingScope(TSeriesItemManager& manager, int index) : manager_(manager), saved_(manager.matchingIndex_) {
        manager.matchingIndex_ = index;
    }
    ~TMatchingScope() { manager_.matchingIndex_ = saved_; }
    TMatchingScope(const TMatchingScope&) = delete;
    TMatchingScope& operator=(const TMatchingScope&) = delete;

private:
    TSeriesItemManager& manager_;
    int saved_;
};

// Counts the evaluations on the call stack.
class TSeriesItemManager::TNestingScope {
public:
    explicit TNestingScope(TSeriesItemManager& manager) : manager_(manager) { ++manager.nesting_; }
    ~TNestingScope() { --manager_.nesting_; }
    TNestingScope(const TNestingScope&) = delete;
    TNestingScope& operator=(const TNestingScope&) = delete;

private:
    TSeriesItemManager& manager_;
};

TSeriesItemManager::TSeriesItemManager(const std::string& holidaysPath)
    : publicHolidays_(std::make_unique<TPublicHolidays>(holidaysPath)), generation_(NextGeneration()) {
    AddItem(publicHolidays_.get());
}

TSeriesItemManager::~TSeriesItemManager() = default;

void TSeriesItemManager::Reset() {
    items_.clear();
    indexOfItem_.clear();
    holidayItemIndices_.clear();
    // The blocks and the lists' storage stay for the next round: the grid
    // resets after every edit and asks the same days again.
    days_.ForEachMade([](TDate, TDayResults& day) {
        day.Found.clear();
        day.FoundIndices.clear();
        day.EvaluatedCount = 0;
        day.FirstHolidayIndex = kNoHolidayItem;
        day.SingleCount = 0;
    });
    singleResults_.clear();
    pending_.clear();
    generation_ = NextGeneration();
    AddItem(publicHolidays_.get());
}

void TSeriesItemManager::AddItemList(const TSeriesItemList& list) {
    for (int i = 0; i < list.Count(); ++i) AddItem(list.GetItem(i));
}

void TSeriesItemManager::AddItem(TSeriesItem* item) {
    if (item == nullptr) return;
    if (item->IsHoliday()) holidayItemIndices_.push_back(ItemCount());
    indexOfItem_.emplace(item, ItemCount());
    items_.push_back(item);
}

int TSeriesItemManager::EndOfHolidayItemsBefore(int end) const {
    const auto after = std::lower_bound(holidayItemIndices_.begin(), holidayItemIndices_.end(), end);
    return after == holidayItemIndices_.begin() ? 0 : *std::prev(after) + 1;
}

int TSeriesItemManager::VisibleItemCount() const { return matchingIndex_ < 0 ? ItemCount() : matchingIndex_; }

std::uint64_t TSeriesItemManager::SingleKey(int index, TDate date) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(date.Serial())) << 32 |
           static_cast<std::uint32_t>(index);
}

int TSeriesItemManager::EvaluatedCount(TDate date) const {
    const TDayResults* day = days_.Find(date);
    return day ? day->EvaluatedCount : 0;
}

std::optional<bool> TSeriesItemManager::KnownResult(int index, TDate date) const {
    const TDayResults* day = days_.Find(date);
    if (!day) return std::nullopt;
    if (index < day->EvaluatedCount)
        return std::binary_search(day->FoundIndices.begin(), day->FoundIndices.end(), index);
    if (day->SingleCount == 0) return std::nullopt;
    const auto single = singleResults_.find(SingleKey(index, date));
    if (single == singleResults_.end()) return std::nullopt;
    return single->second.Falls;
}

std::optional<bool> TSeriesItemManager::ItemResult(int index, TDate date) {
    if (abandoning_) return std::nullopt;
    if (const auto known = KnownResult(index, date)) return known;
    Require({index, date, false});
    if (abandoning_) return std::nullopt;
    return KnownResult(index, date);
}

void TSeriesItemManager::EvaluateWholeDay(TDate date) {
    if (EvaluatedCount(date) < ItemCount()) Require({ItemCount(), date, true});
}

void TSeriesItemManager::Require(const TPendingEvaluation& need) {
    if (nesting_ == 0) {
        RunPending(need);
    } else if (nesting_ < kMaxNesting) {
        Run(need);
    } else {
        pending_.push_back(need);
        abandoning_ = true;
    }
}

void TSeriesItemManager::RunPending(const TPendingEvaluation& first) {
    pending_.push_back(first);
    try {
        while (!pending_.empty()) {
            const TPendingEvaluation next = pending_.back();  // Run may grow the list
            Run(next);
            if (!abandoning_) {
                pending_.pop_back();
                continue;
            }
            // The listed evaluation runs next.  Figures that conditions kept
            // from placeholder answers must not outlive them.
            abandoning_ = false;
            generation_ = NextGeneration();
        }
    } catch (...) {
        pending_.clear();
        abandoning_ = false;
        throw;
    }
}

void TSeriesItemManager::Run(const TPendingEvaluation& need) {
    if (need.WholeDay) return ExtendDay(need.Index, need.Date);
    if (KnownResult(need.Index, need.Date)) return;
    // The next item in the day's order joins the order: a whole day asked
    // for item by item stays in the compact per-day lists.
    if (need.Index == EvaluatedCount(need.Date)) return ExtendDay(need.Index + 1, need.Date);
    EvaluateSingle(need.Index, need.Date);
}

bool TSeriesItemManager::MatchItem(int index, TDate date, std::string& label) {
    TMatchingScope scope(*this, index);
    return items_[static_cast<std::size_t>(index)]->Match(*this, index, label, date);
}

void TSeriesItemManager::ExtendDay(int limit, TDate date) {
    TNestingScope nesting(*this);
    // Blocks never move, so the reference outlives the nested evaluations.
    TDayResults& day = days_.At(date);
    // Each pass evaluates one more item, so at most `limit` passes.
    for (int index = day.EvaluatedCount; index < limit && !abandoning_; index = day.EvaluatedCount) {
        TSingleResult result;
        if (const auto single = TakeSingleResult(day, index, date)) {
            result = std::move(*single);
        } else {
            result.Falls = MatchItem(index, date, result.Label);
            if (abandoning_) return;  // the answer may rest on placeholders
        }
        if (result.Falls) {
            TSeriesItem* item = items_[static_cast<std::size_t>(index)];
            day.Found.push_back({std::move(result.Label), item});
            day.FoundIndices.push_back(index);
            if (item->IsHoliday() && day.FirstHolidayIndex == kNoHolidayItem) day.FirstHolidayIndex = index;
        }
        // Stored after each item: a question about this date while the next
        // item is evaluated finds this one done.
        day.EvaluatedCount = index + 1;
    }
}

std::optional<TSeriesItemManager::TSingleResult> TSeriesItemManager::TakeSingleResult(TDayResults& day, int index,
                                                                                     TDate date) {
    if (day.SingleCount == 0) return std::nullopt;
    const auto single = singleResults_.find(SingleKey(index, date));
    if (single == singleResults_.end()) return std::nullopt;
    TSingleResult result = std::move(single->second);
    singleResults_.erase(single);
    --day.SingleCount;
    return result;
}

void TSeriesItemManager::EvaluateSingle(int index, TDate date) {
    TNestingScope nesting(*this);
    TSingleResult result;
    result.Falls = MatchItem(index, date, result.Label);
    if (abandoning_) return;
    if (singleResults_.emplace(SingleKey(index, date), std::move(result)).second) ++days_.At(date).SingleCount;
}

const TSeriesLabelList& TSeriesItemManager::GetItems(TDate date) {
    if (!IsInCalendarSpan(date)) return emptyList_;
    EvaluateWholeDay(date);
    const TDayResults* day = days_.Find(date);
    return day && !day->Found.empty() ? day->Found : emptyList_;
}

void TSeriesItemManager::GetPlanItems(TSeriesLabelList& list, TDate date) {
    for (const auto& entry : GetItems(date))
        if (!entry.Item->IsHidden() && !entry.Item->IsShownAsDayName()) list.push_back(entry);
}

void TSeriesItemManager::GetDayNameItems(TSeriesLabelList& list, TDate date) {
    for (const auto& entry : GetItems(date))
        if (!entry.Item->IsHidden() && entry.Item->IsShownAsDayName()) list.push_back(entry);
}

std::string TSeriesItemManager::GetHolidayName(TDate date) {
    const auto& found = GetItems(date);
    return !found.empty() && IsPublicHolidays(found.front().Item) ? found.front().Label : std::string();
}

bool TSeriesItemManager::IsHoliday(TDate date) {
    if (!IsInCalendarSpan(date)) return false;
    EvaluateWholeDay(date);
    const TDayResults* day = days_.Find(date);
    return day && day->FirstHolidayIndex != kNoHolidayItem;
}

bool TSeriesItemManager::IsHolidayOrSunday(TDate date) {
    static constexpr int kSunday = 1;
    return date.DayOfWeek() == kSunday || IsHoliday(date);
}

int TSeriesItemManager::FindNextDay(const TSeriesItem* item, int maxDays, TDate date) {
    // Nothing falls after the span, so the search ends there at the latest.
    const int lastDay = std::min(maxDays, MaxCalendarDate - date);
    for (int day = 0; day <= lastDay; ++day)
        if (IsItemOnDate(item, date + day)) return day;
    return -1;
}

bool TSeriesItemManager::IsHolidayFor(bool includeUserDefined, int itemIndex, TDate date) {
    if (!IsInCalendarSpan(date)) return false;
    const int visible = std::min(itemIndex, VisibleItemCount());
    if (visible <= 0) return false;
    // Only holiday items decide the answer: the public holidays (entry 0)
    // and, with user-defined holidays, the holiday items before the asking
    // one.  A holiday item at or after the asking item never counts for it.
    const int needed = includeUserDefined ? EndOfHolidayItemsBefore(visible) : 1;
    if (const TDayResults* day = days_.Find(date); day && day->EvaluatedCount >= needed) {
        const int first = day->FirstHolidayIndex;
        return first == 0 || (includeUserDefined && first > 0 && first < visible);
    }
    // Else they are asked one by one; the other items are left until asked for.
    for (const int index : holidayItemIndices_) {
        if (index >= visible || (index > 0 && !includeUserDefined)) break;
        const std::optional<bool> holiday = ItemResult(index, date);
        if (!holiday) return false;  // a placeholder
        if (*holiday) return true;
    }
    return false;
}

bool TSeriesItemManager::IsItemOnDate(const TSeriesItem* item, TDate date) {
    if (!IsInCalendarSpan(date)) return false;
    const auto position = indexOfItem_.find(item);
    if (position == indexOfItem_.end() || position->second >= VisibleItemCount()) return false;
    return ItemResult(position->second, date).value_or(false);
}

}  // namespace morivo
