#include "RokuyoCalendar.h"

#include <algorithm>

#include "LunarMonthTable.h"

namespace morivo::rokuyo {

namespace {

constexpr std::int32_t kFirstDay = 29221;  // 1980-01-01
constexpr std::int32_t kLastDay = 73050;   // 2099-12-31

// 大安, 赤口, 先勝, 友引, 先負, 仏滅 in CP932.
constexpr const char* kLabels[6] = {
    "\x91\xe5\x88\xc0", "\x90\xd4\x8c\xfb", "\x90\xe6\x8f\x9f",
    "\x97\x46\x88\xf8", "\x90\xe6\x95\x89", "\x95\xa7\x96\xc5",
};

}  // namespace

int RokuyoIndex(std::int32_t daySerial) {
    if (daySerial < kFirstDay || daySerial > kLastDay) return -1;
    const TLunarMonthStart* end = kLunarMonthStarts + kLunarMonthStartCount;
    // The last month starting on or before the day; the table begins before
    // 1980-01-01, so there is one.
    const TLunarMonthStart* month =
        std::upper_bound(kLunarMonthStarts, end, daySerial,
                         [](std::int32_t day, const TLunarMonthStart& start) { return day < start.FirstDay; }) -
        1;
    const int lunarDay = daySerial - month->FirstDay + 1;
    return (month->Number + lunarDay) % 6;
}

const char* RokuyoLabel(int index) {
    return kLabels[index];
}

}  // namespace morivo::rokuyo
