#pragma once
// The lunar months the rokuyo module answers from, in order of their first
// days: every month holding a day of 1980..2099 and the month after them.
// Written by make_rokuyo_table (tools/rokuyo), which documents the calendar
// rule and the settled months of 2033-34.

#include <cstddef>
#include <cstdint>

namespace morivo::rokuyo {

struct TLunarMonthStart {
    std::int32_t FirstDay;  // day serial (days from 1899-12-30) in Japan Standard Time
    std::uint8_t Number;    // 1..12
    bool Leap;
};

extern const TLunarMonthStart kLunarMonthStarts[];
extern const std::size_t kLunarMonthStartCount;

}  // namespace morivo::rokuyo
