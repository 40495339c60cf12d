#include "series/SeriesItemManager.h"

#include <algorithm>
#include <array>

namespace morivo {
namespace {

constexpr int kNoHolidayItem = -1;

// The DaySlot of every date of the span, by its distance from the first;
// a look-up is cheaper than the civil-date arithmetic on every question.
const std::vector<std::int32_t>& DaySlotTable() {
    static const std::vector<std::int32_t> table = [] {
        std::vector<std::int32_t> slots(static_cast<std::size_t>(kCalendarDayCount));
        for (int offset = 0; offset < kCalendarDayCount; ++offset)
            slots[static_cast<std::size_t>(offset)] = DaySlot(MinCalendarDate + offset);
        return slots;
    }();
    return table;
}

// The slot of a date inside the span.
int SlotOf(TDate date) { return DaySlotTable()[static_cast<std::size_t>(date - MinCalendarDate)]; }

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
    : publicHolidays_(std::make_unique<TPublicHolidays>(holidaysPath)),
      foundItems_(static_cast<std::size_t>(kDaySlotCount)),
      evaluatedCount_(static_cast<std::size_t>(kDaySlotCount), 0),
      foundIndices_(static_cast<std::size_t>(kDaySlotCount)),
      firstHolidayIndex_(static_cast<std::size_t>(kDaySlotCount), kNoHolidayItem),
      generation_(NextGeneration()) {
    AddItem(publicHolidays_.get());
}

TSeriesItemManager::~TSeriesItemManager() = default;

void TSeriesItemManager::Reset() {
    items_.clear();
    indexOfItem_.clear();
    holidayItemIndices_.clear();
    for (auto& found : foundItems_) found.clear();  // keeps the lists' storage for the next round
    for (auto& found : foundIndices_) found.clear();
    singleResults_.clear();
    pending_.clear();
    std::fill(evaluatedCount_.begin(), evaluatedCount_.end(), 0);
    std::fill(firstHolidayIndex_.begin(), firstHolidayIndex_.end(), kNoHolidayItem);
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

std::uint64_t TSeriesItemManager::SingleKey(int index, int slot) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot)) << 32 | static_cast<std::uint32_t>(index);
}

std::optional<bool> TSeriesItemManager::KnownResult(int index, int slot) const {
    if (index < evaluatedCount_[slot]) return std::binary_search(foundIndices_[slot].begin(), foundIndices_[slot].end(), index);
    const auto single = singleResults_.find(SingleKey(index, slot));
    if (single == singleResults_.end()) return std::nullopt;
    return single->second.Falls;
}

std::optional<bool> TSeriesItemManager::ItemResult(int index, TDate date, int slot) {
    if (abandoning_) return std::nullopt;
    if (const auto known = KnownResult(index, slot)) return known;
    Require({index, date, false});
    if (abandoning_) return std::nullopt;
    return KnownResult(index, slot);
}

void TSeriesItemManager::EvaluateWholeDay(TDate date, int slot) {
    if (evaluatedCount_[slot] < ItemCount()) Require({ItemCount(), date, true});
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
    const int slot = SlotOf(need.Date);
    if (need.WholeDay) return ExtendDay(need.Index, need.Date, slot);
    if (KnownResult(need.Index, slot)) return;
    // The next item in the day's order joins the order: a whole day asked
    // for item by item stays in the compact per-day lists.
    if (need.Index == evaluatedCount_[slot]) return ExtendDay(need.Index + 1, need.Date, slot);
    EvaluateSingle(need.Index, need.Date, slot);
}

bool TSeriesItemManager::MatchItem(int index, TDate date, std::string& label) {
    TMatchingScope scope(*this, index);
    return items_[static_cast<std::size_t>(index)]->Match(*this, index, label, date);
}

void TSeriesItemManager::ExtendDay(int limit, TDate date, int slot) {
    TNestingScope nesting(*this);
    // Each pass evaluates one more item, so at most `limit` passes.
    for (int index = evaluatedCount_[slot]; index < limit && !abandoning_; index = evaluatedCount_[slot]) {
        TSingleResult result;
        if (const auto single = singleResults_.find(SingleKey(index, slot)); single != singleResults_.end()) {
            result = std::move(single->second);
            singleResults_.erase(single);
        } else {
            result.Falls = MatchItem(index, date, result.Label);
            if (abandoning_) return;  // the answer may rest on placeholders
        }
        if (result.Falls) {
            TSeriesItem* item = items_[static_cast<std::size_t>(index)];
            foundItems_[slot].push_back({std::move(result.Label), item});
            foundIndices_[slot].push_back(index);
            if (item->IsHoliday() && firstHolidayIndex_[slot] == kNoHolidayItem) firstHolidayIndex_[slot] = index;
        }
        // Stored after each item: a question about this date while the next
        // item is evaluated finds this one done.
        evaluatedCount_[slot] = index + 1;
    }
}

void TSeriesItemManager::EvaluateSingle(int index, TDate date, int slot) {
    TNestingScope nesting(*this);
    TSingleResult result;
    result.Falls = MatchItem(index, date, result.Label);
    if (!abandoning_) singleResults_.emplace(SingleKey(index, slot), std::move(result));
}

const TSeriesLabelList& TSeriesItemManager::GetItems(TDate date) {
    if (!IsInCalendarSpan(date)) return emptyList_;
    const int slot = SlotOf(date);
    EvaluateWholeDay(date, slot);
    const auto& found = foundItems_[slot];
    return found.empty() ? emptyList_ : found;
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
    const int slot = SlotOf(date);
    EvaluateWholeDay(date, slot);
    return firstHolidayIndex_[slot] != kNoHolidayItem;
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
    const int slot = SlotOf(date);
    const int visible = std::min(itemIndex, VisibleItemCount());
    if (visible <= 0) return false;
    // Only holiday items decide the answer: the public holidays (entry 0)
    // and, with user-defined holidays, the holiday items before the asking
    // one.  A holiday item at or after the asking item never counts for it.
    const int needed = includeUserDefined ? EndOfHolidayItemsBefore(visible) : 1;
    if (evaluatedCount_[slot] >= needed) {
        const int first = firstHolidayIndex_[slot];
        return first == 0 || (includeUserDefined && first > 0 && first < visible);
    }
    // Else they are asked one by one; the other items are left until asked for.
    for (const int index : holidayItemIndices_) {
        if (index >= visible || (index > 0 && !includeUserDefined)) break;
        const std::optional<bool> holiday = ItemResult(index, date, slot);
        if (!holiday) return false;  // a placeholder
        if (*holiday) return true;
    }
    return false;
}

bool TSeriesItemManager::IsItemOnDate(const TSeriesItem* item, TDate date) {
    if (!IsInCalendarSpan(date)) return false;
    const auto position = indexOfItem_.find(item);
    if (position == indexOfItem_.end() || position->second >= VisibleItemCount()) return false;
    return ItemResult(position->second, date, SlotOf(date)).value_or(false);
}

}  // namespace morivo
