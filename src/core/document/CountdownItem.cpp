#include "core/document/CountdownItem.h"

#include <algorithm>
#include <chrono>

#include "series/SeriesItem.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

// The month and day of `date` in `year`; a day the month lacks there
// (29 February) becomes the month's last day.
TDate SameDayInYear(TDate date, int year) {
    using namespace std::chrono;
    const year_month_day ymd = date.Ymd();
    const year_month_day moved{std::chrono::year(year), ymd.month(), ymd.day()};
    if (moved.ok()) return TDate(moved);
    return TDate(year_month_day(year_month_day_last(std::chrono::year(year), month_day_last(ymd.month()))));
}

}  // namespace

TCountdownItem::TCountdownItem() : TargetDate(TDate::Today()) {}

void TCountdownItem::SetLimit(std::int64_t days) {
    limit_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(days, 0, kMaxCountdownLimit));
}

TDate TCountdownItem::TargetDayOn(TDate today) const {
    if (!EveryYear || today <= TargetDate) return TargetDate;
    // Always from TargetDate's own month and day, so that a 29 February
    // target comes back to 29 February in leap years.  The first candidate
    // year is today's (or the year after the target); when that day has
    // passed too, the next year's cannot have.
    const int year = std::max(TargetDate.Year() + 1, today.Year());
    const TDate candidate = SameDayInYear(TargetDate, year);
    return candidate >= today ? candidate : SameDayInYear(TargetDate, year + 1);
}

std::string TCountdownItem::CaptionFor(std::string_view dateText) const {
    std::string text;
    std::size_t from = 0;
    for (std::size_t found = Caption.find(kDateMark); found != std::string::npos;
         found = Caption.find(kDateMark, from)) {
        text.append(Caption, from, found - from).append(dateText);
        from = found + kDateMark.size();
    }
    return text.append(Caption, from);
}

TCountdownEvaluation TCountdownItem::EvaluateSeriesTarget(TSeriesItemManager& series, TDate today) const {
    const int days = series.FindNextDay(SeriesItem, limit_, today);
    // The name goes out as stored: its "%d" is not filled in here.
    if (!UseCaption) return {SeriesItem->Name(), days};
    return {CaptionFor(days < 0 ? std::string(kUnknownDateText) : DateToText(today + days)), days};
}

TCountdownEvaluation TCountdownItem::EvaluateFixedTarget(TDate today) const {
    const TDate target = TargetDayOn(today);
    const std::string dateText = DateToText(target);
    return {UseCaption ? CaptionFor(dateText) : dateText, target - today};
}

TCountdownEvaluation TCountdownItem::Evaluate(TSeriesItemManager& series, TDate today) const {
    if (IsLostSeriesTarget()) return {};
    return UseSeriesItem ? EvaluateSeriesTarget(series, today) : EvaluateFixedTarget(today);
}

std::optional<std::string> TCountdownItem::GetStatusText(TSeriesItemManager& series, TDate today) const {
    if (Disabled || IsLostSeriesTarget()) return std::nullopt;
    const TCountdownEvaluation evaluation = Evaluate(series, today);
    if (evaluation.Days == 0) return "今日は[" + evaluation.Text + "]";
    if (evaluation.Days > 0 && evaluation.Days <= limit_)
        return evaluation.Text + "まであと" + std::to_string(evaluation.Days) + "日";
    return std::nullopt;
}

std::string TCountdownItem::GetListText(TSeriesItemManager& series, TDate today) const {
    if (IsLostSeriesTarget()) return "(無効な項目)";
    return Evaluate(series, today).Text + "までの日数" + (Disabled ? "(無効)" : "");
}

}  // namespace morivo
