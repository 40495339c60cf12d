#include "ui/grid/PageNavigation.h"

#include <algorithm>
#include <charconv>

#include "config/CalendarConfiguration.h"

namespace morivo {
namespace {

constexpr int kDaysPerWeek = 7;
constexpr std::string_view kWeekSuffix = "週";
constexpr std::string_view kDaySuffix = "日";

// First day of the month `months` after (or before) the month of `date`.
TDate AddMonths(TDate date, int months) {
    const std::chrono::year_month month = date.Ymd().year() / date.Ymd().month() + std::chrono::months(months);
    return TDate(month / std::chrono::day(1));
}

// The months of the tab list saved at close, as first days, in list order.
std::vector<TDate> SavedTabMonths(const TCalendarConfiguration& configuration, TDate presentMonth) {
    const TDate oldestKept = AddMonths(presentMonth, -1);
    std::vector<TDate> months;
    for (const std::string& text : configuration.MonthTabs) {
        TDate date;
        if (!TryTextToDate(text, date) || !IsInCalendarSpan(date)) continue;
        const TDate month = MonthStart(date);
        if (configuration.MonthTabAutoClose && month < oldestKept) continue;
        months.push_back(month);
    }
    return months;
}

// The default tabs around the present month, those inside the span of dates.
std::vector<TDate> DefaultTabMonths(const TCalendarConfiguration& configuration, TDate presentMonth) {
    const int before = std::clamp(configuration.DefaultMonthTabBefore, 0, kMaxDefaultMonthTabs);
    const int after = std::clamp(configuration.DefaultMonthTabAfter, 0, kMaxDefaultMonthTabs);
    std::vector<TDate> months;
    for (int offset = -before; offset <= after; ++offset) {
        const TDate month = AddMonths(presentMonth, offset);
        if (IsInCalendarSpan(month)) months.push_back(month);
    }
    return months;
}

// A leading number of the text, or none.
bool ReadLeadingNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

TDate MonthStart(TDate date) { return date - static_cast<int>(date.Day() - 1); }

TDate NextMonthStart(TDate date) { return AddMonths(date, 1); }

TDate MonthEnd(TDate date) { return NextMonthStart(date) - 1; }

bool SameMonth(TDate a, TDate b) { return MonthStart(a) == MonthStart(b); }

int GridRowCount(int rows, int daysAddedBefore, int daysAddedAfter) {
    const int weekRows = rows >= 7 ? rows : rows == 6 ? 6 : 7;
    return (daysAddedBefore + daysAddedAfter) / kDaysPerWeek + weekRows + 1;
}

TDate LastCompleteMonthEnd(TDate lastCellDate) { return MonthStart(lastCellDate + 1) - 1; }

TDate PageUpJumpTarget(TDate cursorDate, TDate displayedMonth) {
    const TDate fourWeeksBack = cursorDate - 4 * kDaysPerWeek;
    if (cursorDate >= MonthStart(displayedMonth)) {
        return SameMonth(fourWeeksBack, displayedMonth) ? cursorDate - 5 * kDaysPerWeek : fourWeeksBack;
    }
    return SameMonth(fourWeeksBack, cursorDate) ? fourWeeksBack : cursorDate - 3 * kDaysPerWeek;
}

TDate PageDownJumpTarget(TDate cursorDate, TDate displayedMonth, TDate lastCompleteMonthEnd) {
    const TDate fourWeeksOn = cursorDate + 4 * kDaysPerWeek;
    if (cursorDate <= lastCompleteMonthEnd) {
        return SameMonth(fourWeeksOn, displayedMonth) ? cursorDate + 5 * kDaysPerWeek : fourWeeksOn;
    }
    // Back onto the cursor's own month, at most the four weeks just added.
    const TDate end = MonthEnd(cursorDate);
    TDate target = fourWeeksOn;
    for (int step = 0; step < 4 && target > end; ++step) target -= kDaysPerWeek;
    return target;
}

int WeekdayOccurrence(TDate date) { return static_cast<int>(date.Day() - 1) / kDaysPerWeek + 1; }

namespace {

// The cursor's date brought into the current tab's month by whole weeks.
TDate IntoTabMonth(TDate date, TDate tabMonth) {
    if (date < MonthStart(tabMonth)) return date + kDaysPerWeek;
    if (date > MonthEnd(tabMonth)) return date - kDaysPerWeek;
    return date;
}

}  // namespace

TDate PreviousTabTarget(TDate cursorDate, TDate tabMonth, TDate previousTabMonth) {
    const TDate date = IntoTabMonth(cursorDate, tabMonth);
    const TDate last = MonthEnd(previousTabMonth);
    TDate target = date - (date - last) / kDaysPerWeek * kDaysPerWeek;
    if (target > last) target -= kDaysPerWeek;
    const int excess = WeekdayOccurrence(target) - WeekdayOccurrence(date);
    if (excess > 0) target -= excess * kDaysPerWeek;
    return target;
}

TDate NextTabTarget(TDate cursorDate, TDate tabMonth, TDate nextTabMonth) {
    const TDate date = IntoTabMonth(cursorDate, tabMonth);
    const TDate first = MonthStart(nextTabMonth);
    TDate target = date + (first - date) / kDaysPerWeek * kDaysPerWeek;
    if (target < first) target += kDaysPerWeek;
    const int occurrence = std::min(WeekdayOccurrence(date), 4);
    return target + (occurrence - 1) * kDaysPerWeek;
}

TStartupTabs StartupTabs(const TCalendarConfiguration& configuration, TDate today) {
    const TDate present = MonthStart(today);
    TStartupTabs tabs;
    tabs.Months = configuration.MonthTabSave ? SavedTabMonths(configuration, present)
                                             : DefaultTabMonths(configuration, present);
    std::sort(tabs.Months.begin(), tabs.Months.end());
    tabs.Months.erase(std::unique(tabs.Months.begin(), tabs.Months.end()), tabs.Months.end());
    if (tabs.Months.empty()) tabs.Months.push_back(present);
    const auto current = std::find(tabs.Months.begin(), tabs.Months.end(), present);
    tabs.Current = current == tabs.Months.end() ? 0 : static_cast<int>(current - tabs.Months.begin());
    return tabs;
}

std::string MonthTabCaption(TDate month, int presentYear) {
    return FormatDate(month, month.Year() == presentYear ? "m'月'" : "yyyy'年'm'月'");
}

int ParseZoomRowsText(std::string_view text, int current) {
    const std::size_t suffix = text.find(kWeekSuffix);
    int rows = 0;
    if (!ReadLeadingNumber(text.substr(0, suffix), rows)) rows = current;
    return std::clamp(rows, 1, kMaxZoomRows);
}

int ParseZoomColumnsText(std::string_view text, int current) {
    if (text.empty() || text.front() < '1' || text.front() > '0' + kMaxZoomCols) return current;
    return text.front() - '0';
}

std::string ZoomRowsText(int rows) { return std::to_string(rows) + std::string(kWeekSuffix); }

std::string ZoomColumnsText(int columns) { return std::to_string(columns) + std::string(kDaySuffix); }

std::string ZoomPresetCaption(TZoomRate zoom) { return ZoomColumnsText(zoom.Cols) + "x" + ZoomRowsText(zoom.Rows); }

TZoomRate ClampZoomRate(TZoomRate zoom) {
    return TZoomRate{std::clamp(zoom.Rows, 1, kMaxZoomRows), std::clamp(zoom.Cols, 1, kMaxZoomCols)};
}

}  // namespace morivo
