// The one-line Japanese description of a day condition, as the series
// editor shows it in its tree.

#include <array>
#include <string_view>

#include "series/DayConditionNode.h"
#include "series/SeriesItem.h"

namespace morivo {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kTwoSpaces = "  ";
constexpr std::string_view kListSeparator = ", ";
constexpr std::string_view kRangeMark = "～";

// Indexed by HolidayHandling.
constexpr std::array kDayPrefix{"かつ"sv, "かつ"sv, "かつ"sv, "以降で最初の"sv, "以降で最初の"sv,
                                "以降で最初の"sv, "かつ"sv, "以前の最後の"sv, "以前の最後の"sv, "以前の最後の"sv};
// Joins the period text of a day count over all days to its weekday text. Like kDayPrefix, it is
// indexed by HolidayHandling.
constexpr std::array kDayCountPrefix{"，かつ"sv,
                                     "，かつ"sv,
                                     "，かつ"sv,
                                     "の該当日以降で最初の"sv,
                                     "の該当日以降で最初の"sv,
                                     "の該当日以降で最初の"sv,
                                     "，かつ"sv,
                                     "の該当日以前の最後の"sv,
                                     "の該当日以前の最後の"sv,
                                     "の該当日以前の最後の"sv};
// Appended after day-of-month and day-count texts; the "%s" in two entries is replaced by the
// selected weekday list.
constexpr std::array kDaySuffix{""sv,
                                "（祝日は除く）"sv,
                                "（祝日なら翌日へずれる）"sv,
                                ""sv,
                                "（祝日なら翌日）"sv,
                                "（祝日なら次の%s曜日）"sv,
                                "（祝日なら前日へずれる）"sv,
                                ""sv,
                                "（祝日なら前日）"sv,
                                "（祝日なら前の%s曜日）"sv};
// Indexed by HolidayHandling for every kind other than day of month and day count; it has entries
// only for the eight week-rule modes.
constexpr std::array kWeekHandling{""sv,
                                   "祝日は除く"sv,
                                   "祝日なら翌日にずれる"sv,
                                   "祝日なら次の平日(月～金)にずれる"sv,
                                   "祝日なら翌週にずれる"sv,
                                   "祝日なら前日にずれる"sv,
                                   "祝日なら前の平日(月～金)にずれる"sv,
                                   "祝日なら前週にずれる"sv};
// Indexed by HolidayHandling read as a counting style 0..2, for reference conditions and for day
// counts over counted days.
constexpr std::array kCountingStyle{""sv, "(ただし祝日は数えない)"sv, "(祝日は曜日無関係に数える)"sv};

template <std::size_t N>
std::string_view Entry(const std::array<std::string_view, N>& table, std::int32_t index) {
    const auto entry = static_cast<std::size_t>(index);
    // The index >= 0 test is needed because a negative index cast to size_t becomes huge. An
    // out-of-range index gives an empty entry.
    return index >= 0 && entry < N ? table[entry] : std::string_view();
}

// Runs of consecutive selected entries first..last, separated by ", ": a
// single entry alone, a run of at least `shortestSpan` entries as
// "first～last", a shorter run entry by entry.
template <class Selected, class Name>
std::string Runs(int first, int last, int shortestSpan, Selected selected, Name name) {
    std::string text;
    for (int start = first; start <= last; ++start) {
        if (!selected(start)) continue;
        int end = start;
        while (end < last && selected(end + 1)) ++end;
        const auto append = [&](int entry) {
            if (!text.empty()) text += kListSeparator;
            text += name(entry);
        };
        // Example with shortestSpan 2 and days 1, 2 and 5 selected: the run 1..2 has length 2 and
        // becomes "1～2", and 5 is listed alone, giving "1～2, 5".
        if (end - start + 1 >= shortestSpan) {
            append(start);
            text.append(kRangeMark).append(name(end));
        } else {
            for (int entry = start; entry <= end; ++entry) append(entry);
        }
        // end + 1 is either unselected or past last, so the loop's increment resumes right after
        // the run.
        start = end;
    }
    return text;
}

std::string Number(int value) { return std::to_string(value); }

std::string MonthText(const TMonthMatchExpr& month) {
    static constexpr int kMonths = 12;
    const auto selected = [&month](int entry) { return month.Flag(entry); };
    int selectedCount = 0;
    for (int entry = 1; entry <= kMonths; ++entry) selectedCount += selected(entry) ? 1 : 0;
    // There is no month text when the expression is empty or all twelve months are selected, since
    // either limits nothing.
    if (month.Text().empty() || selectedCount == kMonths) return {};
    std::string text = Runs(1, kMonths, 2, selected, Number);
    return text.empty() ? text : text + "月" + std::string(kTwoSpaces);
}

std::string DayText(const TDayMatchExpr& day) {
    if (day.Text().empty()) return {};
    // Flag 0 is not a day number; it selects the month's last day, which is listed after the
    // numbered days.
    std::string text = Runs(1, TDayMatchExpr::kMaximum, 2, [&day](int entry) { return day.Flag(entry); }, Number);
    if (!text.empty()) text += "日";
    if (day.Flag(0)) {
        if (!text.empty()) text += kListSeparator;
        text += "末日";
    }
    return text.empty() ? text : text + std::string(kTwoSpaces);
}

// The selected weekdays; empty when all seven or none are selected.
std::string WeekdayText(const TYoubiCondition& weekdays) {
    static constexpr int kDays = 7;
    int selectedCount = 0;
    for (int day = 1; day <= kDays; ++day) selectedCount += weekdays.GetDay(day) ? 1 : 0;
    // With all seven selected there is no text; with none selected the text is empty too, because
    // Runs finds no run.
    if (selectedCount == kDays) return {};
    // With shortestSpan 3, two adjacent weekdays are listed one by one, while three or more become
    // a range.
    return Runs(1, kDays, 3, [&weekdays](int day) { return weekdays.GetDay(day); },
                [](int day) { return std::string(JapaneseWeekdayName(WeekdayOfNumber(day))); });
}

std::string WeekText(const TWeekMatchExpr& week, const std::string& weekdays) {
    const std::string weekdaysMark = weekdays.empty() ? std::string() : weekdays + "曜";
    if (week.Text().empty()) return weekdaysMark;
    static constexpr int kWeeks = 5;
    int selectedCount = 0;
    std::string text;
    // Weeks 1..5 are listed one by one, never as a range; flag 0 is handled below.
    for (int entry = 1; entry <= kWeeks; ++entry) {
        if (!week.Flag(entry)) continue;
        ++selectedCount;
        if (!text.empty()) text += kListSeparator;
        text += Number(entry);
    }
    // When all five are selected the numbered list is dropped, but a set flag 0 still adds its own
    // mark.
    if (selectedCount == kWeeks) text.clear();
    const bool iso = week.CountMethod() == static_cast<std::int32_t>(TWeekCountMethod::Iso8601);
    const std::string_view weekMark = iso ? "週" : "";
    if (!text.empty()) text = "第" + text + std::string(weekMark);
    if (week.Flag(0)) text += (text.empty() ? "最終" : ", 最終") + std::string(weekMark);
    if (!text.empty()) text += kTwoSpaces;
    if (iso) return text + weekdaysMark;
    // Outside ISO counting, an empty weekday list becomes a fixed whole-week text; ISO counting
    // adds nothing then.
    return text + (weekdays.empty() ? std::string("月～日曜") : weekdaysMark);
}

std::string ReplaceAll(std::string_view text, std::string_view mark, std::string_view by) {
    std::string result;
    for (auto pos = text.find(mark); pos != std::string_view::npos; pos = text.find(mark)) {
        result.append(text.substr(0, pos)).append(by);
        text.remove_prefix(pos + mark.size());
    }
    return result.append(text);
}

bool IsWholeYear(TDate first, TDate last) {
    return first.Year() == last.Year() && first.Month() == 1 && first.Day() == 1 && last.Month() == 12 &&
           last.Day() == 31;
}

}  // namespace

