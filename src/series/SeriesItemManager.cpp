#include "series/SeriesItemManager.h"

#include <algorithm>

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
    holidayItemsEnd_.assign(1, 0);
    // The blocks and the lists' storage stay for the next round: the grid
    // resets after every edit and asks the same days again.
    days_.ForEachMade([](TDate, TDayResults& day) {
        day.Found.clear();
        day.Bits.clear();
        day.EvaluatedCount = 0;
        day.FirstHolidayIndex = kNoHolidayItem;
    });
    pending_.clear();
    generation_ = NextGeneration();
    evaluationCount_ = 0;
    AddItem(publicHolidays_.get());
}

void TSeriesItemManager::ForgetDaysBefore(TDate date) {
    if (nesting_ == 0) days_.FreeBefore(date);
}

void TSeriesItemManager::AddItemList(const TSeriesItemList& list) {
    for (int i = 0; i < list.Count(); ++i) AddItem(list.GetItem(i));
}

void TSeriesItemManager::AddItem(TSeriesItem* item) {
    if (item == nullptr) return;
    if (item->IsHoliday()) holidayItemIndices_.push_back(ItemCount());
    indexOfItem_.emplace(item, ItemCount());
    items_.push_back(item);
    holidayItemsEnd_.push_back(holidayItemIndices_.empty() ? 0 : holidayItemIndices_.back() + 1);
}

int TSeriesItemManager::VisibleItemCount() const { return matchingIndex_ < 0 ? ItemCount() : matchingIndex_; }

namespace {

// Where an item's bits lie in TDayResults::Bits.
constexpr std::size_t FallsWord(int index) { return static_cast<std::size_t>(static_cast<unsigned>(index) / 64 * 2); }
constexpr std::uint64_t ItemBit(int index) { return std::uint64_t{1} << (static_cast<unsigned>(index) % 64); }

}  // namespace

std::optional<bool> TSeriesItemManager::TDayResults::Known(int index) const {
    const std::size_t word = FallsWord(index);
    if (word >= Bits.size()) {
        if (index < EvaluatedCount) return false;  // no item from here on fell
        return std::nullopt;
    }
    if (index >= EvaluatedCount && (Bits[word + 1] & ItemBit(index)) == 0) return std::nullopt;
    return (Bits[word] & ItemBit(index)) != 0;
}

void TSeriesItemManager::TDayResults::Store(int index, bool falls, bool ahead) {
    if (!falls && !ahead) return;  // a bit that stays 0
    const std::size_t word = FallsWord(index);
    if (word >= Bits.size()) Bits.resize(word + 2);
    if (falls) Bits[word] |= ItemBit(index);
    if (ahead) Bits[word + 1] |= ItemBit(index);
}

std::optional<bool> TSeriesItemManager::ItemResult(int index, TDate date) {
    if (abandoning_) return std::nullopt;
    // Blocks never move, so the reference outlives the nested evaluations.
    TDayResults& day = days_.At(date);
    if (const auto known = day.Known(index)) return known;
    if (nesting_ == 0) {
        RunPending({index, date, false});
        return day.Known(index);
    }
    if (nesting_ >= kMaxNesting) {
        pending_.push_back({index, date, false});
        abandoning_ = true;
        return std::nullopt;
    }
    return EvaluateOne(day, index, date);
}

void TSeriesItemManager::EvaluateWholeDay(TDate date) {
    const TDayResults* day = days_.Find(date);
    if (!day || day->EvaluatedCount < ItemCount()) RunPending({ItemCount(), date, true});
}

void TSeriesItemManager::RunPending(const TPendingEvaluation& first) {
    pending_.push_back(first);
    try {
        while (!pending_.empty()) {
            const TPendingEvaluation next = pending_.back();  // the evaluation may grow the list
            TDayResults& day = days_.At(next.Date);
            if (next.WholeDay) {
                ExtendDay(day, next.Index, next.Date);
            } else if (!day.Known(next.Index)) {
                EvaluateOne(day, next.Index, next.Date);
            }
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

std::optional<bool> TSeriesItemManager::EvaluateOne(TDayResults& day, int index, TDate date) {
    // The next item in the day's order joins the order: a whole day asked
    // for item by item stays in the compact per-day lists.
    if (index == day.EvaluatedCount) {
        ExtendDay(day, index + 1, date);
    } else {
        TNestingScope nesting(*this);
        const bool falls = ItemFalls(index, date);
        if (!abandoning_) day.Store(index, falls, true);
    }
    if (abandoning_) return std::nullopt;  // the answer may rest on placeholders
    return day.Known(index);
}

bool TSeriesItemManager::ItemFalls(int index, TDate date) {
    TMatchingScope scope(*this, index);
    ++evaluationCount_;
    return items_[static_cast<std::size_t>(index)]->Falls(*this, index, date);
}

void TSeriesItemManager::ExtendDay(TDayResults& day, int limit, TDate date) {
    TNestingScope nesting(*this);
    // Each pass evaluates one more item, so at most `limit` passes.
    for (int index = day.EvaluatedCount; index < limit && !abandoning_; index = day.EvaluatedCount) {
        bool falls;
        if (const auto ahead = day.Known(index)) {  // evaluated ahead of the order
            falls = *ahead;
        } else {
            falls = ItemFalls(index, date);
            if (abandoning_) return;  // the answer may rest on placeholders
            day.Store(index, falls, false);
        }
        if (falls) {
            TSeriesItem* item = items_[static_cast<std::size_t>(index)];
            day.Found.push_back({item->LabelFor(date), item});
            if (item->IsHoliday() && day.FirstHolidayIndex == kNoHolidayItem) day.FirstHolidayIndex = index;
        }
        // Stored after each item: a question about this date while the next
        // item is evaluated finds this one done.
        day.EvaluatedCount = index + 1;
    }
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
    const int needed = includeUserDefined ? holidayItemsEnd_[static_cast<std::size_t>(visible)] : 1;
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
