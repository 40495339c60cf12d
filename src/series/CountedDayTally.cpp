/*
 * Keeps prefix counts of counted days in two vectors that grow up and down from the anchor's
 * offset. CountInSpan turns a span into two Relative look-ups. Relative extends the vector it
 * needs day by day, calling the test only for days not yet tallied. Rekey drops everything when
 * the key changes.
 */
#include "series/CountedDayTally.h"

#include <cassert>

namespace morivo {

void TCountedDayTally::Rekey(const TKey& key) {
    if (keyed_ && key == key_) return;
    assert(IsInCalendarSpan(TDate(key.Anchor)));
    key_ = key;
    keyed_ = true;
    anchorOffset_ = TDate(key.Anchor) - MinCalendarDate;
    // Going back to the single zero entry makes every day be asked again under the new key.
    upward_.assign(1, 0);
    downward_.assign(1, 0);
}

int TCountedDayTally::CountInSpan(TDate first, TDate last, const TCountedTest& counted) {
    assert(keyed_ && IsInCalendarSpan(first) && IsInCalendarSpan(last) && first <= last);
    // Example, with the anchor at offset 10, first at 8 and last at 12: Relative(13) counts
    // offsets 10..12, Relative(8) is minus the count of 8..9, and the difference covers 8..12.
    return Relative(last - MinCalendarDate + 1, counted) - Relative(first - MinCalendarDate, counted);
}

// offset 0 .. kCalendarDayCount; each loop adds one day and stops at the
// asked offset, so it runs at most kCalendarDayCount times.
int TCountedDayTally::Relative(int offset, const TCountedTest& counted) {
    if (offset >= anchorOffset_) {
        const auto wanted = static_cast<std::size_t>(offset - anchorOffset_);
        while (upward_.size() <= wanted) {
            const int next = anchorOffset_ + static_cast<int>(upward_.size()) - 1;
            upward_.push_back(upward_.back() + (counted(MinCalendarDate + next) ? 1 : 0));
        }
        return upward_[wanted];
    }
    const auto wanted = static_cast<std::size_t>(anchorOffset_ - offset);
    while (downward_.size() <= wanted) {
        const int next = anchorOffset_ - static_cast<int>(downward_.size());
        downward_.push_back(downward_.back() + (counted(MinCalendarDate + next) ? 1 : 0));
    }
    return -downward_[wanted];
}

}  // namespace morivo
