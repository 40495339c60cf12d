#pragma once
// A calendar document: the content of one data file.  This holds the day
// memos, kept in a month table so that asking for the memo of a day is a
// computed slot, one month and one day slot, with no search and no
// allocation (the grid asks for every visible day on every repaint).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CalendarItem.h"
#include "core/CalendarItemMonth.h"
#include "core/MemoMatcher.h"
#include "lib/CalendarDate.h"

namespace morivo {

enum class TSearchDirection {
    Forward = 1,
    Backward = -1,
};

class TCalendarDocument {
public:
    TCalendarDocument();
    TCalendarDocument(const TCalendarDocument&) = delete;
    TCalendarDocument& operator=(const TCalendarDocument&) = delete;

    // Frees every memo; FirstMemoDate becomes today, LastMemoDate serial 0.
    void Clear();

    // The memo of the date, or none: outside 1980..2099, or never stored.
    // The memo stays owned by the document.
    TCalendarItem* GetCalendarItem(TDate date) const;
    // The memo of the date, made empty when there is none yet; none outside
    // 1980..2099.
    TCalendarItem* GetOrCreateCalendarItem(TDate date);
    // Takes the memo into the slot of its date (freeing a memo held there)
    // and widens FirstMemoDate/LastMemoDate to it.  A memo dated outside
    // 1980..2099 is freed and none is returned.
    TCalendarItem* AddCalendarItem(std::unique_ptr<TCalendarItem> item);

    // The memo text of the date; empty when there is no memo.
    std::string GetMemoText(TDate date) const;
    // Stores the text as the date's memo (an empty text leaves an empty memo,
    // which is not saved); nothing happens outside 1980..2099.  The caller
    // marks the document modified.
    void SetMemoText(TDate date, std::string text);

    // The first date from `start` on in the direction whose memo matches the
    // keywords.  Only FirstMemoDate..LastMemoDate can hold memos: a start
    // before that range (in the direction of the search) begins at its near
    // end, a start beyond it finds nothing.  Nothing for a start outside
    // 1980..2099.
    std::optional<TDate> FindMemo(std::string_view keywords, TSearchDirection step, bool caseSensitive,
                                  TMatchMode mode, TDate start) const;

    // The lowest and highest dates a memo was placed on since the document
    // was cleared; they only widen.  FirstMemoDate starts at today and
    // LastMemoDate at serial 0, so with no memo the range is empty.
    TDate FirstMemoDate() const { return firstMemoDate_; }
    TDate LastMemoDate() const { return lastMemoDate_; }

private:
    // Slot MonthSlot(date), each month made on first use.
    std::array<std::unique_ptr<TCalendarItemMonth>, kMonthSlotCount> months_;
    TDate firstMemoDate_;
    TDate lastMemoDate_;
};

}  // namespace morivo
