#pragma once
// A countdown: the days from today to a target day, shown in the status bar
// as, for example, "2008/05/05まであと4日".  The target is a fixed date,
// optionally the same day of a later year once it has passed, or the next
// day on which a series item falls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lib/CalendarDate.h"

namespace morivo {

class TSeriesItem;
class TSeriesItemManager;

// Limit, in days ahead of today: 0 .. the number of days of 1980..2099 less
// one, enough to look from the first day of the span to its last.
inline constexpr std::int32_t kMaxCountdownLimit = kCalendarDayCount - 1;
inline constexpr std::int32_t kDefaultCountdownLimit = 100;

// The target text and the signed number of days from today to the target
// (negative once it has passed or when a series item was not found).
struct TCountdownEvaluation {
    std::string Text;
    int Days = 0;
};

class TCountdownItem {
public:
    static constexpr std::string_view kDateMark = "%D";
    // "????/??/??", escaped so that no "??/" reads as a trigraph.
    static constexpr std::string_view kUnknownDateText = "???\?/?\?/??";

    // Enabled, counting to today, limit 100, no caption.
    TCountdownItem();

    // Every field copied; both refer to the same series item.
    std::unique_ptr<TCountdownItem> Clone() const { return std::make_unique<TCountdownItem>(*this); }

    std::int32_t Limit() const { return limit_; }
    // Clamped to 0..kMaxCountdownLimit, whatever a file holds.
    void SetLimit(std::int64_t days);

    // The days are counted from `today`; series targets are looked up in the
    // series manager.  A series countdown without series item gives an empty
    // text and 0 days.
    TCountdownEvaluation Evaluate(TSeriesItemManager& series, TDate today) const;
    // The status bar text, or none when the countdown is not to be shown
    // (disabled, without its series item, passed, or more than Limit days
    // ahead).
    std::optional<std::string> GetStatusText(TSeriesItemManager& series, TDate today) const;
    // The line of the countdown dialog's list.
    std::string GetListText(TSeriesItemManager& series, TDate today) const;

    // The fixed target as counted on `today`: TargetDate, or with EveryYear
    // once it has passed, its month and day in the first year that does not
    // lie before today (29 February falls on 28 February in common years).
    TDate TargetDayOn(TDate today) const;

    bool Disabled = false;       // kept in the list, never in the status bar
    bool UseSeriesItem = false;  // count to the next day of SeriesItem instead of TargetDate
    TDate TargetDate;
    TSeriesItem* SeriesItem = nullptr;  // of the same document, not owned
    bool UseCaption = false;            // show Caption instead of the target text
    std::string Caption;                // every "%D" stands for the target day
    bool EveryYear = false;             // once passed, the same day of a later year

private:
    bool IsLostSeriesTarget() const { return UseSeriesItem && SeriesItem == nullptr; }
    TCountdownEvaluation EvaluateSeriesTarget(TSeriesItemManager& series, TDate today) const;
    TCountdownEvaluation EvaluateFixedTarget(TDate today) const;
    std::string CaptionFor(std::string_view dateText) const;

    std::int32_t limit_ = kDefaultCountdownLimit;
};

}  // namespace morivo
