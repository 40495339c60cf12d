#pragma once
// The choices of a day condition's holiday handling, as the condition dialog
// lists them; the index in a list is the stored value.

#include <array>
#include <cstdint>
#include <string_view>

namespace morivo {

// Kind 0 (day of month), and kind 4 when all days are counted.
inline constexpr std::array<std::string_view, 10> HolidayHandlingForDay{
    "指定日かつ指定曜日",
    "指定日かつ指定曜日（祝日は除く）",
    "指定日かつ指定曜日（祝日なら翌日へずれる）",
    "指定日以降で最初の指定曜日",
    "指定日以降で最初の指定曜日（祝日なら翌日）",
    "指定日以降で最初の指定曜日（祝日なら次の指定曜日）",
    "指定日かつ指定曜日（祝日なら前日へずれる）",
    "指定日以前の最後の指定曜日",
    "指定日以前の最後の指定曜日（祝日なら前日）",
    "指定日以前の最後の指定曜日（祝日なら前の指定曜日）",
};

// Kinds 1 (week of month) and 2 (biweekly).
inline constexpr std::array<std::string_view, 8> HolidayHandlingForWeek{
    "指定曜日",
    "指定曜日，祝日は除く",
    "指定曜日，祝日なら翌日にずれる",
    "指定曜日，祝日なら次の平日(月～金)にずれる",
    "指定曜日，祝日なら翌週にずれる",
    "指定曜日，祝日なら前日にずれる",
    "指定曜日，祝日なら前の平日(月～金)にずれる",
    "指定曜日，祝日なら前週にずれる",
};

// The counting styles of kind 3 (relative to another item) and of kind 4
// when only counted days are counted.
inline constexpr std::array<std::string_view, 3> HolidayHandlingForRefer{
    "指定曜日だけを数える",
    "指定曜日から祝日を除外した日を数える",
    "指定曜日と祝日を数える",
};

// Which of the three lists gives a condition's holiday handling: the day
// list for kind 0 and kind 4 counting all days, the counting styles for
// kind 3 and kind 4 counting counted days, the week list for the rest.
enum class THolidayHandlingList { Day, Week, Refer };

constexpr THolidayHandlingList HolidayHandlingListOf(std::int32_t kind, std::int32_t dayCountStyle) {
    if (kind == 0) return THolidayHandlingList::Day;
    if (kind == 3) return THolidayHandlingList::Refer;
    if (kind == 4) return dayCountStyle == 1 ? THolidayHandlingList::Day : THolidayHandlingList::Refer;
    return THolidayHandlingList::Week;
}

// How many entries the list has: the stored values are 0 .. count - 1.
constexpr std::int32_t HolidayHandlingCount(THolidayHandlingList list) {
    switch (list) {
        case THolidayHandlingList::Day: return static_cast<std::int32_t>(HolidayHandlingForDay.size());
        case THolidayHandlingList::Week: return static_cast<std::int32_t>(HolidayHandlingForWeek.size());
        case THolidayHandlingList::Refer: break;
    }
    return static_cast<std::int32_t>(HolidayHandlingForRefer.size());
}

}  // namespace morivo
