#pragma once
// The public holidays, read once from the holidays file: lines of
// "yyyy/mm/dd<TAB>name" in CP932; lines without a tab are ignored.  A
// series item that is always first in the series manager's order, a
// holiday shown as a day name.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "series/SeriesItem.h"

namespace morivo {

// Why holidays are missing: the file could not be read (all of them), or a
// line is malformed (those from it on).
struct THolidayFileProblem {
    std::string Path;
    int LineNumber = 0;  // the malformed line, from 1; 0 when the file could not be read
    std::string Text;    // that line, or the system's reason
};

// In English, for the error stream of the batch commands.
std::string HolidayProblemText(const THolidayFileProblem& problem);

class TPublicHolidays : public TSeriesItem {
public:
    // Only lines 0..kMaxLines − 1 of the file are looked at.
    static constexpr int kMaxLines = 3001;

    // Loads the file at the path; a problem ends up in Problem().
    explicit TPublicHolidays(const std::string& path);

    // True when an entry has this date.
    bool Falls(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) override;
    // The name of the first entry of the date.
    std::string LabelFor(TDate date) const override;

    int Count() const { return static_cast<int>(dates_.size()); }
    TDate GetDate(int index) const { return dates_.at(static_cast<std::size_t>(index)); }
    const std::string& GetName(int index) const { return names_.at(static_cast<std::size_t>(index)); }
    // None when the file was read without trouble.
    const std::optional<THolidayFileProblem>& Problem() const { return problem_; }

private:
    void Load(const std::string& path);
    void AddEntry(TDate date, std::string name);

    std::vector<TDate> dates_;
    std::vector<std::string> names_;
    // Date serial -> index of its first entry.
    std::unordered_map<std::int32_t, int> firstEntryOfDate_;
    std::optional<THolidayFileProblem> problem_;
    // A bit for each day of the span that has an entry: the engine asks
    // every day, and most have none.
    std::vector<std::uint64_t> spanDays_ = std::vector<std::uint64_t>((kCalendarDayCount + 63) / 64);
};

}  // namespace morivo
