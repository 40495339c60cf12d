#pragma once
// A value for every day of 1980-01-01 .. 2099-12-31, made on first use in
// blocks of 32 consecutive days.  A document that paints or asks about a few
// days costs a few blocks, not 43,830 slots, while a look-up stays two
// indexed reads.  Blocks never move once made, so a reference to a value
// stays valid until Clear.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

template <typename T>
class TDayTable {
public:
    static constexpr int kBlockDays = 32;
    static constexpr int kBlockCount = (kCalendarDayCount + kBlockDays - 1) / kBlockDays;

    // The day's value, or none when its block was never made or the date is
    // outside the span.
    const T* Find(TDate date) const {
        if (blocks_.empty() || !IsInCalendarSpan(date)) return nullptr;
        const auto offset = static_cast<std::size_t>(date - MinCalendarDate);  // 0 .. kCalendarDayCount - 1
        const auto& block = blocks_[offset / kBlockDays];
        return block ? &(*block)[offset % kBlockDays] : nullptr;
    }
    T* Find(TDate date) { return const_cast<T*>(static_cast<const TDayTable&>(*this).Find(date)); }

    // The day's value, making its block (values default-constructed); the
    // date must lie inside the span.
    T& At(TDate date) {
        if (blocks_.empty()) blocks_.resize(kBlockCount);
        const auto offset = static_cast<std::size_t>(date - MinCalendarDate);
        auto& block = blocks_[offset / kBlockDays];
        if (!block) block = std::make_unique<TBlock>();
        return (*block)[offset % kBlockDays];
    }

    // Calls visit(date, value) for every day of the made blocks, in date order.
    template <typename Visit>
    void ForEachMade(Visit visit) const {
        ForEachBlock(blocks_, visit);
    }
    template <typename Visit>
    void ForEachMade(Visit visit) {
        ForEachBlock(blocks_, visit);
    }

    // Frees every block.
    void Clear() { blocks_.clear(); }
    // Frees the blocks that lie wholly before the date.
    void FreeBefore(TDate date) {
        if (blocks_.empty() || date <= MinCalendarDate) return;
        const auto end = std::min(static_cast<std::size_t>(date - MinCalendarDate) / kBlockDays, blocks_.size());
        for (std::size_t b = 0; b < end; ++b) blocks_[b].reset();
    }

private:
    using TBlock = std::array<T, kBlockDays>;

    template <typename Blocks, typename Visit>
    static void ForEachBlock(Blocks& blocks, Visit& visit) {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (!blocks[b]) continue;
            const TDate first = MinCalendarDate + static_cast<int>(b) * kBlockDays;
            // The last block runs past the span; its extra days are skipped.
            for (int d = 0; d < kBlockDays && first + d <= MaxCalendarDate; ++d)
                visit(first + d, (*blocks[b])[static_cast<std::size_t>(d)]);
        }
    }

    std::vector<std::unique_ptr<TBlock>> blocks_;  // kBlockCount once the first value is made
};

}  // namespace morivo
