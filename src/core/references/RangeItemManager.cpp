#include "core/references/RangeItemManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

namespace morivo {

// Days 1..31 of one month; the lists of days a month does not have stay empty.
struct TRangeItemManager::TMonth {
    std::array<TRangeItemReferenceList, 31> Days;
};

namespace {

// Calls visit(date) for every day from..to that lies in 1980..2099, so no
// item reaching outside the span can address a month slot that does not exist.
template <class Visit>
void ForEachDayInSpan(TDate from, TDate to, Visit visit) {
    const TDate last = std::min(to, MaxCalendarDate);
    for (TDate day = std::max(from, MinCalendarDate); day <= last; ++day) visit(day);
}

std::size_t DayIndex(TDate date) { return date.Day() - 1; }

}  // namespace

TRangeItemManager::TRangeItemManager() = default;
TRangeItemManager::~TRangeItemManager() = default;

void TRangeItemManager::Clear() {
    for (const auto& month : months_) {
        if (!month) continue;
        for (auto& day : month->Days) day.Clear();
    }
}

TRangeItemReferenceList* TRangeItemManager::FindDayList(TDate date) const {
    if (!IsInCalendarSpan(date)) return nullptr;
    TMonth* month = months_[static_cast<std::size_t>(MonthSlot(date))].get();
    return month ? &month->Days[DayIndex(date)] : nullptr;
}

TRangeItemReferenceList& TRangeItemManager::DayList(TDate date) {
    auto& month = months_[static_cast<std::size_t>(MonthSlot(date))];
    if (!month) month = std::make_unique<TMonth>();
    return month->Days[DayIndex(date)];
}

const TRangeItemReferenceList& TRangeItemManager::GetItems(TDate date) const {
    static const TRangeItemReferenceList noItems;
    const TRangeItemReferenceList* list = FindDayList(date);
    return list ? *list : noItems;
}

TRangeItemReferenceList TRangeItemManager::GetItemsSorted(TDate date) const {
    TRangeItemReferenceList sorted = GetItems(date);
    sorted.Sort();
    return sorted;
}

void TRangeItemManager::AddItem(TRangeItem& item) {
    ForEachDayInSpan(item.StartDate, item.EndDate, [&](TDate day) { DayList(day).Add(item); });
}

void TRangeItemManager::RemoveItem(const TRangeItem& item) {
    ForEachDayInSpan(item.StartDate, item.EndDate, [&](TDate day) {
        if (TRangeItemReferenceList* list = FindDayList(day)) list->Remove(item);
    });
}

void TRangeItemManager::AssignLanes(TDate from, TDate to) {
    std::vector<TRangeItem*> connected;
    std::unordered_set<const TRangeItem*> seen;
    // A day whose list was read once adds nothing when read again; skipping it
    // keeps the closure linear in days plus list entries even when long items
    // overlap.
    std::vector<bool> dayRead(static_cast<std::size_t>(kCalendarDayCount));
    const auto collectDays = [&](TDate first, TDate last) {
        ForEachDayInSpan(first, last, [&](TDate day) {
            const auto dayNumber = static_cast<std::size_t>(day - MinCalendarDate);
            if (dayRead[dayNumber]) return;
            dayRead[dayNumber] = true;
            TRangeItemReferenceList* list = FindDayList(day);  // lanes are set through it
            if (!list) return;
            for (TRangeItem* item : *list) {
                if (seen.insert(item).second) connected.push_back(item);
            }
        });
    };
    collectDays(from, to);
    // Close the set over shared days.  Every item enters `connected` once, so
    // the walk ends after at most as many steps as the index holds items.
    for (std::size_t i = 0; i < connected.size(); ++i) collectDays(connected[i]->StartDate, connected[i]->EndDate);

    std::stable_sort(connected.begin(), connected.end(),
                     [](const TRangeItem* a, const TRangeItem* b) { return CompareRangeItems(*a, *b) < 0; });

    // The last day taken on each lane; a lane is free for an item that starts
    // after that day (not on it).  Initially before every date.
    std::array<TDate, kRangeLaneCount> laneEnds;
    laneEnds.fill(TDate(std::numeric_limits<std::int32_t>::min()));
    for (TRangeItem* item : connected) {
        const auto freeLane = std::find_if(laneEnds.begin(), laneEnds.end(),
                                           [&](TDate laneEnd) { return laneEnd < item->StartDate; });
        if (freeLane == laneEnds.end()) {
            item->Lane = kLastRangeLane;
            continue;
        }
        item->Lane = static_cast<std::int32_t>(freeLane - laneEnds.begin());
        *freeLane = item->EndDate;
    }
}

}  // namespace morivo
