/*
 * Keeps day memos in a fixed table of months, each made on first write and found by MonthSlot, so
 * reading a day takes two slot lookups. Writes reach AddCalendarItem through
 * GetOrCreateCalendarItem and widen the first and last memo dates there. FindMemo walks only
 * between those two dates.
 */
#include "core/CalendarDocument.h"

#include <algorithm>

namespace morivo {

TCalendarDocument::TCalendarDocument() { Clear(); }

void TCalendarDocument::Clear() {
    for (auto& month : months_) month.reset();
    // With today as the first date and serial 0 as the last, the range starts empty. Each add then
    // takes the min and max, so the first date is never later than today.
    firstMemoDate_ = TDate::Today();
    lastMemoDate_ = TDate(0);
}

TCalendarItem* TCalendarDocument::GetCalendarItem(TDate date) const {
    if (!IsInCalendarSpan(date)) return nullptr;
    const auto ymd = date.Ymd();
    const auto& month = months_[static_cast<std::size_t>(MonthSlot(static_cast<int>(ymd.year()),
                                                                   static_cast<unsigned>(ymd.month())))];
    return month ? month->GetItem(static_cast<int>(static_cast<unsigned>(ymd.day()))) : nullptr;
}

TCalendarItem* TCalendarDocument::GetOrCreateCalendarItem(TDate date) {
    if (!IsInCalendarSpan(date)) return nullptr;
    // Checked first, since AddCalendarItem frees a memo already held in the slot.
    if (auto* item = GetCalendarItem(date)) return item;
    return AddCalendarItem(std::make_unique<TCalendarItem>(date));
}

TCalendarItem* TCalendarDocument::AddCalendarItem(std::unique_ptr<TCalendarItem> item) {
    const TDate date = item->GetDate();
    if (!IsInCalendarSpan(date)) return nullptr;
    auto& month = months_[static_cast<std::size_t>(MonthSlot(date))];
    if (!month) month = std::make_unique<TCalendarItemMonth>();
    lastMemoDate_ = std::max(lastMemoDate_, date);
    firstMemoDate_ = std::min(firstMemoDate_, date);
    return &month->PutItem(std::move(item));
}

std::string TCalendarDocument::GetMemoText(TDate date) const {
    const auto* item = GetCalendarItem(date);
    return item ? item->GetText() : std::string();
}

void TCalendarDocument::SetMemoText(TDate date, std::string text) {
    if (auto* item = GetOrCreateCalendarItem(date)) item->SetText(std::move(text));
}

std::optional<TDate> TCalendarDocument::FindMemo(std::string_view keywords, TSearchDirection step,
                                                 bool caseSensitive, TMatchMode mode, TDate start) const {
    if (!IsInCalendarSpan(start)) return std::nullopt;
    const bool forward = step == TSearchDirection::Forward;
    // The enum values give the step: Forward is 1, Backward is -1.
    const int delta = static_cast<int>(step);  // +1 or -1 day
    const TMemoMatcher matcher(keywords, mode, caseSensitive);
    // Days short of the near end of the memo range hold no memo: skip them.
    TDate day = forward ? std::max(start, firstMemoDate_) : std::min(start, lastMemoDate_);
    // The walk stops on leaving the memo range, and after kCalendarDayCount days at most. A
    // forward start past LastMemoDate fails this test at once.
    for (int visited = 0; day >= firstMemoDate_ && day <= lastMemoDate_ && visited < kCalendarDayCount;
         ++visited, day += delta) {
        const auto* item = GetCalendarItem(day);
        if (item && matcher.Matches(item->GetText())) return day;
    }
    return std::nullopt;
}

}  // namespace morivo
