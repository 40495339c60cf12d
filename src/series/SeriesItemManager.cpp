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

TSeriesItemManager::TSeriesItemManager(const std::string& holidaysPath)
    : publicHolidays_(std::make_unique<TPublicHolidays>(holidaysPath)),
      foundItems_(static_cast<std::size_t>(kDaySlotCount)),
      evaluatedCount_(static_cast<std::size_t>(kDaySlotCount), 0),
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

void TSeriesItemManager::Evaluate(int limit, TDate date, int slot) {
    limit = std::min(limit, VisibleItemCount());
    // Each pass evaluates one more item, so at most `limit` passes.
    for (int index = evaluatedCount_[slot]; index < limit; index = evaluatedCount_[slot]) {
        TSeriesItem* item = items_[static_cast<std::size_t>(index)];
        std::string label;
        bool falls = false;
        {
            TMatchingScope scope(*this, index);
            falls = item->Match(*this, index, label, date);
        }
        if (falls) {
            foundItems_[slot].push_back({std::move(label), item});
            if (item->IsHoliday() && firstHolidayIndex_[slot] == kNoHolidayItem) firstHolidayIndex_[slot] = index;
        }
        // Stored after each item: a question about this date while the next
        // item is evaluated finds this one done.
        evaluatedCount_[slot] = index + 1;
    }
}

const TSeriesLabelList& TSeriesItemManager::GetItems(TDate date) {
    if (!IsInCalendarSpan(date)) return emptyList_;
    const int slot = SlotOf(date);
    EvaluateAll(date, slot);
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
    EvaluateAll(date, slot);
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
    // Only holiday items decide the answer: the public holidays (entry 0)
    // and, with user-defined holidays, the holiday items before the asking
    // one.  The items after the last of them are left until asked for.
    const int needed = includeUserDefined ? EndOfHolidayItemsBefore(visible) : std::min(visible, 1);
    if (evaluatedCount_[slot] < needed) Evaluate(needed, date, slot);
    const int first = firstHolidayIndex_[slot];
    // A holiday item at or after the asking item never counts for it.
    return first == 0 || (includeUserDefined && first > 0 && first < visible);
}

bool TSeriesItemManager::IsItemOnDate(const TSeriesItem* item, TDate date) {
    if (!IsInCalendarSpan(date)) return false;
    const auto position = indexOfItem_.find(item);
    if (position == indexOfItem_.end() || position->second >= VisibleItemCount()) return false;
    const int index = position->second;
    const int slot = SlotOf(date);
    if (index >= evaluatedCount_[slot]) Evaluate(index + 1, date, slot);
    const auto& found = foundItems_[slot];
    return std::any_of(found.begin(), found.end(), [item](const TSeriesLabel& entry) { return entry.Item == item; });
}

}  // namespace morivo