std::string TDayConditionNode::GetDescription() const {
    const TDayConditionValues& v = values_;
    const std::string weekdays = WeekdayText(v.Weekdays);
    const auto kind = static_cast<TDayConditionKind>(v.Kind);
    // Only day-of-month and day-count texts use the day suffix table; every other kind reads the
    // week handling table with the same index.
    const bool daySuffixApplies = kind == TDayConditionKind::DayOfMonth || kind == TDayConditionKind::DayCount;
    const std::string_view holidayText =
        daySuffixApplies ? Entry(kDaySuffix, v.HolidayHandling) : Entry(kWeekHandling, v.HolidayHandling);
    // The user-defined holiday note is added only when the chosen holiday text mentions holidays,
    // so modes with empty entries get no note.
    const std::string userDefinedSuffix = v.UserDefinedHoliday && holidayText.find("祝日") != std::string_view::npos
                                              ? " [ユーザー定義の祝日を含む]"
                                              : "";
    // Built from kDaySuffix whatever the kind; for example, mode 5 with only Monday selected puts
    // Monday's name into the "%s" slot.
    const std::string daySuffix = ReplaceAll(Entry(kDaySuffix, v.HolidayHandling), "%s", weekdays) + userDefinedSuffix;
    const std::string weekdaysDay = weekdays.empty() ? std::string() : weekdays + "曜日";
    const auto countingText = [&] {
        return (weekdays.empty() ? std::string() : " カウント対象: " + weekdaysDay) +
               std::string(Entry(kCountingStyle, v.HolidayHandling)) + userDefinedSuffix;
    };

    std::string t = MonthText(v.Month);
    // A range covering exactly one whole year is shown as a year in front of the text instead of
    // as two dates, and the range dates at the end are then skipped.
    const bool singleYear = v.RangeStartEnabled && v.RangeEndEnabled && IsWholeYear(v.RangeStart, v.RangeEnd);
    if (singleYear) t = Number(v.RangeStart.Year()) + "年 " + t;

    switch (kind) {
        case TDayConditionKind::DayOfMonth:
            t += DayText(v.Day);
            if (v.Weekdays.AnySet()) {
                // The prefix only joins, so it is left out when nothing comes before the weekday
                // text.
                if (!t.empty()) t += Entry(kDayPrefix, v.HolidayHandling);
                t += weekdaysDay;
            }
            t += daySuffix;
            break;
        case TDayConditionKind::WeekOfMonth:
            t += WeekText(v.Week, weekdays) + " " + std::string(holidayText) + userDefinedSuffix;
            break;
        case TDayConditionKind::Biweekly:
            t += DateToText(v.BiweekBaseDate) + "からの隔週 " + (weekdays.empty() ? std::string() : weekdays + "曜") +
                 userDefinedSuffix;
            break;
        case TDayConditionKind::Reference:
            if (v.ReferItem == nullptr) {
                t += "(参照アイテムが指定されていません)";
                break;
            }
            t += "予定 \"" + v.ReferItem->Name() + "\"";
            // Widening to 64 bits before negating keeps the most negative 32-bit delta from
            // overflowing.
            if (v.ReferItemDelta < 0) t += "から" + std::to_string(-static_cast<std::int64_t>(v.ReferItemDelta)) + "日前";
            if (v.ReferItemDelta == 0) t += "の日";
            if (v.ReferItemDelta > 0) t += "から" + Number(v.ReferItemDelta) + "日後";
            t += countingText();
            break;
        case TDayConditionKind::DayCount:
            // A period below 2 matches every day, so it is described as daily, with no base date.
            t += v.DayCount < 2 ? std::string("毎日")
                               : DateToText(v.DayCountBaseDate) + "を基準に" + Number(v.DayCount) + "日に１日";
            // Counting all days uses the day suffix, as day of month does; counting only counted
            // days uses the counting text instead.
            if (v.DayCountStyle == static_cast<std::int32_t>(TDayCountStyle::AllDays)) {
                if (v.Weekdays.AnySet()) t += std::string(Entry(kDayCountPrefix, v.HolidayHandling)) + weekdaysDay;
                t += daySuffix;
            } else {
                t += countingText();
            }
            break;
        // An unknown kind replaces the whole text, including the month and year parts.
        default: t = "(文字列表現が未実装の予定)"; break;
    }

    if (!singleYear) {
        if (v.RangeStartEnabled) t += (t.empty() ? "" : " ") + DateToText(v.RangeStart) + " から";
        if (v.RangeEndEnabled) t += (t.empty() ? "" : " ") + DateToText(v.RangeEnd) + " まで";
    }
    if (t.empty()) t = "毎日(無条件)";
    // An exclusion node gets a marker in front of everything else.
    return v.Exclusion ? "*除外対象* " + t : t;
}

}  // namespace morivo
